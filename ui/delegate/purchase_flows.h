#pragma once
// Purchases by the local player: a market Advancement picked and then a field card pressed, an
// Advancement dragged onto a field card, a Tarn card bought by the zoom's button or dropped on
// the seat's Tarn area.
//
// Each purchase asks the controller's rules first whether it may be played (the phase, a free
// slot, the mana left this turn, ...) and tells the player the rule it breaks; it then asks what
// only the player can answer (the order of two vertical abilities, the spirit
// tokens for a wild-spirit cost, whether to go ahead with a purchase that cannot be undone), and
// then offers the action to the controller's check before queueing it. The card view is told the
// outcome: OnPurchased once the action is queued, OnCancelPurchase when the purchase is given up
// (for a picked card only when the controller refused it: a press on a card that cannot take
// the Advancement leaves the picking to the click that made it).
//
// The controller's check does not ask everything its queue does (whether a card's question or a
// reorder is awaited, the action's legality between the entries being played, the opening's
// choices, the seat), so the queue may still refuse an action the check passed. Such a purchase
// is undone on screen as a refused one is, the Tarn zoom stays open with its key usable, and the
// player is told why (kPurchaseRefused).
//
// Never twice: one purchase of a card is queued until the controller has played it, however
// many presses, drops or answers arrive in between. A dialog answer that arrives after the
// board has gone, or for another turn than the one that asked, queues nothing.
//
// From the first pick or drag on, the flows watch the board window's pointer (the mouse, the
// virtual cursor's synthetic mouse, one finger), without taking any event from the controls:
// a click released where it was pressed cancels the picking, the pointer resting on a field card
// moves the lifted copy there, and a second finger gives up an Advancement drag under way.
//
// A Tarn drag shows the turn seat's Tarn cards; what that seat's HUD showed before comes back
// when the drag or the purchase it started is given up, or after the flight of the card bought.

#include "ui/delegate/decision_dialogs.h"  // first: the rules' headers before Qt's
#include "controller/actions.h"
#include "controller/legality.h"
#include "rules/game_state.h"

#include <QPointF>
#include <QPointer>

class QQuickWindow;

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/cards/market/market_cards.h"

namespace kt {

class GameController;
class IAnimBoard;
class KTPlayerAreaSceneRoot;
class KTPurchaseCardAnimRoot;
class KTTarnInfoDialogRoot;
class LocalInput;
class PlayerDeckCard;
class RoutineScheduler;
class BoardPointerWatch;

// What the turn's input flows read of the mounted board; every getter may answer null.
struct InputFlowBoard {
    std::function<GameState*()> State;
    std::function<GameController*()> Controller;
    std::function<LocalInput*()> Input;
    std::function<KTPlayerAreaSceneRoot*()> Area;
    std::function<KTPurchaseCardAnimRoot*()> Anim;
    // The board as the animation layer reads it (with Anim: the lifted copy of a picked card).
    std::function<const IAnimBoard*()> AnimBoard;
    std::function<KTTarnInfoDialogRoot*()> TarnZoom;
    std::function<IDecisionDialogs*()> Dialogs;
    // A stored preference (a bool, default true); none: every preference is on.
    std::function<bool(std::string_view key)> Preference;
    // Localised text of a key; none: the key itself.
    std::function<std::string(std::string_view key)> Text;
    // Starts a routine alongside the game (the deferred cancel of a click); none: not started.
    std::function<void(Routine)> StartAlongside;
    // The turn seat's field card (its id) drawn under a window point; none: never any.
    std::function<std::optional<int32_t>(QPointF windowPos)> FieldCardAt;
    // Tells the player why a purchase was not taken (a text key); none: only logged.
    std::function<void(std::string_view reasonKey)> Refused;

    bool Pref(std::string_view key) const { return !Preference || Preference(key); }
    std::string Tr(std::string_view key) const { return Text ? Text(key) : std::string(key); }
};

class PurchaseFlows {
public:
    static constexpr double EXIT_PURCHASE_STATE_ANIM_DURATION = 0.3;
    static constexpr const char* kWhenBoughtWarningPref = "kt_enable_when_bought_ability_warning_prompt";
    static constexpr const char* kWrongPhase = "Must be in harvest phase to purchase!";
    // What the player is told when the controller does not queue a purchase its check passed.
    static constexpr const char* kPurchaseRefused = "ui_purchase_refused";
    // A press or drop on another seat's turn.
    static constexpr const char* kNotYourTurn = "ui_refusal_not_your_turn";
    // The words of a rule the purchase breaks, as the controller's check names it.
    static const char* RefusalKey(PurchaseFault fault);

    explicit PurchaseFlows(InputFlowBoard board);
    ~PurchaseFlows();

    // A market Advancement picked to buy (purchaseCard) or to look at (ignored here: the zoom's).
    void DoSelectCommonsAdvancement(CommonsAdvancementCard* card, bool purchaseCard);
    // Leaves the purchase-targeting state if the area is in it; the lifted copy flies home when
    // cancelled.
    void ResetPlayerAreaPurchaseState(bool purchaseCancelled);
    // The picked (or dragged) Advancement onto the field card `targetCardId`. True when queued.
    bool PurchaseAdvancement(AdvancementCardUI* view, int32_t advancementId, int32_t targetCardId, bool byDrag);
    // The slot of the targeting state: the picked card onto a pressed field card.
    void DoPurchaseAdvancement(int32_t advancementId, int32_t targetCardId);

    void DoAdvancementDragStart(const Advancement* advancement);
    // `target`: the field card under the pointer when the drag ended (none: empty space, the
    // on-deck card, outside the window).
    void DoAdvancementDragEnd(AdvancementCardUI* view, std::optional<int32_t> targetCardId);
    // The drag ended without a drop: the window lost focus, a second finger came, the pointer
    // left. The card goes home and nothing is queued; a later drop of the same drag does nothing.
    void CancelDrag();
    bool DragInProgress() const { return _drag.has_value(); }

    // A market card reached for that the market would not let the player lift: the board says
    // which rule forbids its purchase now (for an Advancement, the one the seat's field cards
    // meet first: the mana, then the slots). Nothing for a board without a local seat.
    void DoLiftRefused(ePCard kind, int32_t id);

    // A Tarn card of the market bought (by the zoom's button or a drop on the Tarn area).
    void DoPurchaseTarnCard(TarnCardUI* view, int32_t tarnCardId);
    // The turn seat's Tarn cards are shown for the drop; the view they replace is saved.
    void DoTarnDragStart();
    void DoTarnDragEnd(TarnCardUI* view, bool droppedOnTarnArea);
    // The seat and the section its HUD shows, for RevertToSavedHUDView; -1 when none is saved.
    void SaveCurrentHUDView(int32_t seat);
    // Shows the saved section on the saved seat's HUD and forgets it; while another seat is in
    // view it waits (stays saved) for a later call.
    void RevertToSavedHUDView();
    // A section shown since (the lesson's) stays: nothing is reverted afterwards.
    void ForgetSavedHUDView() { _savedHUDView.seat = -1; }
    int32_t SavedHUDViewSeat() const { return _savedHUDView.seat; }

    // The pointer of the board's window (positions in window pixels), as the watch reports it.
    void OnPointerDown(QPointF screenPos);
    void OnClick(QPointF screenPos);
    void OnPointerMoved(QPointF screenPos);
    // A second finger touched while one was down: no click, no drag.
    void OnSecondTouch();
    // Starts watching `window`'s pointer (again, if it is another window); harmless when null.
    void WatchPointer(QQuickWindow* window);

private:
    struct Drag {
        QPointer<AdvancementCardUI> view;
        int32_t advancementId = -1;
    };
    GameState* GS() const { return _board.State ? _board.State() : nullptr; }
    GameController* Ctl() const { return _board.Controller ? _board.Controller() : nullptr; }
    KTPlayerAreaSceneRoot* Area() const { return _board.Area ? _board.Area() : nullptr; }
    IDecisionDialogs* Dialogs() const { return _board.Dialogs ? _board.Dialogs() : nullptr; }
    bool LocalTurn() const;
    // Gives the purchase up as the source of the purchase requires.
    void GiveUp(AdvancementCardUI* view, bool byDrag);
    void ContinueWithIndex(QPointer<AdvancementCardUI> view, int32_t advancementId, int32_t targetCardId,
                           int32_t index, bool byDrag);
    bool QueueAdvancement(AdvancementCardUI* view, std::shared_ptr<PurchaseAdvancementAction> action);
    void ContinueTarn(QPointer<TarnCardUI> view, std::shared_ptr<PurchaseTarnCardAction> action, bool afterDialog);
    bool QueueTarn(TarnCardUI* view, std::shared_ptr<PurchaseTarnCardAction> action, bool afterDialog);
    void CancelTarn(TarnCardUI* view, bool closeZoom);
    // Tells the player why the purchase was not taken (a text key).
    void TellRefused(const char* reasonKey = kPurchaseRefused) const;
    // Asks yes/no whether to buy a card that cannot be undone; `go` runs with the answer while
    // the board and the turn that asked are still there.
    void AskWhenBoughtWarning(const std::string& cardName, std::function<void(bool)> go);
    // Runs `f` later only while this object lives and the turn and phase are still those of now.
    std::function<bool()> StillNow() const;
    // The purchase of this card (market id) was queued and the controller has not played it.
    bool AlreadyQueued(int32_t kind, int32_t id) const;
    void MarkQueued(int32_t kind, int32_t id);

    InputFlowBoard _board;
    std::unique_ptr<BoardPointerWatch> _pointer;
    struct SavedHUDView {
        int32_t seat = -1;
        int32_t section = 0;  // ViewedHUDSection
    };
    SavedHUDView _savedHUDView;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::optional<Drag> _drag;
    struct QueuedKey {
        int32_t kind = -1, id = -1;
        std::size_t logSize = 0;
        int32_t turn = -1;
    };
    std::optional<QueuedKey> _lastQueued;
    bool _pendingDecision = false;
};

}  // namespace kt
