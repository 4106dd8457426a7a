#pragma once
// Scrolling with a gamepad: the scroll axes of every player (each connected pad), added up,
// scroll whatever holds the selection or the nearest of its ancestors that scrolls.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

class QQuickItem;
class QQuickWindow;

namespace kt {

class FrameDriver;
class InputSystem;

class GamepadScrollInputModule : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kHorizontalScrollAction = "UIScrollX";
    static constexpr const char* kVerticalScrollAction = "UIScrollY";
    // A wheel notch per full deflection per frame, Qt's unit of wheel turn.
    static constexpr double kDeltaPerUnit = 120.0;

    // Sends once per frame (the frame driver's Update phase) to `window`'s selected item.
    GamepadScrollInputModule(InputSystem& input, FrameDriver& frames, QQuickWindow* window,
                             QObject* parent = nullptr);
    ~GamepadScrollInputModule() override;

    void SetActions(QString horizontal, QString vertical);
    // The players' scroll axes summed, as they come (inversion lives in the bindings); an action
    // the bindings do not define adds 0.
    QPointF RawScrollVector() const;
    // Sends this frame's scroll, when there is one; the item that took it, or null.
    QQuickItem* SendScrollEvent();

signals:
    void scrolled(QQuickItem* target, QPointF delta);

private:
    double Sum(const QString& action) const;
    InputSystem* _input;
    FrameDriver* _frames;
    QPointer<QQuickWindow> _window;
    QString _horizontal = kHorizontalScrollAction, _vertical = kVerticalScrollAction;
    int _hook = 0;
};

}  // namespace kt
