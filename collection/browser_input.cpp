/*
 * Plain arithmetic and case tables with no screen behind them. Only ShelfDrag keeps state: Press
 * records the point, Begin fixes the owner from it, and End clears the owner for the next drag.
 */
#include "collection/browser_input.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kt {

bool DragScrollsShelf(double pressX, double pressY, double nowX, double nowY) {
    const double dx = pressX - nowX, dy = pressY - nowY;
    // Without this an unmoved pointer would give angle 0 and count as horizontal.
    if (dx == 0 && dy == 0) return false;
    // 0 to 180 degrees from the rightward direction.
    const double angle = std::atan2(std::abs(dy), dx) * 180.0 / std::numbers::pi;
    // Moving 10 right and 5 down gives about 153 degrees, 27 from the horizontal, so the shelf
    // scrolls.
    return angle < kShelfDragMaxDegrees || 180.0 - angle < kShelfDragMaxDegrees;
}

ShelfDrag::Owner ShelfDrag::Begin(double x, double y) {
    if (_owner != Owner::None) return _owner;
    _owner = DragScrollsShelf(_pressX, _pressY, x, y) ? Owner::Shelf : Owner::Page;
    return _owner;
}

ShelfDrag::Owner ShelfDrag::End() {
    const Owner had = _owner;
    _owner = Owner::None;
    return had;
}

double SnapIntoView(const ScrollAxis& axis, double targetStart, double targetLength, double padding) {
    double pos = axis.Position;
    const double start = targetStart - padding, end = targetStart + targetLength + padding;
    if (end > pos + axis.Viewport) pos = end - axis.Viewport;
    // Tested last, so a target too long for the viewport shows its start.
    if (start < pos) pos = start;
    return std::clamp(pos, 0.0, axis.MaxPosition());
}

ScrollbarSearch ScrollbarLeft(NavigationMode mode, bool hasExplicitLeft, bool handleSelectable) {
    if (mode == NavigationMode::Explicit) return hasExplicitLeft ? ScrollbarSearch::ExplicitTarget : ScrollbarSearch::FromScrollbar;
    if (mode == NavigationMode::Horizontal || mode == NavigationMode::Automatic)
        return handleSelectable ? ScrollbarSearch::FromHandle : ScrollbarSearch::FromScrollbar;
    // Vertical and None end here; ScrollbarRight has no such case.
    return ScrollbarSearch::None;
}

ScrollbarSearch ScrollbarRight(NavigationMode mode, bool hasExplicitRight) {
    if (mode == NavigationMode::Explicit && hasExplicitRight) return ScrollbarSearch::ExplicitTarget;
    return ScrollbarSearch::FromScrollbar;
}

}  // namespace kt
