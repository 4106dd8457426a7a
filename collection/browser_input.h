#pragma once
// The deck browser's pointer and pad rules, without a screen: which scroll view a drag that
// starts on a shelf moves, how far a scroll view moves to bring a selected card into view, and
// where the page scrollbar's left and right moves search.

namespace kt {

// A drag less than 40 degrees from the horizontal, either way, scrolls the shelf; a steeper one
// (40 degrees included) is handed to the page. The angle is that of the vector from the
// pointer's position now to where it was pressed.
inline constexpr double kShelfDragMaxDegrees = 40.0;
bool DragScrollsShelf(double pressX, double pressY, double nowX, double nowY);

// A drag on a shelf: decided once at its start, then every move goes the same way.
class ShelfDrag {
public:
    enum class Owner { None, Shelf, Page };
    void Press(double x, double y) {
        if (_owner == Owner::None) _pressX = x, _pressY = y;
    }
    Owner Begin(double x, double y);
    Owner Current() const { return _owner; }
    // The drag's end; the owner it had.
    Owner End();
    // A press released during a drag opens nothing.
    bool Dragging() const { return _owner != Owner::None; }

private:
    double _pressX = 0, _pressY = 0;
    Owner _owner = Owner::None;
};

// One axis of a scroll view: the content position shown at the viewport's start.
struct ScrollAxis {
    double Position = 0;  // content coordinate at the viewport's start
    double Viewport = 0;  // the viewport's length
    double Content = 0;   // the content's length
    double MaxPosition() const { return Content > Viewport ? Content - Viewport : 0; }
};
// The position that brings [targetStart, targetStart + targetLength] (content coordinates)
// inside the viewport with `padding` beside it, moving by the overshoot only, clamped to the
// scroll range. A target already inside leaves the position as it is.
double SnapIntoView(const ScrollAxis& axis, double targetStart, double targetLength, double padding);

// The page scrollbar's left and right moves.
enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };
enum class ScrollbarSearch { None, ExplicitTarget, FromScrollbar, FromHandle };
ScrollbarSearch ScrollbarLeft(NavigationMode mode, bool hasExplicitLeft, bool handleSelectable);
ScrollbarSearch ScrollbarRight(NavigationMode mode, bool hasExplicitRight);

}  // namespace kt
