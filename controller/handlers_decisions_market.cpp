// The answers that take Advancements out of the market or out of a workshop: discarding market
// cards, taking one at a discount, putting one into a workshop and moving workshop Advancements
// onto a field card, which then goes into the deck. A declined choice of a human gives the
// invocation back. Answers that name cards outside the market or the workshop, an amulet as
// their source or an owner without a workshop are logged and skipped without any change.

#include <algorithm>

#include "controller/decision_support.h"
#include "controller/game_controller.h"
#include "controller/legality.h"
#include "engine/log.h"
#include "rules/advancement_ability.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/contracts/ui_delegate.h"
#include "rules/save_versions.h"

namespace kt {

Routine GameController::HandleDecisionDiscardCommons(DecisionDiscardCommonsAction& decision) {
    GameState& gs = *_gameState;
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    if (decision.AdvancementIDs.empty()) {
        co_await DeclineChoice(*this, *player, seat, decision, AmuletSource::Logged,
                               Refresh::UnlessComputer);
        co_return;
    }
    for (const int32_t id : decision.AdvancementIDs) {
        if (!InAdvancementMarket(gs.Commons, AdvancementRef(id))) {
            Log::Error("Skipped a market discard naming a card outside the market: " +
                       decision.ToString());
            co_return;
        }
    }
    int32_t taken[4] = {0, 0, 0, 0};
    std::vector<AdvancementRef> discarded;
    for (const int32_t id : decision.AdvancementIDs) {
        const AdvancementRef ref(id);
        // A card named twice was taken by its first mention.
        if (!InAdvancementMarket(gs.Commons, ref)) continue;
        discarded.push_back(ref);
        ++taken[std::clamp(gs.Commons.Take(ref), 0, 3)];
    }
    co_await _uiDelegate->DiscardAdvancements(seat, discarded);
    const bool oldRefill = save_versions::MarketDiscardRefillsWholeRows(SaveVersion());
    const std::vector<AdvancementRef> placed =
        gs.Commons.Replenish(oldRefill ? 3 : taken[1], oldRefill ? 3 : taken[2],
                             oldRefill ? 3 : taken[3]);
    co_await _uiDelegate->DrawAdvancements(placed);
}

Routine GameController::HandleObtainDiscountedAdvancement(
    DecisionObtainDiscountedAdvancementAction& decision) {
    GameState& gs = *_gameState;
    if (gs.Turn.Phase != Turn::ePhase::Harvest) co_return;
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    if (decision.TargetCardID == kNullCardId) {
        co_await DeclineChoice(*this, *player, seat, decision, AmuletSource::Logged,
                               Refresh::UnlessComputer);
        co_return;
    }
    CardIndex& cards = gs.GetCardIndex();
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    const AdvancementRef ref(decision.AdvancementID);
    const std::optional<CardRef> target = FieldRefOf(*player, decision.TargetCardID);
    if (!target || !advs.Contains(ref.ID) || !InAdvancementMarket(gs.Commons, ref)) {
        Log::Error("Skipped a discounted answer naming a card outside the field or market: " +
                   decision.ToString());
        co_return;
    }
    Card& card = target->GetCard(cards);
    Advancement& adv = advs.Get(ref.ID);
    if (AdvancementPlacementFault(card, adv, decision.Discount, AvailableResources(*player, gs).Mana) !=
        PurchaseFault::None)
        co_return;
    const int32_t price = AdvancementPrice(card, adv, decision.Discount);
    const Transaction::ePCardType kind = save_versions::DiscountedPurchasePaidAsInvocation(SaveVersion())
                                             ? Transaction::ePCardType::AbilityInvokation
                                             : decision.TransactionTypeOverride;
    player->CurrentTurnTransactions.emplace_back(Currency::Zero.With(&Currency::Mana, price), kind);
    SleeveOntoFieldCard(*player, gs, card, ref, decision.IndexInCard);
    gs.Commons.Take(ref);
    ApplyManaTokenRule(*player);
    co_await _uiDelegate->GiveAdvancement(seat, card, ref);
    co_await _uiDelegate->UpdateCurrency(seat);
    co_await _uiDelegate->UpdateUsableCards();
    const AdvancementData& data = adv.Data();
    if (data.Behaviour().HasWhenBoughtFunction)
        co_await data.Behaviour().WhenBought(AbilityCall(gs, seat, *_uiDelegate, *this), adv,
                                             *target);
    if (data.VerticalBehaviour().HasWhenBoughtFunction)
        co_await data.VerticalBehaviour().WhenBought(AbilityCall(gs, seat, *_uiDelegate, *this),
                                                     adv, *target);
}

Routine GameController::HandleAddToWorkshop(DecisionAddToWorkshopAction& decision) {
    GameState& gs = *_gameState;
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    if (decision.PCardID == kNullCardId) {
        co_await DeclineChoice(*this, *player, seat, decision, AmuletSource::Logged,
                               Refresh::Always);
        co_return;
    }
    const DecisionSource source = LookUpDecisionSource(*player, gs, decision);
    if (source.Amulet) {
        LogAmuletSource(decision);
        co_return;
    }
    if (decision.AddedType != ePCard::Advancement) co_return;
    const AdvancementRef ref(decision.PCardID);
    CardIndex& cards = gs.GetCardIndex();
    if (!source.Ref || !InAdvancementMarket(gs.Commons, ref) ||
        !cards.Contains(decision.SourceContextCardID)) {
        Log::Error("Skipped a workshop answer without its workshop or market card: " +
                   decision.ToString());
        co_return;
    }
    gs.Commons.Take(ref);
    player->AddToWorkshop(*source.Ref, ref);
    co_await _uiDelegate->GiveAdvancementToWorkshop(seat, cards.Get(decision.SourceContextCardID),
                                                    ref);
}

Routine GameController::HandleBarkarbWorkshopDecision(DecisionBarkarbWorkshopAction& decision) {
    GameState& gs = *_gameState;
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    if (decision.TargetCardID == kNullCardId) {
        co_await DeclineChoice(*this, *player, seat, decision, AmuletSource::Logged,
                               Refresh::Always);
        co_return;
    }
    const DecisionSource source = LookUpDecisionSource(*player, gs, decision);
    if (source.Amulet) {
        LogAmuletSource(decision);
        co_return;
    }
    CardIndex& cards = gs.GetCardIndex();
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    if (!source.Ref || !player->GetWorkshop(*source.Ref) ||
        !cards.Contains(decision.SourceContextCardID) || !cards.Contains(decision.TargetCardID)) {
        Log::Error("Skipped a workshop answer without its workshop or target card: " +
                   decision.ToString());
        co_return;
    }
    Card& workshopCard = cards.Get(decision.SourceContextCardID);
    Card& target = cards.Get(decision.TargetCardID);
    for (std::size_t i = 0; i < decision.AdvancementIDs.size(); ++i) {
        const int32_t id = decision.AdvancementIDs[i];
        if (!FieldRefOf(*player, target.ID) || !advs.Contains(id)) co_return;
        Advancement& adv = advs.Get(id);
        if (!HasFreeSlotFor(target, adv)) co_return;
        const std::optional<IPhysicalCardRef> held = player->TakeFromWorkshop(*source.Ref, adv);
        if (!held) {
            Log::Error("Skipped an Advancement the workshop does not hold: " + decision.ToString());
            co_return;
        }
        const AdvancementRef ref(held->ID);
        const int32_t index =
            i < decision.IndexesInCard.size() ? decision.IndexesInCard[i] : INT32_MAX;
        SleeveOntoFieldCard(*player, gs, target, ref, index);
        co_await _uiDelegate->GiveAdvancementFromWorkshop(seat, ref, target, workshopCard);
    }
    const std::optional<CardRef> targetRef = FieldRefOf(*player, target.ID);
    if (!targetRef) co_return;
    const bool harvest = gs.Turn.Phase == Turn::ePhase::Harvest;
    if (harvest) player->AddCardResourceModifier(CardRef::Null, HarvestYield(*player, gs, *targetRef));
    player->Field.erase(std::find(player->Field.begin(), player->Field.end(), *targetRef));
    player->Deck.push_back(*targetRef);
    for (Advancement* a : target.Advancements()) a->Active = true;
    target.UpdateAllAbilities();
    co_await _uiDelegate->PutInDeckFromField(seat, *targetRef);
    co_await _uiDelegate->UpdateUsableCards();
    if (!player->OnDeck && save_versions::EmptyOnDeckFilledAtOnce(SaveVersion(), gs.Preloading)) {
        if (harvest) {
            const Currency onDeck = OnDeckYield(*player, gs, *targetRef);
            if (onDeck.Decay > 0 || onDeck.Growth < 0)
                player->AddCardResourceModifier(*targetRef,
                                                Currency::Zero.With(&Currency::Decay, -onDeck.Decay)
                                                    .With(&Currency::Growth, -onDeck.Growth));
        }
        co_await player->RevealNewOnDeckCard(*_uiDelegate, gs, *this, seat, false);
    }
}

}  // namespace kt
