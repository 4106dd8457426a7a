/*
 * Keeps a trial copy of the card index on which Advancements are placed and taken back while the
 * real game is only read. Check decides whether a card and an Advancement go together, Place acts
 * on nothing but a Fits from it, and Undo reverses the latest placement. The list of placements is
 * the shared state: it fixes the workshop's card, blocks a second placement in the other modes and
 * hides placed Advancements from the offer. Once Free has run, the checks answer Unknown or false
 * and Undo returns nothing.
 */
#include "ui/dialogs/discount_sandbox.h"

#include <algorithm>

#include "controller/legality.h"
#include "rules/transaction.h"

namespace kt {

// Unknown leaves the switch and shares the final return with any value outside the enum, so a
// refusal never yields an empty key; only Fits does.
std::string PlacementRefusalKey(PlacementCheck check) {
    switch (check) {
        case PlacementCheck::Fits: return {};
        case PlacementCheck::NoFreeSlot: return "ui_placement_no_free_slot";
        case PlacementCheck::TooExpensive: return "ui_placement_too_expensive";
        case PlacementCheck::OtherCard: return "ui_placement_workshop_card";
        case PlacementCheck::PlacementTaken: return "ui_placement_taken";
        case PlacementCheck::Unknown: break;
    }
    return "ui_placement_unknown";
}

// A discount passed in free or workshop mode is dropped and stored as 0. The seat is checked
// before it indexes Players, and the id checks let later lookups use Get without testing again.
DiscountSandbox::DiscountSandbox(GameState& gameState, int seat, DiscountMode mode, int32_t discount,
                                 std::vector<int32_t> fieldCardIds, std::vector<int32_t> offeredIds)
    : _gs(&gameState),
      _seat(seat),
      _mode(mode),
      _discount(mode == DiscountMode::Discount ? discount : 0),
      _field(std::move(fieldCardIds)),
      _offered(std::move(offeredIds)) {
    if (seat < 0 || static_cast<std::size_t>(seat) >= gameState.Players.size())
        throw std::out_of_range("discount sandbox: no seat " + std::to_string(seat));
    for (int32_t id : _field)
        if (!gameState.GetCardIndex().Contains(id)) throw CardRefError(ePCard::Card, id, "is not in the game");
    for (int32_t id : _offered)
        if (!gameState.GetAdvancementIndex().Contains(id))
            throw CardRefError(ePCard::Advancement, id, "is not in the game");
    _availableMana = gameState.Players[static_cast<std::size_t>(seat)].AvailableResources(gameState).Mana;
    // Last: nothing above may throw with the copy made, so the destructor always frees it.
    _cards = gameState.GetCardIndex().Clone(gameState.GetAdvancementIndex());
}

DiscountSandbox::~DiscountSandbox() { Free(); }

// The flag makes a second call harmless, so the destructor may follow an explicit Free. Clearing
// the placements also puts TargetCardId back to kNullCardId.
void DiscountSandbox::Free() {
    if (_freed) return;
    _freed = true;
    _cards.Free();
    _placements.clear();
}

// Not capped at the cost: with a discount of 5 and a printed cost of 3 this gives 5, while
// ShownCost gives max(0, 3 - 5) = 0.
int32_t DiscountSandbox::AnswerDiscount(const Advancement& adv) const {
    return _mode == DiscountMode::Discount ? _discount : adv.Data().Cost;
}

int32_t DiscountSandbox::ShownCost(const Advancement& adv) const {
    const int32_t cost = adv.Data().Cost;
    return _mode == DiscountMode::Discount ? std::max(0, cost - _discount) : 0;
}

bool DiscountSandbox::OnField(int32_t cardId) const {
    return std::find(_field.begin(), _field.end(), cardId) != _field.end();
}

// One placement hides every occurrence of its id, so an id offered twice can still be placed only
// once.
bool DiscountSandbox::IsOffered(int32_t advancementId) const {
    if (std::find(_offered.begin(), _offered.end(), advancementId) == _offered.end()) return false;
    for (const DiscountPlacement& p : _placements)
        if (p.advancementId == advancementId) return false;
    return true;
}

PlacementCheck DiscountSandbox::Check(int32_t cardId, int32_t advancementId) const {
    // This test comes first because the lookups below need a live copy and ids that the
    // constructor has verified.
    if (_freed || !OnField(cardId) || !IsOffered(advancementId)) return PlacementCheck::Unknown;
    if (_mode != DiscountMode::Workshop && !_placements.empty()) return PlacementCheck::PlacementTaken;
    if (_mode == DiscountMode::Workshop && !_placements.empty() && cardId != TargetCardId())
        return PlacementCheck::OtherCard;
    const Advancement& adv = _gs->GetAdvancementIndex().Get(advancementId);
    // Read from the copy, so Advancements placed earlier in this dialog already occupy their
    // slots.
    const Card& card = _cards.Get(cardId);
    // The game's own rule, as its handler of the answer asks it: the workshop's Advancements are
    // paid for already, so only their slots count.
    if (_mode == DiscountMode::Workshop) return HasFreeSlotFor(card, adv) ? PlacementCheck::Fits : PlacementCheck::NoFreeSlot;
    switch (AdvancementPlacementFault(card, adv, AnswerDiscount(adv), _availableMana)) {
        case PurchaseFault::None: return PlacementCheck::Fits;
        case PurchaseFault::NoFreeSlot: return PlacementCheck::NoFreeSlot;
        // Any fault other than a missing slot is reported as a price problem.
        default: return PlacementCheck::TooExpensive;
    }
}

bool DiscountSandbox::IsPurchasable(int32_t advancementId) const {
    if (_freed || !IsOffered(advancementId)) return false;
    if (_mode != DiscountMode::Workshop) return _placements.empty();
    if (_placements.empty()) return true;
    return HasFreeSlotFor(_cards.Get(TargetCardId()), _gs->GetAdvancementIndex().Get(advancementId));
}

PlacementCheck DiscountSandbox::Place(int32_t cardId, int32_t advancementId) {
    const PlacementCheck check = Check(cardId, advancementId);
    if (check != PlacementCheck::Fits) return check;
    Card& card = _cards.Get(cardId);
    card.AddAdvancement(AdvancementRef(advancementId), _gs->GetAdvancementIndex());
    // Taken after the add, as the new reference is the last one: a card that held two now has
    // three, giving index 2.
    const auto index = static_cast<int32_t>(card.AdvancementRefs().size()) - 1;
    _placements.push_back({advancementId, cardId, index});
    return check;
}

std::optional<DiscountPlacement> DiscountSandbox::Undo() {
    if (_freed || _placements.empty()) return std::nullopt;
    // A copy, not a reference, because pop_back destroys the element before it is returned.
    // Undoing from the back keeps the indexInCard of earlier placements valid.
    const DiscountPlacement last = _placements.back();
    _cards.Get(last.targetCardId).RemoveAdvancement(AdvancementRef(last.advancementId), _gs->GetAdvancementIndex());
    _placements.pop_back();
    return last;
}

std::vector<int32_t> DiscountSandbox::StillOffered() const {
    std::vector<int32_t> out;
    for (int32_t id : _offered)
        if (IsOffered(id)) out.push_back(id);
    return out;
}

}  // namespace kt
