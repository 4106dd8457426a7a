#pragma once
// What a player can read of the texts on screen: each shown text with the least size it is drawn
// at on the screen, and whether any of it is cut off (ended with "…", held to fewer lines than it
// needs, or clipped by a box it overflows with no way to scroll to the rest). For the programs
// and tests that check a screen can be read; nothing here changes an item.

#include <QFont>
#include <QQuickItem>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kt::board_tools {

// The legible floor, in logical pixels on the screen.
inline constexpr double kLeastReadablePx = 12.0;

struct ReadText {
    QString text;
    double px = 0;     // the least size it may be drawn at on the screen
    bool cut = false;  // part of it cannot be read
    const QQuickItem* item = nullptr;
};

// How large one of the item's own pixels is on the screen (its own and its parents' scales).
inline double ScreenScaleOf(const QQuickItem* item) {
    const QPointF a = item->mapToScene(QPointF(0, 0)), b = item->mapToScene(QPointF(0, 1));
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// Shown: visible and not faded out, down the tree.
inline bool ShownToPlayer(const QQuickItem* item) {
    double opacity = 1;
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible()) return false;
        opacity *= i->opacity();
    }
    return opacity > 0.01;
}

// The text's drawn box overflows a clipping box above it that cannot be scrolled.
inline bool ClippedAway(const QQuickItem* text) {
    const double w = std::max(text->width(), text->property("contentWidth").toDouble());
    const double h = std::max(text->height(), text->property("contentHeight").toDouble());
    const QRectF drawn = text->mapRectToScene(QRectF(0, 0, w, h));
    for (const QQuickItem* i = text->parentItem(); i; i = i->parentItem()) {
        if (!i->clip()) continue;
        // A list or a scroll box clips what the player can scroll to.
        if (i->inherits("QQuickFlickable") || (i->parentItem() && i->parentItem()->inherits("QQuickFlickable")))
            continue;
        const QRectF box = i->mapRectToScene(QRectF(0, 0, i->width(), i->height())).adjusted(-1, -1, 1, 1);
        if (!box.contains(drawn)) return true;
    }
    return false;
}

inline bool IsCut(const QQuickItem* text) { return text->property("truncated").toBool() || ClippedAway(text); }

// Every shown, non-blank text under `root`, in tree order. `skip` leaves out a subtree (and
// everything under it) when it returns true.
template <typename Skip>
void CollectReadTexts(const QQuickItem* root, std::vector<ReadText>& out, const Skip& skip) {
    if (!root || !root->isVisible() || root->opacity() <= 0.01 || skip(root)) return;
    if (root->inherits("QQuickText") && ShownToPlayer(root)) {
        const QString text = root->property("text").toString();
        if (!text.trimmed().isEmpty()) {
            double px = root->property("font").value<QFont>().pixelSize();
            if (root->property("fontSizeMode").toInt() != 0)
                px = std::min(px, root->property("minimumPixelSize").toDouble());
            out.push_back({text, px * ScreenScaleOf(root), IsCut(root), root});
        }
    }
    for (const QQuickItem* child : root->childItems()) CollectReadTexts(child, out, skip);
}

inline std::vector<ReadText> ReadTexts(const QQuickItem* root) {
    std::vector<ReadText> out;
    CollectReadTexts(root, out, [](const QQuickItem*) { return false; });
    return out;
}

// The texts under `root` a player cannot read: under the floor, or cut.
inline std::vector<ReadText> UnreadableTexts(const QQuickItem* root) {
    std::vector<ReadText> bad;
    for (ReadText& t : ReadTexts(root))
        if (t.cut || t.px < kLeastReadablePx - 0.01) bad.push_back(std::move(t));
    return bad;
}

// A card's own picture (a market or field card, an Advancement, a Tarn card, an amulet): it
// carries its rules at card size, and a player reads them in the card's zoom.
inline bool IsCardPicture(const QQuickItem* item) {
    const QString type = QString::fromLatin1(item->metaObject()->className());
    for (const char* card : {"TarnCardUI", "AdvancementCardUI", "DeckCardUI", "ZoomedCard", "MarketCard", "AmuletUI",
                             "FieldCardPicture", "FieldCardWidget", "InlineAdvancementUI"})
        if (type.contains(QLatin1String(card))) return true;
    return false;
}

// The texts under `root` outside the card pictures that a player cannot read.
inline std::vector<ReadText> UnreadableTextsBesideCards(const QQuickItem* root) {
    std::vector<ReadText> all, bad;
    CollectReadTexts(root, all, [](const QQuickItem* item) { return IsCardPicture(item); });
    for (ReadText& t : all)
        if (t.cut || t.px < kLeastReadablePx - 0.01) bad.push_back(std::move(t));
    return bad;
}

// "“text” (9.5 px, cut)": how a failing text is named in a report.
inline QString DescribeText(const ReadText& t) {
    QString plain = t.text.left(60);
    plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("\"%1\" (%2 px%3)").arg(plain).arg(t.px, 0, 'f', 1).arg(t.cut ? QStringLiteral(", cut") : QString());
}

}  // namespace kt::board_tools
