/*
 * Holds the state behind the tutorial overlay and signals QML when it changes. The box position is
 * derived: anchor, pivot, text height and item size meet in Relayout. RunBlockingRoutine and
 * confirm share the wait flags, the routine polling once a frame for what confirm sets. The end
 * choice instead hands out a shared task, which chooseNext or chooseTitle completes.
 */
#include "ui/tutorial/tutorial_overlay.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <algorithm>

#include "ui/tutorial/focus_geometry.h"

namespace kt {

TutorialOverlay::TutorialOverlay(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
}

double TutorialOverlay::BoxWidth() const {
    // Wide enough for a short sentence on two lines; narrower on a portrait screen.
    const double w = width() > height() ? 560 : width() * 0.86;
    // Leaves 16 units of the item's width free and never goes negative: a 500x400 item gives
    // min(560, 484) = 484, a 400x800 one min(344, 384) = 344.
    return std::min(w, std::max(0.0, width() - 16));
}

double TutorialOverlay::BoxHeight() const { return std::max(kMinBoxHeight, _textHeight + kTextPadding); }

void TutorialOverlay::SetTextHeight(double h) {
    if (h == _textHeight) return;
    _textHeight = h;
    Relayout();
}

void TutorialOverlay::SetOverlayShown(bool on) {
    _overlayShown = on;
    emit changed();
}

void TutorialOverlay::SetMessageShown(bool on) {
    _messageShown = on;
    emit changed();
}

void TutorialOverlay::SetMessage(QString styledText, bool withContinue, int number) {
    _messageText = std::move(styledText);
    // A negative number keeps the previous message's number.
    if (number >= 0) _messageNumber = number;
    _continueShown = withContinue;
    emit changed();
}

void TutorialOverlay::MoveBox(double x, double y, double pivotX) {
    if (x != -1) {
        _boxX = x;
        _pivotX = pivotX;
    }
    _boxY = y;
    Relayout();
}

void TutorialOverlay::SetFocusRect(QRectF r) {
    _focus = r;
    emit changed();
}

void TutorialOverlay::SetButtonTexts(QString next, QString title) {
    _nextText = std::move(next);
    _titleText = std::move(title);
    emit changed();
}

void TutorialOverlay::Relayout() {
    _boxTopLeft = MessageBoxTopLeft(size(), QSizeF(BoxWidth(), BoxHeight()), _boxX, _boxY, _pivotX);
    emit layoutChanged();
}

void TutorialOverlay::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Sent before Relayout so that text bound to the width can rewrap; its new height then comes
    // back through SetTextHeight.
    if (newGeometry.size() != oldGeometry.size()) emit boxWidthChanged();
    Relayout();
}

Routine TutorialOverlay::RunBlockingRoutine() {
    // The item may be destroyed while the coroutine is suspended, so members are touched after a
    // resume only once this pointer is checked.
    const QPointer<TutorialOverlay> self(this);
    _waiting = true;
    _confirmed = false;
    _waitStart = Now();
    while (self && !self->_confirmed) co_await NextFrame{};
    if (self) self->_waiting = false;
}

bool TutorialOverlay::confirm() {
    // The delay counts from the start of the wait, not from SetMessage. With no clock set, Now()
    // stays 0 and nothing is ever confirmed.
    if (!_waiting || !_messageShown || Now() - _waitStart < kConfirmDelay) return false;
    _confirmed = true;
    return true;
}

std::shared_ptr<AsyncTask<PlayerSelection>> TutorialOverlay::EndOfTutorialChoiceTask(QString text) {
    _choice = std::make_shared<AsyncTask<PlayerSelection>>();
    _choiceText = std::move(text);
    _choiceShown = true;
    emit changed();
    return _choice;
}

void TutorialOverlay::HideChoice() {
    _choiceShown = false;
    emit changed();
}

void TutorialOverlay::chooseNext() {
    // The first pick wins; later presses find the task complete.
    if (_choice && !_choice->IsComplete()) _choice->Complete(PlayerSelection::PLAY_NEXT_TUTORIAL);
}

void TutorialOverlay::chooseTitle() {
    if (_choice && !_choice->IsComplete()) _choice->Complete(PlayerSelection::RETURN_TO_TITLE);
}

void TutorialOverlay::SetHeld(bool held) {
    if (held == _held) return;
    _held = held;
    emit changed();
}

bool TutorialOverlay::contains(const QPointF& p) const {
    // Order matters: held overrides everything, then an open choice takes every press, even inside
    // the focus box.
    if (_held || (!_overlayShown && !_choiceShown)) return false;
    if (_choiceShown) return true;
    if (_focus.contains(p)) return _blockPassThrough;
    return true;
}

// Accepting stops the press from travelling on to items beneath.
void TutorialOverlay::mousePressEvent(QMouseEvent* e) { e->accept(); }
void TutorialOverlay::touchEvent(QTouchEvent* e) { e->accept(); }

}  // namespace kt
