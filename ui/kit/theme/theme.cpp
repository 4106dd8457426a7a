/*
 * Fills the application's font and palette from the theme's colours and works out the sizes, fonts
 * and icon or clan colours that screens ask for. Apply copies the current colours, so one changed
 * later reaches the palette only through another Apply. textPx and layoutUnit hold a scaled size
 * above a floor; for a canvas drawn at its own scale, OnScreen first divides the floor by that
 * scale.
 */
#include "ui/kit/theme/theme.h"

#include <algorithm>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

namespace kt {

Theme::Theme(QObject* parent) : QObject(parent) {}

void Theme::Apply(QGuiApplication& app) const {
    app.setFont(Font(KitFontStyle::Body, 16));
    QPalette p;
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, parchment);
    p.setColor(QPalette::AlternateBase, parchment.darker(110));
    p.setColor(QPalette::Text, ink);
    p.setColor(QPalette::Button, wood);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Mid, brass);
    p.setColor(QPalette::Light, gold);
    p.setColor(QPalette::Dark, wood.darker(160));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, 160));
    p.setColor(QPalette::Link, QColor(0xff, 0xe0, 0x8a));
    p.setColor(QPalette::BrightText, danger);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, background);
    p.setColor(QPalette::PlaceholderText, textDim);
    p.setColor(QPalette::ToolTipBase, parchment);
    p.setColor(QPalette::ToolTipText, ink);
    // A control that cannot be used says so by its lettering too, not only by its face.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, textDim);
    // Setting a role without a group fills it for all groups, so the Disabled colours must come
    // after the general ones or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::WindowText, textDim);
    app.setPalette(p);
}

double Theme::textPx(double units, double scale) const { return std::max(kTextFloor, units * scale); }

namespace {
// A canvas that reports no scale (0, negative, not a number) is taken as drawn at its own size.
double OnScreen(double value, double screenScale) { return screenScale > 0 ? value / screenScale : value; }
}  // namespace

// The result is in canvas units. On a canvas drawn at 0.5 the floor becomes 13 / 0.5 = 26, so 28
// units at a scale of 0.6 (16.8) are raised to 26 and show as 13 on the screen.
double Theme::textPx(double units, double scale, double screenScale) const {
    return std::max(OnScreen(kTextFloor, screenScale), units * scale);
}

double Theme::touchPx(double screenScale) const { return OnScreen(touchTarget, screenScale); }

double Theme::layoutUnit(double width, double height) const {
    // The floor is 12 / 28, about 0.43, and takes over once the shorter side is under about 463: a
    // 360 x 800 window gets 0.43 rather than 0.33, while 1920 x 1080 gets 1.
    return std::max(std::min(width, height) / 1080.0, kLegibleText / kSmallestLayoutText);
}

QFont Theme::Font(KitFontStyle style, int pixelSize, const QString& language) const {
    QString family = style == KitFontStyle::Body || style == KitFontStyle::Caption ? bodyFamily : titleFamily;
    static const std::pair<const char*, const char*> kScripts[] = {
        {"ja", "Noto Sans CJK JP"}, {"ko", "Noto Sans CJK KR"}, {"zh", "Noto Sans CJK SC"}, {"th", "Noto Sans Thai"}};
    for (const auto& [lang, scriptFamily] : kScripts) {
        // Matching by prefix takes in regional codes such as "zh-TW". The script's family replaces
        // the title family as well as the body one; when it is not installed, the family chosen by
        // style stays.
        if (language.startsWith(QLatin1String(lang)) && QFontDatabase::hasFamily(QString::fromLatin1(scriptFamily))) {
            family = QString::fromLatin1(scriptFamily);
        }
    }
    QFont f(family);
    f.setFamilies({family, QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixelSize);
    f.setHintingPreference(QFont::PreferNoHinting);  // the same shapes at every size and on every screen
    switch (style) {
        case KitFontStyle::Title: f.setWeight(QFont::Bold); break;
        case KitFontStyle::CardName:
            f.setWeight(QFont::DemiBold);
            f.setCapitalization(QFont::SmallCaps);
            f.setLetterSpacing(QFont::PercentageSpacing, 104);
            break;
        case KitFontStyle::Numbers: f.setWeight(QFont::Black); break;
        case KitFontStyle::Caption: f.setItalic(true); break;
        case KitFontStyle::Body: break;
    }
    return f;
}

QColor Theme::IconColour(const QString& icon) {
    static const std::pair<const char*, QRgb> kColours[] = {
        {"mana", 0x3d9be9},     {"manatoken", 0x3d9be9}, {"decay", 0x9a5fc4},   {"growth", 0x5cb85c},
        {"turnvp", 0xe8c16a},   {"finalvp", 0xf0b43c},   {"negativevp", 0x9c4a3a}, {"animal", 0xe08a3c},
        {"forest", 0x2f8f4e},   {"sky", 0x8fd3f4},       {"wild", 0xd9d2c3},    {"wildcost", 0xd9d2c3},
        {"guardian", 0xc9ced6}, {"eclipse", 0x6b5fa8},   {"curse", 0x7a2f4f},   {"push", 0x5cb85c},
        {"pass", 0xc9ced6},     {"endturn", 0xe8c16a},   {"chicken", 0xf2e3c2},
    };
    // The match is exact and case-sensitive. fromRgb ignores the alpha bits, so the colours come
    // out opaque though the table gives none.
    for (const auto& [name, rgb] : kColours)
        if (icon == QLatin1String(name)) return QColor::fromRgb(rgb);
    return QColor(0xd0, 0xd0, 0xd0);
}

Theme::ClanColours Theme::Clan(int clanIndex) {
    static const ClanColours kClans[] = {
        {QColor(0x7f, 0xd6, 0x8a), QColor(0x3f, 0xa8, 0x5c), QColor(0x1d, 0x5e, 0x33), QColor(0x2e, 0x6b, 0x3e)},  // moss
        {QColor(0x8f, 0xc8, 0xff), QColor(0x3d, 0x8b, 0xe0), QColor(0x1c, 0x3f, 0x85), QColor(0x2b, 0x4f, 0x8f)},  // tide
        {QColor(0xff, 0xc7, 0x7a), QColor(0xe0, 0x86, 0x2e), QColor(0x8a, 0x3d, 0x12), QColor(0x8f, 0x4a, 0x1f)},  // ember
        {QColor(0xe0, 0xb0, 0xff), QColor(0x9a, 0x5f, 0xd4), QColor(0x4a, 0x25, 0x80), QColor(0x5a, 0x33, 0x88)},  // dusk
    };
    const int n = static_cast<int>(std::size(kClans));
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: -1 gives 3 and 5 gives 1.
    return kClans[((clanIndex % n) + n) % n];
}

}  // namespace kt
