/*
 * Turns a picked, dragged or pressed market card into a queued purchase action. Both card kinds
 * take the same path: test phase, seat and repeats, ask the rules for a fault, open whatever
 * dialogs are needed, check with CanQueueAction, then enqueue. A dialog's answer comes through a
 * callback, which continues only if StillNow holds, so the board, turn and phase must be those
 * that asked. _pendingDecision holds back a second purchase while a dialog is open, and
 * _lastQueued holds back a repeat of the one just queued. A purchase that fails on the way goes
 * through GiveUp, CancelTarn or ResetPlayerAreaPurchaseState, which put the view, the targeting
 * state and the HUD back.
 */
#include "ui/delegate/purchase_flows.h"  // first: the rules' headers before Qt's

#include "controller/game_controller.h"
#include "controller/legality.h"
#include "rules/rules_extensions.h"
#include "rules/transaction.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QTouchEvent>

#include "engine/log.h"
#include "foundation/localisation.h"
#include "ui/board/anim/purchase_card_anim_root.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/hud_input.h"
#include "ui/board/zoom/market_zoom_dialogs.h"
#include "ui/delegate/local_input.h"

namespace kt {

namespace {

// The kind is part of the queued key because Advancements and Tarn cards have separate indices: id
// 5 of one must not block id 5 of the other.
constexpr int32_t kAdvancementKind = 0;
constexpr int32_t kTarnKind = 1;

}  // namespace

// Sees the window's pointer events before its controls do, and lets every one of them through.
// One finger is a pointer like the mouse; the mouse Qt makes of a touch is not counted again.
class BoardPointerWatch : public QObject {
public:
    // Installing a filter gives the window no ownership of it. PurchaseFlows owns the watch
    // through _pointer, so the reference to the flows stays valid for the watch's whole life.
    BoardPointerWatch(PurchaseFlows& flows, QQuickWindow* window) : _flows(flows), _window(window) {
        window->installEventFilter(this);
    }
    ~BoardPointerWatch() override {
        // The QPointer is null if the window was destroyed first, and then there is nothing left
        // to remove the filter from.
        if (_window) _window->removeEventFilter(this);
    }
    QQuickWindow* Window() const { return _window; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove: Mouse(*static_cast<QMouseEvent*>(event)); break;
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel: Touch(*static_cast<QTouchEvent*>(event)); break;
            default: break;
        }
        // Returning true here would swallow the event, and the window's buttons and cards would
        // stop reacting.
        return false;
    }

private:
    void Mouse(const QMouseEvent& e) {
        if (e.pointingDevice() && e.pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen) return;
        // Moves are forwarded whether or not a button is held, so hovering over a field card is
        // enough to move the selection there.
        if (e.type() == QEvent::MouseMove) return _flows.OnPointerMoved(e.scenePosition());
        if (e.button() != Qt::LeftButton) return;
        if (e.type() == QEvent::MouseButtonPress) _flows.OnPointerDown(e.scenePosition());
        else _flows.OnClick(e.scenePosition());
    }
    // Reduces a touch gesture to one pointer. Example: finger 1 goes down (OnPointerDown), finger
    // 2 goes down (OnSecondTouch, _extra set), finger 1 lifts (no OnClick, because _extra is set).
    // A third finger pressed while finger 2 still rests is also taken as extra, so no new pointer
    // starts before the gesture ends.
    void Touch(const QTouchEvent& e) {
        if (e.type() == QEvent::TouchCancel) {
            _finger.reset();
            // The system took the gesture away, so it is treated like a second finger: the
            // remembered press is forgotten and a drag under way is given up.
            return _flows.OnSecondTouch();
        }
        for (const QEventPoint& p : e.points()) {
            if (p.state() == QEventPoint::Pressed) {
                // Testing _extra as well as _finger matters once the first finger has lifted:
                // _finger is then empty, but the gesture is still not a one-finger one.
                if (!_finger && !_extra) {
                    _finger = p.id();
                    _flows.OnPointerDown(p.scenePosition());
                } else {
                    // The gesture is no longer one finger's: nothing it does afterwards clicks.
                    _extra = true;
                    _flows.OnSecondTouch();
                }
            } else if (_finger && p.id() == *_finger) {
                if (p.state() == QEventPoint::Released) {
                    _finger.reset();
                    if (!_extra) _flows.OnClick(p.scenePosition());
                } else if (!_extra) {
                    _flows.OnPointerMoved(p.scenePosition());
                }
            }
        }
        // Qt sends TouchEnd when the last finger has lifted, so the next press starts with a clean
        // count.
        if (e.type() == QEvent::TouchEnd) {
            _finger.reset();
            _extra = false;
        }
    }

    PurchaseFlows& _flows;
    // A QPointer, since the window may be destroyed while the flows still hold this watch.
    QPointer<QQuickWindow> _window;
    // Id of the finger that acts as the pointer; empty when none is down or it has lifted.
    std::optional<int> _finger;
    // Set once the gesture has had a press beyond the first; it mutes clicks and moves until
    // TouchEnd.
    bool _extra = false;
};

PurchaseFlows::PurchaseFlows(InputFlowBoard board) : _board(std::move(board)) {}

PurchaseFlows::~PurchaseFlows() { *_alive = false; }

void PurchaseFlows::WatchPointer(QQuickWindow* window) {
    // A repeated call for the same window keeps the present watch, so pointer events are not
    // reported twice. For another window the assignment destroys the old watch, which takes its
    // filter off the old window.
    if (!window || (_pointer && _pointer->Window() == window)) return;
    _pointer = std::make_unique<BoardPointerWatch>(*this, window);
}

// False when the state or the input is not there, so callers can use it as their one test before
// acting for the turn seat.
bool PurchaseFlows::LocalTurn() const {
    GameState* gs = GS();
    LocalInput* input = _board.Input ? _board.Input() : nullptr;
    return gs && input && input->IsLocalTurnSeat(gs->Turn.PlayerIdx);
}

// Captures the game state, turn number and phase of this moment and returns a test that compares
// them later. Example: asked in turn 7's harvest, the test is true while turn 7 is in harvest and
// false in its next phase or in turn 8. Without a game state it is false from the start.
std::function<bool()> PurchaseFlows::StillNow() const {
    std::weak_ptr<bool> alive = _alive;
    GameState* gs = GS();
    const int32_t turn = gs ? gs->Turn.Num : -1;
    const Turn::ePhase phase = gs ? gs->Turn.Phase : Turn::ePhase::Discard;
    return [this, alive, gs, turn, phase] {
        // The order matters. The weak pointer expires with the flows' _alive member, and GS()
        // reads through this, so expiry must be tested first. The state pointer is compared before
        // it is dereferenced, so a replaced state is not read.
        if (alive.expired() || GS() != gs || !gs) return false;
        return gs->Turn.Num == turn && gs->Turn.Phase == phase;
    };
}

// A match needs the same kind, id and turn, and the same last action in the controller as when
// MarkQueued ran. As soon as GetLastAction(0) returns another action the key no longer matches,
// and the card may be tried again. One key is kept, that of the latest purchase.
bool PurchaseFlows::AlreadyQueued(int32_t kind, int32_t id) const {
    GameController* ctl = Ctl();
    GameState* gs = GS();
    if (!_lastQueued || !ctl || !gs) return false;
    const auto last = ctl->GetLastAction(0);
    return _lastQueued->kind == kind && _lastQueued->id == id && _lastQueued->turn == gs->Turn.Num &&
           _lastQueued->logSize == reinterpret_cast<std::size_t>(last.get());
}

// Call it after EnqueueAction has accepted the action, with controller and state present: neither
// is tested here. ContinueWithIndex returns nothing, so PurchaseAdvancement also relies on this
// key to learn whether the purchase was queued.
void PurchaseFlows::MarkQueued(int32_t kind, int32_t id) {
    const auto last = Ctl()->GetLastAction(0);
    _lastQueued = QueuedKey{kind, id, reinterpret_cast<std::size_t>(last.get()), GS()->Turn.Num};
}

// ---- the targeting state ------------------------------------------------------------------------

void PurchaseFlows::DoSelectCommonsAdvancement(CommonsAdvancementCard* card, bool purchaseCard) {
    KTPlayerAreaSceneRoot* area = Area();
    if (!purchaseCard || !card || !area || area->InPurchaseState() || !LocalTurn()) return;
    area->EnterPurchaseAdvancementState(*card);
    // Entering may have been declined, so the state is read back before the watch and the lifted
    // copy are set up for it.
    if (!area->InPurchaseState()) return;
    WatchPointer(area->window());
    // A copy of the card lifts out of the market while it waits for its field card, and follows
    // the field card the selection lands on.
    KTPurchaseCardAnimRoot* anim = _board.Anim ? _board.Anim() : nullptr;
    const IAnimBoard* animBoard = _board.AnimBoard ? _board.AnimBoard() : nullptr;
    // Without the animation layer or its board the picking still works; just the lifted copy is
    // left out.
    if (!anim || !animBoard || !card->AdvancementRef) return;
    anim->EnterPurchaseStateTransition(GS()->Turn.PlayerIdx, *card->AdvancementRef, *GS(), card, *animBoard);
    // The targeting state keeps this callback and may outlive the animation layer, hence the
    // QPointer and the test before use.
    area->PurchaseState().SetOnFieldCardSelected([layer = QPointer<KTPurchaseCardAnimRoot>(anim)](PlayerDeckCard* c) {
        if (layer) layer->PurchaseStateSelectionChanged(c);
    });
}

// Does nothing outside the targeting state, so drag and click paths can both call it without
// knowing which of them is active.
void PurchaseFlows::ResetPlayerAreaPurchaseState(bool purchaseCancelled) {
    KTPlayerAreaSceneRoot* area = Area();
    if (!area || !area->InPurchaseState()) return;
    area->ExitPurchaseAdvancementState();
    KTPurchaseCardAnimRoot* anim = _board.Anim ? _board.Anim() : nullptr;
    if (anim && anim->InPurchaseState() && _board.StartAlongside)
        _board.StartAlongside(anim->ExitPurchaseStateTransition(EXIT_PURCHASE_STATE_ANIM_DURATION, purchaseCancelled));
}

void PurchaseFlows::OnPointerDown(QPointF screenPos) {
    if (KTPlayerAreaSceneRoot* area = Area()) area->PurchaseState().OnPointerDown(screenPos);
}

// The watch sees the release before the field card under it does, and DoPurchaseAdvancement still
// has to read Selected() for that press. The cancel is therefore started as a routine instead of
// clearing the picking here.
void PurchaseFlows::OnClick(QPointF screenPos) {
    KTPlayerAreaSceneRoot* area = Area();
    if (!area || !area->PurchaseState().OnClick(screenPos)) return;
    if (_board.StartAlongside) _board.StartAlongside(area->PurchaseState().CancelDeferred());
}

void PurchaseFlows::OnPointerMoved(QPointF screenPos) {
    KTPlayerAreaSceneRoot* area = Area();
    GameState* gs = GS();
    if (!area || !gs || !area->InPurchaseState() || !_board.FieldCardAt) return;
    const std::optional<int32_t> id = _board.FieldCardAt(screenPos);
    PlayerHUD* hud = area->GetPlayerHUD(gs->Turn.PlayerIdx);
    // Off the field cards nothing is reported, so the last selected field card stays selected.
    if (!id || !hud) return;
    area->PurchaseState().OnFieldButtonSelected(hud->GetFieldCard(CardRef{*id}));
}

void PurchaseFlows::OnSecondTouch() {
    if (KTPlayerAreaSceneRoot* area = Area()) area->PurchaseState().ForgetPointerDown();
    CancelDrag();
}

// ---- Advancements ---------------------------------------------------------------------------

void PurchaseFlows::GiveUp(AdvancementCardUI* view, bool byDrag) {
    if (!byDrag) return;
    if (view) view->OnCancelPurchase();
    ResetPlayerAreaPurchaseState(true);
}

void PurchaseFlows::DoPurchaseAdvancement(int32_t advancementId, int32_t targetCardId) {
    KTPlayerAreaSceneRoot* area = Area();
    // With nothing selected the view is null; the purchase still runs on the ids, and the steps
    // that tell a view test for it.
    CommonsAdvancementCard* picked = area ? area->PurchaseState().Selected() : nullptr;
    PurchaseAdvancement(picked, advancementId, targetCardId, false);
}

// A false result is not always a refusal: it is also returned when a dialog was opened and the
// purchase may yet be queued by its answer.
bool PurchaseFlows::PurchaseAdvancement(AdvancementCardUI* view, int32_t advancementId, int32_t targetCardId,
                                        bool byDrag) {
    GameState* gs = GS();
    GameController* ctl = Ctl();
    if (!gs || !ctl) return false;
    if (gs->Turn.Phase != Turn::ePhase::Harvest) {
        Log::Warning(kWrongPhase);
        TellRefused(RefusalKey(PurchaseFault::NotHarvest));
        return false;
    }
    if (!LocalTurn()) {
        TellRefused(kNotYourTurn);
        GiveUp(view, byDrag);
        return false;
    }
    // While a dialog is open a second press must not open another one or queue behind it.
    if (_pendingDecision || AlreadyQueued(kAdvancementKind, advancementId)) {
        GiveUp(view, byDrag);
        return false;
    }
    const int32_t seat = gs->Turn.PlayerIdx;
    CardIndex& cards = gs->GetCardIndex();
    AdvancementIndex& advancements = gs->GetAdvancementIndex();
    // The controller's rules say whether the card may go there, and which rule forbids it.
    const int32_t atEnd =
        cards.Contains(targetCardId) ? static_cast<int32_t>(cards.Get(targetCardId).AdvancementRefs().size()) : 0;
    if (const PurchaseFault fault =
            AdvancementPurchaseFault(*gs, PurchaseAdvancementAction(seat, advancementId, targetCardId, atEnd));
        fault != PurchaseFault::None) {
        TellRefused(RefusalKey(fault));
        GiveUp(view, byDrag);
        return false;
    }
    // The Get calls from here on do not test the ids; they depend on the fault check above having
    // passed.
    Card& target = cards.Get(targetCardId);
    const AdvancementData& data = advancements.Get(advancementId).Data();
    const auto end = atEnd;
    std::vector<int32_t> conflicting;
    // The order question arises just when the new Advancement and at least one already on the card
    // have vertical functions.
    if (data.HasVerticalFunctions())
        for (const AdvancementRef& ref : target.AdvancementRefs())
            if (advancements.Contains(ref.ID) && advancements.Get(ref.ID).Data().HasVerticalFunctions())
                conflicting.push_back(ref.ID);
    IDecisionDialogs* dialogs = Dialogs();
    if (conflicting.empty() || !dialogs) {
        if (!conflicting.empty()) {  // nobody to ask: the order cannot be chosen
            GiveUp(view, byDrag);
            return false;
        }
        ContinueWithIndex(view, advancementId, targetCardId, end, byDrag);
        // Read back from the queued key; false as well if the purchase now waits for the warning's
        // answer.
        return AlreadyQueued(kAdvancementKind, advancementId);
    }
    conflicting.push_back(advancementId);
    auto request = PromptOf<PriorityPrompt>(seat);
    request.AdvancementIds = conflicting;
    request.PurchasedAdvancementID = advancementId;
    request.TargetCardID = targetCardId;
    // Set before the dialog opens, so an answer given within the call can still clear it. Set
    // afterwards, it would stay on with no dialog open.
    _pendingDecision = true;
    dialogs->OpenAdvancementPriority(
        request, [this, still = StillNow(), view = QPointer<AdvancementCardUI>(view), advancementId, targetCardId, end,
                  byDrag](std::optional<int32_t> chosen) {
            if (!still()) return;
            // Cleared before going on, because ContinueWithIndex may open the warning, which sets
            // it again; clearing it afterwards would drop that second guard.
            _pendingDecision = false;
            if (!chosen) return GiveUp(view, byDrag);
            // Example with 2 Advancements on the card: choosing the bought one gives index 2, the
            // end; choosing one already there gives index 0, in front of them.
            ContinueWithIndex(view, advancementId, targetCardId, *chosen == advancementId ? end : 0, byDrag);
        });
    return false;
}

void PurchaseFlows::ContinueWithIndex(QPointer<AdvancementCardUI> view, int32_t advancementId, int32_t targetCardId,
                                      int32_t index, bool byDrag) {
    GameState* gs = GS();
    GameController* ctl = Ctl();
    if (!gs || !ctl) return;
    auto action = std::make_shared<PurchaseAdvancementAction>(gs->Turn.PlayerIdx, advancementId, targetCardId, index);
    // The warning needs all three: an action that cannot be undone, the preference on, and dialogs
    // to ask with. Without dialogs the purchase goes ahead unasked, unlike the order question,
    // which gives up.
    if (!ctl->CanUndoAction(action.get()) && _board.Pref(kWhenBoughtWarningPref) && Dialogs()) {
        const Advancement& bought = gs->GetAdvancementIndex().Get(advancementId);
        const std::string name = bought.Data().LocalisedName(_board.Text ? TextLookup(_board.Text) : TextLookup{});
        AskWhenBoughtWarning(name, [this, view, action, byDrag](bool yes) {
            if (!yes) return GiveUp(view, byDrag);
            QueueAdvancement(view, action);
        });
        return;
    }
    QueueAdvancement(view, action);
}

bool PurchaseFlows::QueueAdvancement(AdvancementCardUI* view, std::shared_ptr<PurchaseAdvancementAction> action) {
    GameController* ctl = Ctl();
    const int32_t id = action->AdvancementID;
    // Tested again because time may have passed in a dialog since PurchaseAdvancement made the
    // same test.
    if (AlreadyQueued(kAdvancementKind, id)) {
        if (view) view->OnCancelPurchase();
        ResetPlayerAreaPurchaseState(true);
        return false;
    }
    if (!ctl->CanQueueAction(*action)) {
        if (view) view->OnCancelPurchase();
        // From here a failure closes the targeting state for a clicked pick too, not just for a
        // drag as GiveUp does.
        ResetPlayerAreaPurchaseState(true);
        TellRefused(RefusalKey(AdvancementPurchaseFault(*GS(), *action)));
        return false;
    }
    // Queued first: a view told it was bought hands its card over to the purchase's flight, which
    // cannot be taken back.
    if (!ctl->EnqueueAction(action)) {
        Log::Warning("The controller refused the purchase of Advancement " + std::to_string(id));
        if (view) view->OnCancelPurchase();
        ResetPlayerAreaPurchaseState(true);
        TellRefused();
        return false;
    }
    if (view) view->OnPurchased();
    ResetPlayerAreaPurchaseState(false);
    // Comes after the enqueue so that the key records the controller's last action as it stands
    // with this purchase accepted.
    MarkQueued(kAdvancementKind, id);
    return true;
}

void PurchaseFlows::DoAdvancementDragStart(const Advancement* advancement) {
    KTPlayerAreaSceneRoot* area = Area();
    GameState* gs = GS();
    if (!area || !gs || !advancement) return;
    const int32_t seat = gs->Turn.PlayerIdx;
    WatchPointer(area->window());
    // The targets are the turn seat's field cards, so that seat and its field section are brought
    // into view before they are lit.
    area->ShowPlayer(seat, true);
    if (IAreaHUD* hud = area->GetHUD(seat)) hud->ShowField(true);
    // A card picked by a click before the drag is let go first: leaving that state takes its
    // targets' lights, which the drag then lights again.
    ResetPlayerAreaPurchaseState(true);
    area->PurchaseState().HighlightValidCards(seat, *advancement);
    area->PurchaseState().StartDraggingAdvancement(seat, advancement);
    _drag = Drag{nullptr, advancement->ID};
}

void PurchaseFlows::DoAdvancementDragEnd(AdvancementCardUI* view, std::optional<int32_t> targetCardId) {
    KTPlayerAreaSceneRoot* area = Area();
    GameState* gs = GS();
    // Read before the reset below: CancelDrag leaves _drag empty, and this is how a late drop of a
    // cancelled drag is recognised.
    const bool dragging = _drag.has_value();
    _drag.reset();
    if (area && gs) {
        // The lights go out before the outcome is known, so no later path has to remember them.
        area->PurchaseState().StopHighlight(gs->Turn.PlayerIdx);
        area->PurchaseState().StopDraggingAdvancement();
    }
    // A drop of a drag already cancelled (focus lost, a second finger) buys nothing.
    if (!dragging || !view || !view->AdvancementRef) {
        // CancelDrag has no view to tell, so the card of a cancelled drag hears of it here.
        if (view) view->OnCancelPurchase();
        return;
    }
    if (!targetCardId) {
        ResetPlayerAreaPurchaseState(true);
        view->OnCancelPurchase();
        return;
    }
    PurchaseAdvancement(view, view->AdvancementRef->ID, *targetCardId, true);
}

void PurchaseFlows::CancelDrag() {
    if (!_drag) return;
    _drag.reset();
    if (KTPlayerAreaSceneRoot* area = Area()) {
        if (GameState* gs = GS()) area->PurchaseState().StopHighlight(gs->Turn.PlayerIdx);
        area->PurchaseState().StopDraggingAdvancement();
    }
    ResetPlayerAreaPurchaseState(true);
}

// ---- Tarn cards ---------------------------------------------------------------------------------

void PurchaseFlows::CancelTarn(TarnCardUI* view, bool closeZoom) {
    if (view) view->OnCancelPurchase();
    // However a dragged card's purchase ends without buying (a refusal, a cancelled token
    // choice or warning), its seat's HUD shows again what it showed before the drag.
    RevertToSavedHUDView();
    if (!closeZoom) return;
    if (KTTarnInfoDialogRoot* zoom = _board.TarnZoom ? _board.TarnZoom() : nullptr) zoom->OnCancelPressed();
}

// A cost without wild spirit is paid directly. Otherwise the fixed part is worked out first, the
// player picks tokens for the wild part from what is left, and both together make the payment.
void PurchaseFlows::DoPurchaseTarnCard(TarnCardUI* view, int32_t tarnCardId) {
    GameState* gs = GS();
    GameController* ctl = Ctl();
    if (!gs || !ctl) return;
    if (gs->Turn.Phase != Turn::ePhase::Harvest) {
        Log::Warning(kWrongPhase);
        TellRefused(RefusalKey(PurchaseFault::NotHarvest));
        return;
    }
    TarnCardIndex& tarns = gs->GetTarnCardIndex();
    if (!LocalTurn()) {
        TellRefused(kNotYourTurn);
        return CancelTarn(view, false);
    }
    if (_pendingDecision || !tarns.Contains(tarnCardId) || AlreadyQueued(kTarnKind, tarnCardId))
        return CancelTarn(view, false);
    const int32_t seat = gs->Turn.PlayerIdx;
    Player& player = gs->Players[static_cast<std::size_t>(seat)];
    const TarnCard& tarn = tarns.Get(tarnCardId);
    const Currency available = AvailableResources(player, *gs);
    const Currency cost = tarn.Data().Cost;
    if (cost.WildSpirit <= 0) {
        // The payment is not tested for validity here; ContinueTarn asks the rules before anything
        // is queued.
        auto action = std::make_shared<PurchaseTarnCardAction>(seat, tarnCardId, tarn.CreatePurchaseTransaction(available));
        return ContinueTarn(view, std::move(action), false);
    }
    IDecisionDialogs* dialogs = Dialogs();
    if (!dialogs) return CancelTarn(view, true);
    Currency rest = cost;
    // The wild part is taken out so that base covers the fixed costs alone; the player chooses the
    // rest.
    rest.WildSpirit = 0;
    const Transaction base =
        Transaction::CalculateSpiritTokenTransaction(Transaction::ePCardType::TarnCard, rest, available);
    CurrencyExchangePrompt request;
    request.Seat = seat;
    // Tokens already set aside for the fixed part must not be offered twice. Example: with 3
    // forest spirits held and 1 of them taken by base, 2 remain to choose from; for a wild cost of
    // 2 the final payment is built from 1 + 2 = 3.
    request.Available = available - base.GetCurrency();
    request.Source.Type = ePCard::TarnCard;
    request.Source.ID = request.Source.TarnCardID = tarnCardId;
    request.Inputs = eAbilityBenefits::AnimalSpirit | eAbilityBenefits::ForestSpirit | eAbilityBenefits::SkySpirit |
                     eAbilityBenefits::WildSpirit;
    request.Outputs = eAbilityBenefits::WildSpirit;
    request.MaxTokens = cost.WildSpirit;
    request.InputIncrement = 1;
    _pendingDecision = true;
    dialogs->OpenCurrencyExchange(
        request, [this, still = StillNow(), view = QPointer<TarnCardUI>(view), seat, tarnCardId,
                  baseCurrency = base.GetCurrency()](std::optional<Currency> tokens) {
            if (!still()) return;
            _pendingDecision = false;
            if (!tokens) return CancelTarn(view, true);
            const TarnCard& card = GS()->GetTarnCardIndex().Get(tarnCardId);
            const Transaction payment = card.CreatePurchaseTransaction(baseCurrency + *tokens);
            // The chosen tokens may not cover the cost; the purchase is then dropped as if the
            // dialog had been cancelled.
            if (!payment.Valid()) return CancelTarn(view, true);
            ContinueTarn(view, std::make_shared<PurchaseTarnCardAction>(seat, tarnCardId, payment), true);
        });
}

// afterDialog tells whether the player has already answered a dialog for this purchase; it becomes
// closeZoom if the purchase fails.
void PurchaseFlows::ContinueTarn(QPointer<TarnCardUI> view, std::shared_ptr<PurchaseTarnCardAction> action,
                                 bool afterDialog) {
    GameState* gs = GS();
    GameController* ctl = Ctl();
    // A purchase the rules refuse is not worth the warning: the player is told why at once.
    if (const PurchaseFault fault = TarnPurchaseFault(*gs, *action); fault != PurchaseFault::None) {
        CancelTarn(view, afterDialog);
        TellRefused(RefusalKey(fault));
        return;
    }
    if (!ctl->CanUndoAction(action.get()) && _board.Pref(kWhenBoughtWarningPref) && Dialogs()) {
        const TarnCard& card = gs->GetTarnCardIndex().Get(action->TarnCardID);
        const std::string name = card.Data().LocalisedName(_board.Text ? TextLookup(_board.Text) : TextLookup{});
        AskWhenBoughtWarning(name, [this, view, action](bool yes) {
            // The warning is itself a dialog, so both answers count as after a dialog, whatever
            // afterDialog was.
            if (!yes) return CancelTarn(view, true);
            QueueTarn(view, action, true);
        });
        return;
    }
    QueueTarn(view, std::move(action), afterDialog);
}

bool PurchaseFlows::QueueTarn(TarnCardUI* view, std::shared_ptr<PurchaseTarnCardAction> action, bool afterDialog) {
    GameController* ctl = Ctl();
    const int32_t id = action->TarnCardID;
    if (AlreadyQueued(kTarnKind, id)) {
        CancelTarn(view, afterDialog);
        return false;
    }
    if (!ctl->CanQueueAction(*action)) {
        CancelTarn(view, afterDialog);
        TellRefused(RefusalKey(TarnPurchaseFault(*GS(), *action)));
        return false;
    }
    if (!ctl->EnqueueAction(action)) {
        Log::Warning("The controller refused the purchase of Tarn card " + std::to_string(id));
        // The zoom stays open to say why, its key usable for another try.
        CancelTarn(view, false);
        TellRefused();
        return false;
    }
    // The saved HUD view is left saved on success: CancelTarn, which reverts it, is not called on
    // this path.
    if (view) view->OnPurchased();
    if (KTTarnInfoDialogRoot* zoom = _board.TarnZoom ? _board.TarnZoom() : nullptr) zoom->OnPurchased();
    MarkQueued(kTarnKind, id);
    return true;
}

void PurchaseFlows::DoTarnDragStart() {
    KTPlayerAreaSceneRoot* area = Area();
    GameState* gs = GS();
    if (!area || !gs) return;
    const int32_t seat = gs->Turn.PlayerIdx;
    // Must come before ShowTarns, or the section saved would be the Tarn cards themselves. The
    // seat in view before the drag is not saved, just the section of the turn seat's HUD.
    SaveCurrentHUDView(seat);
    area->ShowPlayer(seat, true);
    if (PlayerHUD* hud = area->GetPlayerHUD(seat)) hud->ShowTarns(true);
}

void PurchaseFlows::DoTarnDragEnd(TarnCardUI* view, bool droppedOnTarnArea) {
    if (droppedOnTarnArea && view && view->TarnCardRef) return DoPurchaseTarnCard(view, view->TarnCardRef->ID);
    CancelTarn(view, true);
}

void PurchaseFlows::SaveCurrentHUDView(int32_t seat) {
    KTPlayerAreaSceneRoot* area = Area();
    PlayerHUD* hud = area ? area->GetPlayerHUD(seat) : nullptr;
    if (!hud) return;
    _savedHUDView = SavedHUDView{seat, static_cast<int32_t>(hud->ShownHUDSection())};
}

void PurchaseFlows::RevertToSavedHUDView() {
    KTPlayerAreaSceneRoot* area = Area();
    // Seat -1 means nothing is saved, so CancelTarn can call this for a purchase that began
    // without a drag.
    if (_savedHUDView.seat < 0 || !area || area->GetCurrentViewedPlayer() != _savedHUDView.seat) return;
    PlayerHUD* hud = area->GetPlayerHUD(_savedHUDView.seat);
    // Forgotten before the section is shown, so a second call does not switch the HUD again.
    _savedHUDView.seat = -1;
    if (!hud) return;
    switch (static_cast<ViewedHUDSection>(_savedHUDView.section)) {
        case ViewedHUDSection::DISCARD: hud->ShowDiscardPile(true); break;
        case ViewedHUDSection::TARNS: hud->ShowTarns(true); break;
        case ViewedHUDSection::FIELD: hud->ShowField(true); break;
    }
}

void PurchaseFlows::DoLiftRefused(ePCard kind, int32_t id) {
    GameState* gs = GS();
    LocalInput* input = _board.Input ? _board.Input() : nullptr;
    // Without a local seat, as for a spectator, there is nobody here to give a reason to.
    if (!gs || !input || input->LocalSeat() < 0) return;
    if (!LocalTurn()) return TellRefused(kNotYourTurn);
    if (gs->Turn.Phase != Turn::ePhase::Harvest) return TellRefused(RefusalKey(PurchaseFault::NotHarvest));
    const int32_t seat = gs->Turn.PlayerIdx;
    Player& player = gs->Players[static_cast<std::size_t>(seat)];
    PurchaseFault fault = PurchaseFault::None;
    if (kind == ePCard::TarnCard) {
        TarnCardIndex& tarns = gs->GetTarnCardIndex();
        if (!tarns.Contains(id)) return;
        // A probe that is never queued: it is built as a real purchase would be, so the rules name
        // the same fault.
        const PurchaseTarnCardAction probe(seat, id, tarns.Get(id).CreatePurchaseTransaction(AvailableResources(player, *gs)));
        fault = TarnPurchaseFault(*gs, probe);
    } else {
        // What keeps it off every card of the field; the mana, where any card has the slot.
        CardIndex& cards = gs->GetCardIndex();
        for (CardRef ref : player.Field) {
            if (!cards.Contains(ref.ID)) continue;
            const auto end = static_cast<int32_t>(cards.Get(ref.ID).AdvancementRefs().size());
            const PurchaseFault onCard = AdvancementPurchaseFault(*gs, PurchaseAdvancementAction(seat, id, ref.ID, end));
            if (onCard == PurchaseFault::None) return;  // it can be bought: nothing was refused
            // The first fault found is kept, but missing mana replaces it. Example: no free slot,
            // not enough mana, no free slot over three field cards ends as not enough mana. With
            // no field cards the fault stays None and the player is told nothing.
            if (fault == PurchaseFault::None || onCard == PurchaseFault::NotEnoughMana) fault = onCard;
        }
    }
    if (fault != PurchaseFault::None) TellRefused(RefusalKey(fault));
}

const char* PurchaseFlows::RefusalKey(PurchaseFault fault) {
    switch (fault) {
        // No fault has no words of its own and falls through to the general refusal. This serves
        // the callers whose CanQueueAction said no although the rules name no fault.
        case PurchaseFault::None: break;
        case PurchaseFault::NotHarvest: return "ui_refusal_not_harvest";
        case PurchaseFault::NotOffered: return "ui_refusal_not_offered";
        case PurchaseFault::LimitReached: return "ui_refusal_limit_reached";
        case PurchaseFault::NotOwnField: return "ui_refusal_not_own_field";
        case PurchaseFault::NoFreeSlot: return "ui_refusal_no_free_slot";
        case PurchaseFault::NotEnoughMana: return "ui_refusal_not_enough_mana";
        case PurchaseFault::NotEnoughResources: return "ui_refusal_not_enough_resources";
        case PurchaseFault::OwnershipLimit: return "ui_refusal_ownership_limit";
    }
    return kPurchaseRefused;
}

void PurchaseFlows::TellRefused(const char* reasonKey) const {
    // Logged even when the board has no Refused callback, so a refusal leaves a trace either way.
    Log::Info(std::string("Purchase refused: ") + reasonKey);
    if (_board.Refused) _board.Refused(reasonKey);
}

// ---- the warning --------------------------------------------------------------------------------

void PurchaseFlows::AskWhenBoughtWarning(const std::string& cardName, std::function<void(bool)> go) {
    ChoicePrompt request;
    request.Title = PromptText::Of("ui_common_warning");
    // The shipped text names the card in single braces; the double form is the other texts'.
    request.Message =
        PromptText::Of("ui_cannot_undo_when_bought_warning").WithPlain("{{cardName}}", cardName).WithPlain("{cardName}", cardName);
    request.Yes = PromptText::Of("ui_button_purchase");
    request.No = PromptText::Of("ui_common_cancel");
    request.Cancellable = false;
    request.YesDestructive = true;  // the purchase cannot be undone
    _pendingDecision = true;
    Dialogs()->OpenChoice(request, [this, still = StillNow(), go = std::move(go)](std::optional<bool> yes) {
        if (!still()) return;
        _pendingDecision = false;
        // A dialog closed without an answer counts as no, so the purchase is given up and not
        // queued by default.
        go(yes.value_or(false));
    });
}

}  // namespace kt
