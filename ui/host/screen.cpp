/*
 * Chooses a layout variant from a name or a screen size, and answers display questions from a
 * QWindow and its QScreen. ParseVariantFor joins the two ways of choosing: "auto" goes by size,
 * anything else by name. The QtScreen queries read the window afresh on each call and fall back to
 * fixed values when there is no window or screen.
 */
#include "ui/host/screen.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace kt {

QStringList FileSelectors(PlatformVariant variant) {
    switch (variant) {
        case PlatformVariant::Phone: return {QStringLiteral("phone")};
        case PlatformVariant::Console: return {QStringLiteral("console")};
        case PlatformVariant::Desktop: break;
    }
    return {};
}

const char* VariantName(PlatformVariant variant) {
    switch (variant) {
        case PlatformVariant::Phone: return "phone";
        case PlatformVariant::Console: return "console";
        case PlatformVariant::Desktop: break;
    }
    return "desktop";
}

// Compares with VariantName, so the names are spelled in one place; `out` is untouched when
// nothing matches.
bool ParseVariant(const QString& name, PlatformVariant& out) {
    for (auto v : {PlatformVariant::Desktop, PlatformVariant::Phone, PlatformVariant::Console}) {
        if (name == QLatin1String(VariantName(v))) {
            out = v;
            return true;
        }
    }
    return false;
}

// The shorter side decides, so turning the device changes nothing: 390x844 and 844x390 both give
// Phone, while 800x600 gives Desktop because 600 is not under the limit. A size with a zero or
// negative side counts as Desktop.
PlatformVariant VariantForScreen(QSize logicalSize) {
    if (logicalSize.isEmpty()) return PlatformVariant::Desktop;
    return std::min(logicalSize.width(), logicalSize.height()) < kPhoneShortSide ? PlatformVariant::Phone
                                                                               : PlatformVariant::Desktop;
}

bool PhoneForm(PlatformVariant variant, QSize logicalSize) {
    return variant == PlatformVariant::Phone && VariantForScreen(logicalSize) == PlatformVariant::Phone;
}

bool ParseVariantFor(const QString& name, QSize logicalSize, PlatformVariant& out) {
    if (name == QLatin1String("auto")) {
        out = VariantForScreen(logicalSize);
        return true;
    }
    return ParseVariant(name, out);
}

QSize QtScreen::Size() const { return _window ? _window->size() : QSize(); }

double QtScreen::DevicePixelRatio() const { return _window ? _window->devicePixelRatio() : 1.0; }

double QtScreen::Dpi() const {
    const QScreen* s = _window ? _window->screen() : nullptr;
    return s ? s->physicalDotsPerInch() : 96.0;
}

QRectF QtScreen::SafeArea() const {
    // Desktop windows have no cut-outs; the whole window is safe.
    const QSize s = Size();
    return QRectF(0, 0, s.width(), s.height());
}

std::vector<DisplayMode> QtScreen::DisplayModes() const {
    const QScreen* s = _window ? _window->screen() : nullptr;
    if (!s) return {};
    const QSize full = s->size();
    // Rounds to the nearest whole rate, so 59.94 becomes 60, and never goes below 1.
    const int rate = std::max(1, static_cast<int>(s->refreshRate() + 0.5));
    std::vector<DisplayMode> modes{{full.width(), full.height(), rate}};
    constexpr QSize kCommon[] = {{3840, 2160}, {2560, 1440}, {1920, 1080}, {1600, 900},
                                 {1366, 768},  {1280, 720},  {1024, 768}};
    for (const QSize& c : kCommon) {
        // Both sides must fit, and the screen's own size is not repeated. A 1920x1080 screen lists
        // itself, then 1600x900, 1366x768, 1280x720 and 1024x768.
        if (c.width() <= full.width() && c.height() <= full.height() && c != full) {
            modes.push_back({c.width(), c.height(), rate});
        }
    }
    return modes;
}

// Full screen ignores `size`. Without a window the stored mode stays as it was.
void QtScreen::SetResolution(QSize size, WindowMode mode) {
    if (!_window) return;
    _mode = mode;
    if (mode == WindowMode::FullScreenWindow) {
        _window->showFullScreen();
    } else {
        // Leaves full screen before resizing, so that the size applies to a normal window.
        if (_window->visibility() == QWindow::FullScreen) _window->showNormal();
        _window->resize(size);
    }
}

}  // namespace kt
