/*
 * Answers rule questions about fields, benefit flags and free slots, and builds a few display
 * strings. The functions are independent of one another and keep no state. The field and slot
 * checks read each card's Advancements, while the flag check works on plain bit masks.
 */
#include "rules/rules_extensions.h"

#include "rules/indices.h"
#include "foundation/symbols.h"

namespace kt {

std::string GameEnumerableExtensions::ShortString(const std::vector<const Card*>& cards) {
    std::string s;
    for (std::size_t i = 0; i < cards.size(); ++i) s += (i ? " " : "") + cards[i]->ShortString();
    return s;
}

std::string GameEnumerableExtensions::LongString(const std::vector<const Card*>& cards) {
    std::string s;
    for (std::size_t i = 0; i < cards.size(); ++i) s += (i ? "# " : "") + cards[i]->ToString();
    return s;
}

// The first pass finds m, the highest retained-sorting order on the field. It stays -1 when no
// Advancement has an order of 0 or more, and then nothing can be reordered.
bool GameEnumerableExtensions::CanBeReordered(const std::vector<CardRef>& fieldRef,
                                              const CardIndex& cards) {
    if (fieldRef.size() < 2) return false;
    std::vector<const Card*> field;
    int32_t m = -1;
    for (const CardRef& r : fieldRef) {
        const Card& c = r.GetCard(cards);
        field.push_back(&c);
        int32_t rank = -1;
        for (const Advancement* a : c.Advancements())
            rank = std::max(rank, a->Data().WhenRetainedSortingOrder);
        if (!c.Advancements().empty()) m = std::max(m, rank);
    }
    if (m == -1) return false;
    // With 0 as the highest order, two cards that reach it are enough for a tie.
    if (m == 0) {
        int32_t zero = 0;
        for (const Card* c : field) {
            if (c->Advancements().empty()) continue;
            int32_t rank = -1;
            for (const Advancement* a : c->Advancements())
                rank = std::max(rank, a->Data().WhenRetainedSortingOrder);
            if (rank == 0) ++zero;
        }
        return zero >= 2;
    }
    // One counter per order from 0 to m; each card adds to the counter of its lowest non-negative
    // order. Cards with orders {0, 2} and {0} both count under 0, giving true; {0, 1} and {1}
    // count under 0 and 1, giving false.
    std::vector<int32_t> counters(static_cast<std::size_t>(m) + 1, 0);
    for (const Card* c : field) {
        int32_t lowest = -1;
        for (const Advancement* a : c->Advancements()) {
            const int32_t o = a->Data().WhenRetainedSortingOrder;
            if (o >= 0 && o <= m && (lowest < 0 || o < lowest)) lowest = o;
        }
        if (lowest >= 0) ++counters[static_cast<std::size_t>(lowest)];
    }
    for (int32_t n : counters)
        if (n > 1) return true;
    return false;
}

// Every bit of the mask must be present. SpiritTokens is 32 + 64 + 128 + 256 = 480, so benefits
// with only 64 and 128 set give 192 and the result is false. None has no case and throws.
bool MiscExtensions::HasFlagged(eAbilityBenefits benefits, eCurrencyExchangeTokenType tokenType) {
    int32_t mask;
    switch (tokenType) {
        case eCurrencyExchangeTokenType::Forest: mask = 64; break;
        case eCurrencyExchangeTokenType::Sky: mask = 128; break;
        case eCurrencyExchangeTokenType::Animal: mask = 32; break;
        case eCurrencyExchangeTokenType::Wild: mask = 256; break;
        case eCurrencyExchangeTokenType::Mana: mask = 4; break;
        case eCurrencyExchangeTokenType::SpiritTokens: mask = 480; break;
        case eCurrencyExchangeTokenType::All: mask = 484; break;
        default: throw std::out_of_range("flag: Unknown CurrencyExchangeTokenType");
    }
    return (static_cast<int32_t>(benefits) & mask) == mask;
}

// Without advEclipse the whole slot must be free. With it, FreeSlots is not read: the Advancements
// overlapping the slot are counted instead. None gives true, two or more give false, and a single
// one must have a Level above 0 and not be Eclipsable().
bool MiscExtensions::FreeSlotsContains(const Card& card, eSlot slot, bool advEclipse) {
    if (!advEclipse) return (card.FreeSlots & slot) == slot;
    const Advancement* only = nullptr;
    int32_t n = 0;
    for (const Advancement* a : card.Advancements()) {
        if (Overlaps(a->Slot(), slot)) {
            ++n;
            only = a;
        }
    }
    if (n == 0) return true;
    if (n > 1) return false;
    return only->Data().Level > 0 && !only->Data().Eclipsable();
}

// Both ends of the range count: 21 gives one icon, 23 gives three and 25 gives five.
std::string MiscExtensions::ToRichString(int32_t difficulty, const std::string& levelName) {
    if (difficulty < 21 || difficulty > 25) return levelName;
    std::string s;
    for (int32_t i = 21; i <= difficulty; ++i) s += Symbols::Decay;
    return s;
}

// Output goes to a separate string, so the "<" characters of the inserted tags are not escaped
// again.
std::string MiscExtensions::ToUnparsedRichString(const std::string& str) {
    std::string out;
    for (char ch : str) {
        if (ch == '<')
            out += "<noparse><</noparse>";
        else
            out += ch;
    }
    return out;
}

}  // namespace kt
