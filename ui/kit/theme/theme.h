#pragma once
// The look of the game in one place: colours, spacing, corner radii and fonts.
//
// Every screen takes its colours and fonts from here (QML reads the one Theme object as the
// context property "theme"); change a value here and the whole game follows. Fonts come from
// Debian's font packages: Noto Serif for titles and card names (it has the small capitals and
// old-style figures a card game wants), Noto Sans for body text, DejaVu Sans as the fallback
// that covers the widest range of scripts; languages whose script these lack (Japanese, Korean,
// Chinese, Thai) get the Noto family of that script when it is installed.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

class QGuiApplication;

namespace kt {

// The text styles of the game's texts.
enum class KitFontStyle { Body = 0, Title = 1, CardName = 2, Numbers = 3, Caption = 4 };

class Theme : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor panel MEMBER panel CONSTANT)
    // The panel's colour without its see-through: the dialogs that wait for an answer.
    Q_PROPERTY(QColor panelSolid READ panelSolid CONSTANT)
    Q_PROPERTY(QColor panelEdge MEMBER panelEdge CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor textDim MEMBER textDim CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor gold MEMBER gold CONSTANT)
    Q_PROPERTY(QColor wood MEMBER wood CONSTANT)
    Q_PROPERTY(QColor brass MEMBER brass CONSTANT)
    Q_PROPERTY(QColor parchment MEMBER parchment CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
    Q_PROPERTY(int spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(int touchTarget MEMBER touchTarget CONSTANT)
    Q_PROPERTY(QString titleFamily MEMBER titleFamily CONSTANT)
    Q_PROPERTY(QString bodyFamily MEMBER bodyFamily CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr);

    // Applies the default font and the Controls palette to the application. The game's Controls
    // style ("Tarn", in ui/kit/style) draws from these roles: window and window text are the
    // slate panels and their text, button the wood, mid the brass, light the gold of titles, link
    // the focus ring, base and text the parchment and its ink, bright text the destructive red.
    void Apply(QGuiApplication& app) const;
    // The font of a text style in a language ("en", "ja", ...), at a pixel size.
    QFont Font(KitFontStyle style, int pixelSize, const QString& language = QStringLiteral("en")) const;
    Q_INVOKABLE QFont font(int style, int pixelSize) const { return Font(static_cast<KitFontStyle>(style), pixelSize); }
    // The scale of a layout drawn for 1080 lines (its shorter side) on a window of this size: the
    // smaller side over 1080, but never so small that the layouts' smallest text (28 of those
    // units) falls under the 12 logical pixels a player can read, as on a phone's narrow side.
    static constexpr double kSmallestLayoutText = 28;
    static constexpr double kLegibleText = 12;
    Q_INVOKABLE double layoutUnit(double width, double height) const;
    // A text size of `units` at a layout's `scale`, never under the legible floor: a layout that
    // shrinks with its window keeps every text readable (a pixel over 12, so rounding never dips
    // below it).
    static constexpr double kTextFloor = kLegibleText + 1;
    Q_INVOKABLE double textPx(double units, double scale) const;
    // The same for a layout inside the board's canvas, which is itself drawn at `screenScale` to
    // fit the window: the floor holds on the screen, so a canvas shrunk to 0.64 on a 1024 x 768
    // window, or to 0.36 on a phone, draws its smallest text larger on the canvas.
    Q_INVOKABLE double textPx(double units, double scale, double screenScale) const;
    // The least size on the canvas of anything a finger presses, for a canvas drawn at `screenScale`.
    Q_INVOKABLE double touchPx(double screenScale) const;

    // The colour of a resource or spirit icon by its name ("mana", "growth", ...).
    static QColor IconColour(const QString& icon);
    // A clan's base, middle and outer glow colours; index wraps over the four clans.
    struct ClanColours {
        QColor base, middle, outer, sleeve;
    };
    static ClanColours Clan(int clanIndex);

    QColor background{0x14, 0x1a, 0x17};
    QColor panel{0x23, 0x2b, 0x25, 0xf0};
    QColor panelSolid() const {
        QColor c = panel;
        c.setAlpha(0xff);
        return c;
    }
    QColor panelEdge{0xb8, 0x94, 0x5a};
    QColor text{0xf3, 0xec, 0xdc};
    QColor textDim{0xb9, 0xb2, 0xa0};
    QColor accent{0x7f, 0xc6, 0x8a};
    QColor gold{0xe8, 0xc1, 0x6a};
    QColor wood{0x6b, 0x47, 0x2a};
    QColor brass{0xb8, 0x94, 0x5a};
    QColor parchment{0xee, 0xe2, 0xc2};
    QColor ink{0x2e, 0x22, 0x14};
    QColor danger{0x9e, 0x32, 0x2a};
    int spacing = 12;
    int radius = 10;
    // The least height or width, in logical pixels, of anything a finger presses.
    int touchTarget = 44;
    QString titleFamily = QStringLiteral("Noto Serif");
    QString bodyFamily = QStringLiteral("Noto Sans");
};

}  // namespace kt
