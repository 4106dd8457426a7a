#pragma once
// The discount dialog's sandbox, without any view: the player tries Advancements on his field
// cards of a copy of the game's cards, undoes them latest first, and the placements made are the
// answer. The real game is only read.
//
// Only the card index is copied, against the game's own Advancement index: a placement adds a
// reference to a copied card (its slots and ability list change there), and nothing of an
// Advancement object itself changes, so the game's Advancements can be shared. The copy is
// returned to the game's pool when the sandbox ends (destroyed or Free), whatever happened.
//
//   DiscountSandbox box(gameState, seat, DiscountMode::Discount, 2);
//   if (box.Check(cardId, advId) == PlacementCheck::Fits) box.Place(cardId, advId);
//   box.Undo();                      // the latest placement goes
//   answer(box.Placements());        // in the order made
//
// Which field card may take an Advancement is the game's question, asked of it as its handler of
// the answer asks it (AdvancementPlacementFault): a free slot, and the price on that card less the
// answer's discount (the whole printed cost in the free mode) within the player's mana; in the
// workshop mode, paid for already, the slot alone. In the workshop mode the first placement fixes
// the card: every further one goes onto the same card.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/game_state.h"

namespace kt {

enum class DiscountMode { Discount, Free, Workshop };

struct DiscountPlacement {
    int32_t advancementId = 0;
    int32_t targetCardId = kNullCardId;
    int32_t indexInCard = 0;  // the Advancement's position in the card once placed
    friend bool operator==(const DiscountPlacement&, const DiscountPlacement&) = default;
};

enum class PlacementCheck {
    Fits,
    NoFreeSlot,     // the card has no free slot for it
    TooExpensive,   // the card's altered cost is above the budget
    OtherCard,      // workshop: the placements go onto the first placement's card
    PlacementTaken, // discount and free: one placement only (undo it first)
    Unknown,        // the card is not on the field offered, or the Advancement not offered
};
// The localisation key that tells the player why (empty for Fits).
std::string PlacementRefusalKey(PlacementCheck check);

class DiscountSandbox {
public:
    // Copies the game's cards; `fieldCardIds` are the seat's cards that may take Advancements and
    // `offeredIds` the Advancements offered. Throws CardRefError when an id is not in the game.
    DiscountSandbox(GameState& gameState, int seat, DiscountMode mode, int32_t discount,
                    std::vector<int32_t> fieldCardIds, std::vector<int32_t> offeredIds);
    ~DiscountSandbox();
    DiscountSandbox(const DiscountSandbox&) = delete;
    DiscountSandbox& operator=(const DiscountSandbox&) = delete;

    // Returns the copy to the pool; the sandbox holds nothing afterwards (every check: Unknown).
    void Free();
    bool IsFreed() const { return _freed; }

    int Seat() const { return _seat; }
    DiscountMode Mode() const { return _mode; }
    int32_t Discount() const { return _discount; }
    // The player's mana as the dialog opened: evaluated resources less this turn's payments.
    int32_t AvailableMana() const { return _availableMana; }
    // The discount the answer carries: the discount, or in the free mode the whole printed cost.
    int32_t AnswerDiscount(const Advancement& adv) const;
    // The cost the offered Advancement shows: its printed cost less the discount (0 when free).
    int32_t ShownCost(const Advancement& adv) const;

    PlacementCheck Check(int32_t cardId, int32_t advancementId) const;
    // Whether the Advancement may still be picked up at all: discount and free, while nothing is
    // placed; workshop, before the first placement or when it fits the chosen card's free slots.
    bool IsPurchasable(int32_t advancementId) const;
    // Places it when Check says Fits; otherwise nothing changes and the reason comes back.
    PlacementCheck Place(int32_t cardId, int32_t advancementId);
    // Takes the latest placement back; none when nothing is placed.
    std::optional<DiscountPlacement> Undo();

    const std::vector<DiscountPlacement>& Placements() const { return _placements; }
    // Workshop: the card of the first placement, kNullCardId before it.
    int32_t TargetCardId() const { return _placements.empty() ? kNullCardId : _placements.front().targetCardId; }
    // The copied cards, for views bound to them.
    const CardIndex& Cards() const { return _cards; }
    const Card& SandboxCard(int32_t cardId) const { return _cards.Get(cardId); }
    // The offered Advancements not placed, in the order offered.
    std::vector<int32_t> StillOffered() const;

private:
    bool OnField(int32_t cardId) const;
    bool IsOffered(int32_t advancementId) const;

    GameState* _gs;
    int _seat;
    DiscountMode _mode;
    int32_t _discount;
    int32_t _availableMana = 0;
    std::vector<int32_t> _field, _offered;
    CardIndex _cards;
    bool _freed = false;
    std::vector<DiscountPlacement> _placements;
};

}  // namespace kt
