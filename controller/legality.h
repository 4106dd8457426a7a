#pragma once
// Whether an action may be played: the checks are written once, here, and asked by the handler
// that plays the action, by the computer opponent when it lists its candidate moves, and by the
// test stand-in. An action that fails its check is skipped by its handler without any change.

#include <optional>

#include "rules/card_refs.h"
#include "rules/currency.h"

namespace kt {

class Advancement;
class Card;
class Player;
class GameState;
class Commons;
class TarnCommons;
class PurchaseAdvancementAction;
class PurchaseTarnCardAction;
class UpgradeLeaderAction;
class ReorderFieldAction;
class ReorderDeckAction;
class InvokeAdvancementAction;
class InvokeTarnCardAction;
class EvokeAmuletAction;
class PlantingPassAction;
class HarvestPassAction;

// What the seat can still spend this turn: its evaluated resources less this turn's payments.
Currency AvailableResources(Player& player, GameState& gs);
// No counter below zero, none above what is available.
bool IsPayable(const Currency& payment, const Currency& available);
// In a row of the Advancement market or among the Fertile Soils.
bool InAdvancementMarket(const Commons& commons, AdvancementRef ref);
bool InTarnMarket(const TarnCommons& tarns, TarnCardRef ref);
// The seat's field reference of the card, or none.
std::optional<CardRef> FieldRefOf(const Player& player, int32_t cardId);

// The harvest phase of the acting seat's turn, and the seat's player (null otherwise).
Player* HarvestingSeat(GameState& gs, int32_t seat);

// A pass of the turn seat in the phase it ends: a planting pass in the seat's planting phase, a
// harvest pass in its harvest phase. Any other pass ends nothing and would only be logged.
bool CanPassPlanting(GameState& gs, const PlantingPassAction& pass);
bool CanPassHarvest(GameState& gs, const HarvestPassAction& pass);

// Why a purchase may not be played, the first rule it breaks; None when it may.
enum class PurchaseFault {
    None,
    NotHarvest,     // not the harvest of the buyer's own turn
    NotOffered,     // the card is not (or no longer) in the market, or not a card of this game
    LimitReached,   // the turn's purchases of that kind are used up
    NotOwnField,    // the target is not a card in the buyer's field
    NoFreeSlot,     // the target's slot for the Advancement is taken
    NotEnoughMana,  // the Advancement's price on that card is more than the mana left
    NotEnoughResources,  // the payment does not cover the Tarn card's cost out of what is left
    OwnershipLimit,      // the buyer holds as many of the Tarn card as it allows
};
const char* ToString(PurchaseFault fault);

// Whether a card takes an Advancement: a free slot for it, as an eclipsing Advancement counts.
bool HasFreeSlotFor(const Card& card, const Advancement& advancement);
// What an Advancement costs in mana on a card: the card's altered cost of its printed cost, less
// a discount, which takes the price at most to nothing.
int32_t AdvancementPrice(const Card& card, const Advancement& advancement, int32_t discount = 0);
// Whether a card takes the Advancement for at most `mana`: NoFreeSlot, NotEnoughMana or None.
// Every sleeving of a bought or discounted Advancement asks it, the dialogs that place one too.
PurchaseFault AdvancementPlacementFault(const Card& card, const Advancement& advancement, int32_t discount,
                                        int32_t mana);

// A market Advancement sleeved onto one of the seat's field cards: within the turn's purchase
// limit, paid for in mana at the card's altered cost, on a free slot.
bool CanPurchaseAdvancement(GameState& gs, const PurchaseAdvancementAction& purchase);
PurchaseFault AdvancementPurchaseFault(GameState& gs, const PurchaseAdvancementAction& purchase);
// The same for a caller that holds the seat's AvailableResources of the unchanged state (a
// candidate list asks it for every Advancement on every field card).
bool CanPurchaseAdvancementGiven(GameState& gs, const PurchaseAdvancementAction& purchase,
                                 const Currency& available);

// A Tarn card of the market, within the turn's limit (everything but the payment).
bool IsTarnPurchaseOffered(GameState& gs, const PurchaseTarnCardAction& purchase);
// Its payment: valid, out of what the buyer holds, enough for the card's cost, and the buyer
// below the card's ownership limit.
bool IsTarnPaymentAccepted(GameState& gs, const PurchaseTarnCardAction& purchase);
bool CanPurchaseTarnCard(GameState& gs, const PurchaseTarnCardAction& purchase);
PurchaseFault TarnPurchaseFault(GameState& gs, const PurchaseTarnCardAction& purchase);
bool CanPurchaseTarnCardGiven(GameState& gs, const PurchaseTarnCardAction& purchase,
                              const Currency& available);

// An active, upgradable leader on one of the seat's field cards, paid for by its cost in mana
// or by an alternative payment it accepts.
bool CanUpgradeLeader(GameState& gs, const UpgradeLeaderAction& upgrade);

// A new order of the seat's field (deck) cards: it names each of them once and nothing else.
bool CanReorderField(GameState& gs, const ReorderFieldAction& order);
bool CanReorderDeck(GameState& gs, const ReorderDeckAction& order);

// A use that can do something: an Advancement on one of the seat's cards (a Tarn card of the
// seat's own), not yet invoked this turn, active, one that can be invoked by hand and whose
// ability may be used now. Anything else would only be logged (an inactive card's use, a second
// use of an "invoke once" card), and could be repeated without end.
bool CanInvokeAdvancement(GameState& gs, const InvokeAdvancementAction& invoke);
bool CanInvokeTarnCard(GameState& gs, const InvokeTarnCardAction& invoke);
// The seat's own amulet, with amulets on, active (a used one does nothing), outside the discard
// phase and usable now.
bool CanEvokeAmulet(GameState& gs, const EvokeAmuletAction& evoke);

}  // namespace kt
