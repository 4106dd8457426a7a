/*
 * Turns the screen's safe rectangle into margins and uses them to pad, move, shrink or letterbox
 * an item, or sizes a background picture over its parent. The free functions are plain arithmetic
 * on their arguments; SafeAreaFitter feeds them the current screen and writes the result to its
 * item. A frame hook runs Check, which calls Apply until a first fit has succeeded, and after that
 * only when the size, safe area or scale differs from what Apply last recorded.
 */
#include "ui/framework/layout/safe_area.h"

#include <cmath>

#include "ui/host/frame_driver.h"
#include "ui/host/screen.h"

namespace kt {

// Top and left are the safe rectangle's own origin; the far sides are what remains of the screen.
// A 1000x2000 screen whose safe area is 1000x1850 from y 100 gives top 100 and bottom 2000 - 1850
// - 100 = 50.
SafeAreaInsets InsetsOf(QSize screen, QRectF safe) {
    SafeAreaInsets i;
    i.top = safe.y();
    i.bottom = screen.height() - safe.height() - safe.y();
    i.left = safe.x();
    i.right = screen.width() - safe.width() - safe.x();
    return i;
}

SafeAreaInsets ToCanvas(SafeAreaInsets i, double scale) {
    // The negated test also sends a NaN scale to 1, which scale <= 0 would let through.
    if (!(scale > 0)) scale = 1;
    return {i.top / scale, i.bottom / scale, i.left / scale, i.right / scale};
}

Padding PadForSafeArea(Padding p, SafeAreaSides sides, SafeAreaInsets insets, int denominator, Padding extra) {
    // The extras count only while some inset is above zero; then a chosen side gets its extra even
    // if its own inset is 0.
    if (!insets.Any()) return p;
    auto share = [denominator](double inset) {
        // Cut to whole units first, then cut again by the integer division: 45.8 over 2 becomes 45
        // / 2 = 22.
        return denominator == 0 ? 0 : static_cast<int>(std::trunc(inset)) / denominator;
    };
    if (sides.moveUp) p.bottom += extra.bottom + share(insets.bottom);
    if (sides.moveDown) p.top += extra.top + share(insets.top);
    if (sides.moveRight) p.left += extra.left + share(insets.left);
    if (sides.moveLeft) p.right += extra.right + share(insets.right);
    return p;
}

QRectF AnchorForSafeArea(QRectF r, SafeAreaSides sides, SafeAreaInsets i) {
    if (!i.Any()) return r;
    // Window coordinates: y grows downwards, so keeping clear of the top moves down.
    if (sides.moveUp && sides.moveDown) {
        // setY moves the top edge and leaves the bottom one in place, so the height already
        // shrinks by the top inset; setHeight then takes off the bottom one. From y 0 and height
        // 1000, insets 50 and 30 give y 50 and height 950, then 920.
        r.setY(r.y() + i.top);
        r.setHeight(r.height() - i.bottom);
    } else if (sides.moveUp) {
        r.moveTop(r.y() - i.bottom);
    } else if (sides.moveDown) {
        r.moveTop(r.y() + i.top);
    }
    if (sides.moveLeft && sides.moveRight) {
        r.setX(r.x() + i.left);
        r.setWidth(r.width() - i.right);
    } else if (sides.moveLeft) {
        r.moveLeft(r.x() - i.right);
    } else if (sides.moveRight) {
        r.moveLeft(r.x() + i.left);
    }
    return r;
}

QRectF LetterboxViewport(QSize screen, QRectF safe, bool setWidth, bool setHeight) {
    QRectF v(0, 0, 1, 1);
    if (screen.isEmpty()) return v;
    // The shares of the screen lost to unsafe margins. A 2000x1000 screen with a safe area of
    // 1800x950 gives 0.1 and 0.05, so the viewport becomes x 0.05, y 0, width 0.9, height 0.95.
    const double wf = 1 - safe.width() / screen.width();
    const double hf = 1 - safe.height() / screen.height();
    if (wf <= 0 && hf <= 0) return v;
    if (setWidth && wf > 0) v = QRectF(v.x() + wf / 2, v.y(), v.width() - wf, v.height());
    if (setHeight && hf > 0) v.setHeight(v.height() - hf);  // the cut at the bottom, the top kept
    return v;
}

BackgroundFit FitBackground(QSize screen, QSizeF image, double fixedWidth, double fixedHeight) {
    const double screenAspect = screen.height() > 0 ? double(screen.width()) / screen.height() : 1;
    const double imageAspect = image.height() > 0 ? image.width() / image.height() : 1;
    // The 0 marks the side the caller takes from the parent. A 4:3 screen with a 3:2 picture
    // compares 1.33 <= 1.5 and fills the height; equal aspects do the same.
    if (screenAspect <= imageAspect) return {true, {fixedWidth, 0}};
    return {false, {0, fixedHeight}};
}

// ---- SafeAreaFitter ------------------------------------------------------------------------------

SafeAreaFitter::SafeAreaFitter(Kind kind, QQuickItem* item, const IScreen& screen, FrameDriver& frames,
                               std::function<double()> canvasScale, QObject* parent)
    : QObject(parent), _kind(kind), _item(item), _screen(&screen), _frames(&frames), _scale(std::move(canvasScale)) {
    _hook = _frames->AddHook(FrameDriver::Phase::Update, [this] { Check(); });
}

// The hook captures this, so it must go before the object does, and the frame driver must outlive
// the fitter.
SafeAreaFitter::~SafeAreaFitter() { _frames->RemoveHook(_hook); }

void SafeAreaFitter::Check() {
    const double scale = _scale ? _scale() : 1.0;
    // While _fits is 0 the fit is tried again each frame. The public settings are not compared
    // here, so changing one after the first fit needs a call to Apply.
    if (_fits > 0 && _screen->Size() == _lastSize && _screen->SafeArea() == _lastSafe && scale == _lastScale) return;
    Apply();
}

void SafeAreaFitter::Apply() {
    if (!_item) return;
    _lastSize = _screen->Size();
    _lastSafe = _screen->SafeArea();
    _lastScale = _scale ? _scale() : 1.0;
    const SafeAreaInsets insets = ToCanvas(InsetsOf(_lastSize, _lastSafe), _lastScale);
    if (_kind == Kind::Letterbox || _kind == Kind::Background) {
        // Not counted until it fits, so a picture that loads later is fitted on a later frame.
        if (FitToParent()) ++_fits;
        return;
    }
    ++_fits;
    if (_kind == Kind::Anchor) {
        if (!_baseGeometry) _baseGeometry = QRectF(_item->x(), _item->y(), _item->width(), _item->height());
        const QRectF r = AnchorForSafeArea(*_baseGeometry, sides, insets);
        _item->setPosition(r.topLeft());
        _item->setSize(r.size());
        return;
    }
    if (!_basePadding) {
        // A property the item does not have reads as 0. The order follows Padding's fields: left,
        // right, top, bottom.
        _basePadding = Padding{_item->property("leftPadding").toInt(), _item->property("rightPadding").toInt(),
                               _item->property("topPadding").toInt(), _item->property("bottomPadding").toInt()};
    }
    const Padding p = PadForSafeArea(*_basePadding, sides, insets, denominator, additionalMinimumPadding);
    _item->setProperty("leftPadding", p.left);
    _item->setProperty("rightPadding", p.right);
    _item->setProperty("topPadding", p.top);
    _item->setProperty("bottomPadding", p.bottom);
}

bool SafeAreaFitter::FitToParent() {
    const QQuickItem* parent = _item->parentItem();
    if (!parent) return false;
    const QSizeF room = parent->size();
    if (_kind == Kind::Letterbox) {
        const QRectF v = LetterboxViewport(_lastSize, _lastSafe, setWidth, setHeight);
        _item->setPosition({v.x() * room.width(), v.y() * room.height()});
        _item->setSize({v.width() * room.width(), v.height() * room.height()});
        return true;
    }
    const QSizeF picture(_item->implicitWidth(), _item->implicitHeight());
    if (picture.width() <= 0 || picture.height() <= 0) return false;  // nothing loaded yet
    const BackgroundFit fit = FitBackground(_lastSize, picture);
    const QSizeF size = fit.fullHeight ? QSizeF(fit.size.width(), room.height()) : QSizeF(room.width(), fit.size.height());
    _item->setSize(size);
    // A picture larger than the parent gets a negative offset, which splits the overhang evenly:
    // width 3321 in a room of 1920 gives x -700.5.
    _item->setPosition({(room.width() - size.width()) / 2, (room.height() - size.height()) / 2});
    return true;
}

}  // namespace kt
