#pragma once
// Fitting screens to phones with notches and rounded corners, and to any aspect ratio.
//
// The insets are the screen's unsafe margins in pixels. A screen is laid out in canvas units
// (the window's pixels divided by the canvas scale), so every inset is divided by the scale
// before it moves or pads anything. The components keep the geometry or padding their item had
// before the first fit and recompute from it whenever the screen's size or safe area changes (a
// rotation): the insets are never added twice.
//
//   SafeAreaAnchor   moves or shrinks one item clear of the chosen insets
//   SafeAreaPadder   adds the chosen insets to a Row/Column/Grid's padding, each side with its own
//                    extra minimum, the inset divided by a denominator (0: none; -1 subtracts it)
//   LetterboxViewport, BackgroundFit   the numbers for a letterboxed view and a full-screen
//                    background that covers the screen at any aspect
//   SafeAreaFitter   applies any of these to an item: Letterbox places a view inside its parent
//                    at the cut viewport, Background sizes and centres a picture (its implicit
//                    size is the picture's) so that it covers its parent

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSize>

#include <functional>
#include <optional>

namespace kt {

class FrameDriver;
class IScreen;

struct SafeAreaInsets {
    double top = 0, bottom = 0, left = 0, right = 0;
    bool Any() const { return top > 0 || bottom > 0 || left > 0 || right > 0; }
    bool operator==(const SafeAreaInsets&) const = default;
};
// `safe` in window coordinates (y down); the result in pixels.
SafeAreaInsets InsetsOf(QSize screen, QRectF safe);
// Divided by the canvas scale (window pixels per canvas unit); a scale of 0 or less counts as 1.
SafeAreaInsets ToCanvas(SafeAreaInsets insets, double canvasScale);

struct SafeAreaSides {
    bool moveUp = false;     // keep clear of the bottom inset
    bool moveDown = false;   // of the top inset
    bool moveLeft = false;   // of the right inset
    bool moveRight = false;  // of the left inset
};

struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};
// The padding `base` plus, on each chosen side, that side's extra minimum and its inset (whole
// canvas units) divided by `denominator`. Unchanged when nothing of the screen is unsafe.
Padding PadForSafeArea(Padding base, SafeAreaSides sides, SafeAreaInsets canvasInsets, int denominator,
                       Padding additionalMinimum);
// The geometry `base` (x, y, width, height in its parent) moved or shrunk clear of the insets.
QRectF AnchorForSafeArea(QRectF base, SafeAreaSides sides, SafeAreaInsets canvasInsets);

// The normalised viewport (x, y from the top, width, height) of a view cut to the safe area:
// the width equally on both sides, the height from the bottom.
QRectF LetterboxViewport(QSize screen, QRectF safe, bool setWidth = true, bool setHeight = true);

// A background picture covering the screen: full height and a fixed width when the screen is no
// wider than the picture's aspect, else full width and a fixed height.
struct BackgroundFit {
    bool fullHeight;
    QSizeF size;  // the fixed side; the other is the parent's
};
BackgroundFit FitBackground(QSize screen, QSizeF image, double fixedWidth = 3321, double fixedHeight = 2160);

// Re-fits its item whenever the screen's size, safe area or the canvas scale changes.
class SafeAreaFitter : public QObject {
    Q_OBJECT
public:
    enum class Kind { Anchor, Padder, Letterbox, Background };
    SafeAreaFitter(Kind kind, QQuickItem* item, const IScreen& screen, FrameDriver& frames,
                   std::function<double()> canvasScale = {}, QObject* parent = nullptr);
    ~SafeAreaFitter() override;

    SafeAreaSides sides;
    int denominator = 1;
    bool setWidth = true, setHeight = true;  // Letterbox
    Padding additionalMinimumPadding;

    // Fits now (from the item's geometry or padding before the first fit).
    void Apply();
    int Fits() const { return _fits; }

private:
    void Check();
    bool FitToParent();
    Kind _kind;
    QPointer<QQuickItem> _item;
    const IScreen* _screen;
    FrameDriver* _frames;
    std::function<double()> _scale;
    int _hook = 0;
    int _fits = 0;
    std::optional<QRectF> _baseGeometry;
    std::optional<Padding> _basePadding;
    QSize _lastSize;
    QRectF _lastSafe;
    double _lastScale = 0;
};

}  // namespace kt
