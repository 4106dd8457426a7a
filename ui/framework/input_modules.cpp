#include "ui/framework/input_modules.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

#include "engine/quick/frame_driver.h"
#include "engine/quick/input.h"

namespace kt {

GamepadScrollInputModule::GamepadScrollInputModule(InputSystem& input, FrameDriver& frames,
                                                   QQuickWindow* window, QObject* parent)
    : QObject(parent), _input(&input), _frames(&frames), _window(window) {
    _hook = frames.AddHook(FrameDriver::Phase::Update, [this] { SendScrollEvent(); });
}

GamepadScrollInputModule::~GamepadScrollInputModule() { _frames->RemoveHook(_hook); }

void GamepadScrollInputModule::SetActions(QString horizontal, QString vertical) {
    _horizontal = std::move(horizontal);
    _vertical = std::move(vertical);
}

double GamepadScrollInputModule::Sum(const QString& action) const {
    if (!_input->HasAction(action)) return 0;
    double sum = 0;
    for (double v : _input->GetPadAxes(action)) sum += v;
    return sum;
}

QPointF GamepadScrollInputModule::RawScrollVector() const { return {Sum(_horizontal), Sum(_vertical)}; }

QQuickItem* GamepadScrollInputModule::SendScrollEvent() {
    const QPointF v = RawScrollVector();
    if (v.isNull() || !_window) return nullptr;
    const QPoint angle(qRound(v.x() * kDeltaPerUnit), qRound(v.y() * kDeltaPerUnit));
    // Up the parents from the selection to the first that takes a wheel turn (a scroll view).
    for (QQuickItem* item = _window->activeFocusItem(); item; item = item->parentItem()) {
        if (item == _window->contentItem()) break;
        const QPointF local = item->mapFromScene(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
        QWheelEvent wheel(local, item->mapToGlobal(local), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        wheel.setAccepted(true);
        QCoreApplication::sendEvent(item, &wheel);
        if (wheel.isAccepted()) {
            emit scrolled(item, v);
            return item;
        }
    }
    return nullptr;
}

}  // namespace kt
