// Playing one action: the handler chain, the controller's table of handler routines, card
// questions answered from the log, and remote actions moved into the log.

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "controller/game_controller.h"
#include "engine/log.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt {
namespace {

// The controller's handler table, in the order the classes are tested: a subclass comes before
// its base.
enum class HandlerKind : int32_t {
    None = 0,
    PlantingPush,
    UpgradeLeader,
    PurchaseAdvancement,
    PurchaseTarnCard,
    InvokeVertical,
    InvokeTempAbility,
    InvokeAdvancement,
    InvokeTarnCard,
    DecisionDiscard,
    DecisionDiscardTarn,
    DecisionResourceMod,
    DecisionManaToken,
    DecisionBurrowWyrm,
    DecisionRetain,
    UndoPurchase,
    DecisionMoveAdvancement,
    ReorderField,
    DecisionDiscardCommons,
    LeaderSelection,
    ObtainDiscountedAdvancement,
    DecisionInjectAbility,
    DecisionGainTempCards,
    ReorderDeck,
    DecisionDeepriverCrystal,
    DecisionSleeveAdvancement,
    DecisionPutInDeck,
    DecisionRePlayAdvancement,
    AmuletSelection,
    AddToWorkshop,
    EvokeAmulet,
    BarkarbWorkshop,
};

template <class T>
bool Is(const IGameAction& a) {
    return dynamic_cast<const T*>(&a) != nullptr;
}

HandlerKind Classify(const IGameAction& a) {
    if (Is<PlantingPushStartMarker>(a)) return HandlerKind::PlantingPush;
    if (Is<UpgradeLeaderAction>(a)) return HandlerKind::UpgradeLeader;
    if (Is<PurchaseAdvancementAction>(a)) return HandlerKind::PurchaseAdvancement;
    if (Is<PurchaseTarnCardAction>(a)) return HandlerKind::PurchaseTarnCard;
    if (Is<InvokeVerticalAdvancementAction>(a)) return HandlerKind::InvokeVertical;
    if (Is<InvokeTempAbilityAction>(a)) return HandlerKind::InvokeTempAbility;
    if (Is<InvokeAdvancementAction>(a)) return HandlerKind::InvokeAdvancement;
    if (Is<InvokeTarnCardAction>(a)) return HandlerKind::InvokeTarnCard;
    if (Is<DecisionDiscardAction>(a)) return HandlerKind::DecisionDiscard;
    if (Is<DecisionDiscardTarnAction>(a)) return HandlerKind::DecisionDiscardTarn;
    if (Is<DecisionResourceModAction>(a)) return HandlerKind::DecisionResourceMod;
    if (Is<DecisionManaTokenAction>(a)) return HandlerKind::DecisionManaToken;
    if (Is<DecisionBurrowWyrmAction>(a)) return HandlerKind::DecisionBurrowWyrm;
    if (Is<DecisionRetainAction>(a)) return HandlerKind::DecisionRetain;
    if (Is<UndoPurchaseAction>(a)) return HandlerKind::UndoPurchase;
    if (Is<DecisionMoveAdvancementAction>(a)) return HandlerKind::DecisionMoveAdvancement;
    if (Is<ReorderFieldAction>(a)) return HandlerKind::ReorderField;
    if (Is<DecisionDiscardCommonsAction>(a)) return HandlerKind::DecisionDiscardCommons;
    if (Is<LeaderSelectionAction>(a)) return HandlerKind::LeaderSelection;
    if (Is<DecisionObtainDiscountedAdvancementAction>(a))
        return HandlerKind::ObtainDiscountedAdvancement;
    if (Is<DecisionInjectAbilityAction>(a)) return HandlerKind::DecisionInjectAbility;
    if (Is<DecisionGainTempCardsAction>(a)) return HandlerKind::DecisionGainTempCards;
    if (Is<ReorderDeckAction>(a)) return HandlerKind::ReorderDeck;
    if (Is<DecisionDeepriverCrystalAction>(a)) return HandlerKind::DecisionDeepriverCrystal;
    if (Is<DecisionSleeveAdvancementAction>(a)) return HandlerKind::DecisionSleeveAdvancement;
    if (Is<DecisionPutInDeckAction>(a)) return HandlerKind::DecisionPutInDeck;
    if (Is<DecisionRePlayAdvancementAction>(a)) return HandlerKind::DecisionRePlayAdvancement;
    if (Is<AmuletSelectionAction>(a)) return HandlerKind::AmuletSelection;
    if (Is<DecisionAddToWorkshopAction>(a)) return HandlerKind::AddToWorkshop;
    if (Is<EvokeAmuletAction>(a)) return HandlerKind::EvokeAmulet;
    if (Is<DecisionBarkarbWorkshopAction>(a)) return HandlerKind::BarkarbWorkshop;
    return HandlerKind::None;
}

// The class test above costs a chain of casts; the answer depends only on the dynamic type, so it
// is remembered per type (a handful of entries, compared by the type's identity).
HandlerKind KindOf(const IGameAction& a) {
    struct Entry {
        const std::type_info* type;
        HandlerKind kind;
    };
    thread_local std::vector<Entry> cache;
    const std::type_info* t = &typeid(a);
    for (const Entry& e : cache)
        if (e.type == t) return e.kind;
    const HandlerKind k = Classify(a);
    cache.push_back({t, k});
    return k;
}

// Long text forms of actions name cards through the game state's indices.
class StateCardText final : public ICardTextLookup {
public:
    explicit StateCardText(GameState& gs) : _gs(gs) {}
    std::string CardText(ePCard kind, int32_t id) const override {
        switch (kind) {
            case ePCard::Advancement:
                return _gs.GetAdvancementIndex().Contains(id)
                           ? _gs.GetAdvancementIndex().Get(id).ToString()
                           : "Advancement " + std::to_string(id);
            case ePCard::TarnCard:
                return _gs.GetTarnCardIndex().Contains(id)
                           ? _gs.GetTarnCardIndex().Get(id).ToString()
                           : "TarnCard " + std::to_string(id);
            case ePCard::Card:
                return _gs.GetCardIndex().Contains(id) ? _gs.GetCardIndex().Get(id).ToString()
                                                       : "Card " + std::to_string(id);
            case ePCard::Amulet:
                return _gs.GetAmuletIndex().Contains(id) ? _gs.GetAmuletIndex().Get(id).ToString()
                                                         : "Amulet " + std::to_string(id);
        }
        return std::to_string(id);
    }

private:
    GameState& _gs;
};

}  // namespace

Routine GameController::ProcessEvent(IGameAction& currentEvent) {
    if (_loggingEnabled) {
        StateCardText names(*_gameState);
        DebugLine("GS" + std::to_string(_gameState->RealityIndex) + " " +
                  std::to_string(_gameState->Turn.PlayerIdx) + ": " +
                  currentEvent.ToLongString(names));
    }
    GameActionProcessor processor;
    for (std::size_t i = 0; i < _actionHandlers.size(); ++i) {
        IGameActionHandler* handler = _actionHandlers[i];
        const bool handled = handler->ProcessAction(currentEvent, processor);
        if (processor.Routine) co_await processor.Routine;
        if (handled) break;
    }
    co_await NextFrame{};
}

bool GameController::ProcessAction(IGameAction& action, GameActionProcessor& processor) {
    Routine r;
    switch (KindOf(action)) {
        case HandlerKind::None: return false;
        case HandlerKind::PlantingPush:
            r = HandlePlantingPush(static_cast<PlantingPushStartMarker&>(action));
            break;
        case HandlerKind::UpgradeLeader:
            r = HandleUpgradeLeader(static_cast<UpgradeLeaderAction&>(action));
            break;
        case HandlerKind::PurchaseAdvancement:
            r = HandlePurchaseAdvancement(static_cast<PurchaseAdvancementAction&>(action));
            break;
        case HandlerKind::PurchaseTarnCard:
            r = HandlePurchaseTarnCard(static_cast<PurchaseTarnCardAction&>(action));
            break;
        case HandlerKind::InvokeVertical:
            r = HandleInvokeVertical(static_cast<InvokeVerticalAdvancementAction&>(action));
            break;
        case HandlerKind::InvokeTempAbility:
            r = HandleInvokeTempAbility(static_cast<InvokeTempAbilityAction&>(action));
            break;
        case HandlerKind::InvokeAdvancement:
            r = HandleInvokeAdvancement(static_cast<InvokeAdvancementAction&>(action));
            break;
        case HandlerKind::InvokeTarnCard:
            r = HandleInvokeTarnCard(static_cast<InvokeTarnCardAction&>(action));
            break;
        case HandlerKind::DecisionDiscard:
            r = HandleDecisionDiscard(static_cast<DecisionDiscardAction&>(action));
            break;
        case HandlerKind::DecisionDiscardTarn:
            r = HandleDecisionDiscardTarn(static_cast<DecisionDiscardTarnAction&>(action));
            break;
        case HandlerKind::DecisionManaToken:
            r = HandleDecisionFlipManaToken(static_cast<DecisionManaTokenAction&>(action));
            break;
        case HandlerKind::UndoPurchase:
            r = HandleUndoPurchase(static_cast<UndoPurchaseAction&>(action));
            break;
        case HandlerKind::ReorderField:
            r = HandleDecisionReorderField(static_cast<ReorderFieldAction&>(action));
            break;
        case HandlerKind::LeaderSelection:
            r = HandleLeaderSelection(static_cast<LeaderSelectionAction&>(action));
            break;
        case HandlerKind::ReorderDeck:
            r = HandleDecisionReorderDeck(static_cast<ReorderDeckAction&>(action));
            break;
        case HandlerKind::AmuletSelection:
            r = HandleAmuletSelection(static_cast<AmuletSelectionAction&>(action));
            break;
        case HandlerKind::EvokeAmulet:
            r = HandleEvokeAmulet(static_cast<EvokeAmuletAction&>(action));
            break;
        case HandlerKind::DecisionResourceMod:
            r = HandleDecisionResourceMod(static_cast<DecisionResourceModAction&>(action));
            break;
        case HandlerKind::DecisionBurrowWyrm:
            r = HandleDecisionBurrowWyrm(static_cast<DecisionBurrowWyrmAction&>(action));
            break;
        case HandlerKind::DecisionRetain:
            r = HandleDecisionRetain(static_cast<DecisionRetainAction&>(action));
            break;
        case HandlerKind::DecisionMoveAdvancement:
            r = HandleDecisionMoveAdvancement(static_cast<DecisionMoveAdvancementAction&>(action));
            break;
        case HandlerKind::DecisionDiscardCommons:
            r = HandleDecisionDiscardCommons(static_cast<DecisionDiscardCommonsAction&>(action));
            break;
        case HandlerKind::ObtainDiscountedAdvancement:
            r = HandleObtainDiscountedAdvancement(
                static_cast<DecisionObtainDiscountedAdvancementAction&>(action));
            break;
        case HandlerKind::DecisionInjectAbility:
            r = HandleDecisionInjectAbility(static_cast<DecisionInjectAbilityAction&>(action));
            break;
        case HandlerKind::DecisionGainTempCards:
            r = HandleDecisionGainTempCards(static_cast<DecisionGainTempCardsAction&>(action));
            break;
        case HandlerKind::DecisionDeepriverCrystal:
            r = HandleDecisionDeepriverCrystal(static_cast<DecisionDeepriverCrystalAction&>(action));
            break;
        case HandlerKind::DecisionSleeveAdvancement:
            r = HandleDecisionSleeveAdvancement(
                static_cast<DecisionSleeveAdvancementAction&>(action));
            break;
        case HandlerKind::DecisionPutInDeck:
            r = HandleDecisionPutInDeck(static_cast<DecisionPutInDeckAction&>(action));
            break;
        case HandlerKind::DecisionRePlayAdvancement:
            r = HandleDecisionRePlayAdvancement(
                static_cast<DecisionRePlayAdvancementAction&>(action));
            break;
        case HandlerKind::AddToWorkshop:
            r = HandleAddToWorkshop(static_cast<DecisionAddToWorkshopAction&>(action));
            break;
        case HandlerKind::BarkarbWorkshop:
            r = HandleBarkarbWorkshopDecision(static_cast<DecisionBarkarbWorkshopAction&>(action));
            break;
    }
    processor.Routine = std::move(r);
    return true;
}

Routine GameController::ProcessDecision(ePCard currentSourcePcardType,
                                        int32_t currentSourcePcardID,
                                        DecisionAsker ifNoActionFunction) {
    // The answer is the next decision in the log, whatever card it names.
    for (;;) {
        if (_gameState->Preloading && _log->IsEmpty()) co_return;
        if (!_log->IsEmpty() && dynamic_cast<const DecisionResultAction*>(_log->Peek().get())) {
            if (currentSourcePcardType == ePCard::TarnCard) co_return;
            ActionPtr next = _log->Dequeue();
            co_await ProcessEvent(*next);
            DoHash();
            co_return;
        }
        const int32_t sizeBefore = _log->Size();
        co_await ifNoActionFunction();
        if (currentSourcePcardType == ePCard::TarnCard) co_return;
        if (_log->IsEmpty() && _gameState->Preloading) co_return;
        // During a replay the answer had to be the next entry; one the asker queued now lands
        // behind the entries still to be played and is never reached.
        if (_gameState->Preloading && _log->Size() != sizeBefore && _gameState->RealityIndex == 0)
            ThrowMissingAnswer(currentSourcePcardType, currentSourcePcardID);
        // An answering routine ends with its answer queued. One that queued nothing is asked
        // again on the next frame; without frames (replay, look-ahead) it would be asked without
        // end, so the question is left unanswered there.
        if (_log->Size() == sizeBefore) {
            if (RunningHeadless()) {
                Log::Error("No answer was queued for the question of " +
                           std::string(ToString(currentSourcePcardType)) + " " +
                           std::to_string(currentSourcePcardID));
                co_return;
            }
            co_await NextFrame{};
        }
    }
}

void GameController::ThrowMissingAnswer(ePCard sourceType, int32_t sourceID) const {
    // The entry being played asked the question: it is not kept either.
    const int32_t next = _log->Position();
    throw ReplayDivergedError({next, std::max(next - 1, 0),
                               "the answer to the question of " + std::string(ToString(sourceType)) +
                                   " " + std::to_string(sourceID) + " is not the next entry"});
}

Routine GameController::ProcessActionUrgent() {
    ActionPtr next = _log->Dequeue();
    if (_loggingEnabled) {
        StateCardText names(*_gameState);
        DebugLine("Urgent: " + next->ToLongString(names));
    }
    co_await ProcessEvent(*next);
}

Routine GameController::WaitForRemoteAction(IPhysicalCardRef context) {
    while (!(!_log->IsEmpty() && _log->ContainsActionForContext(context.Type, context.ID))) {
        NetPump();
        co_await NextFrame{};
    }
}

Routine GameController::WaitForRemoteUnplayedAction(IPhysicalCardRef context, int32_t offset) {
    if (_loggingEnabled)
        DebugLine(std::to_string(_gameState->RealityIndex) + ": Waiting for Remote Unplayed Action");
    while (!(!_log->IsEmpty() &&
             _log->ContainsUnplayedActionForContext(context.Type, context.ID, offset))) {
        NetPump();
        co_await NextFrame{};
    }
}

Routine GameController::WaitForNextRemoteAction(std::function<bool(const IGameAction&)> condition,
                                                int32_t offset) {
    while (!(!_log->IsEmpty() && _log->ContainsUnplayedAction(condition, offset))) {
        NetPump();
        co_await NextFrame{};
    }
}

void GameController::NetPump() {
    if (_gameState->Preloading || !IsNetwork()) return;
    KTTetherRoom* room = Room();
    if (!room) return;
    auto& messages = room->CurrentState().Messages;
    while (!messages.empty()) {
        GameEvent ev = std::move(messages.front());
        messages.pop_front();
        if (!ev.eventData) {
            Log::Warning("Skipping an empty room message");
            continue;
        }
        if (room->IsPlayerLocal(ev.senderId)) {
            Log::Debug("Skipping Net Action: " + ev.eventData->ToString());
        } else if (ev.eventData->UID >= _log->Size()) {
            Log::Debug("Dequeuing Net Action: " + ev.eventData->ToString());
            EnqueueAction(std::move(ev.eventData));
        } else {
            Log::Debug("Skipping Net Action: " + ev.eventData->ToString());
        }
    }
}

}  // namespace kt
