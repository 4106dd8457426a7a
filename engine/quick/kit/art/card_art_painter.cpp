/*
 * Paints a card's picture procedurally from its name, kind and resources. The name seeds one
 * random generator, name words choose the motif and the props, and the dominant resource chooses
 * the palette. The scene is then built from back to front: sky, ridges, water, hill, plants and
 * stones, creature or wisps, and finally glow and vignette. The hill's points are shared by
 * whatever stands on it, and the sun's position by the lake, the creature and the glow. The
 * generator is passed by reference through the painting helpers, so adding, removing or moving one
 * draw changes what is painted after it.
 */
#include "engine/quick/kit/art/card_art_painter.h"

#include "engine/quick/kit/art/paint_cache.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QImage>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace kt {
namespace {

constexpr double kPi = std::numbers::pi;

// Blends the four channels, alpha included, in a straight line: t = 0 gives a, t = 1 gives b.
// Clamping t keeps the result between the two colours and so within the range fromRgbF accepts.
QColor Mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor Alpha(QColor c, int a) {
    c.setAlpha(a);
    return c;
}

// PaletteFor fills this by position, so the order of the fields is part of its meaning. The night
// flag comes last and defaults to false; it gives PaintSky a smaller sun, and stars in place of
// clouds.
struct Palette {
    QColor skyTop, skyHorizon, sun, far, near, ground, accent;
    bool night = false;
};

// A mood that matches no test gets the night palette at the end. That is how "spirit" is served,
// and a misspelt mood would land there too without any error.
Palette PaletteFor(const QString& mood) {
    if (mood == "mana") return {QColor(0x1b, 0x2a, 0x5c), QColor(0x7d, 0xb8, 0xe0), QColor(0xf4, 0xf1, 0xd8), QColor(0x4a, 0x6f, 0xa8), QColor(0x24, 0x44, 0x6e), QColor(0x16, 0x2c, 0x40), QColor(0x9f, 0xe3, 0xff)};
    if (mood == "growth") return {QColor(0x5b, 0x9b, 0xd5), QColor(0xe8, 0xf2, 0xc8), QColor(0xff, 0xf4, 0xc4), QColor(0x8f, 0xb8, 0x7a), QColor(0x4d, 0x8a, 0x45), QColor(0x2c, 0x5a, 0x2a), QColor(0xf6, 0xd8, 0x5a)};
    if (mood == "decay") return {QColor(0x2a, 0x1b, 0x3d), QColor(0xd9, 0x8a, 0x6a), QColor(0xff, 0xc8, 0x8a), QColor(0x6a, 0x4a, 0x6e), QColor(0x4a, 0x2e, 0x40), QColor(0x2e, 0x1c, 0x24), QColor(0xc8, 0x7a, 0xe0)};
    if (mood == "sky") return {QColor(0x6a, 0x8c, 0xd8), QColor(0xfc, 0xd9, 0xb8), QColor(0xff, 0xfa, 0xe8), QColor(0xa8, 0xa8, 0xc8), QColor(0x70, 0x7c, 0xa8), QColor(0x4a, 0x52, 0x78), QColor(0xff, 0xff, 0xff)};
    if (mood == "forest") return {QColor(0x3c, 0x6e, 0x8a), QColor(0xd8, 0xe8, 0xc0), QColor(0xff, 0xf0, 0xb8), QColor(0x5a, 0x86, 0x62), QColor(0x2c, 0x5a, 0x3c), QColor(0x16, 0x36, 0x22), QColor(0xc8, 0xe8, 0x78)};
    if (mood == "animal") return {QColor(0x5a, 0x3c, 0x6e), QColor(0xf8, 0xb8, 0x6a), QColor(0xff, 0xe0, 0x9a), QColor(0xa8, 0x6a, 0x5a), QColor(0x6e, 0x40, 0x30), QColor(0x3a, 0x22, 0x1a), QColor(0xff, 0xb0, 0x4a)};
    if (mood == "vp") return {QColor(0x3a, 0x2a, 0x6a), QColor(0xff, 0xc8, 0x6a), QColor(0xff, 0xf0, 0xb0), QColor(0xb0, 0x78, 0x68), QColor(0x6a, 0x46, 0x48), QColor(0x38, 0x24, 0x2a), QColor(0xff, 0xd8, 0x6a)};
    if (mood == "guardian") return {QColor(0x5a, 0x72, 0x90), QColor(0xd8, 0xe0, 0xe8), QColor(0xf8, 0xf8, 0xf0), QColor(0x8a, 0x96, 0xa8), QColor(0x5a, 0x66, 0x78), QColor(0x38, 0x40, 0x4c), QColor(0xe0, 0xe8, 0xf0)};
    // spirit night
    return {QColor(0x0c, 0x10, 0x2a), QColor(0x2a, 0x4a, 0x6a), QColor(0xe8, 0xf0, 0xff), QColor(0x1e, 0x34, 0x4a), QColor(0x14, 0x24, 0x34), QColor(0x0a, 0x14, 0x1c), QColor(0x8a, 0xff, 0xd8), true};
}

// Finds the resource with the largest amount, reading the spirit cost for a TarnCard and the
// yields for other kinds. A tie goes to the key that sorts first, so the map's iteration order
// does not matter: growth 2 and decay 2 give decay. Amounts of zero or less cannot win, and with
// no winner the result is empty, which the caller replaces with a drawn mood.
QString DominantResource(const CardDesign& d) {
    const auto& m = d.kind == CardKind::TarnCard ? d.spiritCost : d.yields;
    QString best;
    int amount = 0;
    for (auto it = m.begin(); it != m.end(); ++it) {
        if (it.value() > amount || (it.value() == amount && it.key() < best)) {
            best = it.key();
            amount = it.value();
        }
    }
    // Both kinds of points share one palette. PaletteFor has no "wild" entry, so it is turned into
    // a mood that has one.
    if (best == "turnvp" || best == "finalvp") return "vp";
    if (best == "wild") return "sky";
    return best;
}

// Matches anywhere inside the name and ignores case, so "Bloom" is also found in "Moonbloom". A
// short word added to one of the lists can therefore catch names it was not meant for.
bool NameHas(const QString& name, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (name.contains(QLatin1String(w), Qt::CaseInsensitive)) return true;
    return false;
}

// The ridge of a hill or mountain range across [x0, x1]: midpoint displacement, smoothed.
std::vector<QPointF> Ridge(ArtRandom& rnd, double x0, double x1, double y, double rough, int depth) {
    // The offsets start as two zeros, so both ends stay exactly at y. Each pass puts a displaced
    // midpoint in every gap: depth 6 gives 65 points and depth 5 gives 33.
    std::vector<double> h = {0, 0};
    double amp = rough;
    for (int d = 0; d < depth; ++d) {
        std::vector<double> next;
        for (std::size_t i = 0; i + 1 < h.size(); ++i) {
            next.push_back(h[i]);
            next.push_back((h[i] + h[i + 1]) / 2 + rnd.Range(-amp, amp));
        }
        next.push_back(h.back());
        h = std::move(next);
        // The shrinking amplitude makes later passes add finer detail only. It also bounds the
        // ridge, since the sum of the steps stays below rough / 0.45, about 2.2 times rough.
        amp *= 0.55;
    }
    std::vector<QPointF> pts;
    for (std::size_t i = 0; i < h.size(); ++i)
        pts.emplace_back(x0 + (x1 - x0) * static_cast<double>(i) / static_cast<double>(h.size() - 1), y + h[i]);
    return pts;
}

// Turns the points into a closed shape that reaches down to bottom. The ridge must not be empty,
// because front() and back() are read unchecked.
QPainterPath FillBelow(const std::vector<QPointF>& ridge, double bottom) {
    QPainterPath p;
    p.moveTo(ridge.front().x(), bottom);
    p.lineTo(ridge.front());
    for (std::size_t i = 1; i < ridge.size(); ++i) {
        // The curves run from midpoint to midpoint with the ridge points as control points, which
        // rounds the corners. The outline therefore touches only the two end points and passes
        // close to the others.
        const QPointF mid = (ridge[i - 1] + ridge[i]) / 2;
        p.quadTo(ridge[i - 1], mid);
    }
    p.lineTo(ridge.back());
    p.lineTo(ridge.back().x(), bottom);
    p.closeSubpath();
    return p;
}

// Height of the ridge at x, taken on the straight line between neighbouring points. The points
// must be ordered by x and there must be at least one. Beyond the last point its height is
// returned. FillBelow's curve differs slightly from these lines, one reason to sink a tree's foot
// a little into the hill.
double RidgeY(const std::vector<QPointF>& ridge, double x) {
    for (std::size_t i = 1; i < ridge.size(); ++i) {
        if (ridge[i].x() >= x) {
            // The lower limit on the divisor keeps two points at the same x from dividing by zero.
            const double t = (x - ridge[i - 1].x()) / std::max(1e-9, ridge[i].x() - ridge[i - 1].x());
            return ridge[i - 1].y() + (ridge[i].y() - ridge[i - 1].y()) * t;
        }
    }
    return ridge.back().y();
}

// Fills the whole rectangle, though the gradient ends at the horizon; below it the last colour
// simply continues. The sun's place is drawn here and handed back through sunAt, because the
// lake's reflections, the creature's direction and the closing glow all depend on it.
void PaintSky(QPainter& p, const QRectF& r, const Palette& pal, ArtRandom& rnd, double horizon, QPointF& sunAt) {
    QLinearGradient sky(r.topLeft(), QPointF(r.left(), horizon));
    sky.setColorAt(0, pal.skyTop);
    sky.setColorAt(0.65, Mix(pal.skyTop, pal.skyHorizon, 0.6));
    sky.setColorAt(1, pal.skyHorizon);
    p.fillRect(r, sky);
    // Kept away from the sides and between 30 and 62 percent of the way down to the horizon, so
    // the disc stays in open sky.
    sunAt = QPointF(r.left() + r.width() * rnd.Range(0.22, 0.78), r.top() + (horizon - r.top()) * rnd.Range(0.3, 0.62));
    const double sunR = r.width() * (pal.night ? 0.07 : 0.09);
    QRadialGradient halo(sunAt, sunR * 5);
    halo.setColorAt(0, Alpha(pal.sun, 170));
    halo.setColorAt(0.25, Alpha(pal.sun, 60));
    halo.setColorAt(1, Alpha(pal.sun, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(sunAt, sunR * 5, sunR * 5);
    p.setBrush(pal.sun);
    p.drawEllipse(sunAt, sunR, sunR);
    if (pal.night) {
        for (int i = 0; i < 40; ++i) {
            const QPointF s(r.left() + rnd.Unit() * r.width(), r.top() + rnd.Unit() * (horizon - r.top()) * 0.9);
            p.setBrush(Alpha(QColor(255, 255, 255), static_cast<int>(rnd.Range(60, 220))));
            const double sz = r.width() * rnd.Range(0.002, 0.006);
            p.drawEllipse(s, sz, sz);
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            // A cloud is four overlapping, faint ellipses that build up to a denser middle. Their
            // centres lie at -0.525, -0.175, 0.175 and 0.525 of w, and each reaches 0.42 of w to
            // either side, so the cloud is about 1.9 w wide.
            const QPointF c(r.left() + rnd.Unit() * r.width(), r.top() + (horizon - r.top()) * rnd.Range(0.1, 0.7));
            const double w = r.width() * rnd.Range(0.12, 0.28);
            for (int k = 0; k < 4; ++k) {
                p.setBrush(Alpha(Mix(pal.skyHorizon, QColor(255, 255, 255), 0.6), 46));
                p.drawEllipse(c + QPointF((k - 1.5) * w * 0.35, rnd.Range(-0.08, 0.08) * w), w * 0.42, w * 0.16);
            }
        }
    }
}

// A pine's outline: three tiers and a trunk, all turning the same way (the union is filled).
void AddPine(QPainterPath& wood, QPointF base, double h) {
    for (int i = 0; i < 3; ++i) {
        // Each tier starts 0.24 h below the one above but is 0.38 h tall, so neighbours overlap by
        // 0.14 h. The caller's path needs the winding fill rule, or these overlaps would be left
        // empty.
        const double top = base.y() - h + i * h * 0.24, w = h * (0.16 + i * 0.08);
        wood.moveTo(base.x(), top);
        wood.lineTo(base.x() + w, top + h * 0.38);
        wood.lineTo(base.x() - w, top + h * 0.38);
        wood.closeSubpath();
    }
    wood.addRect(QRectF(base.x() - h * 0.03, base.y() - h * 0.12, h * 0.06, h * 0.14));
}

// A round tree's trunk (filled before any crown, so that crowns lie over their neighbours' trunks).
void AddTrunk(QPainterPath& trunks, QPointF base, double h) {
    // The trunk reaches up to 0.45 h while the crown comes down to 0.28 h, so its top end is
    // hidden once the crown is painted.
    trunks.addRect(QRectF(base.x() - h * 0.04, base.y() - h * 0.45, h * 0.08, h * 0.45));
}

// The light's centre sits up and to the left of the crown's middle. The pen is not touched here,
// so the caller must have switched it off or the lobes get an outline.
void PaintCrown(QPainter& p, QPointF base, double h, const QColor& c, const QColor& light) {
    QRadialGradient g(base + QPointF(-h * 0.1, -h * 0.75), h * 0.45);
    g.setColorAt(0, light);
    g.setColorAt(1, c);
    // The crown's three lobes are one opaque shape in one light: filled at once.
    QPainterPath crown;
    // With the default odd-even rule the areas where two lobes overlap would be left as holes.
    crown.setFillRule(Qt::WindingFill);
    // The three lobes set the box that PaintCrowns cuts its picture to: the top is 0.62 + 0.34 =
    // 0.96 h, the bottom 0.48 - 0.2 = 0.28 h, and the widest side 0.18 + 0.22 = 0.4 h. Changing a
    // lobe means checking those constants too.
    crown.addEllipse(base + QPointF(0, -h * 0.62), h * 0.3, h * 0.34);
    crown.addEllipse(base + QPointF(-h * 0.18, -h * 0.48), h * 0.2, h * 0.2);
    crown.addEllipse(base + QPointF(h * 0.18, -h * 0.5), h * 0.22, h * 0.2);
    p.setBrush(g);
    p.drawPath(crown);
}

// The round trees of a wood: every crown has the same shape and light, in proportion to its
// tree, so the tallest is painted once, in pixels, and the others are that picture scaled down.
// A fill of its own for each crown cost as much as all the rest of the wood's scene.
void PaintCrowns(QPainter& p, const std::vector<std::pair<QPointF, double>>& crowns, const QColor& c, const QColor& light) {
    // The device transform also includes a high-density screen's factor, so the picture is made at
    // the size the tallest tree really has on the device.
    const QTransform toDevice = p.deviceTransform();
    double tallest = 0;
    for (const auto& crown : crowns) tallest = std::max(tallest, crown.second);
    const double scale = std::max(std::abs(toDevice.m11()), std::abs(toDevice.m22()));
    const double inPixels = tallest * scale;
    // Crowns are painted directly when a shared picture gains nothing or does not fit: fewer than
    // two trees, a rotated or sheared painter, or a size below one pixel or above 4096. This path
    // also takes an empty list, which is what a pine wood passes.
    if (crowns.size() < 2 || toDevice.type() > QTransform::TxScale || inPixels < 1 || inPixels > 4096) {
        for (const auto& [base, h] : crowns) PaintCrown(p, base, h, c, light);
        return;
    }
    // The crown's lobes lie within 0.4 of its tree's height either side of the trunk, and from
    // 0.96 to 0.28 of it above the ground; a pixel of margin keeps the edges' antialiasing.
    constexpr double kHalfWidth = 0.4, kTop = 0.96, kBottom = 0.28;
    // Two extra pixels in each direction leave one on every side. A tallest tree of 60 units at
    // scale 2 is 120 pixels, which gives a picture of 98 by 84.
    QImage sprite(static_cast<int>(std::ceil(2 * kHalfWidth * inPixels)) + 2, static_cast<int>(std::ceil((kTop - kBottom) * inPixels)) + 2,
                  QImage::Format_ARGB32_Premultiplied);
    // A null image means it could not be allocated; the crowns are then left out and the scene
    // goes on.
    if (sprite.isNull()) return;
    sprite.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the picture is drawn from.
        QPainter q(&sprite);
        q.setRenderHints(p.renderHints());
        q.setPen(Qt::NoPen);
        // The foot of the tree lies below the picture's lower edge. It is placed so that the
        // crown's box starts at pixel (1, 1), just inside the margin.
        PaintCrown(q, QPointF(1 + kHalfWidth * inPixels, 1 + kTop * inPixels), inPixels, c, light);
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& [base, h] : crowns) {
        // For the tallest tree in the example above, k is 60 / 120 = 0.5, so one pixel of the
        // picture covers one device pixel. Subtracting k from the position below makes up for the
        // margin, which shrinks along with the tree.
        const double k = h / inPixels;  // the scene's units per pixel of the picture
        p.drawImage(QRectF(base.x() - kHalfWidth * h - k, base.y() - kTop * h - k, sprite.width() * k, sprite.height() * k), sprite);
    }
    p.restore();
}

// CreatureFor casts a number below 6 to this type, so a new value needs that limit raised, and a
// new order changes which animal a given draw stands for.
enum class Creature { Fox, Owl, Stag, Bird, Bear, Badger };

// A creature in silhouette, standing on `base`, `h` tall, with light along its back.
void PaintCreature(QPainter& p, Creature kind, QPointF base, double h, const QColor& body, const QColor& rim, bool facingLeft) {
    // Drawn in a unit space, mapped to pixels shape by shape: under a scaling painter Qt flattens
    // the curves far finer than the pixels need.
    const QTransform toPixels = QTransform::fromTranslate(base.x(), base.y()).scale(facingLeft ? -h : h, h);
    // The clip and the pen set below must not leak into the rest of the scene.
    p.save();
    // In unit space the ground is y = 0, up is negative, 1 is the creature's height and the animal
    // looks towards positive x. A mirrored transform turns it to the left.
    QPainterPath s;
    switch (kind) {
        case Creature::Fox: {
            s.moveTo(-0.05, 0);
            s.cubicTo(-0.3, -0.05, -0.32, -0.45, -0.12, -0.62);  // back
            s.cubicTo(-0.05, -0.68, 0.02, -0.72, 0.06, -0.8);    // neck
            s.lineTo(0.04, -1.0);                                   // ear
            s.lineTo(0.14, -0.86);
            s.lineTo(0.22, -0.98);                                  // ear
            s.lineTo(0.22, -0.82);
            s.cubicTo(0.3, -0.76, 0.4, -0.72, 0.42, -0.68);       // snout
            s.cubicTo(0.3, -0.62, 0.2, -0.6, 0.16, -0.5);
            s.cubicTo(0.2, -0.3, 0.16, -0.1, 0.12, 0);
            s.closeSubpath();
            QPainterPath tail;
            tail.moveTo(-0.12, -0.05);
            tail.cubicTo(-0.6, 0.0, -0.7, -0.25, -0.55, -0.38);
            tail.cubicTo(-0.5, -0.2, -0.3, -0.12, -0.05, -0.12);
            tail.closeSubpath();
            s.addPath(tail);
            break;
        }
        case Creature::Owl: {
            s.addEllipse(QPointF(0, -0.42), 0.28, 0.42);
            s.moveTo(-0.22, -0.72);
            s.lineTo(-0.2, -0.98);
            s.lineTo(-0.06, -0.8);
            s.lineTo(0.06, -0.8);
            s.lineTo(0.2, -0.98);
            s.lineTo(0.22, -0.72);
            s.closeSubpath();
            break;
        }
        case Creature::Stag: {
            s.moveTo(-0.4, -0.55);
            s.cubicTo(-0.3, -0.62, 0.05, -0.62, 0.15, -0.58);
            s.lineTo(0.22, -0.82);
            s.lineTo(0.36, -0.78);
            s.lineTo(0.3, -0.66);
            s.lineTo(0.24, -0.5);
            s.lineTo(0.14, -0.38);
            // The legs run from front to back because the outline is travelling along the belly in
            // that direction. Each goes down at x and comes up 0.04 further back, so another order
            // would make the outline cross itself.
            for (double x : {0.12, 0.04, -0.3, -0.38}) {
                s.lineTo(x, -0.34);
                s.lineTo(x, 0);
                s.lineTo(x - 0.04, 0);
                s.lineTo(x - 0.04, -0.32);
            }
            s.lineTo(-0.46, -0.4);
            s.closeSubpath();
            QPainterPath antlers;
            // Only the width, caps and joins matter here; the black is not painted. The stroker
            // turns the open lines into an area, so that the antlers are filled in the body colour
            // with the rest.
            QPen pen(Qt::black, 0.035, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            antlers.moveTo(0.24, -0.8);
            antlers.cubicTo(0.16, -0.98, 0.1, -1.08, 0.0, -1.14);
            antlers.moveTo(0.16, -0.96);
            antlers.lineTo(0.24, -1.08);
            antlers.moveTo(0.1, -1.06);
            antlers.lineTo(0.12, -1.2);
            antlers.moveTo(0.28, -0.8);
            antlers.cubicTo(0.34, -0.98, 0.44, -1.04, 0.52, -1.12);
            antlers.moveTo(0.38, -0.98);
            antlers.lineTo(0.36, -1.12);
            QPainterPathStroker stroker(pen);
            s.addPath(stroker.createStroke(antlers));
            break;
        }
        case Creature::Bird: {
            s.moveTo(-0.5, -0.6);
            s.cubicTo(-0.3, -0.8, -0.1, -0.72, 0, -0.55);
            s.cubicTo(0.1, -0.72, 0.3, -0.8, 0.5, -0.6);
            s.cubicTo(0.3, -0.66, 0.1, -0.58, 0.02, -0.45);
            s.lineTo(-0.02, -0.45);
            s.cubicTo(-0.1, -0.58, -0.3, -0.66, -0.5, -0.6);
            break;
        }
        case Creature::Bear: {
            // On all fours, side on: a heavy body, a shoulder hump, a round head with small ears.
            s.addEllipse(QPointF(-0.1, -0.34), 0.36, 0.22);
            s.addEllipse(QPointF(0.1, -0.44), 0.16, 0.14);  // the hump
            s.addEllipse(QPointF(0.33, -0.4), 0.13, 0.11);  // the head
            s.addEllipse(QPointF(0.44, -0.36), 0.07, 0.05);  // the snout
            s.addEllipse(QPointF(0.29, -0.52), 0.04, 0.04);
            for (double x : {-0.36, -0.22, 0.08, 0.2}) s.addRoundedRect(QRectF(x, -0.3, 0.1, 0.3), 0.04, 0.04);
            break;
        }
        case Creature::Badger: {
            // Low and long, with a pointed head and short legs.
            s.addEllipse(QPointF(-0.05, -0.2), 0.34, 0.14);
            QPainterPath head;
            head.moveTo(0.2, -0.3);
            head.cubicTo(0.32, -0.32, 0.42, -0.22, 0.52, -0.14);
            head.lineTo(0.24, -0.08);
            head.closeSubpath();
            s.addPath(head);
            s.addEllipse(QPointF(0.24, -0.3), 0.035, 0.035);
            for (double x : {-0.3, -0.18, 0.06, 0.16}) s.addRoundedRect(QRectF(x, -0.12, 0.08, 0.12), 0.03, 0.03);
            QPainterPath tail;
            tail.moveTo(-0.36, -0.24);
            tail.lineTo(-0.5, -0.18);
            tail.lineTo(-0.37, -0.16);
            tail.closeSubpath();
            s.addPath(tail);
            break;
        }
    }
    // The parts were added as separate, overlapping subpaths. They are resolved once into a path
    // without crossing edges, which both the body fill and the rim then use.
    s = s.simplified();
    const QPainterPath outline = toPixels.map(s);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(outline);
    // The rim light: the outline again, lit from above, clipped to its own upper edge.
    p.setClipPath(outline, Qt::IntersectClip);
    // The same outline is moved slightly down and forward, so its upper and rear edge falls inside
    // the body and shows as a line of light. The parts that move outside are cut off by the clip.
    // The pen width is scaled by h because the path is already mapped.
    p.setPen(QPen(rim, 0.04 * h));
    p.setBrush(Qt::NoBrush);
    p.drawPath(toPixels.map(s.translated(0.02, 0.025)));
    if (kind == Creature::Badger) {  // the white stripe that tells a badger at a glance
        QPainterPath stripe;
        // The clip to the body is still in force, so the stripe cannot spill over the head's edge.
        stripe.moveTo(0.2, -0.29);
        stripe.cubicTo(0.32, -0.29, 0.42, -0.2, 0.5, -0.145);
        stripe.lineTo(0.44, -0.15);
        stripe.cubicTo(0.36, -0.2, 0.3, -0.25, 0.2, -0.26);
        stripe.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf0, 0xec, 0xe0));
        p.drawPath(toPixels.map(stripe));
    }
    p.restore();
}

// The first matching list wins, so a name holding both "Owl" and "Warden" gives an owl. A beaver
// shares the badger's shape. Only a name without a match takes a draw from the generator.
Creature CreatureFor(const QString& name, ArtRandom& rnd) {
    if (NameHas(name, {"Owl", "Mindful"})) return Creature::Owl;
    if (NameHas(name, {"Skylark", "Dawnsinger", "Talon", "Aerie", "Wind", "Lark"})) return Creature::Bird;
    if (NameHas(name, {"Antler", "Stag", "Chieftain", "Feral", "Gaia"})) return Creature::Stag;
    if (NameHas(name, {"Badger", "Beaver", "Sett", "Dam"})) return Creature::Badger;
    if (NameHas(name, {"Bear", "Warden", "Ents"})) return Creature::Bear;
    if (NameHas(name, {"Fox"})) return Creature::Fox;
    return static_cast<Creature>(rnd.Below(6));
}

void PaintWisps(QPainter& p, const QRectF& r, const Palette& pal, ArtRandom& rnd) {
    p.setPen(Qt::NoPen);
    const QPointF centre(r.left() + r.width() * rnd.Range(0.35, 0.65), r.top() + r.height() * rnd.Range(0.35, 0.5));
    const double turns = rnd.Range(1.5, 2.6);
    // One soft mote, painted once and stamped along the spiral: a gradient per mote costs ten
    // times as much for the same picture.
    const int moteSize = std::max(8, static_cast<int>(r.width() * 0.2));
    QImage mote(moteSize, moteSize, QImage::Format_ARGB32_Premultiplied);
    mote.fill(Qt::transparent);
    {
        QPainter mp(&mote);
        QRadialGradient g(QPointF(moteSize / 2.0, moteSize / 2.0), moteSize / 2.0);
        g.setColorAt(0, Alpha(pal.accent, 220));
        g.setColorAt(1, Alpha(pal.accent, 0));
        mp.setPen(Qt::NoPen);
        mp.setBrush(g);
        mp.drawEllipse(QRectF(0, 0, moteSize, moteSize));
    }
    // The motes come in a few sizes, each scaled once: stamping a picture unscaled costs a
    // fraction of stamping it scaled, and soft motes a little larger or smaller look the same.
    std::map<int, QImage> sized;
    // Returns a reference into the map, which stays valid when later sizes are added because a
    // std::map does not move its elements.
    auto stamp = [&](double size) -> const QImage& {
        // Sizes are grouped in steps of 25 percent, starting at 4 pixels. A size of 5 means a
        // diameter of 10: log(2.5) / log(1.25) is about 4.1, so step 4, and 4 * 1.25^4 rounds to
        // 10 pixels. Smaller motes all take step 0.
        const int step = std::max(0, static_cast<int>(std::lround(std::log(size * 2 / 4.0) / std::log(1.25))));
        auto it = sized.find(step);
        if (it == sized.end()) {
            const int px = std::max(2, static_cast<int>(std::lround(4.0 * std::pow(1.25, step))));
            it = sized.emplace(step, mote.scaled(px, px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)).first;
        }
        return it->second;
    };
    const int motes = 90;
    for (int i = 0; i < motes; ++i) {
        const double t = static_cast<double>(i) / motes;
        const double a = t * turns * 2 * kPi + rnd.Range(-0.1, 0.1);
        // The radius grows from 0.04 to about 0.38 of the width. Below, the vertical part is
        // squashed to 0.55 and lifted as t grows, so the spiral looks tilted and rising.
        const double rad = r.width() * (0.04 + 0.34 * t);
        const QPointF at = centre + QPointF(std::cos(a) * rad, std::sin(a) * rad * 0.55 - t * r.height() * 0.1);
        const double size = r.width() * (0.012 + 0.02 * (1 - t)) * rnd.Range(0.5, 1.3) * 3;
        const QImage& m = stamp(size);
        p.setOpacity(1 - t * 0.7);
        // Whole coordinates keep the unscaled stamps on the pixel grid when the painter itself is
        // not scaled, which avoids resampling them.
        p.drawImage(QPointF(std::round(at.x() - m.width() / 2.0), std::round(at.y() - m.height() / 2.0)), m);
    }
    // The last mote leaves the opacity near 0.3; without this the core and all that is painted
    // later would be just as faint.
    p.setOpacity(1);
    QRadialGradient core(centre, r.width() * 0.16);
    core.setColorAt(0, QColor(255, 255, 255, 235));
    core.setColorAt(0.25, Alpha(pal.accent, 200));
    core.setColorAt(1, Alpha(pal.accent, 0));
    p.setBrush(core);
    p.drawEllipse(centre, r.width() * 0.16, r.width() * 0.16);
}

void PaintSparkles(QPainter& p, const QRectF& r, const QColor& c, ArtRandom& rnd, int count) {
    for (int i = 0; i < count; ++i) {
        const QPointF at(r.left() + rnd.Unit() * r.width(), r.top() + rnd.Unit() * r.height());
        const double s = r.width() * rnd.Range(0.006, 0.018);
        QPainterPath star;
        // Four tips, each 2 s from the centre, are joined by curves whose control point is the
        // centre itself. This pulls the sides inward and makes a pointed star rather than a
        // diamond.
        star.moveTo(at + QPointF(0, -s * 2));
        star.quadTo(at, at + QPointF(s * 2, 0));
        star.quadTo(at, at + QPointF(0, s * 2));
        star.quadTo(at, at + QPointF(-s * 2, 0));
        star.quadTo(at, at + QPointF(0, -s * 2));
        p.setBrush(Alpha(c, static_cast<int>(rnd.Range(120, 240))));
        p.drawPath(star);
    }
}

}  // namespace

uint64_t ArtSeed(const QString& name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a: stable across runs, builds and machines
    for (const QChar ch : name) {
        // Each step takes a whole UTF-16 unit, so spelling and case both count. Any change to this
        // function gives the cards other pictures.
        h ^= ch.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

// The state only moves on by a fixed odd step, and the value returned is a scrambled copy of it.
// It therefore runs through all 64-bit states before repeating, and any seed will do, zero
// included.
uint64_t ArtRandom::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Creature words are tested first, so an Amulet named after an owl still shows the owl. An Amulet
// without such a word is a Spirit whatever its name, and what matches neither list is a Landscape.
ArtMotif MotifFor(const CardDesign& d) {
    const QString& n = d.objectName;
    if (NameHas(n, {"Fox", "Badger", "Owl", "Beaver", "Skylark", "Chieftain", "Warden", "Stag", "Antler", "Talon",
                    "Aerie", "Bear", "Dawnsinger", "Ents", "Sett"}))
        return ArtMotif::Creature;
    if (NameHas(n, {"Spirit", "Aurora", "Chorus", "Chosen", "Light", "Radiant", "Magic", "Lifebringer", "Whisper",
                    "Earthchant", "Druid", "Peacekeeper", "Cleansing"}) ||
        d.kind == CardKind::Amulet)
        return ArtMotif::Spirit;
    return ArtMotif::Landscape;
}

namespace {

void PaintArtOnThisThread(QPainter& p, const QRectF& r, const CardDesign& d) {
    ArtRandom rnd(ArtSeed(d.objectName));
    const ArtMotif motif = MotifFor(d);
    QString mood = motif == ArtMotif::Spirit ? QStringLiteral("spirit") : DominantResource(d);
    // A card without a dominant resource draws one of four moods. The draw happens only for such
    // cards and comes before all others, so it is part of their sequence.
    if (mood.isEmpty() || mood == "wild") mood = QStringList{"growth", "sky", "forest", "animal"}[static_cast<int>(rnd.Below(4))];
    if (NameHas(d.objectName, {"Lake", "Pool", "Spring", "Rain", "Stream", "Falls", "Dew"}) && motif == ArtMotif::Landscape) mood = "mana";
    const Palette pal = PaletteFor(mood);
    const QString& n = d.objectName;

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A clip the caller has already set is narrowed rather than replaced, so the art stays inside
    // it. Several shapes below reach past the rectangle and depend on this clip.
    p.setClipRect(r, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setPen(Qt::NoPen);
    const double horizon = r.top() + r.height() * rnd.Range(0.5, 0.6);
    QPointF sun;
    PaintSky(p, r, pal, rnd, horizon, sun);

    // Far mountains, with the haze of distance.
    const bool peaks = NameHas(n, {"Pinnacle", "Spire", "Stone", "Sentinel", "Aerie", "Falls", "Cascading"});
    const int layers = 3;
    std::vector<QPointF> nearRidge;
    for (int i = 0; i < layers; ++i) {
        // The layers go from far to near, each 0.1 of the height lower and less rough than the
        // last. The haze mixed into their colour falls from 0.55 to 0.30 to 0.05, so the nearest
        // is the clearest.
        const double y = horizon - r.height() * (peaks ? 0.2 : 0.1) + i * r.height() * 0.1;
        const double rough = r.height() * (peaks ? 0.2 : 0.09) * (1.0 - i * 0.25);
        // The ridge runs 4 units past both sides, and its fill 2 past the bottom, so the smoothed
        // edges of the shape lie outside the clip.
        auto ridge = Ridge(rnd, r.left() - 4, r.right() + 4, y, rough, 6);
        const QColor c = Mix(Mix(pal.far, pal.near, i / 2.0), pal.skyHorizon, 0.55 - i * 0.25);
        QLinearGradient g(0, y - rough, 0, r.bottom());
        g.setColorAt(0, c.lighter(112));
        g.setColorAt(1, c.darker(130));
        p.setBrush(g);
        p.drawPath(FillBelow(ridge, r.bottom() + 2));
        // Kept so that the waterfall can start at the nearest ridge.
        if (i == layers - 1) nearRidge = ridge;
    }
    // Water: a lake with the sun's road across it.
    const bool water = NameHas(n, {"Lake", "Pool", "Spring", "Stream", "Falls", "Willow", "Dam", "Rain", "Dew"});
    const double waterTop = r.top() + r.height() * 0.7;
    if (water) {
        QLinearGradient g(0, waterTop, 0, r.bottom());
        g.setColorAt(0, Mix(pal.skyHorizon, pal.accent, 0.3));
        g.setColorAt(1, pal.skyTop.darker(120));
        p.setBrush(g);
        p.drawRect(QRectF(r.left(), waterTop, r.width(), r.bottom() - waterTop));
        for (int i = 0; i < 14; ++i) {
            const double y = waterTop + (r.bottom() - waterTop) * (i + 0.5) / 14;
            // The reflections widen towards the viewer, up to about twice the drawn width, while
            // their alpha falls from 150 in the first row to 46 in the last.
            const double w = r.width() * rnd.Range(0.05, 0.16) * (1 + i * 0.08);
            p.setBrush(Alpha(pal.sun, static_cast<int>(150 - i * 8)));
            p.drawRoundedRect(QRectF(sun.x() - w / 2 + rnd.Range(-6, 6), y, w, r.height() * 0.006), 2, 2);
        }
        if (NameHas(n, {"Falls", "Cascading", "Stream"})) {
            // The fall starts slightly above the ridge line and ends at the water's surface, where
            // a pale ellipse covers its foot.
            const double x = r.left() + r.width() * rnd.Range(0.35, 0.6), top = RidgeY(nearRidge, x) - r.height() * 0.02;
            QLinearGradient f(x, 0, x + r.width() * 0.08, 0);
            f.setColorAt(0, QColor(255, 255, 255, 60));
            f.setColorAt(0.5, QColor(255, 255, 255, 220));
            f.setColorAt(1, QColor(255, 255, 255, 60));
            p.setBrush(f);
            p.drawRect(QRectF(x, top, r.width() * 0.08, waterTop - top));
            p.setBrush(QColor(255, 255, 255, 120));
            p.drawEllipse(QPointF(x + r.width() * 0.04, waterTop), r.width() * 0.1, r.height() * 0.025);
        }
    }
    // The near hill and what stands on it.
    auto hill = Ridge(rnd, r.left() - 4, r.right() + 4, r.top() + r.height() * (water ? 0.8 : 0.74), r.height() * 0.06, 5);
    QLinearGradient hg(0, r.top() + r.height() * 0.7, 0, r.bottom());
    hg.setColorAt(0, pal.near);
    hg.setColorAt(1, pal.ground);
    // The squared sine is 0 at the sides and 1 in the middle, where the hill drops by 0.2 of the
    // height, from about 0.8 to the bottom edge. The points themselves are changed, so trees,
    // stones and flowers placed later follow the banks.
    if (water) {
        // Banks at the sides only, the lake open in the middle.
        for (auto& pt : hill) pt.setY(pt.y() + r.height() * 0.2 * std::pow(std::sin(kPi * (pt.x() - r.left()) / r.width()), 2));
    }
    p.setBrush(hg);
    p.drawPath(FillBelow(hill, r.bottom() + 2));

    const QColor treeColour = Mix(pal.ground, pal.near, 0.3);
    // The coin toss comes last in the condition. It is made only for a Spirit card that neither
    // its name nor its mood has already given trees, so reordering the tests would shift the later
    // draws.
    const bool trees = NameHas(n, {"Grove", "Birch", "Oak", "Arbor", "Forest", "Thicket", "Bracken", "Fern", "Roots", "Hollow", "Willow", "Liferoots", "Tender"}) ||
                       mood == "forest" || (motif == ArtMotif::Spirit && rnd.Below(2) == 0);
    if (trees) {
        const bool round = NameHas(n, {"Oak", "Arbor", "Birch", "Willow", "Hollow", "Bloom"});
        const int count = 5 + static_cast<int>(rnd.Below(5));
        // Each tree is a fill of its own: one shape across the whole wood, with fewer fills, took
        // Qt's rasterizer far longer to fill than the trees one by one.
        p.setBrush(round ? treeColour.darker(140) : treeColour.darker(110));
        std::vector<std::pair<QPointF, double>> crowns;
        for (int i = 0; i < count; ++i) {
            // Each tree has its own slot and moves only within the middle 80 percent of it, which
            // prevents clumps. With 5 trees, the third stands between 0.42 and 0.58 of the width.
            const double x = r.left() + r.width() * (static_cast<double>(i) + rnd.Range(0.1, 0.9)) / count;
            // With water, the middle 40 percent of the width stays free of trees so that the lake
            // can be seen.
            if (water && x > r.left() + r.width() * 0.3 && x < r.right() - r.width() * 0.3) continue;
            const double h = r.height() * rnd.Range(0.2, 0.38);
            const QPointF base(x, RidgeY(hill, x) + r.height() * 0.02);
            QPainterPath tree;
            // Both kinds of tree share this path, and the pine's overlapping tiers need the
            // winding rule to stay solid.
            tree.setFillRule(Qt::WindingFill);
            if (round) {
                AddTrunk(tree, base, h);
                crowns.emplace_back(base, h);
            } else {
                AddPine(tree, base, h);
            }
            p.drawPath(tree);
        }
        // Painted after the loop, when all the trunks are down.
        PaintCrowns(p, crowns, treeColour, Mix(treeColour, pal.accent, 0.35));
    }
    if (NameHas(n, {"Stone", "Sentinel", "Standing", "Spire"})) {
        const int count = NameHas(n, {"Standing"}) ? 5 : 1;
        for (int i = 0; i < count; ++i) {
            // A single stone stands in the middle; five stand at 0.18 to 0.82 of the width in
            // steps of 0.16.
            const double x = r.left() + r.width() * (count == 1 ? 0.5 : 0.18 + 0.16 * i);
            const double h = r.height() * (count == 1 ? 0.42 : rnd.Range(0.16, 0.24));
            const double w = h * (count == 1 ? 0.32 : 0.4);
            const double base = RidgeY(hill, x) + r.height() * 0.02;
            QLinearGradient sg(x - w / 2, 0, x + w / 2, 0);
            sg.setColorAt(0, QColor(0x8a, 0x8e, 0x96));
            sg.setColorAt(1, QColor(0x4a, 0x4c, 0x56));
            p.setBrush(sg);
            p.drawRoundedRect(QRectF(x - w / 2, base - h, w, h + 4), w * 0.35, w * 0.35);
            p.setBrush(Alpha(pal.accent, 120));
            p.drawEllipse(QPointF(x, base - h * 0.6), w * 0.1, w * 0.1);  // a carved mark, lit
        }
    }
    // Meadow life in the foreground.
    if (NameHas(n, {"Meadow", "Bloom", "Grass", "Honey", "Feast", "Seed", "Soil", "Weather", "Cloud"}) || mood == "growth") {
        static const std::array<QColor, 4> kFlowers = {QColor(0xff, 0xe0, 0x6a), QColor(0xff, 0xff, 0xff), QColor(0xf7, 0x9a, 0xc0), QColor(0xb8, 0x9a, 0xff)};
        // The flowers of one colour are one shape: seventy tiny fills cost far more than four.
        std::array<QPainterPath, 4> beds;
        // Flowers of one colour may overlap; the winding rule keeps the shared area filled.
        for (auto& bed : beds) bed.setFillRule(Qt::WindingFill);
        for (int i = 0; i < 70; ++i) {
            const double x = r.left() + rnd.Unit() * r.width();
            const double y = RidgeY(hill, x) + rnd.Unit() * (r.bottom() - RidgeY(hill, x));
            // Flowers grow towards the viewer: the radius is 0.009 of the width at half height and
            // 0.014 at the bottom edge.
            const double s = r.width() * (0.004 + 0.01 * (y - r.top()) / r.height());
            beds[rnd.Below(kFlowers.size())].addEllipse(QPointF(x, y), s, s);
        }
        for (std::size_t i = 0; i < beds.size(); ++i) {
            p.setBrush(kFlowers[i]);
            p.drawPath(beds[i]);
        }
    }
    if (NameHas(n, {"Mushroom", "Rotting", "Log", "Decay", "Deadwood", "Tangled", "Moss"}) || mood == "decay") {
        const int count = NameHas(n, {"Ring"}) ? 9 : 5;
        for (int i = 0; i < count; ++i) {
            // The mushrooms stand at equal angles on a flat ellipse, 0.32 of the width by 0.06 of
            // the height, so they read as a circle seen from low down.
            const double a = static_cast<double>(i) / count * 2 * kPi;
            const double x = r.left() + r.width() * (0.5 + 0.32 * std::cos(a));
            const double y = r.top() + r.height() * (0.88 + 0.06 * std::sin(a));
            const double s = r.width() * rnd.Range(0.03, 0.05);
            p.setBrush(QColor(0xe8, 0xdc, 0xc8));
            p.drawRect(QRectF(x - s * 0.2, y - s, s * 0.4, s));
            QRadialGradient cap(QPointF(x - s * 0.3, y - s * 1.3), s);
            cap.setColorAt(0, Mix(pal.accent, QColor(255, 255, 255), 0.4));
            cap.setColorAt(1, pal.accent.darker(160));
            p.setBrush(cap);
            // Qt counts these angles in sixteenths of a degree, so this is the upper half of the
            // ellipse. Its flat side lies at y - 0.9 s, just over the top of the stem at y - s.
            p.drawChord(QRectF(x - s, y - s * 1.6, s * 2, s * 1.4), 0, 180 * 16);
        }
    }
    if (motif == ArtMotif::Creature) {
        const Creature c = CreatureFor(n, rnd);
        const double x = r.left() + r.width() * rnd.Range(0.42, 0.58);
        // A bird's base is a point in the air. Its outline ends 0.45 of its height above that, at
        // about 0.3 of the picture's height, so it flies in the sky. The other animals stand
        // slightly sunk into the hill.
        const double ground = c == Creature::Bird ? r.top() + r.height() * 0.55 : RidgeY(hill, x) + r.height() * 0.05;
        const double h = r.height() * (c == Creature::Bird ? 0.55 : (c == Creature::Stag ? 0.5 : 0.46));
        // The last argument turns the creature towards the sun.
        PaintCreature(p, c, QPointF(x, ground), h, pal.ground.darker(150), Alpha(pal.sun, 230), sun.x() < x);
    }
    if (motif == ArtMotif::Spirit) {
        PaintWisps(p, r, pal, rnd);
        PaintSparkles(p, r, pal.accent.lighter(130), rnd, 26);
    } else if (mood == "mana" || mood == "sky") {
        // Only the upper half gets these sparkles.
        PaintSparkles(p, QRectF(r.left(), r.top(), r.width(), r.height() * 0.5), QColor(255, 255, 255), rnd, 6);
    }
    // Light from the sun over everything, and a vignette that holds the eye inside the frame.
    QRadialGradient glow(sun, r.width() * 0.9);
    glow.setColorAt(0, Alpha(pal.sun, 46));
    glow.setColorAt(1, Alpha(pal.sun, 0));
    p.setBrush(glow);
    p.drawRect(r);
    // The shade begins at 0.55 of reach. A corner lies half a diagonal from the centre, 0.83 of
    // reach, so it gets an alpha of about 94 and not the full 150.
    const double reach = std::hypot(r.width(), r.height()) * 0.6, clear = reach * 0.55;
    QRadialGradient vignette(r.center(), reach);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 150));
    // Inside the clear circle the vignette adds nothing: only the ring outside it is filled.
    QPainterPath edge;  // odd-even: the circle is the hole
    edge.addRect(r);
    // The hole is one unit smaller than the clear circle, so its edge falls where the vignette is
    // still transparent and no seam shows. For 300 by 400, reach is 300 and the hole's radius 164,
    // which is more than half the width; the clip removes the pieces that stick out at the sides.
    edge.addEllipse(r.center(), clear - 1, clear - 1);
    p.setBrush(vignette);
    p.drawPath(edge);
    p.restore();
}

}  // namespace

// The lambda refers to the arguments instead of copying them, so it is only valid during this
// call.
void PaintCardArt(QPainter& p, const QRectF& r, const CardDesign& d) {
    PaintUnsplit([&] { PaintArtOnThisThread(p, r, d); });
}

}  // namespace kt
