#pragma once
// The two shared markets of a game. The Advancement market (`Commons`) has three levels, each a
// shuffled pile and a row of 3 face-up slots, plus the Fertile Soils, always on offer outside the
// rows; the Tarn market (`TarnCommons`) has two levels, each a pile and a row of 4 slots. Bought
// cards leave holes that are refilled from the row's own pile and, when that pile is empty, from
// the next level's. Markets hold only references; a game-state copy shares the piles copy-on-write
// and copies the rows' reference lists, touching no card object.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/anvil_random.h"
#include "foundation/cow.h"
#include "foundation/murmur3.h"
#include "rules/card_refs.h"
#include "rules/slots.h"
#include "engine/errors.h"

namespace kt {

// A market card asked of a row or market that does not hold it.
class MarketCardError : public ContractErrorOf<std::out_of_range> {
public:
    using KindedError::KindedError;
};

// A market pile; the front of the queue is the top.
template <class T>
class Deck final : public IHashable {
public:
    CowQueue<T> Cards;

    Deck() = default;
    explicit Deck(CowQueue<T> cards) : Cards(std::move(cards)) {}

    // The top card, removed; none when the pile is empty.
    std::optional<T> Take() {
        if (Cards.Count() == 0) return std::nullopt;
        return Cards.Dequeue();
    }
    std::size_t Count() const { return Cards.Count(); }

    // The market piles' shuffle: for i from the last position down to 1, swap i with a position
    // drawn below it (Range(0, i)), so every card moves. A pile of n >= 2 cards draws n - 2
    // numbers (Range(0, 1) draws nothing); a pile of 0 or 1 card is left as it is.
    void Shuffle(AnvilRandom& urand) {
        std::vector<T> list = Cards.ToList();
        if (list.size() < 2) return;
        for (std::size_t i = list.size() - 1; i >= 1; --i) {
            const auto j = static_cast<std::size_t>(urand.Range(0, static_cast<int32_t>(i)));
            std::swap(list[j], list[i]);
        }
        Cards = CowQueue<T>(list);
    }

    // Shares the queue until either side changes it.
    Deck Clone() const { return Deck(Cards.Clone()); }

    // The number of cards only, not their order.
    void CalculateHash(MurmurHash3_int& hasher) const override {
        hasher.Add(static_cast<int32_t>(Cards.Count()));
    }
};

// A row of face-up slots drawing from its pile; an absent entry is an empty slot.
template <class T>
class CommonsRow final : public IHashable {
public:
    using Slot = std::optional<T>;

    kt::Deck<T>* Deck = nullptr;  // the pile of the market that owns the row
    int32_t Size = 0;
    std::vector<Slot> Slots;

    CommonsRow() = default;
    // Fills the slots in order from the pile (empty once the pile runs out).
    CommonsRow(int32_t size, kt::Deck<T>& deck) : Deck(&deck), Size(size) {
        Slots.reserve(static_cast<std::size_t>(size));
        for (int32_t i = 0; i < size; ++i) Slots.push_back(deck.Take());
    }
    // Keeps the given slots (a copy's row).
    CommonsRow(int32_t size, kt::Deck<T>& deck, std::vector<Slot> rowSlots)
        : Deck(&deck), Size(size), Slots(std::move(rowSlots)) {}

    bool Contains(T card) const {
        for (const Slot& s : Slots)
            if (s && s->ID == card.ID) return true;
        return false;
    }
    // Empties the first slot holding the card; none is a MarketCardError
    // "Cannot find card: Advancement12".
    void Take(T card) {
        for (Slot& s : Slots) {
            if (s && s->ID == card.ID) {
                s.reset();
                return;
            }
        }
        throw MarketCardError("Cannot find card: " + std::string(kt::ToString(T::kKind)) +
                              std::to_string(card.ID));
    }
    // Fills holes from position 0 until `max` cards are placed: from the row's pile, or from
    // the fallback pile when the row's pile is empty. Returns the placed cards (the row's own
    // list, overwritten by the next call).
    const std::vector<T>& Replenish(int32_t max, kt::Deck<T>* fallbackDeck) {
        _replenished.clear();
        for (Slot& s : Slots) {
            if (static_cast<int32_t>(_replenished.size()) >= max) break;
            if (s) continue;
            if (Deck->Count() == 0 && fallbackDeck && fallbackDeck->Count() > 0)
                s = fallbackDeck->Take();
            else
                s = Deck->Take();
            if (s) _replenished.push_back(*s);
        }
        return _replenished;
    }
    // The first empty slot's position, or -1.
    int32_t FirstEmptySlot() const {
        for (std::size_t i = 0; i < Slots.size(); ++i)
            if (!Slots[i]) return static_cast<int32_t>(i);
        return -1;
    }

    CommonsRow Clone(kt::Deck<T>& clonedDeck) const { return CommonsRow(Size, clonedDeck, Slots); }

    // Each slot's id in order, -1 for an empty slot.
    void CalculateHash(MurmurHash3_int& hasher) const override {
        for (const Slot& s : Slots) {
            if (s)
                s->CalculateHash(hasher);
            else
                hasher.Add(-1);
        }
    }

private:
    std::vector<T> _replenished;
};

class AdvancementIndex;

// The Advancement market. Not copyable (its rows point at its piles): use Clone.
class Commons final : public IHashable {
public:
    using Row = CommonsRow<AdvancementRef>;
    using Slot = Row::Slot;

    kt::Deck<AdvancementRef> Level1Deck, Level2Deck, Level3Deck;
    Row Level1Advancements, Level2Advancements, Level3Advancements;
    std::vector<AdvancementRef> FertileSoils;

    // Empty piles, rows of empty slots, no Fertile Soils.
    Commons();
    // The market of a new game: shuffles the level 1, 2 and 3 piles in that order, then deals
    // each row's 3 slots from its pile.
    Commons(kt::Deck<AdvancementRef> level1Deck, kt::Deck<AdvancementRef> level2Deck,
            kt::Deck<AdvancementRef> level3Deck, std::vector<AdvancementRef> fertileSoils,
            AnvilRandom& urand);
    // Keeps the given parts; the rows are re-pointed at this market's piles.
    Commons(kt::Deck<AdvancementRef> level1Deck, kt::Deck<AdvancementRef> level2Deck,
            kt::Deck<AdvancementRef> level3Deck, std::vector<Slot> level1Advancements,
            std::vector<Slot> level2Advancements, std::vector<Slot> level3Advancements,
            std::vector<AdvancementRef> fertileSoils);
    Commons(const Commons&) = delete;
    Commons& operator=(const Commons&) = delete;
    Commons(Commons&& o) noexcept;
    Commons& operator=(Commons&& o) noexcept;

    // The Advancement index of the market's game state (read for slots and names).
    void SetIndex(const AdvancementIndex& index) { _index = &index; }
    const AdvancementIndex* Index() const { return _index; }

    // Removes a bought or discarded card: 1, 2 or 3 for the row it was in, 0 for the Fertile
    // Soils. A card in none of them is a MarketCardError.
    int32_t Take(AdvancementRef adv);
    // An undone purchase: a Fertile Soil goes back to its list (true); any other card into the
    // first hole of the lowest-level row that has one, whatever its own level (false; nothing
    // changes when no row has a hole).
    bool Return(AdvancementRef adv);
    // Refills up to lvNmax holes per row; row 1 falls back on the level 2 pile (or, when that is
    // empty before anything is drawn, the level 3 pile), row 2 on the level 3 pile, row 3 on
    // none. Returns the placed cards (overwritten by the next call).
    const std::vector<AdvancementRef>& Replenish(int32_t lv1max, int32_t lv2max, int32_t lv3max);

    bool IsEmpty() const;
    // Fertile Soils whose Advancement has exactly that slot.
    int32_t FertileSoilCount(eSlot slot) const;
    // The row slots (row 1, 2, 3, each in slot order; empty slots passed as none) that the
    // selector accepts, as a new list.
    std::vector<Slot> SelectWhere(const std::function<bool(const Slot&)>& selector) const;
    bool Any(const std::function<bool(const Slot&)>& predicate) const;
    int32_t Sum(const std::function<int32_t(const Slot&)>& function) const;
    int32_t Max(const std::function<int32_t(const Slot&)>& function) const;
    // The row of level 1 to 3.
    Row& RowOfLevel(int32_t level);

    // Piles shared copy-on-write, rows and the Fertile Soil list copied; the index is not
    // copied (the copy's owner sets it).
    Commons Clone() const;

    // The three piles' counts, the three rows, the Fertile Soil counts per slot (upper, middle,
    // lower).
    void CalculateHash(MurmurHash3_int& hasher) const override;

private:
    void BindRows();
    const AdvancementIndex& RequireIndex() const;

    const AdvancementIndex* _index = nullptr;
    std::vector<AdvancementRef> _replenished;
};

// The Tarn market. Not copyable (its rows point at its piles): use Clone.
class TarnCommons final : public IHashable {
public:
    using Row = CommonsRow<TarnCardRef>;
    using Slot = Row::Slot;

    kt::Deck<TarnCardRef> Level1Deck, Level2Deck;
    Row Level1TarnCards, Level2TarnCards;

    // Empty piles and rows of empty slots.
    TarnCommons();
    // Shuffles the level 1 then level 2 pile, then deals each row's 4 slots.
    TarnCommons(kt::Deck<TarnCardRef> level1Deck, kt::Deck<TarnCardRef> level2Deck,
                AnvilRandom& urand);
    TarnCommons(kt::Deck<TarnCardRef> level1Deck, kt::Deck<TarnCardRef> level2Deck,
                std::vector<Slot> level1TarnCards, std::vector<Slot> level2TarnCards);
    TarnCommons(const TarnCommons&) = delete;
    TarnCommons& operator=(const TarnCommons&) = delete;
    TarnCommons(TarnCommons&& o) noexcept;
    TarnCommons& operator=(TarnCommons&& o) noexcept;

    // Row 1's take when row 1 holds the card, else row 2's (a MarketCardError when it does not).
    void Take(TarnCardRef card);
    // Into the first hole of row 1, else of row 2; nothing when neither has one.
    void Return(TarnCardRef card);
    // Row 1 refills from its pile, falling back on the level 2 pile; then row 2 from its own.
    // Returns both rows' placed cards (overwritten by the next call).
    const std::vector<std::vector<TarnCardRef>>& Replenish();
    bool Any(const std::function<bool(const Slot&)>& predicate) const;

    TarnCommons Clone() const;
    // The two piles' counts, then the two rows.
    void CalculateHash(MurmurHash3_int& hasher) const override;

private:
    void BindRows();
    std::vector<std::vector<TarnCardRef>> _replenished{2};
};

}  // namespace kt
