#pragma once
// The player area's purchase-targeting state: a market Advancement has been picked to buy and
// the next press on a field card chooses where it goes.
//
// While the state lasts the board's deck-card slot holds only the state's handler (a press on a
// field card asks the board's PurchaseAdvancement slot to buy the picked card onto it); the
// handlers it held are put back, in their order, when the state ends, after any handler added
// meanwhile. A click released where it was pressed (an empty spot, a card that cannot take the
// Advancement) cancels the state at the end of its frame, after the press handlers of that
// frame have had their chance to buy; a drag does not. Only a press made during the state counts:
// the release of the click that picked the card never cancels it.
//
// The selection moving onto a field card (the pad's cursor, the mouse resting on it) is told to
// whoever listens to OnFieldCardSelected while the state lasts (the lifted copy follows it).
//
// The area's normal pad actions (pass, undo, push, seat switching) do nothing during the state:
// the area asks Active() before handling them.

#include "ui/board/area/board_slots.h"  // first: the rules' headers before Qt's

#include <QPointF>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/routine.h"

namespace kt {

class KTPlayerAreaSceneRoot;
class CommonsAdvancementCard;
class PlayerDeckCard;

class PurchaseTargetingState {
public:
    static constexpr double kClickSlop = 0.01;

    explicit PurchaseTargetingState(KTPlayerAreaSceneRoot& area) : _area(area) {}

    bool Active() const { return _selected != nullptr; }
    CommonsAdvancementCard* Selected() const { return _selected; }

    // Both do nothing when they would not change the state (entering twice, leaving outside it).
    void Enter(CommonsAdvancementCard& card, BoardSlots& boardSlots);
    void Exit();

    // The state's input: cancel, and the click that cancels when released where it was pressed.
    void Cancel();
    void OnPointerDown(QPointF screenPos) {
        if (Active()) _pointerDown = screenPos;
    }
    // The gesture under way is no click (a second finger came): its release cancels nothing.
    void ForgetPointerDown() { _pointerDown.reset(); }
    // True when the release starts the deferred cancel (run it with CancelDeferred).
    bool OnClick(QPointF screenPos);
    // Waits until the frame's press handlers have run, then cancels if the state still holds.
    Routine CancelDeferred();
    bool CancelPending() const { return _cancelPending; }

    // The Advancement being dragged: the turn seat's field cards that can take it light up.
    void HighlightValidCards(int32_t turnSeat, const Advancement& advancement);
    void StopHighlight(int32_t turnSeat);
    void StartDraggingAdvancement(int32_t turnSeat, const Advancement* advancement);
    void StopDraggingAdvancement();
    bool Dragging() const { return _dragging; }

    // The selection is now on `selected` (null, or not a field card: none). In the state, and
    // only when it differs from the last one told, the listener hears the field card.
    void OnFieldButtonSelected(QObject* selected);
    // One listener at a time; it is dropped when the state ends.
    void SetOnFieldCardSelected(std::function<void(PlayerDeckCard*)> listener) { _onFieldCardSelected = std::move(listener); }

private:
    void DeckCardPressed(int32_t seat, int32_t cardId);

    KTPlayerAreaSceneRoot& _area;
    QPointer<CommonsAdvancementCard> _selected;
    BoardSlots* _slots = nullptr;
    std::vector<MulticastSlot<int32_t, int32_t, int32_t>::Entry> _savedDeckCardPressed;
    MulticastSlot<int32_t, int32_t, int32_t>::Id _handler = 0;
    std::optional<QPointF> _pointerDown;
    std::function<void(PlayerDeckCard*)> _onFieldCardSelected;
    QPointer<QObject> _lastSelected;
    bool _cancelPending = false;
    bool _dragging = false;
};

}  // namespace kt
