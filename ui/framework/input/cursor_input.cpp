#include "ui/framework/input/cursor_input.h"

#include <QInputDevice>

#include <algorithm>

#include "ui/host/input.h"
#include "foundation/player_prefs.h"
#include "ui/framework/input/scroll.h"

namespace kt {

CustomTouchInputSource::CustomTouchInputSource(const InputSystem& input, int maxTouchCount)
    : _input(&input), _maxTouchCount(maxTouchCount) {}

bool CustomTouchInputSource::touchSupported() const {
    const auto devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(),
                       [](const QInputDevice* d) { return d->type() == QInputDevice::DeviceType::TouchScreen; });
}

int CustomTouchInputSource::touchCount() const { return std::clamp(_input->TouchCount(), 0, std::max(0, _maxTouchCount)); }

CursorScrollArea::CursorScrollArea(QQuickItem* area, QQuickItem* parentScroll, PointerSource pointer,
                                   IPlayerPrefs& prefs, QObject* parent)
    : QObject(parent), _area(area), _scroll(parentScroll), _pointer(std::move(pointer)), _prefs(&prefs) {}

double CursorScrollArea::ScrollableWidth() const {
    return _scroll ? _scroll->property("contentWidth").toDouble() - _scroll->width() : 0;
}

double CursorScrollArea::ScrollableHeight() const {
    return _scroll ? _scroll->property("contentHeight").toDouble() - _scroll->height() : 0;
}

bool CursorScrollArea::Interactable() const { return _prefs->GetBool(AUTO_SCROLLING_PREF, true); }

bool CursorScrollArea::IsPointerOver() const {
    return _area && _pointer && _area->mapRectToScene(_area->boundingRect()).contains(_pointer());
}

void CursorScrollArea::Scroll() {
    if (!_area || !_scroll || !_pointer) return;
    const QRectF rect = _area->mapRectToScene(_area->boundingRect());
    const QPointF p = _pointer();
    // A Flickable's direction: 0 follows the content, 1 horizontal, 2 vertical, 3 both.
    const int direction = _scroll->property("flickableDirection").toInt();
    const auto step = [&](double fromEdge, double areaSize, double scrollable) {
        if (scrollable <= 0 || areaSize <= 0 || scrollSensitivity == 0) return 0.0;
        return fromEdge / areaSize * scrollSensitivity / scrollable;
    };
    if (direction != 2) {
        const double edge = invertScroll ? rect.right() : rect.left();
        const double dx = step(p.x() - edge, rect.width(), ScrollableWidth());
        if (dx != 0) SetNormalizedPosition(_scroll, false, std::clamp(NormalizedPosition(_scroll, false) + dx, 0.0, 1.0));
    }
    if (direction != 1) {
        // Measured upwards, as the normalised position runs (1 at the top).
        const double edge = invertScroll ? rect.top() : rect.bottom();
        const double dy = step(edge - p.y(), rect.height(), ScrollableHeight());
        if (dy != 0) SetNormalizedPosition(_scroll, true, std::clamp(NormalizedPosition(_scroll, true) + dy, 0.0, 1.0));
    }
}

}  // namespace kt
