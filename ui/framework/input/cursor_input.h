#pragma once
// Two small pieces of pointer input.
//
//   CustomTouchInputSource  the touches as the input system counts them, at most a given
//                           number (a platform where only one finger should drive the UI)
//   CursorScrollArea        a region over a scroll view that the virtual cursor can scroll: the
//                           farther the pointer lies from the area's start edge (left, bottom;
//                           or right, top when inverted), the larger the step. Nothing steps it
//                           by itself; a screen that wants cursor scrolling calls Scroll while
//                           Interactable and IsPointerOver hold.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include <functional>

namespace kt {

class InputSystem;
class IPlayerPrefs;

class CustomTouchInputSource {
public:
    // `input` (not owned) must outlive this.
    CustomTouchInputSource(const InputSystem& input, int maxTouchCount);
    int playerId() const { return 0; }
    int maxTouchCount() const { return _maxTouchCount; }
    // A touch screen is attached.
    bool touchSupported() const;
    // The fingers down now, never more than the maximum (nor fewer than none).
    int touchCount() const;

private:
    const InputSystem* _input;
    int _maxTouchCount;
};

class CursorScrollArea : public QObject {
    Q_OBJECT
public:
    static constexpr const char* AUTO_SCROLLING_PREF = "AutoScrolling";
    // Where the main player's pointer is, in scene coordinates (the virtual cursor's position).
    using PointerSource = std::function<QPointF()>;

    // `area` is the region, `parentScroll` the Flickable it drives; `prefs` (not owned) must
    // outlive this.
    CursorScrollArea(QQuickItem* area, QQuickItem* parentScroll, PointerSource pointer, IPlayerPrefs& prefs,
                     QObject* parent = nullptr);

    bool invertScroll = false;
    double scrollSensitivity = 1;

    // Content size less viewport size of the scroll view (0 without one).
    double ScrollableWidth() const;
    double ScrollableHeight() const;
    // The player's "AutoScrolling" setting (on unless switched off).
    bool Interactable() const;
    bool IsPointerOver() const;
    // One step: on each axis the scroll view scrolls, (pointer - edge) / area size ×
    // sensitivity / scrollable size added to its normalised position, kept within 0..1. An axis
    // with nothing to scroll, an empty area or a sensitivity of 0 adds nothing.
    void Scroll();

private:
    QPointer<QQuickItem> _area, _scroll;
    PointerSource _pointer;
    IPlayerPrefs* _prefs;
};

}  // namespace kt
