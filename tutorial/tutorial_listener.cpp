/*
 * Translates game actions and bus events into tutorial records and passes them to the lesson's
 * controller. The two static converters keep no state, so the same action gives an equivalent
 * record whether it is being queued or processed. Asking whether an action may be queued only
 * consults the controller's blockers, while processing hands the record over for good. Actions can
 * be swallowed by the lesson; events cannot, they only delay the bus by a frame.
 */
#include "tutorial/tutorial_listener.h"

#include "controller/decision_actions.h"
#include "tutorial/tutorial_controller.h"

namespace kt {
namespace {

template <class R>
std::shared_ptr<R> Made(int32_t playerIdx) {
    // Built as the concrete type so the caller can fill in its own fields before the pointer is
    // widened to the base record.
    auto r = std::make_shared<R>();
    r->PlayerIdx = playerIdx;
    return r;
}

}  // namespace

TutorialActionPtr TutorialEventListener::ConvertAction(const IGameAction* action) {
    // Must come before the seat is read, since that dereferences the action.
    if (!action) return nullptr;
    const int32_t seat = action->PlayerIdx;
    TutorialActionPtr record;
    // The tests are independent ifs rather than an else chain, so every one runs and each match
    // replaces the record before it. A test for a derived class therefore has to stay below the
    // test for its base.
    if (dynamic_cast<const PlantingPushStartMarker*>(action))
        record = Made<PlantingPushStartMarkerTutorialAction>(seat);
    if (dynamic_cast<const PlantingPassAction*>(action)) record = Made<PlantingPassTutorialAction>(seat);
    if (dynamic_cast<const HarvestPassAction*>(action)) record = Made<HarvestPassTutorialAction>(seat);
    if (const auto* a = dynamic_cast<const PurchaseAdvancementAction*>(action)) {
        auto r = Made<PurchaseAdvancementTutorialAction>(seat);
        r->AdvancementID = a->AdvancementID;
        r->TargetCardID = a->TargetCardID;
        r->IndexInCard = a->IndexInCard;
        record = r;
    }
    if (const auto* a = dynamic_cast<const PurchaseTarnCardAction*>(action)) {
        auto r = Made<PurchaseTarnCardTutorialAction>(seat);
        r->TarnCardID = a->TarnCardID;
        record = r;
    }
    if (const auto* a = dynamic_cast<const InvokeAdvancementAction*>(action)) {
        auto r = Made<InvokeAdvancementTutorialAction>(seat);
        r->AdvancementID = a->AdvancementID;
        record = r;
    }
    if (const auto* a = dynamic_cast<const InvokeVerticalAdvancementAction*>(action)) {
        auto r = Made<InvokeVerticalAbilityTutorialAction>(seat);
        r->AdvancementID = a->AdvancementID;
        record = r;
    }
    if (const auto* a = dynamic_cast<const InvokeTarnCardAction*>(action)) {
        auto r = Made<InvokeTarnCardTutorialAction>(seat);
        r->TarnCardID = a->TCardID;
        record = r;
    }
    if (const auto* a = dynamic_cast<const DecisionDiscardAction*>(action)) {
        auto r = Made<DiscardDecisionTutorialAction>(seat);
        r->SourcePCardType = a->SourcePcardType;
        r->SourcePCardID = a->SourcePcardID;
        r->DiscardedCardID = a->CardID;
        record = r;
    }
    if (const auto* a = dynamic_cast<const DecisionResourceModAction*>(action)) {
        auto r = Made<ResourceModDecisionTutorialAction>(seat);
        r->SourcePCardType = a->SourcePcardType;
        r->SourcePCardID = a->SourcePcardID;
        r->CardID = a->CardID;
        r->ResourceModifier = a->ResourceModifier;
        record = r;
    }
    if (const auto* a = dynamic_cast<const UndoPurchaseAction*>(action)) {
        auto r = Made<UndoPurchaseTutorialAction>(seat);
        r->Action = a->Action;
        record = r;
    }
    if (const auto* a = dynamic_cast<const ReorderFieldAction*>(action)) {
        auto r = Made<ReorderFieldTutorialAction>(seat);
        r->NewCardOrder = a->NewCardOrder;
        record = r;
    }
    // For a leader upgrade by seat 1, the purchase test above has already built a record with its
    // AdvancementID; this assignment drops it and leaves one carrying just seat 1. Moved above the
    // purchase test, it would be overwritten instead.
    if (dynamic_cast<const UpgradeLeaderAction*>(action)) record = Made<UpgradeLeaderTutorialAction>(seat);
    if (dynamic_cast<const EvokeAmuletAction*>(action)) record = Made<EvokeAmuletTutorialAction>(seat);
    return record;
}

TutorialActionPtr TutorialEventListener::ConvertEvent(const IGameEvent* e) {
    if (!e) return nullptr;
    TutorialActionPtr record;
    if (const auto* v = dynamic_cast<const ToggleViewAdvancementEvent*>(e)) {
        auto r = std::make_shared<ToggleViewAdvancementTutorialAction>();
        r->AdvancementID = v->AdvancementID;
        r->IsOpen = v->IsOpen;
        record = r;
    }
    if (const auto* v = dynamic_cast<const ToggleViewTarnCardEvent*>(e)) {
        auto r = std::make_shared<ToggleViewTarnCardTutorialAction>();
        r->TarnID = v->TarnID;
        r->IsOpen = v->IsOpen;
        record = r;
    }
    // The one event record given a seat here: the player whose turn it now is. The others leave
    // PlayerIdx at its default, which is why this function does not use Made.
    if (const auto* v = dynamic_cast<const TurnProgressionEvent*>(e)) {
        auto r = std::make_shared<TurnProgressionTutorialAction>();
        r->PlayerIdx = v->CurrentTurnPlayerIdx;
        r->TurnPhase = v->TurnPhase;
        record = r;
    }
    if (const auto* v = dynamic_cast<const SwitchCurrentViewedHUDSectionEvent*>(e)) {
        auto r = std::make_shared<SwitchCurrentViewedHUDSectionTutorialAction>();
        r->ViewedHUDSection = v->ViewedHUDSection;
        record = r;
    }
    if (const auto* v = dynamic_cast<const TurnDialogVisibilityEvent*>(e)) {
        auto r = std::make_shared<TurnDialogVisibilityTutorialAction>();
        r->IsTurnDialogVisible = v->IsDialogVisible;
        record = r;
    }
    if (const auto* v = dynamic_cast<const ToggleShowUpgradeLeaderDialog*>(e)) {
        auto r = std::make_shared<ToggleShowUpgradeLeaderDialogTutorialAction>();
        r->IsDialogVisible = v->IsDialogVisible;
        record = r;
    }
    if (const auto* v = dynamic_cast<const ToggleShowAmulet*>(e)) {
        auto r = std::make_shared<ToggleShowAmuletTutorialAction>();
        r->IsAmuletVisible = v->IsAmuletVisible;
        record = r;
    }
    return record;
}

bool TutorialEventListener::CanQueueAction(const IGameAction& action) {
    // Kept in a local because the controller gets a bare pointer, which must stay valid for the
    // whole call. A null record is passed on as null, so blockers are asked about unconverted
    // actions too.
    const TutorialActionPtr record = ConvertAction(&action);
    return !_controller.IsActionBlocked(record.get());
}

bool TutorialEventListener::ProcessAction(IGameAction& action, GameActionProcessor& processor) {
    TutorialActionPtr record = ConvertAction(&action);
    // Leaves before `processor` is touched, so a routine already set there survives an unconverted
    // action.
    if (!record) return false;
    TutorialActionProcessor own;
    const bool handled = _controller.ProcessTutorialAction(std::move(record), own);
    // Done whatever the result, so the routine in `processor` is replaced even when the lesson
    // does not swallow the action.
    processor.Routine = std::move(own.Routine);
    return handled;
}

// The event is taken by value, so the coroutine frame shares its ownership across the suspension
// below.
Routine TutorialEventListener::ProcessGameEvent(GameEventPtr gameEvent) {
    TutorialActionPtr record = ConvertEvent(gameEvent.get());
    if (!record) co_return;
    // Needed only to satisfy the call: a routine left in it is destroyed unrun when the coroutine
    // ends, and the handled flag is dropped as well.
    TutorialActionProcessor ignored;
    (void)_controller.ProcessTutorialAction(std::move(record), ignored);
    // Comes after the hand-over, so the controller already has the record when the frame passes.
    co_await NextFrame{};
}

}  // namespace kt
