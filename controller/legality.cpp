/*
 * Decides whether a purchase, pass, reordering, leader upgrade or card use may be played, and
 * returns a verdict for the caller to act on. Purchase checks go from cheap lookups to the seat's
 * resources and stop at the first fault; their bool forms compare that fault with None. Two
 * templates take the resources as a callable, so one body serves callers that need them evaluated
 * and callers that already hold them. Ids are tested with Contains before Get. Purchases, upgrades
 * and harvest passes go through HarvestingSeat, while reorderings and invocations look up the seat
 * without asking whose turn it is.
 */
#include "controller/legality.h"

#include <algorithm>

#include "controller/actions.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_ability.h"
#include "rules/tarn_card.h"

namespace kt {

Currency AvailableResources(Player& player, GameState& gs) {
    return player.AvailableResources(gs);
}

bool IsPayable(const Currency& payment, const Currency& available) {
    return payment >= Currency::Zero && payment <= available;
}

bool InAdvancementMarket(const Commons& commons, AdvancementRef ref) {
    if (commons.Level1Advancements.Contains(ref) || commons.Level2Advancements.Contains(ref) ||
        commons.Level3Advancements.Contains(ref))
        return true;
    return std::find(commons.FertileSoils.begin(), commons.FertileSoils.end(), ref) !=
           commons.FertileSoils.end();
}

bool InTarnMarket(const TarnCommons& tarns, TarnCardRef ref) {
    return tarns.Level1TarnCards.Contains(ref) || tarns.Level2TarnCards.Contains(ref);
}

// Looks at the field only, so a card of the same player that lies in the deck gives nullopt.
std::optional<CardRef> FieldRefOf(const Player& player, int32_t cardId) {
    for (CardRef r : player.Field)
        if (r.ID == cardId) return r;
    return std::nullopt;
}

// The range is tested before Players is indexed: with 4 players, seats -1 and 4 both give null.
// The pointer leads into gs.Players, not to a copy, so changes made through it reach the game.
Player* HarvestingSeat(GameState& gs, int32_t seat) {
    if (gs.Turn.Phase != Turn::ePhase::Harvest || seat < 0 || seat >= gs.NumPlayers() ||
        seat != gs.Turn.PlayerIdx)
        return nullptr;
    return &gs.Players[static_cast<std::size_t>(seat)];
}

bool CanPassPlanting(GameState& gs, const PlantingPassAction& pass) {
    return gs.Turn.Phase == Turn::ePhase::Planting && pass.PlayerIdx == gs.Turn.PlayerIdx;
}

bool CanPassHarvest(GameState& gs, const HarvestPassAction& pass) {
    return HarvestingSeat(gs, pass.PlayerIdx) != nullptr;
}

const char* ToString(PurchaseFault fault) {
    // The switch has no default, which lets a compiler warn when a new PurchaseFault lacks a text;
    // "unknown" is reached only by a value outside the enumerators.
    switch (fault) {
        case PurchaseFault::None: return "none";
        case PurchaseFault::NotHarvest: return "not the buyer's harvest";
        case PurchaseFault::NotOffered: return "not in the market";
        case PurchaseFault::LimitReached: return "the turn's purchases are used up";
        case PurchaseFault::NotOwnField: return "not a card of the buyer's field";
        case PurchaseFault::NoFreeSlot: return "no free slot";
        case PurchaseFault::NotEnoughMana: return "not enough mana";
        case PurchaseFault::NotEnoughResources: return "the payment does not cover the cost";
        case PurchaseFault::OwnershipLimit: return "the ownership limit is reached";
    }
    return "unknown";
}

namespace {

// The checks with the seat's available resources evaluated only when the cheaper checks before
// them pass, or taken from a caller that already holds them.
template <class Available>
PurchaseFault AdvancementFaultWith(GameState& gs, const PurchaseAdvancementAction& purch, Available available) {
    // The order of the tests decides which fault is reported: a card outside the buyer's field
    // that is also too expensive gives NotOwnField, not NotEnoughMana. Both ids are checked before
    // either Get.
    Player* player = HarvestingSeat(gs, purch.PlayerIdx);
    if (!player) return PurchaseFault::NotHarvest;
    CardIndex& cards = gs.GetCardIndex();
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    if (!advs.Contains(purch.AdvancementID)) return PurchaseFault::NotOffered;
    if (!cards.Contains(purch.TargetCardID)) return PurchaseFault::NotOwnField;
    const Card& card = cards.Get(purch.TargetCardID);
    const Advancement& adv = advs.Get(purch.AdvancementID);
    // Leaders are turned away here even if the market lookup would find them; CanUpgradeLeader
    // judges those.
    if (adv.IsLeader() || !InAdvancementMarket(gs.Commons, AdvancementRef(adv))) return PurchaseFault::NotOffered;
    if (player->MaxAdvancementsPurchased()) return PurchaseFault::LimitReached;
    if (!FieldRefOf(*player, card.ID)) return PurchaseFault::NotOwnField;
    if (!HasFreeSlotFor(card, adv)) return PurchaseFault::NoFreeSlot;
    // The callable runs only here, once all other tests have passed. A price equal to the mana
    // left is accepted: price 5 with 5 Mana gives None, with 4 Mana NotEnoughMana.
    return AdvancementPrice(card, adv) > available(*player).Mana ? PurchaseFault::NotEnoughMana : PurchaseFault::None;
}

}  // namespace

bool HasFreeSlotFor(const Card& card, const Advancement& adv) {
    return MiscExtensions::FreeSlotsContains(card, adv.Slot(), adv.Data().Eclipsable());
}

// At an altered cost of 5, a discount of 2 gives 3 and one of 7 gives 0. A discount of -2 counts
// as 0, so the price stays 5 instead of rising.
int32_t AdvancementPrice(const Card& card, const Advancement& adv, int32_t discount) {
    // A discount never pays the buyer; the printed costs are never negative (the card reader's rule).
    return std::max(0, card.GetAlteredCost(adv.Data().Cost) - std::max(0, discount));
}

// Repeats the last two tests of AdvancementFaultWith, in the same order, without looking at seat,
// phase, market or purchase limit; a change to the slot or price rule there belongs here too. At
// altered cost 6 with discount 2, 4 Mana gives None and 3 Mana NotEnoughMana.
PurchaseFault AdvancementPlacementFault(const Card& card, const Advancement& adv, int32_t discount, int32_t mana) {
    if (!HasFreeSlotFor(card, adv)) return PurchaseFault::NoFreeSlot;
    return AdvancementPrice(card, adv, discount) > mana ? PurchaseFault::NotEnoughMana : PurchaseFault::None;
}

bool CanPurchaseAdvancement(GameState& gs, const PurchaseAdvancementAction& purch) {
    return AdvancementPurchaseFault(gs, purch) == PurchaseFault::None;
}

PurchaseFault AdvancementPurchaseFault(GameState& gs, const PurchaseAdvancementAction& purch) {
    return AdvancementFaultWith(gs, purch, [&](Player& player) { return AvailableResources(player, gs); });
}

bool CanPurchaseAdvancementGiven(GameState& gs, const PurchaseAdvancementAction& purch,
                                 const Currency& available) {
    // The explicit reference return type hands on the caller's Currency without a copy. The answer
    // is only as current as that value: resources taken before another payment would still count
    // what has been spent since.
    return AdvancementFaultWith(gs, purch, [&](Player&) -> const Currency& { return available; }) ==
           PurchaseFault::None;
}

namespace {

// Says nothing about the payment, so it can be asked before the buyer has put one together.
PurchaseFault TarnOfferFault(GameState& gs, const PurchaseTarnCardAction& purch) {
    Player* player = HarvestingSeat(gs, purch.PlayerIdx);
    if (!player) return PurchaseFault::NotHarvest;
    TarnCardIndex& tarns = gs.GetTarnCardIndex();
    if (!tarns.Contains(purch.TarnCardID) || !InTarnMarket(gs.TarnCommons, TarnCardRef(tarns.Get(purch.TarnCardID))))
        return PurchaseFault::NotOffered;
    if (player->MaxTarnCardsPurchased()) return PurchaseFault::LimitReached;
    return PurchaseFault::None;
}

// Tests seat and id again because IsTarnPaymentAccepted reaches it without the offer check. It
// does not look at the market or the turn's limit, so a full verdict needs TarnOfferFault first.
template <class Available>
PurchaseFault TarnPaymentFaultWith(GameState& gs, const PurchaseTarnCardAction& purch, Available available) {
    Player* player = HarvestingSeat(gs, purch.PlayerIdx);
    TarnCardIndex& tarns = gs.GetTarnCardIndex();
    if (!player) return PurchaseFault::NotHarvest;
    if (!tarns.Contains(purch.TarnCardID)) return PurchaseFault::NotOffered;
    // A missing payment and an invalid one report the same fault, and the null test guards the
    // reads that follow.
    if (!purch.Transaction || !purch.Transaction->Valid()) return PurchaseFault::NotEnoughResources;
    const TarnCard& tarn = tarns.Get(purch.TarnCardID);
    // The payment must come out of what the buyer holds and must pay the card's cost.
    const Currency& payment = purch.Transaction->GetCurrency();
    // Two separate conditions: the buyer holds the payment, and the card accepts it, which is
    // found by building the card's own purchase transaction from that payment and asking whether
    // it is valid.
    if (!IsPayable(payment, available(*player)) || !tarn.CreatePurchaseTransaction(payment).Valid())
        return PurchaseFault::NotEnoughResources;
    const TarnCardData& data = tarn.Data();
    // A limit of zero or below means that any number may be owned.
    if (data.OwnershipLimit <= 0) return PurchaseFault::None;
    // Copies are recognised by the address of their shared TarnCardData, not by card id, which
    // tells single cards apart. With a limit of 2, one owned copy still allows a purchase and two
    // give OwnershipLimit.
    const auto owned = std::count_if(player->TarnCards.begin(), player->TarnCards.end(),
                                     [&](TarnCardRef t) { return &t.GetTarnCard(tarns).Data() == &data; });
    return owned < data.OwnershipLimit ? PurchaseFault::None : PurchaseFault::OwnershipLimit;
}

PurchaseFault TarnPaymentFault(GameState& gs, const PurchaseTarnCardAction& purch) {
    return TarnPaymentFaultWith(gs, purch, [&](Player& player) { return AvailableResources(player, gs); });
}

}  // namespace

bool IsTarnPurchaseOffered(GameState& gs, const PurchaseTarnCardAction& purch) {
    return TarnOfferFault(gs, purch) == PurchaseFault::None;
}

bool IsTarnPaymentAccepted(GameState& gs, const PurchaseTarnCardAction& purch) {
    return TarnPaymentFault(gs, purch) == PurchaseFault::None;
}

PurchaseFault TarnPurchaseFault(GameState& gs, const PurchaseTarnCardAction& purch) {
    // The offer fault takes precedence, and the payment is not examined for a card that is not on
    // offer.
    const PurchaseFault offer = TarnOfferFault(gs, purch);
    return offer != PurchaseFault::None ? offer : TarnPaymentFault(gs, purch);
}

bool CanPurchaseTarnCard(GameState& gs, const PurchaseTarnCardAction& purch) {
    return TarnPurchaseFault(gs, purch) == PurchaseFault::None;
}

bool CanPurchaseTarnCardGiven(GameState& gs, const PurchaseTarnCardAction& purch,
                              const Currency& available) {
    return IsTarnPurchaseOffered(gs, purch) &&
           TarnPaymentFaultWith(gs, purch, [&](Player&) -> const Currency& { return available; }) ==
               PurchaseFault::None;
}

bool CanUpgradeLeader(GameState& gs, const UpgradeLeaderAction& purch) {
    Player* player = HarvestingSeat(gs, purch.PlayerIdx);
    if (!player) return false;
    CardIndex& cards = gs.GetCardIndex();
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    if (!cards.Contains(purch.TargetCardID) || !advs.Contains(purch.LeaderID)) return false;
    const Card& card = cards.Get(purch.TargetCardID);
    const Advancement* leader = LeaderRef(purch.LeaderID).GetLeader(advs);
    if (!leader) return false;
    const auto& refs = card.AdvancementRefs();
    // Owning the leader is not enough: it must be sleeved on the very card the action names, and
    // that card must be in the seat's field.
    if (std::find(refs.begin(), refs.end(), LeaderRef(purch.LeaderID)) == refs.end()) return false;
    if (!FieldRefOf(*player, card.ID) || !leader->GetLeaderData().EverAllowUpgrade ||
        !leader->Active)
        return false;
    const Currency available = AvailableResources(*player, gs);
    // With the alternative cost, the leader judges the payment itself and its mana cost is not
    // consulted.
    if (purch.UseAltCost) {
        if (!purch.AltCostTransaction || !purch.AltCostTransaction->Valid()) return false;
        const Currency& paid = purch.AltCostTransaction->GetCurrency();
        return IsPayable(paid, available) && leader->CanAffordUpgradeAltCost(paid);
    }
    const int32_t cost = leader->Data().Cost;
    // A negative cost rules out the mana upgrade however much mana is left. With cost 3, having
    // exactly 3 Mana is enough.
    return cost >= 0 && available.Mana >= cost;
}

namespace {

// Sorting both id lists makes order irrelevant but keeps repeats visible. For a pile 4, 7, 9 the
// order 9, 4, 7 passes, while 4, 4, 9 fails although its length fits. The order is copied because
// the action must keep its sequence.
bool IsPermutationOf(const std::vector<CardRef>& pile, const std::vector<int32_t>& order) {
    if (pile.size() != order.size()) return false;
    std::vector<int32_t> a;
    a.reserve(pile.size());
    for (CardRef r : pile) a.push_back(r.ID);
    std::vector<int32_t> b = order;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

const Player* OrderingSeat(const GameState& gs, int32_t seat) {
    if (seat < 0 || seat >= gs.NumPlayers()) return nullptr;
    return &gs.Players[static_cast<std::size_t>(seat)];
}

}  // namespace

bool CanReorderField(GameState& gs, const ReorderFieldAction& order) {
    const Player* player = OrderingSeat(gs, order.PlayerIdx);
    return player && IsPermutationOf(player->Field, order.NewCardOrder);
}

bool CanReorderDeck(GameState& gs, const ReorderDeckAction& order) {
    const Player* player = OrderingSeat(gs, order.PlayerIdx);
    return player && IsPermutationOf(player->Deck, order.NewCardOrder);
}

namespace {

Player* SeatOf(GameState& gs, int32_t seat) {
    if (seat < 0 || seat >= gs.NumPlayers()) return nullptr;
    return &gs.Players[static_cast<std::size_t>(seat)];
}

}  // namespace

bool CanInvokeAdvancement(GameState& gs, const InvokeAdvancementAction& invoke) {
    Player* player = SeatOf(gs, invoke.PlayerIdx);
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    if (!player || !advs.Contains(invoke.AdvancementID)) return false;
    const Advancement& adv = advs.Get(invoke.AdvancementID);
    const std::optional<AdvancementRef> ref = player->FindRef(adv);
    if (!ref || !adv.Data().Behaviour().CanEverBeManuallyInvoked) return false;
    // The card that holds the Advancement is needed for its key, which IsUsable takes; an
    // Advancement found on no card is refused.
    const std::optional<CardRef> holder = player->FindCardRef(*ref);
    return holder && IsUsable(*ref, *player, gs, holder->Key());
}

bool CanInvokeTarnCard(GameState& gs, const InvokeTarnCardAction& invoke) {
    Player* player = SeatOf(gs, invoke.PlayerIdx);
    TarnCardIndex& tarns = gs.GetTarnCardIndex();
    if (!player || !tarns.Contains(invoke.TCardID)) return false;
    TarnCard& tarn = tarns.Get(invoke.TCardID);
    const std::optional<TarnCardRef> ref = player->FindRef(tarn);
    return ref && tarn.Data().Behaviour().CanEverBeManuallyInvoked && IsUsable(*ref, *player, gs);
}

bool CanEvokeAmulet(GameState& gs, const EvokeAmuletAction& evoke) {
    Player* player = SeatOf(gs, evoke.PlayerIdx);
    // An invalid seat also ends up as a null amulet, so the next test covers both cases.
    const Amulet* amulet = player ? player->Amulet() : nullptr;
    // AmuletRef is tested here because it is dereferenced in the return expression below.
    if (!amulet || amulet->ID != evoke.AmuletID || !player->AmuletRef) return false;
    // An evoked mana token with amulets off would pay its Mana twice.
    return gs.Config && gs.Config->EnableAmulets() && gs.Turn.Phase != Turn::ePhase::Discard &&
           IsUsable(*player->AmuletRef, *player, gs);
}

}  // namespace kt
