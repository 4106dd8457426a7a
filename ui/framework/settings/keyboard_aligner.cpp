/*
 * Watches focus and keyboard height once per frame and turns them into a scene position for the
 * container. The constructor records the resting position and the text inputs, then hooks Update
 * into the frame driver; the destructor removes that hook. Update measures the focused input and
 * calls MoveTo, which tweens the container. The last offset asked for is remembered, so an
 * unchanged target does not restart the tween every frame.
 */
#include "ui/framework/settings/keyboard_aligner.h"

#include <QQuickWindow>

#include <cmath>

#include "ui/host/frame_driver.h"
#include "ui/host/tween.h"

namespace kt {

namespace {
void CollectInputs(QQuickItem* item, std::vector<QPointer<QQuickItem>>& out) {
    for (QQuickItem* child : item->childItems()) {
        if (child->inherits("QQuickTextInput") || child->inherits("QQuickTextEdit")) out.emplace_back(child);
        CollectInputs(child, out);
    }
}
}  // namespace

KeyboardViewAligner::KeyboardViewAligner(QQuickItem* container, FrameDriver& frames, TweenRunner& tweens,
                                         bool desktop, std::function<double()> keyboardHeight, QObject* parent)
    : QObject(parent), _container(container), _frames(&frames), _tweens(&tweens), _keyboardHeight(std::move(keyboardHeight)) {
    if (desktop || !_container) return;
    // Must run while the panel is at rest: every later offset, and the way back, is measured from
    // this value.
    _originY = _container->mapToScene(QPointF(0, 0)).y();
    CollectInputs(_container, _inputs);
    _hook = _frames->AddHook(FrameDriver::Phase::Update, [this] { Update(); });
}

KeyboardViewAligner::~KeyboardViewAligner() {
    if (_hook) _frames->RemoveHook(_hook);
}

void KeyboardViewAligner::MoveTo(double sceneY) {
    // Two live tweens would both write y, so the old one ends first.
    if (_move) _move->Kill();
    QPointer<QQuickItem> c = _container;
    _move = _tweens->To([c] { return TweenValue(c ? c->mapToScene(QPointF(0, 0)).y() : 0.0); },
                        [c](const TweenValue& v) {
                            if (c && c->parentItem()) c->setY(c->parentItem()->mapFromScene(QPointF(0, v.v[0])).y());
                        },
                        TweenValue(sceneY), 0.2);
    _move->SetLink(c);
}

void KeyboardViewAligner::Update() {
    if (!_container) return;
    _selectedInput = nullptr;
    for (const auto& input : _inputs) {
        if (input && input->hasActiveFocus()) {
            _selectedInput = input;
            break;
        }
    }
    const double k = _keyboardHeight ? _keyboardHeight() : 0;
    const double nowY = _container->mapToScene(QPointF(0, 0)).y();
    if (!_selectedInput) {
        // Back at the origin the last offset is forgotten, so the same field focused again
        // moves the panel up again.
        _targetDiff = 0;
        if (std::abs(nowY - _originY) > 1e-6 && !(_move && _move->IsActive())) MoveTo(_originY);
        return;
    }
    const QQuickWindow* window = _container->window();
    const double windowHeight = window ? window->height() : 0;
    // The field's lower edge in pixels from the bottom of the window, at the panel's resting place.
    const double fieldBottom = _selectedInput->mapToScene(QPointF(0, _selectedInput->height())).y() - (nowY - _originY);
    const double b = windowHeight - fieldBottom;
    if (k - b <= 10) return;
    // With a window 1920 high, a field edge at 1700 and a keyboard of 800: b = 220, d = 580 + 660
    // = 1240, and the edge ends at 460, which is 660 above the keyboard.
    const double d = k - b + KbdPadding;
    if (std::abs(d - _targetDiff) < 1e-6) return;
    _targetDiff = d;
    MoveTo(_originY - d);
}

}  // namespace kt
