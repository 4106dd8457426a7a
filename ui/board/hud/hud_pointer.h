#pragma once
// The pointer gestures of the HUD's cards, as plain state machines the card widgets
// (field_card_widgets.h) drive with their pointer events and frame times: the swipe that pushes
// the on-deck card, and the hover, long press and press of an advancement's slot on a card. They
// decide; the widgets act (show the tooltip, send the push or the press to the input). Nothing
// here reads a clock: the caller passes each frame's seconds.
//
// Which of them apply depends on the platform: hover on a desktop player, touch and the swipe on
// a phone (or whenever the mobile scenes are forced).

#include <QPointF>

#include "foundation/platform_info.h"

namespace kt {

struct PointerPlatform {
    bool hover = false;  // the pointer can rest over a card (a desktop player)
    bool touch = false;  // presses are touches: a long press shows the tooltip
    bool swipe = false;  // the on-deck card can be swiped to push
    static PointerPlatform From(const PlatformInfo& platform, bool forceMobileScenes);
    static PointerPlatform Desktop() { return From(PlatformInfo(PlatformOverride::Desktop), false); }
    static PointerPlatform Phone() { return From(PlatformInfo(PlatformOverride::Mobile), false); }
};

// Swipe to push on the on-deck card. The gesture must begin within kMaxAngle degrees of
// horizontal and fires once per drag, rightwards only, after `threshold` world units.
class OnDeckSwipe {
public:
    static constexpr double kMaxAngle = 40;
    static constexpr double kThreshold = 3;
    explicit OnDeckSwipe(double threshold = kThreshold) : _threshold(threshold) {}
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
    // The platform is read at each event (a player may force the mobile scenes meanwhile); it
    // must outlive the gesture.
    explicit SlotPointer(const PointerPlatform& platform, double longPress = kLongPress)
        : _platform(&platform), _longPress(longPress) {}
    SlotPointer(PointerPlatform&&, double = kLongPress) = delete;
    // True when the tooltip shows: on a hovering platform, for a slot whose description is
    // minimised (a slot showing its full text needs no tooltip).
    bool PointerEnter(bool descriptionMinimised);
    // While hovering: true when the tooltip hides (the pointer rests on something else; over
    // empty space it stays).
    bool HoverOver(Under under);
    // The tooltip closed by other means (or the slot shows another card): hovering ends.
    void EndHover() { _hovering = false; }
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
    const PointerPlatform* _platform;
    double _longPress;
    double _held = 0;
    bool _hovering = false, _timing = false;
};

}  // namespace kt
