#pragma once
// The UI's input modules over the named actions:
//   * NavigationInputModule moves the one selection with the pad (or the arrow keys bound to
//     the same actions) and submits the selected button, with key-repeat while a direction is
//     held; the curtains switch it off with the cursor while scenes change.
//   * GamepadScrollInputModule: the scroll axes of every player (each connected pad), added
//     up, scroll whatever holds the selection or the nearest of its ancestors that scrolls.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

class QQuickItem;
class QQuickWindow;

namespace kt {

class FrameDriver;
class InputSystem;
enum class NavDirection;

// A module that reads the input once per frame (the frame driver's Update phase) and acts on
// one window.
class FrameInputModule : public QObject {
    Q_OBJECT
public:
    ~FrameInputModule() override;

protected:
    FrameInputModule(InputSystem& input, FrameDriver& frames, QQuickWindow* window, QObject* parent);
    virtual void Update() = 0;
    InputSystem* _input;
    FrameDriver* _frames;
    QPointer<QQuickWindow> _window;

private:
    int _hook = 0;
};

struct NavigationInputSettings {
    QString horizontalAction = QStringLiteral("UIHorizontal");
    QString verticalAction = QStringLiteral("UIVertical");
    QString submitAction = QStringLiteral("UISubmit");
    // An axis past this counts as a push in its direction; a positive vertical value is down
    // (a stick's own sense; arrow keys bind Down to 1).
    double threshold = 0.5;
    // Held: the first repeat after this many seconds, then this many moves a second.
    double repeatDelay = 0.5;
    double movesPerSecond = 10;
};

class NavigationInputModule : public FrameInputModule {
    Q_OBJECT
public:
    // Reads `input` once per frame (the frame driver's Update phase) and moves `window`'s
    // selection.
    NavigationInputModule(InputSystem& input, FrameDriver& frames, QQuickWindow* window,
                          NavigationInputSettings settings = {}, QObject* parent = nullptr);
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }

signals:
    // The selection went from `from` to `to` (the overlays' navigation sound, pass-through
    // controls).
    void moved(QQuickItem* from, QQuickItem* to, kt::NavDirection direction);
    void submitted(QQuickItem* target);

protected:
    void Update() override;

private:
    NavigationInputSettings _settings;
    bool _enabled = true;
    int _heldX = 0, _heldY = 0;  // the direction held last frame, -1, 0 or 1
    double _nextRepeat = 0;      // unscaled time of the next repeat
};

class GamepadScrollInputModule : public FrameInputModule {
    Q_OBJECT
public:
    static constexpr const char* kHorizontalScrollAction = "UIScrollX";
    static constexpr const char* kVerticalScrollAction = "UIScrollY";
    // A wheel notch per full deflection per frame, Qt's unit of wheel turn.
    static constexpr double kDeltaPerUnit = 120.0;

    // Sends once per frame (the frame driver's Update phase) to `window`'s selected item.
    GamepadScrollInputModule(InputSystem& input, FrameDriver& frames, QQuickWindow* window,
                             QObject* parent = nullptr);

    void SetActions(QString horizontal, QString vertical);
    // The players' scroll axes summed, as they come (inversion lives in the bindings); an action
    // the bindings do not define adds 0.
    QPointF RawScrollVector() const;
    // Sends this frame's scroll, when there is one; the item that took it, or null.
    QQuickItem* SendScrollEvent();

signals:
    void scrolled(QQuickItem* target, QPointF delta);

protected:
    void Update() override { SendScrollEvent(); }

private:
    double Sum(const QString& action) const;
    QString _horizontal = kHorizontalScrollAction, _vertical = kVerticalScrollAction;
};

}  // namespace kt
