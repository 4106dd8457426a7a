// The base set's module: every action, decision and chat kind of the base game and its card
// abilities, registered in this one place. The kinds are listed in the order the saved-game
// reader has always known them; a new kind is its class and one line here.

#include "controller/action_kinds.h"
#include "controller/decision_actions.h"
#include "controller/game_controller.h"
#include "controller/legality.h"
#include "controller/set_module.h"
#include "rules/ability_registry.h"

namespace kt {

namespace {

// Each entry gives a way to build one kind from saved data, then may chain the handler that plays
// it (PlayedBy), the legality test (CheckedBy) and the test for a declined answer (DeclinedWhen).
// A link left out of the chain attaches nothing here, as for the pure markers. The function is
// reached from outside through the pointer stored in BaseSetModule.
void RegisterBaseSetKinds(ActionKindList& kinds) {
    // Placeholder source type for blank decision answers; it stands just before the source card's
    // id in their arguments.
    constexpr ePCard A = ePCard::Advancement;
    using Ids = std::vector<int32_t>;
    using C = GameController;

    // The marker carries nothing to read, so its builder ignores both the reader and the context.
    kinds.Add(MakeKind<GameOverMarker>(
        [](const ObjectReader&, JsonReadContext&) { return std::make_shared<GameOverMarker>(); }));
    kinds.Add(SeatKind<PlantingPassAction>().CheckedBy(CheckVia<&CanPassPlanting>));
    kinds.Add(SeatKind<PlantingPushStartMarker>().PlayedBy(PlayVia<&C::HandlePlantingPush>));
    // Unlike the start marker, the end marker gets no handler here; this line makes the kind known
    // and attaches no play step.
    kinds.Add(SeatKind<PlantingPushEndMarker>());
    kinds.Add(ZeroedKind<PurchaseAdvancementAction>(0, 0, 0, 0)
                  .PlayedBy(PlayVia<&C::HandlePurchaseAdvancement>)
                  .CheckedBy(CheckVia<&CanPurchaseAdvancement>));
    // leaderId takes "LeaderID" and sets AdvancementID; cardId matches no member.
    kinds.Add(MakeKind<UpgradeLeaderAction>([](const ObjectReader& r, JsonReadContext&) {
                  // For example, a "LeaderID" of 12 becomes the second constructor argument; 0 is
                  // the fallback. The other arguments are fixed blanks.
                  return std::make_shared<UpgradeLeaderAction>(0, r.Int("LeaderID", 0), 0, false,
                                                               std::nullopt);
              })
                  .PlayedBy(PlayVia<&C::HandleUpgradeLeader>)
                  .CheckedBy(CheckVia<&CanUpgradeLeader>));
    // The blank purchase holds an empty optional, which is distinct from a transaction whose
    // amounts are all zero.
    kinds.Add(ZeroedKind<PurchaseTarnCardAction>(0, 0, std::optional<Transaction>())
                  .PlayedBy(PlayVia<&C::HandlePurchaseTarnCard>)
                  .CheckedBy(CheckVia<&CanPurchaseTarnCard>));
    kinds.Add(SeatKind<HarvestPassAction>().CheckedBy(CheckVia<&CanPassHarvest>));
    kinds.Add(ZeroedKind<InvokeAdvancementAction>(0, 0, false)
                  .PlayedBy(PlayVia<&C::HandleInvokeAdvancement>)
                  .CheckedBy(CheckVia<&CanInvokeAdvancement>));
    kinds.Add(ZeroedKind<InvokeVerticalAdvancementAction>(0, 0)
                  .PlayedBy(PlayVia<&C::HandleInvokeVertical>));
    // cardId takes the written "CardID" and sets AdvancementID.
    kinds.Add(MakeKind<InvokeTempAbilityAction>([](const ObjectReader& r, JsonReadContext&) {
                  // A written "CardID" of 31 builds the action as (0, 31), with 0 as the fallback
                  // for the id.
                  return std::make_shared<InvokeTempAbilityAction>(0, r.Int("CardID", 0));
              }).PlayedBy(PlayVia<&C::HandleInvokeTempAbility>));
    kinds.Add(ZeroedKind<InvokeTarnCardAction>(0, 0, false)
                  .PlayedBy(PlayVia<&C::HandleInvokeTarnCard>)
                  .CheckedBy(CheckVia<&CanInvokeTarnCard>));
    kinds.Add(ZeroedKind<EvokeAmuletAction>(0, 0, false)
                  .PlayedBy(PlayVia<&C::HandleEvokeAmulet>)
                  .CheckedBy(CheckVia<&CanEvokeAmulet>));
    // The seat comes from the purchase, which an undo must hold.
    kinds.Add(MakeKind<UndoPurchaseAction>([](const ObjectReader& r, JsonReadContext& ctx) {
                  // Stays null unless the member callback below runs and finds an action of the
                  // right class.
                  std::shared_ptr<HarvestPhaseAction> purchase;
                  r.Member("Action", [&](const Json& m) {
                      // The nested action is read with the same context. The dynamic cast turns an
                      // action of any class outside HarvestPhaseAction into null, so a wrong kind
                      // and an absent member end in the same test below.
                      purchase = std::dynamic_pointer_cast<HarvestPhaseAction>(
                          ReadAction(m, ctx, ActionBase::HarvestPhase));
                  });
                  if (!purchase) {
                      // The reader has already left the member by now, so the scope is opened
                      // again by hand. It must exist before Fail is called for the failure to be
                      // raised under "Action".
                      JsonReadContext::Scope scope(ctx, "Action");
                      ctx.Fail("an undo must hold the purchase it undoes");
                  }
                  // The undo takes over this reference to the purchase; the local pointer is empty
                  // afterwards.
                  return std::make_shared<UndoPurchaseAction>(std::move(purchase));
              }).PlayedBy(PlayVia<&C::HandleUndoPurchase>));
    kinds.Add(ZeroedKind<ReorderFieldAction>(0, Ids{})
                  .PlayedBy(PlayVia<&C::HandleDecisionReorderField>)
                  .CheckedBy(CheckVia<&CanReorderField>));
    kinds.Add(ZeroedKind<ReorderDeckAction>(0, Ids{})
                  .PlayedBy(PlayVia<&C::HandleDecisionReorderDeck>)
                  .CheckedBy(CheckVia<&CanReorderDeck>));
    kinds.Add(ZeroedKind<LeaderSelectionAction>(0, 0)
                  .PlayedBy(PlayVia<&C::HandleLeaderSelection>));
    kinds.Add(ZeroedKind<AmuletSelectionAction>(0, 0)
                  .PlayedBy(PlayVia<&C::HandleAmuletSelection>));
    kinds.Add(SeatKind<NetNegatedPromptAction>());

    // The answers to the cards' questions.
    kinds.Add(DecisionKind<DecisionDiscardAction>(0, 0, A, 0, false)
                  .PlayedBy(PlayVia<&C::HandleDecisionDiscard>)
                  .DeclinedWhen(DeclinedWhenNull<&DecisionDiscardAction::CardID>));
    kinds.Add(DecisionKind<DecisionDiscardTarnAction>(0, 0, A, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionDiscardTarn>));
    // A null card alone does not mean a refusal here, because it also marks a modifier for the
    // whole player. That is why this kind has its own test instead of DeclinedWhenNull. The static
    // cast is unchecked, so the test may be called only with this kind's own actions.
    kinds.Add(DecisionKind<DecisionResourceModAction>(0, 0, Currency{}, A, 0, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionResourceMod>)
                  .DeclinedWhen([](const IGameAction& a) {
                      // The player-wide modifier of nothing.
                      const auto& d = static_cast<const DecisionResourceModAction&>(a);
                      // Both halves must hold. A null card with a non-zero modifier is a real
                      // answer, and so is card 7 with a zero modifier; a null card with a zero
                      // modifier is declined.
                      return d.CardID == kNullCardId && d.ResourceModifier == Currency::Zero;
                  }));
    kinds.Add(DecisionKind<DecisionManaTokenAction>(0, eAmuletState::Used, A, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionFlipManaToken>));
    kinds.Add(DecisionKind<DecisionBurrowWyrmAction>(0, false, 0, false, A, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionBurrowWyrm>));
    // The pointer to member tells the shared test which id to compare with the null id, so it must
    // name the field that a refusal leaves null.
    kinds.Add(DecisionKind<DecisionRetainAction>(0, 0, A, 0, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionRetain>)
                  .DeclinedWhen(DeclinedWhenNull<&DecisionRetainAction::CardID>));
    kinds.Add(DecisionKind<DecisionMoveAdvancementAction>(0, 0, 0, 0, 0, A, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionMoveAdvancement>));
    // The answer is a list with no single id to test, and no declined test is attached, so an
    // empty list is not marked as a refusal by this entry.
    kinds.Add(DecisionKind<DecisionDiscardCommonsAction>(0, Ids{}, A, 0, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionDiscardCommons>));
    // The purchased type uses the transaction's own enum, so A cannot stand in for it. A refusal
    // is recognised by the target card, the same field that makes the long text say "cancelled".
    kinds.Add(DecisionKind<DecisionObtainDiscountedAdvancementAction>(
                  0, 0, 0, 0, 0, Transaction::ePCardType::Advancement, A, 0, 0)
                  .PlayedBy(PlayVia<&C::HandleObtainDiscountedAdvancement>)
                  .DeclinedWhen(
                      DeclinedWhenNull<&DecisionObtainDiscountedAdvancementAction::TargetCardID>));
    kinds.Add(DecisionKind<DecisionInjectAbilityAction>(0, 0, 0, A, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionInjectAbility>));
    kinds.Add(DecisionKind<DecisionGainTempCardsAction>(0, Ids{}, A, 0, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionGainTempCards>));
    kinds.Add(DecisionKind<DecisionDeepriverCrystalAction>(0, 0, A, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionDeepriverCrystal>)
                  .DeclinedWhen(DeclinedWhenNull<&DecisionDeepriverCrystalAction::TargetCardID>));
    // The tested field holds an advancement id, yet the null card id marks its absence too, as in
    // this action's long text.
    kinds.Add(DecisionKind<DecisionSleeveAdvancementAction>(0, 0, A, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionSleeveAdvancement>)
                  .DeclinedWhen(
                      DeclinedWhenNull<&DecisionSleeveAdvancementAction::TargetAdvancementID>));
    kinds.Add(DecisionKind<DecisionPutInDeckAction>(0, Ids{}, A, 0, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionPutInDeck>));
    kinds.Add(DecisionKind<DecisionRePlayAdvancementAction>(0, 0, A, 0)
                  .PlayedBy(PlayVia<&C::HandleDecisionRePlayAdvancement>));
    // A appears twice: first as the type of the card being added, then as the type of the source
    // card.
    kinds.Add(DecisionKind<DecisionAddToWorkshopAction>(0, A, 0, A, 0, 0)
                  .PlayedBy(PlayVia<&C::HandleAddToWorkshop>));
    // This uses the field-by-field constructor with two empty lists. The constructor that takes
    // purchases throws on an empty list, so it could not build a blank object.
    kinds.Add(DecisionKind<DecisionBarkarbWorkshopAction>(0, Ids{}, 0, Ids{}, A, 0, 0)
                  .PlayedBy(PlayVia<&C::HandleBarkarbWorkshopDecision>));

    // The chat records of online rooms.
    kinds.Add(MakeKind<NetChat, IGameChat>([](const ObjectReader&, JsonReadContext&) {
        return std::make_shared<NetChat>(std::string(), 0, 0);
    }));
    // Chat kinds name IGameChat as their base and have no play handler or legality test, since
    // they are not game actions.
    kinds.Add(MakeKind<NetTaunt, IGameChat>(
        [](const ObjectReader&, JsonReadContext&) { return std::make_shared<NetTaunt>(0, 0); }));
}

}  // namespace

// Returns the same object on each call. It is a constant, so it needs no start-up order and lives
// until the program ends, which lets callers keep pointers into it.
const SetModule& BaseSetModule() {
    // The named fields must stay in the order in which the descriptor declares them, or the
    // initializer will not compile.
    static constexpr SetModule module{"Base",
                                      {.Flag = Expansions::None,
                                       .Name = "base",
                                       .BundleName = "cards",
                                       .RepositoryAsset = "ComponentRepository",
                                       .DisplayKey = "expansion_name_Kessa Tarn"},
                                      &RegisterBaseSetKinds,
                                      &RegisterBaseSetAbilities};
    return module;
}

// Collects the address of each module's descriptor, in list order and with duplicates kept; an
// empty list gives an empty result. The pointers own nothing, so the modules must outlive them,
// and no entry may be null because each is dereferenced.
std::vector<const CardSetDescriptor*> CardSetsOf(SetModuleList modules) {
    std::vector<const CardSetDescriptor*> sets;
    sets.reserve(modules.size());
    for (const SetModule* m : modules) sets.push_back(&m->Set);
    return sets;
}

}  // namespace kt
