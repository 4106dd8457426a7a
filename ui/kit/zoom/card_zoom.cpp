/*
 * Hover and tap calls all end in one setter, which holds the zoomed design and whether a tap
 * pinned it.
 */
#include "ui/kit/zoom/card_zoom.h"

namespace kt {

void CardZoom::Set(const QString& design, bool pinned) {
    _pinned = pinned && !design.isEmpty();
    // `_pinned` is already updated here, so tapping a hovered card pins it without a signal.
    if (_design == design) return;
    _design = design;
    emit changed();
}

void CardZoom::hover(const QString& design, bool over) {
    if (design.isEmpty()) return;
    if (over) {
        if (!_pinned) Set(design, false);
    } else if (!_pinned && _design == design) {
        Set(QString(), false);
    }
}

void CardZoom::toggle(const QString& design) {
    if (design.isEmpty()) return;
    if (_design == design && _pinned) Set(QString(), false);
    else Set(design, true);
}

void CardZoom::close() { Set(QString(), false); }

}  // namespace kt
