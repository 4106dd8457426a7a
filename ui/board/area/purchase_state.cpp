/*
 * Lends the board's DeckCardPressed slot to the buying of a picked Advancement and hands it back
 * afterwards. Enter saves the slot's handlers and sets its own, which turns a press into a
 * PurchaseAdvancement call with the picked card's ID and the pressed card's ID. A cancel by click
 * takes three steps: OnClick marks it pending, CancelDeferred waits a frame, and Cancel tells the
 * card and the board. Exit undoes what Enter set up, so the two must come in pairs.
 */
#include "ui/board/area/purchase_state.h"  // first: the rules' headers before Qt's

#include "rules/game_state.h"

#include <QLineF>

#include <utility>

#include "ui/board/area/player_area.h"
#include "ui/board/hud/field_card_widgets.h"
#include "ui/cards/market/market_cards.h"

namespace kt {

void PurchaseTargetingState::Enter(CommonsAdvancementCard& card, BoardSlots& boardSlots) {
    // Entering twice would save the state's own handler as if it were the board's, and Exit would
    // then put it back into the slot.
    if (Active() || !card.Advancement()) return;
    const GameState* gs = _area.State();
    // The view is settled before the HUD lookup at the end, because that lookup goes by the viewed
    // seat.
    if (gs && gs->Turn.PlayerIdx == _area.GetCurrentViewedPlayer()) {
        if (IAreaHUD* hud = _area.ActiveHUD()) hud->ShowField(true);
    } else {
        _area.ShowActivePlayer();
    }
    _slots = &boardSlots;
    _savedDeckCardPressed = boardSlots.DeckCardPressed.Saved();
    _handler = boardSlots.DeckCardPressed.Set([this](int32_t seat, int32_t cardId, int32_t) { DeckCardPressed(seat, cardId); });
    _selected = &card;
    card.InPurchaseState = true;
    _cancelPending = false;
    _pointerDown.reset();
    _lastSelected = nullptr;
    if (PlayerHUD* hud = _area.GetPlayerHUD(_area.GetCurrentViewedPlayer()))
        hud->EnterPurchaseAdvancementState(*card.Advancement());
}

void PurchaseTargetingState::Exit() {
    // The QPointer turns null if the card is destroyed during the state; the handler id then still
    // shows that the slot has to be restored.
    if (!_selected && !_handler) return;
    if (_selected) {
        _selected->Root()->setScale({1, 1});
        _selected->InPurchaseState = false;
    }
    _selected = nullptr;
    if (_slots) {
        // The state's own handler goes first, so that only the saved ones and those added
        // meanwhile remain.
        _slots->DeckCardPressed.Remove(_handler);
        _slots->DeckCardPressed.Restore(_savedDeckCardPressed);
    }
    _savedDeckCardPressed.clear();
    _handler = 0;
    _pointerDown.reset();
    _onFieldCardSelected = nullptr;
    _lastSelected = nullptr;
    if (PlayerHUD* hud = _area.GetPlayerHUD(_area.GetCurrentViewedPlayer())) hud->ExitPurchaseAdvancementState();
}

void PurchaseTargetingState::DeckCardPressed(int32_t, int32_t cardId) {
    if (!_selected || !_selected->AdvancementRef || !_slots) return;
    _slots->PurchaseAdvancement.Invoke(_selected->AdvancementRef->ID, cardId);
}

void PurchaseTargetingState::Cancel() {
    if (!Active() || !_slots) return;
    _selected->OnCancelPurchase();
    _slots->DeselectCommonsAdvancement.Invoke();
}

bool PurchaseTargetingState::OnClick(QPointF screenPos) {
    // The press point is taken out whatever the outcome, so one press serves one release at most.
    // Pressed at (100, 50) and released there, the distance is 0 and it is a click; released at
    // (101, 50) it is 1, far over the slop, and counts as a drag.
    const std::optional<QPointF> down = std::exchange(_pointerDown, std::nullopt);
    if (!Active() || !down || QLineF(screenPos, *down).length() >= kClickSlop) return false;
    _cancelPending = true;
    return true;
}

void PurchaseTargetingState::OnFieldButtonSelected(QObject* selected) {
    if (!Active()) return;
    auto* card = qobject_cast<PlayerDeckCard*>(selected);
    // The last card told is kept when the selection leaves the field: card A, then nothing, then A
    // again tells the listener once.
    if (!card || card == _lastSelected) return;
    _lastSelected = card;
    if (_onFieldCardSelected) _onFieldCardSelected(card);
}

Routine PurchaseTargetingState::CancelDeferred() {
    co_await NextFrame{};
    _cancelPending = false;
    // A press of the same click that bought has left the state already.
    Cancel();
}

void PurchaseTargetingState::HighlightValidCards(int32_t turnSeat, const Advancement& advancement) {
    if (PlayerHUD* hud = _area.GetPlayerHUD(turnSeat)) hud->HighlightValidFieldCards(advancement);
}

void PurchaseTargetingState::StopHighlight(int32_t turnSeat) {
    if (PlayerHUD* hud = _area.GetPlayerHUD(turnSeat)) hud->StopFieldHighlight();
}

void PurchaseTargetingState::StartDraggingAdvancement(int32_t turnSeat, const Advancement* advancement) {
    if (Active() && advancement) HighlightValidCards(turnSeat, *advancement);
    _dragging = true;
    if (PlayerHUD* hud = _area.GetPlayerHUD(_area.GetCurrentViewedPlayer())) hud->StartDraggingAdvancement();
}

void PurchaseTargetingState::StopDraggingAdvancement() {
    _dragging = false;
    // Each seat's HUD is told, since the view may have moved to another seat after the drag began.
    for (int32_t seat = 0; seat < _area.SeatCount(); ++seat)
        if (PlayerHUD* hud = _area.GetPlayerHUD(seat)) hud->StopDraggingAdvancement();
}

}  // namespace kt
