#pragma once
// Moves a dialog panel above the on-screen keyboard on phones and tablets: while one of its
// text fields has the keyboard focus and the keyboard covers the field's lower edge by more
// than 10 pixels, the panel slides up (0.2 s) so the edge clears the keyboard by the padding;
// with no field focused it slides back. Desktop players have no on-screen keyboard: the aligner
// does nothing there.
//
// The keyboard's height comes from the platform (Qt's input method on phones; a fake in tests).

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <vector>

namespace kt {

class FrameDriver;
class TweenRunner;
class ValueTween;

class KeyboardViewAligner : public QObject {
    Q_OBJECT
public:
    static constexpr double KbdPadding = 660;

    // `keyboardHeight`: the pixels the keyboard covers at the bottom of the window.
    KeyboardViewAligner(QQuickItem* container, FrameDriver& frames, TweenRunner& tweens, bool desktop,
                        std::function<double()> keyboardHeight, QObject* parent = nullptr);
    ~KeyboardViewAligner() override;

    bool Enabled() const { return _hook != 0; }
    // One frame's check (the frame hook calls it).
    void Update();
    QQuickItem* SelectedInput() const { return _selectedInput; }
    double TargetDiff() const { return _targetDiff; }

private:
    void MoveTo(double sceneY);
    QPointer<QQuickItem> _container;
    FrameDriver* _frames;
    TweenRunner* _tweens;
    std::function<double()> _keyboardHeight;
    std::vector<QPointer<QQuickItem>> _inputs;
    QPointer<QQuickItem> _selectedInput;
    double _originY = 0;
    double _targetDiff = 0;
    std::shared_ptr<ValueTween> _move;
    int _hook = 0;
};

}  // namespace kt
