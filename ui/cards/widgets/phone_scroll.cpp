/*
 * Sorts a drag on the phone into a horizontal scroll, passed to the carrying view through hooks,
 * or a vertical swipe, which switches markets or HUD sections. A row notes the press first, so
 * that BeginDrag can judge the angle from it and store the verdict in a flag that Drag and EndDrag
 * follow. The column tests no angle; it takes what a row hands it and reads the sign of the y
 * distance. A switch comes either during the drag, past a distance, or on release as a flick.
 */
#include "ui/cards/widgets/phone_scroll.h"

#include <cmath>
#include <numbers>

namespace kt {

namespace {

constexpr double kHorizontalDegrees = 40;

void Call(const std::function<void()>& f) {
    if (f) f();
}

// Without a velocity hook the speed is 0, which does not exceed the default thresholds, so no
// release counts as a flick.
double Velocity(const ScrollViewHooks& h) { return h.velocity ? h.velocity() : 0; }

}  // namespace

bool IsHorizontalGesture(QPointF start, QPointF now) {
    const QPointF v = now - start;
    if (v.x() == 0 && v.y() == 0) return true;  // no direction yet: the row's own
    // abs folds up and down together, and the second test below mirrors left onto right: (-10, 5)
    // gives about 153 degrees, 27 from the horizontal, so it scrolls; (10, 10) gives 45 and does
    // not.
    const double angle = std::abs(std::atan2(v.y(), v.x())) * 180 / std::numbers::pi;  // 0..180
    return angle < kHorizontalDegrees || 180 - angle < kHorizontalDegrees;
}

// --- market rows ---------------------------------------------------------------------------------

void CommonsScrollRect::PointerDown(QPointF pos) {
    if (!_dragging) _dragStartPos = pos;
}

void CommonsScrollRect::BeginDrag(QPointF pos) {
    _dragging = true;
    if (IsHorizontalGesture(_dragStartPos, pos)) {
        _scrollingDeck = true;
        Call(_hooks.view.beginDrag);
    } else {
        _scrollingDeck = false;
        // Vertical travel is measured from here, not from the press, so the distance that decided
        // the direction does not count towards the threshold.
        _dragStartPos = pos;
    }
}

void CommonsScrollRect::Drag(QPointF pos) {
    if (_scrollingDeck) {
        Call(_hooks.view.drag);
        return;
    }
    const double d = pos.y() - _dragStartPos.y();
    // One switch per drag: once set, _isSwitching holds until EndDrag, however far the finger goes
    // on.
    if (std::abs(d) < DragThreshold || _isSwitching) return;
    Call(_hooks.view.stopMovement);
    if (!_hooks.switchWhileDragging) return;
    _isSwitching = true;
    if (d > 0) {
        if (_hooks.expandTarnCommons) _hooks.expandTarnCommons(true, true);
    } else if (_hooks.expandAdvancementCommons) {
        _hooks.expandAdvancementCommons(true, true);
    }
}

void CommonsScrollRect::EndDrag(QPointF pos) {
    if (_scrollingDeck) {
        _dragging = _scrollingDeck = false;
        Call(_hooks.view.endDrag);
        return;
    }
    _dragging = _isSwitching = false;
    Call(_hooks.view.endDrag);
    const double d = pos.y() - _dragStartPos.y();
    if (std::abs(d) < FlickThresholdDistance || Velocity(_hooks.view) <= FlickThresholdMagnitude) return;
    Call(_hooks.view.stopMovement);
    const std::optional<bool> expanded = _hooks.ownerExpanded ? _hooks.ownerExpanded() : std::nullopt;
    if (!expanded) return;  // not the phone scene of this row's kind
    const bool down = d > 0;
    // An advancement row passes the opposite of the present state in both directions. A Tarn row,
    // below, does so on an upward flick, but a downward one only expands and does nothing when
    // already expanded.
    if (_type == CommonsScrollRectType::ADVANCEMENTS) {
        if (down) {
            if (_hooks.expandTarnCommons) _hooks.expandTarnCommons(!*expanded, true);
        } else if (_hooks.expandAdvancementCommons) {
            _hooks.expandAdvancementCommons(!*expanded, true);
        }
        return;
    }
    if (down) {
        if (!*expanded && _hooks.expandTarnCommons) _hooks.expandTarnCommons(true, true);
    } else if (_hooks.expandAdvancementCommons) {
        _hooks.expandAdvancementCommons(!*expanded, true);
    }
}

// --- HUD column ----------------------------------------------------------------------------------

PlayerCardAreaScrollRect::CurrentViewedSection PlayerCardAreaScrollRect::GetCurrentSection() const {
    return _hooks.currentSection ? _hooks.currentSection() : CurrentViewedSection::FIELD;
}

// Sections run FIELD, TARNS, DISCARD from top to bottom: swiping up goes one on, down one back,
// and the ends do not wrap.
void PlayerCardAreaScrollRect::SwitchSection(double d) {
    const bool down = d > 0;
    switch (GetCurrentSection()) {
        case CurrentViewedSection::FIELD:
            if (!down) Call(_hooks.showTarns);
            break;
        case CurrentViewedSection::TARNS: Call(down ? _hooks.showField : _hooks.showDiscardPile); break;
        case CurrentViewedSection::DISCARD:
            if (down) Call(_hooks.showTarns);
            break;
    }
}

void PlayerCardAreaScrollRect::BeginDrag(QPointF pos) {
    _dragStartPos = pos;
    Call(_hooks.view.beginDrag);
}

void PlayerCardAreaScrollRect::Drag(QPointF pos) {
    if (_hasSwitched) return;
    Call(_hooks.view.drag);
    const double d = pos.y() - _dragStartPos.y();
    if (std::abs(d) < _dragThreshold) return;
    Call(_hooks.view.stopMovement);
    SwitchSection(d);
    _hasSwitched = true;
}

void PlayerCardAreaScrollRect::EndDrag(QPointF pos) {
    Call(_hooks.view.endDrag);
    // Without this return a drag that already switched could count as a flick too and skip a
    // section.
    if (_hasSwitched) {
        _hasSwitched = false;
        return;
    }
    const double d = pos.y() - _dragStartPos.y();
    // This catches short quick flicks: a travel of 1 is under the default drag threshold of 3 but
    // over 0.3, so speed decides.
    if (std::abs(d) < _flickThresholdDistance || Velocity(_hooks.view) <= _flickThresholdMagnitude) return;
    Call(_hooks.view.stopMovement);
    SwitchSection(d);
}

// --- a row inside a section ----------------------------------------------------------------------

void PlayerCardAreaSectionScrollRect::PointerDown(QPointF pos) {
    if (!_dragging) _dragStartPos = pos;
}

void PlayerCardAreaSectionScrollRect::BeginDrag(QPointF pos) {
    if (_dragging) return;
    if (!_delegatingDrag && IsHorizontalGesture(_dragStartPos, pos)) {
        _dragging = true;
        Call(_hooks.beginDrag);
        return;
    }
    _delegatingDrag = true;
    if (_parentScrollRect) _parentScrollRect->BeginDrag(pos);
}

void PlayerCardAreaSectionScrollRect::Drag(QPointF pos) {
    if (_delegatingDrag) {
        if (_parentScrollRect) _parentScrollRect->Drag(pos);
        return;
    }
    Call(_hooks.drag);
}

void PlayerCardAreaSectionScrollRect::EndDrag(QPointF pos) {
    if (_delegatingDrag) {
        _delegatingDrag = false;
        if (_parentScrollRect) _parentScrollRect->EndDrag(pos);
        return;
    }
    _dragging = false;
    Call(_hooks.endDrag);
}

}  // namespace kt
