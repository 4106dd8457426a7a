#pragma once
// Small shared operations on card lists, orderings, flags and slot bits. All are stateless and
// leave their inputs unchanged; every ordering is stable (equal keys keep the source order),
// which the rules' tie-breaks rely on.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "rules/ability_benefits.h"
#include "rules/card_refs.h"
#include "rules/currency.h"
#include "rules/slots.h"

namespace kt {

class Card;
class CardIndex;

// The token kinds of the currency-exchange choices.
enum class eCurrencyExchangeTokenType : int32_t {
    None = 0,
    Forest = 1,
    Sky = 2,
    Animal = 4,
    Wild = 8,
    Mana = 16,
    SpiritTokens = 15,
    All = 31,
};

struct GameEnumerableExtensions {
    // Position of the first reference with the same kind and id; -1 when none.
    template <class Ref>
    static int32_t IndexOf(const std::vector<Ref>& cardRefs, IPhysicalCardRef item) {
        for (std::size_t i = 0; i < cardRefs.size(); ++i)
            if (cardRefs[i].Type() == item.Type && cardRefs[i].ID == item.ID)
                return static_cast<int32_t>(i);
        return -1;
    }
    template <class Ref>
    static bool Contains(const std::vector<Ref>& cardRefs, IPhysicalCardRef item) {
        return IndexOf(cardRefs, item) >= 0;
    }
    // The currency total of selector over the list, in list order.
    template <class Seq, class F>
    static Currency Sum(const Seq& source, F&& selector) {
        Currency total;
        for (const auto& e : source) total += selector(e);
        return total;
    }
    // The cards' short texts joined with " ".
    static std::string ShortString(const std::vector<const Card*>& cards);
    // The cards' full texts joined with "# ".
    static std::string LongString(const std::vector<const Card*>& cards);
    // Whether the order in which the field cards are discarded can matter: two or more cards
    // carrying Advancements share the same lowest retained-sorting order.
    static bool CanBeReordered(const std::vector<CardRef>& fieldRef, const CardIndex& cards);
};

struct UnreimplementedExtensions {
    // A new list in ascending key order; equal keys keep the source order.
    template <class T, class F>
    static std::vector<T> OrderBy(const std::vector<T>& source, F&& key) {
        std::vector<T> out = source;
        std::stable_sort(out.begin(), out.end(),
                         [&](const T& a, const T& b) { return key(a) < key(b); });
        return out;
    }
    // Descending key order (a boolean key puts true first); equal keys keep the source order.
    template <class T, class F>
    static std::vector<T> OrderByDescending(const std::vector<T>& source, F&& key) {
        std::vector<T> out = source;
        std::stable_sort(out.begin(), out.end(),
                         [&](const T& a, const T& b) { return key(b) < key(a); });
        return out;
    }
    // The first element; an empty sequence is an error.
    template <class T>
    static const T& First(const std::vector<T>& ordered) {
        if (ordered.empty()) throw std::out_of_range("First: the sequence is empty");
        return ordered.front();
    }
};

struct MiscExtensions {
    // Every bit of flag is set in flags (a zero flag gives true).
    template <class E>
        requires std::is_enum_v<E>
    static constexpr bool HasFlagged(E flags, E flag) {
        using U = std::underlying_type_t<E>;
        return (static_cast<U>(flags) & static_cast<U>(flag)) == static_cast<U>(flag);
    }
    // Benefit flags against a currency-exchange token type; an unknown type is an error.
    static bool HasFlagged(eAbilityBenefits benefits, eCurrencyExchangeTokenType tokenType);
    // Whether the card can take an Advancement in slot (see the eclipse rule in the source).
    static bool FreeSlotsContains(const Card& card, eSlot slot, bool advEclipse);
    static constexpr bool OnlyOneLeft(eSlot x) { return Count(x) == 1; }
    static constexpr int32_t Count(eSlot n) {
        const auto v = static_cast<uint32_t>(n) & 7u;
        return static_cast<int32_t>((v & 1u) + ((v >> 1) & 1u) + ((v >> 2) & 1u));
    }
    // One slot set contains the other.
    static constexpr bool Overlaps(eSlot y, eSlot x) { return (y & x) == x || (y & x) == y; }
    // Computer difficulty levels 21 to 25 as one to five Decay icons, else the level's name.
    static std::string ToRichString(int32_t difficulty, const std::string& levelName);
    // Every "<" shown literally by rich text.
    static std::string ToUnparsedRichString(const std::string& str);
    // The set-up screens' set identifier as an expansion flag: 1→1, 2→2, 3→4, else 0.
    static constexpr int32_t ToGameConfigExpansion(int32_t set) {
        switch (set) {
            case 1: return 1;
            case 2: return 2;
            case 3: return 4;
            default: return 0;
        }
    }
};

}  // namespace kt
