#pragma once
// Selectable controls and how the selection moves between them.
//
// The selection is Qt's active focus: one control of the window has it, and the gamepad, the
// keyboard and the mouse (hover) all move that one selection. A control's navigation mode
// (`Selectable.mode` in QML) says whether it can be navigated at all; menus switch it to None
// while their screen has no input focus (button_menu.h). A BetterButton then decides, per
// direction, whether a move follows its explicit link (`Nav.left: ...`), searches the screen
// geometrically for the nearest usable control, or goes nowhere.
//
// Presses: a button fires `clicked` once per press, whatever delivered it (a touch, the mouse,
// the virtual cursor's synthetic mouse, the keyboard or a pad's submit); a touch is never also
// counted as the mouse press Qt would synthesise from it.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>

#include "ui/host/navigation.h"

namespace kt {

class FrameDriver;
class Time;

enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

// The navigation mode of a control (attached in QML as `Selectable.mode`); Automatic unless set.
class SelectableNavigation : public QObject {
    Q_OBJECT
    QML_ATTACHED(SelectableNavigation)
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
public:
    explicit SelectableNavigation(QObject* parent = nullptr) : QObject(parent) {}
    static SelectableNavigation* qmlAttachedProperties(QObject* o) { return new SelectableNavigation(o); }
    static SelectableNavigation* Of(QQuickItem* item, bool create = true);
    static NavigationMode ModeOf(QQuickItem* item);
    static void SetMode(QQuickItem* item, NavigationMode mode);

    int mode() const { return static_cast<int>(_mode); }
    void setMode(int m) {
        _mode = static_cast<NavigationMode>(m);
        emit modeChanged();
    }
signals:
    void modeChanged();

private:
    NavigationMode _mode = NavigationMode::Automatic;
};

// The nearest usable, navigable control in `direction` from `from` among the items under
// `scope` (`from`'s window content when null); null when there is none.
QQuickItem* FindNearestInDirection(QQuickItem* from, NavDirection direction, QQuickItem* scope = nullptr);

class BetterButton : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(int upNavigationMode MEMBER _up)
    Q_PROPERTY(int downNavigationMode MEMBER _down)
    Q_PROPERTY(int leftNavigationMode MEMBER _left)
    Q_PROPERTY(int rightNavigationMode MEMBER _right)
    Q_PROPERTY(bool checkTargetIsInteractable MEMBER _checkTarget)
    Q_PROPERTY(bool separateInputEvents MEMBER _separateInputEvents)
    Q_PROPERTY(bool pressed READ Pressed NOTIFY pressedChanged)
    Q_PROPERTY(bool selected READ Selected NOTIFY selectedChanged)
public:
    // Per-direction modes of a button.
    enum Mode { None = 0, Explicit = 1, Automatic = 2 };
    Q_ENUM(Mode)

    explicit BetterButton(QQuickItem* parent = nullptr);

    void SetNavigationModes(Mode up, Mode down, Mode left, Mode right);
    void SetCheckTargetIsInteractable(bool check) { _checkTarget = check; }
    void SetSeparateInputEvents(bool separate) { _separateInputEvents = separate; }
    // Where a move in `direction` goes; null when it goes nowhere.
    QQuickItem* FindSelectableOn(NavDirection direction);
    bool CanSelectSelectable(QQuickItem* target) const;
    // A keyboard or pad submit.
    void Submit();
    bool Pressed() const { return _pressed; }
    bool Selected() const { return hasActiveFocus(); }

signals:
    void clicked();
    // Raised instead of `clicked` by a submit when the button keeps its input events apart.
    void submitted();
    void pressedChanged();
    void selectedChanged();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* e) override;
    void hoverEnterEvent(QHoverEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void SetPressed(bool pressed);
    void Release(bool inside);
    int _up = Automatic, _down = Automatic, _left = Automatic, _right = Automatic;
    bool _checkTarget = true;
    bool _separateInputEvents = false;
    bool _pressed = false;
};

// Moves the selection of `window` one step in `direction` (a gamepad or arrow-key move); true
// when it moved.
bool MoveSelection(QQuickItem* current, NavDirection direction);

// Fires once `holdDelay` seconds of game time after a press that is still held.
class LongPress : public QObject {
    Q_OBJECT
public:
    // Checks the held press once per frame (the frame driver's Update phase).
    LongPress(FrameDriver& frames, double holdDelay = 0.5, QObject* parent = nullptr);
    ~LongPress() override;
    void PointerDown();
    void PointerUp();
    void PointerExit();
    bool HasTriggered() const { return _hasTriggered; }

signals:
    void longPressed();
    void pointerDown();
    void pointerUp();

private:
    FrameDriver* _frames;
    double _holdDelay;
    int _hook = 0;
    bool _holding = false;
    double _pressedAt = 0;
    bool _hasTriggered = false;
};

// Fires in the first frame more than `durationThreshold` seconds after the press, once per press.
class LongPressEvent : public QObject {
    Q_OBJECT
public:
    LongPressEvent(FrameDriver& frames, double durationThreshold = 1.0, QObject* parent = nullptr);
    ~LongPressEvent() override;
    void PointerDown();
    void PointerUp() { _isPointerDown = false; }
    void PointerExit() { _isPointerDown = false; }
    bool Triggered() const { return _longPressTriggered; }

signals:
    void longPressed();

private:
    FrameDriver* _frames;
    double _threshold;
    int _hook = 0;
    bool _isPointerDown = false;
    bool _longPressTriggered = false;
    double _timePressStarted = 0;
};

}  // namespace kt
