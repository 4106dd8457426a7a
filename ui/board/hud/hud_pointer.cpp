/*
 * Turns pointer events and frame times into yes-or-no answers that the caller acts on. A swipe
 * goes through PointerDown, BeginDrag, Drag and EndDrag; a touch on a slot is timed by Frame from
 * PointerDown until it fires or PointerUp ends it.
 */
#include "ui/board/hud/hud_pointer.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace kt {

PointerPlatform PointerPlatform::From(const PlatformInfo& platform, bool forceMobileScenes) {
    PointerPlatform p;
    p.hover = (platform.isStandalone() || platform.isEditor()) && !forceMobileScenes;
    p.touch = !platform.isStandalone() && (!platform.isEditor() || forceMobileScenes);
    const RuntimePlatform r = platform.GetPlatform();
    p.swipe =
        r == RuntimePlatform::Android || r == RuntimePlatform::IPhonePlayer || forceMobileScenes;
    return p;
}

void OnDeckSwipe::BeginDrag(QPointF screen, double worldX) {
    if (_starting) return;
    // The angle of the stroke against the x axis, whichever way along it: 0..180 degrees.
    const QPointF d = _start - screen;
    // A stroke 10 right and 5 down gives d = (-10, -5), about 153 degrees; 180 - 153 = 27 is under
    // 40, so it counts.
    const double angle = std::abs(std::atan2(d.y(), d.x())) * 180 / 3.14159265358979323846;
    _starting = angle < kMaxAngle || 180 - angle < kMaxAngle;
    if (_starting) _startX = worldX;
}

bool OnDeckSwipe::Drag(double worldX) {
    if (!_starting || _pushed) return false;
    // Begun at x = 2 with threshold 3, the push comes at 5; moving left to -1 covers the distance
    // but fails the second test.
    if (std::abs(worldX - _startX) < _threshold || worldX <= _startX) return false;
    _starting = false;
    // Stays set until EndDrag, so later steps of the same drag cannot push again.
    _pushed = true;
    return true;
}

void OnDeckSwipe::EndDrag() {
    _starting = _pushed = false;
}

bool SlotPointer::PointerEnter(bool descriptionMinimised) {
    if (!_platform->hover || !descriptionMinimised) return false;
    _hovering = true;
    return true;
}

bool SlotPointer::HoverOver(Under under) {
    if (!_hovering || under != Under::Elsewhere) return false;
    _hovering = false;
    return true;
}

void SlotPointer::PointerDown() {
    if (!_platform->touch) return;
    _timing = true;
    _held = 0;
}

bool SlotPointer::Frame(double seconds) {
    if (!_timing) return false;
    _held += std::max(0.0, seconds);
    // Summed frame times can end a rounding error short of the limit; the tolerance saves waiting
    // another frame.
    if (_held + 1e-9 < _longPress) return false;
    qInfo() << "Long Press Detected";
    _timing = false;
    return true;
}

bool SlotPointer::PointerUp(bool wasDrag) {
    if (_platform->touch) {
        // No timing under way: the long press fired, the tooltip was the answer.
        if (!_timing) return false;
        _timing = false;
    }
    return !wasDrag;
}

}  // namespace kt
