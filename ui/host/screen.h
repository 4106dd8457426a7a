#pragma once
// The screen the host draws on, and the platform variant it lays out for.
//
// `IScreen` is what screens and settings ask of the display: the window's size, the density,
// the orientation, the safe area (the part of the screen not under a notch or rounded corner)
// and the display modes a settings page may offer. `QtScreen` answers from the host's window and
// its QScreen; `FakeScreen` answers whatever a test sets. The platform variant picks the QML
// file selector, so a scene's "+phone/" or "+console/" file replaces the default one.

#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class QWindow;

namespace kt {

enum class PlatformVariant { Desktop, Phone, Console };

// The QML file selectors of a variant ("phone", "console"; none for the desktop).
QStringList FileSelectors(PlatformVariant variant);
const char* VariantName(PlatformVariant variant);
// "desktop", "phone" or "console"; none for anything else.
bool ParseVariant(const QString& name, PlatformVariant& out);
// The layouts for a screen of this logical size: a phone's when its shorter side is under
// kPhoneShortSide logical pixels (every phone, either way up), the desktop's otherwise (tablets
// have the room for them).
constexpr int kPhoneShortSide = 600;
PlatformVariant VariantForScreen(QSize logicalSize);
// Whether the front end's screens take a phone's form (one column, a phone's text sizes): the
// phone variant on a screen of a phone's size. An upright tablet, or any upright window whose
// shorter side is kPhoneShortSide or more, has the room for the desktop's layouts, scaled.
bool PhoneForm(PlatformVariant variant, QSize logicalSize);
// ParseVariant, and "auto": VariantForScreen of `logicalSize`.
bool ParseVariantFor(const QString& name, QSize logicalSize, PlatformVariant& out);

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const DisplayMode&) const = default;
};

enum class ScreenOrientation { Landscape, Portrait };
// Windowed, or a window that fills the screen.
enum class WindowMode { Windowed, FullScreenWindow };

class IScreen {
public:
    virtual ~IScreen() = default;
    virtual QSize Size() const = 0;
    virtual double Dpi() const = 0;
    // Device pixels per logical pixel (2 or 3 on a phone; QT_SCALE_FACTOR on the offscreen one).
    virtual double DevicePixelRatio() const { return 1; }
    virtual QRectF SafeArea() const = 0;
    virtual std::vector<DisplayMode> DisplayModes() const = 0;
    virtual void SetResolution(QSize size, WindowMode mode) = 0;
    virtual WindowMode Mode() const = 0;
    ScreenOrientation Orientation() const {
        const QSize s = Size();
        return s.height() > s.width() ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    }
};

class QtScreen final : public IScreen {
public:
    explicit QtScreen(QWindow* window) : _window(window) {}
    QSize Size() const override;
    double Dpi() const override;
    double DevicePixelRatio() const override;
    QRectF SafeArea() const override;
    // The screen's own mode first, then the common sizes that fit on it, largest first.
    std::vector<DisplayMode> DisplayModes() const override;
    void SetResolution(QSize size, WindowMode mode) override;
    WindowMode Mode() const override { return _mode; }

private:
    QWindow* _window;
    WindowMode _mode = WindowMode::Windowed;
};

class FakeScreen final : public IScreen {
public:
    QSize size{1920, 1080};
    double dpi = 96;
    double devicePixelRatio = 1;
    QRectF safeArea;  // empty: the whole screen
    std::vector<DisplayMode> modes{{1920, 1080, 60}, {1280, 720, 60}};
    WindowMode mode = WindowMode::Windowed;

    QSize Size() const override { return size; }
    double Dpi() const override { return dpi; }
    double DevicePixelRatio() const override { return devicePixelRatio; }
    QRectF SafeArea() const override {
        return safeArea.isEmpty() ? QRectF(0, 0, size.width(), size.height()) : safeArea;
    }
    std::vector<DisplayMode> DisplayModes() const override { return modes; }
    void SetResolution(QSize s, WindowMode m) override {
        size = s;
        mode = m;
    }
    WindowMode Mode() const override { return mode; }
};

}  // namespace kt
