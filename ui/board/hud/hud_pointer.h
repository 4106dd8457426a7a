#pragma once
// The pointer gestures of the HUD's cards, as plain state machines the card items drive with
// their pointer events and frame times: the swipe that pushes the on-deck card, and the hover,
// long press and press of an advancement's slot on a card. They decide; the items act (show the
// tooltip, call the push or press slot). Nothing here reads a clock: the caller passes each
// frame's seconds, so a test steps them by hand.
//
// Which of them apply depends on the platform: hover on a desktop player, touch and the swipe on
// a phone (or whenever the mobile scenes are forced).

#include <QPointF>

#include "foundation/platform_info.h"
#include "rules/currency.h"

namespace kt {

struct PointerPlatform {
    bool hover = false;  // the pointer can rest over a card (a desktop player)
    bool touch = false;  // presses are touches: a long press shows the tooltip
    bool swipe = false;  // the on-deck card can be swiped to push
    static PointerPlatform From(const PlatformInfo& platform, bool forceMobileScenes);
};

// Swipe to push on the on-deck card. The gesture must begin within kMaxAngle degrees of
// horizontal and fires once per drag, rightwards only, after `threshold` world units.
class OnDeckSwipe {
public:
    static constexpr double kMaxAngle = 40;
    explicit OnDeckSwipe(double threshold = 3) : _threshold(threshold) {}
    // Where the touch went down, in screen coordinates.
    void PointerDown(QPointF screen) { _start = screen; }
    // The drag's start: the pointer's screen position now, and its world x on the card.
    void BeginDrag(QPointF screen, double worldX);
    // One drag step; true when this step pushes the card.
    bool Drag(double worldX);
    // The end of the drag, or the card going away: back to idle.
    void EndDrag();
    bool Starting() const { return _starting; }
    bool Pushed() const { return _pushed; }

private:
    double _threshold;
    QPointF _start;
    double _startX = 0;
    bool _starting = false, _pushed = false;
};

// Hover, long press and press of an advancement slot on a card.
class SlotPointer {
public:
    static constexpr double kLongPress = 0.5;
    enum class Under { Nothing, ThisSlot, Elsewhere };
    explicit SlotPointer(PointerPlatform platform, double longPress = kLongPress)
        : _platform(platform), _longPress(longPress) {}
    // True when the tooltip shows: on a hovering platform, for a slot whose description is
    // minimised (a slot showing its full text needs no tooltip).
    bool PointerEnter(bool descriptionMinimised);
    // While hovering: true when the tooltip hides (the pointer rests on something else; over
    // empty space it stays).
    bool HoverOver(Under under);
    // A touch went down: the long press starts timing.
    void PointerDown();
    // One frame of `seconds`; true on the frame the long press fires (the tooltip shows).
    bool Frame(double seconds);
    // The pointer went up: true when the press goes on to the card (never after a long press,
    // never for a drag).
    bool PointerUp(bool wasDrag);
    bool Hovering() const { return _hovering; }
    bool Timing() const { return _timing; }

private:
    PointerPlatform _platform;
    double _longPress;
    double _held = 0;
    bool _hovering = false, _timing = false;
};

// A leader's yield tab grows with its icons: the larger of 100 and 23.5 a counter of the printed
// resources, not counting final points, guardians or negative points, turn points at most one
// and a curse as one icon.
double LeaderYieldTabHeight(const Currency& printed);

}  // namespace kt
