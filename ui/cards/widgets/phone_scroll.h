#pragma once
// The phone's swipe areas: what a drag or flick on a market row or in a player HUD means.
//
//   CommonsScrollRect              a market row: a mostly horizontal drag scrolls the row, a
//                                  vertical drag or flick expands or collapses the markets
//   PlayerCardAreaScrollRect       a HUD's column of field, Tarn cards and discard pile: a
//                                  vertical drag or flick moves to the neighbouring section
//   PlayerCardAreaSectionScrollRect a row inside one section: scrolls itself on a horizontal
//                                  drag and hands any other drag to the column
//
// These hold the gesture rules only; the scroll view that carries them (a Flickable) delivers
// the pointer events and does the scrolling through the hooks. Positions are scene points (y
// down): a gesture goes *down* when the pointer ends lower than it started.

#include <QPointF>

#include <functional>
#include <optional>

namespace kt {

// A gesture from `start` to `now` is horizontal when it leaves the horizontal by less than 40
// degrees either way.
bool IsHorizontalGesture(QPointF start, QPointF now);

// What a swipe area asks of the scroll view that carries it.
struct ScrollViewHooks {
    std::function<void()> beginDrag, drag, endDrag;  // the view's own handling
    std::function<void()> stopMovement;
    std::function<double()> velocity;                // the view's scroll speed, units per second
};

class CommonsScrollRect {
public:
    enum class CommonsScrollRectType { ADVANCEMENTS = 0, TARNS = 1 };

    double DragThreshold = 3;
    double FlickThresholdDistance = 0.5;
    double FlickThresholdMagnitude = 230;

    struct Hooks {
        ScrollViewHooks view;
        // The UI delegate's slots (expanded, wasSwipeExpand).
        std::function<void(bool, bool)> expandTarnCommons, expandAdvancementCommons;
        // IsExpanded of the owning market scene when it is the phone scene of this row's kind;
        // none otherwise (a flick then does nothing).
        std::function<std::optional<bool>()> ownerExpanded;
        // Phones and the Switch switch markets while the finger moves; elsewhere only a flick.
        bool switchWhileDragging = true;
    };
    void SetHooks(Hooks hooks) { _hooks = std::move(hooks); }
    void SetScrollRectType(CommonsScrollRectType type) { _type = type; }

    void PointerDown(QPointF pos);
    void BeginDrag(QPointF pos);
    void Drag(QPointF pos);
    void EndDrag(QPointF pos);

    bool Dragging() const { return _dragging; }
    bool ScrollingDeck() const { return _scrollingDeck; }

private:
    Hooks _hooks;
    CommonsScrollRectType _type = CommonsScrollRectType::ADVANCEMENTS;
    QPointF _dragStartPos;
    bool _dragging = false;
    bool _scrollingDeck = false;
    bool _isSwitching = false;
};

class PlayerCardAreaScrollRect {
public:
    enum class CurrentViewedSection { FIELD = 0, TARNS = 1, DISCARD = 2 };

    double _dragThreshold = 3;
    double _flickThresholdDistance = 0.3;
    double _flickThresholdMagnitude = 170;

    struct Hooks {
        ScrollViewHooks view;
        std::function<CurrentViewedSection()> currentSection;  // what the HUD shows
        std::function<void()> showField, showTarns, showDiscardPile;
    };
    void SetHooks(Hooks hooks) { _hooks = std::move(hooks); }

    void BeginDrag(QPointF pos);
    void Drag(QPointF pos);
    void EndDrag(QPointF pos);
    CurrentViewedSection GetCurrentSection() const;

private:
    void SwitchSection(double d);
    Hooks _hooks;
    QPointF _dragStartPos;
    bool _hasSwitched = false;
};

class PlayerCardAreaSectionScrollRect {
public:
    // `parent`: the column this row lies in (none: drags that are not the row's go nowhere).
    void SetParent(PlayerCardAreaScrollRect* parent) { _parentScrollRect = parent; }
    void SetHooks(ScrollViewHooks hooks) { _hooks = std::move(hooks); }

    void PointerDown(QPointF pos);
    void BeginDrag(QPointF pos);
    void Drag(QPointF pos);
    void EndDrag(QPointF pos);
    bool DelegatingDrag() const { return _delegatingDrag; }

private:
    PlayerCardAreaScrollRect* _parentScrollRect = nullptr;
    ScrollViewHooks _hooks;
    bool _delegatingDrag = false;
    bool _dragging = false;
    QPointF _dragStartPos;
};

}  // namespace kt
