/*
 * Turns a card design into a picture: its catalogue look picks the sky, light, palette and motif,
 * and a generator seeded from the design's name settles the rest. PaintCardArt prepares a pixel
 * layer, PaintScene fills it back to front (sky, stars, light, clouds, land, motif, haze,
 * vignette), and the layer is then drawn through the caller's painter. The Scene methods let
 * motifs work in shares of the picture's height. All steps draw from one generator in sequence, so
 * adding, dropping or moving a random call changes everything painted after it. The land must come
 * before the motif, because Ground reads the ridge that PaintLand stores.
 */
#include "ui/kit/art/card_art_painter.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include "ui/kit/art/card_art_catalogue.h"
#include "ui/kit/art/card_art_scene.h"
#include "ui/kit/art/paint_cache.h"

namespace kt {

// Mixes in whole 16-bit units of the name, not bytes, and relies on unsigned multiplication
// wrapping round. Any change to the constants or the loop gives every card a new picture.
uint64_t ArtSeed(const QString& name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a: stable across runs, builds and machines
    for (const QChar ch : name) {
        h ^= ch.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

// The state only ever steps forward by a fixed odd constant; the shifts and multiplications
// scramble a copy of it. Even a seed of 0 therefore gives a usable sequence.
uint64_t ArtRandom::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace art {

// Sets up scene space: y runs from 0 at the top to 1 at the bottom, x is 0.5 at the centre, and
// both use the height as their unit, so circles stay round at any aspect. For a rect of 300 x 200
// at the origin the shift is 150 - 100 = 50, `left` is -0.25 and `right` is 1.25. The height must
// not be 0; PaintCardArt turns such rects away.
Scene::Scene(ArtCanvas& c, QPainter& p, const QRectF& r, ArtRandom& random, const SceneColours& colours, const ArtLook& l)
    : canvas(c), painter(p), rect(r), rnd(random), col(colours), look(l) {
    const double h = r.height();
    unit = QTransform(h, 0, 0, h, r.center().x() - 0.5 * h, r.top());
    left = 0.5 - 0.5 * r.width() / h;
    right = 0.5 + 0.5 * r.width() / h;
}

// Converts x to the rect's coordinates, reads the near ridge there and converts the height back.
// It means something only once PaintLand has set `hill`.
double Scene::Ground(double x) const {
    return (RidgeY(hill, rect.center().x() + (x - 0.5) * rect.height()) - rect.top()) / rect.height();
}

// With Qt's row vectors the left factor applies first: the shape goes from its own space to the
// scene, then to the rect.
void Scene::Fill(const QPainterPath& path, const QColor& colour, const QTransform& local) { canvas.Fill(path, colour, local * unit); }

// `top` and `bottom` are in the shape's own space and are mapped at x = 0, which suits transforms
// that only scale, mirror and move, such as those Placed makes. A turned shape would get the wrong
// gradient.
void Scene::FillDown(const QPainterPath& path, double top, double bottom, const QColor& upper, const QColor& lower, const QTransform& local) {
    const QTransform to = local * unit;
    const double t = to.map(QPointF(0, top)).y(), b = to.map(QPointF(0, bottom)).y();
    // If both ends map to the same y, the gradient is given a length of 1 so that it never has
    // zero length.
    canvas.FillDown(to.map(path), t, b == t ? t + 1 : b, Ramp({{0, upper}, {1, lower}}));
}

void Scene::FillRadial(const QPainterPath& path, QPointF centre, double radius, const QColor& inner, const QColor& outer) {
    canvas.FillRadial(unit.map(path), unit.map(centre), radius * rect.height(), Ramp({{0, inner}, {1, outer}}));
}

// The path is mapped by `local` before it is widened, so `width` is in scene units whatever the
// figure's size, and a mirrored or shrunken figure keeps its line weight.
void Scene::Stroke(const QPainterPath& path, double width, const QColor& colour, const QTransform& local) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath stroke = stroker.createStroke(local.map(path));
    // A stroke's outline crosses itself at bends and where lines meet; odd-even filling would
    // leave holes there.
    stroke.setFillRule(Qt::WindingFill);
    canvas.Fill(stroke, colour, unit);
}

void Scene::Dot(QPointF at, double radius, const QColor& colour) { canvas.Dot(unit.map(at), radius * rect.height(), colour); }

// Goes through the QPainter, not the canvas. The alpha drops quickly, to a third at 35% of the
// radius (160 gives 53), then fades to 0 at the rim, so no edge shows. It leaves its own brush set
// on the painter, so later code must set the brush it needs.
void Scene::Glow(QPointF centre, double radius, const QColor& colour, int alpha) {
    const QPointF c = unit.map(centre);
    const double reach = radius * rect.height();
    QRadialGradient g(c, reach);
    g.setColorAt(0, Alpha(colour, alpha));
    g.setColorAt(0.35, Alpha(colour, alpha / 3));
    g.setColorAt(1, Alpha(colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(g);
    painter.drawEllipse(c, reach, reach);
}

void Scene::Sparkles(const QRectF& box, const QColor& colour, int count) {
    for (int i = 0; i < count; ++i) {
        const QPointF at(box.left() + rnd.Unit() * box.width(), box.top() + rnd.Unit() * box.height());
        const double s = rnd.Range(0.004, 0.011);
        Dot(at, s, Alpha(colour, static_cast<int>(rnd.Range(140, 255))));
        // The size runs from 0.004 to 0.011, so about three in seven get the glint. A spark of
        // 0.010 has arms 0.026 long and 0.005 thick to either side. The test itself draws nothing
        // from the generator.
        if (s > 0.008) {  // the larger ones as a four-pointed glint
            Fill(Poly({at + QPointF(-s * 2.6, 0), at + QPointF(0, -s * 0.5), at + QPointF(s * 2.6, 0), at + QPointF(0, s * 0.5)}), Alpha(colour, 200));
            Fill(Poly({at + QPointF(0, -s * 2.6), at + QPointF(s * 0.5, 0), at + QPointF(0, s * 2.6), at + QPointF(-s * 0.5, 0)}), Alpha(colour, 200));
        }
    }
}

QPainterPath Ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

// The outline is always closed. Filled shapes need that, and a stroked pair of points becomes a
// line there and back, which looks like one line; but a stroke through three or more points also
// gets an edge from the last to the first.
QPainterPath Poly(std::initializer_list<QPointF> points) {
    QPainterPath p;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first) p.moveTo(pt); else p.lineTo(pt);
        first = false;
    }
    p.closeSubpath();
    return p;
}

QPainterPath Box(double x, double y, double w, double h, double round) {
    QPainterPath p;
    if (round > 0) p.addRoundedRect(QRectF(x, y, w, h), round, round); else p.addRect(QRectF(x, y, w, h));
    return p;
}

// Maps a figure of height 1 with its feet at the origin to `size` tall, standing on `base`.
// Placed({0.5, 0.8}, 0.6) sends (0.2, -0.55) to (0.62, 0.47); with `left` the x scale is negative
// and the same point lands at (0.38, 0.47).
QTransform Placed(QPointF base, double size, bool left) { return QTransform(left ? -size : size, 0, 0, size, base.x(), base.y()); }

MotifPainter FindMotif(const QString& motif) {
    // Built once, on the first call, and only read afterwards. C++ guards the initialisation of a
    // local static, so first calls from two threads do not build it twice.
    static const std::map<QString, MotifPainter> motifs = [] {
        std::map<QString, MotifPainter> all;
        AddCreatureMotifs(all);
        AddFigureMotifs(all);
        AddPlaceMotifs(all);
        AddThingMotifs(all);
        return all;
    }();
    const auto it = motifs.find(motif);
    return it == motifs.end() ? nullptr : it->second;
}

}  // namespace art

namespace {

using namespace art;

struct SkyColours {
    QColor top, horizon, light;
};

// The sky of each time of day and weather.
SkyColours SkyOf(const QString& sky) {
    if (sky == "dawn") return {QColor(0x5e, 0x6c, 0xb0), QColor(0xf8, 0xbc, 0x9c), QColor(0xff, 0xee, 0xc8)};
    if (sky == "golden") return {QColor(0x5a, 0x7c, 0xb8), QColor(0xff, 0xd6, 0x8a), QColor(0xff, 0xf0, 0xb0)};
    if (sky == "dusk") return {QColor(0x32, 0x26, 0x62), QColor(0xf0, 0x92, 0x5c), QColor(0xff, 0xc4, 0x7c)};
    if (sky == "twilight") return {QColor(0x18, 0x1a, 0x46), QColor(0x86, 0x66, 0xa6), QColor(0xe8, 0xd8, 0xff)};
    if (sky == "night") return {QColor(0x05, 0x08, 0x1c), QColor(0x22, 0x32, 0x58), QColor(0xee, 0xf2, 0xff)};
    if (sky == "storm") return {QColor(0x26, 0x2c, 0x38), QColor(0x6a, 0x74, 0x80), QColor(0xd8, 0xe4, 0xf0)};
    if (sky == "mist") return {QColor(0x90, 0x9c, 0xa2), QColor(0xdc, 0xe0, 0xdc), QColor(0xf8, 0xf8, 0xf0)};
    // Also the answer for any sky name not listed above.
    return {QColor(0x4e, 0x92, 0xd6), QColor(0xd6, 0xea, 0xf6), QColor(0xff, 0xfa, 0xe6)};  // day
}

// Each set's air: the base set's plain, Starwick's warm, Briarmoor's heather-grey, Skyloom's high
// and clear.
QColor SetTint(const QString& set) {
    if (set == "starwick") return QColor(0xff, 0xb8, 0x60);
    if (set == "briarmoor") return QColor(0x8a, 0x70, 0x90);
    if (set == "skyloom") return QColor(0x70, 0xd8, 0xff);
    // An invalid colour means no tint; PaintScene checks isValid before mixing.
    return QColor();
}

// A design the catalogue does not know still gets a picture: a meadow in its own light, said in
// the log once per design.
const ArtLook& LookOf(const CardDesign& d, ArtLook& fallback) {
    if (const ArtLook* look = ArtCatalogue::Shipped().Find(d.set, d.objectName)) return *look;
    fallback.set = d.set;
    fallback.design = d.objectName;
    fallback.motif = QStringLiteral("clearing");
    fallback.palette = QStringLiteral("meadow");
    return fallback;
}

ArtPalette PaletteOf(const ArtLook& look) {
    if (const ArtPalette* p = ArtCatalogue::Shipped().Palette(look.palette)) return *p;
    return {QColor(0x8f, 0xb8, 0x7a), QColor(0x5d, 0x9a, 0x4e), QColor(0x35, 0x65, 0x2c), QColor(0xf6, 0xd8, 0x5a), QColor(0xe8, 0xc0, 0x40)};
}

// The stars stay within the upper 85% of the sky, clear of the horizon.
void PaintStars(Scene& s, double horizon, int count) {
    for (int i = 0; i < count; ++i) {
        const QPointF at(s.left + s.rnd.Unit() * (s.right - s.left), s.rnd.Unit() * horizon * 0.85);
        s.Dot(at, s.rnd.Range(0.002, 0.006), Alpha(QColor(255, 255, 255), static_cast<int>(s.rnd.Range(70, 230))));
    }
}

void PaintClouds(Scene& s, double horizon, const QColor& colour, int count, int alpha) {
    for (int i = 0; i < count; ++i) {
        const QPointF c(s.left + s.rnd.Unit() * (s.right - s.left), horizon * s.rnd.Range(0.12, 0.7));
        const double w = s.rnd.Range(0.12, 0.24);
        QPainterPath cloud;
        cloud.setFillRule(Qt::WindingFill);
        // Four puffs in a row at -0.48, -0.16, 0.16 and 0.48 of the width, the middle two taller.
        // They are filled as one winding path, so the translucent colour is laid down once and the
        // overlaps do not show darker.
        for (int k = 0; k < 4; ++k) cloud.addEllipse(c + QPointF((k - 1.5) * w * 0.32, s.rnd.Range(-0.1, 0.1) * w), w * 0.36, w * (k == 1 || k == 2 ? 0.2 : 0.14));
        s.Fill(cloud, Alpha(colour, alpha));
    }
}

// The sun with its halo, or the moon (a crescent, its shadow the sky's own colour).
void PaintLight(Scene& s, const SkyColours& sky, double horizon) {
    const QPointF at = s.lightAt;
    if (s.look.light == "moon") {
        s.Glow(at, 0.2, s.col.light, 90);
        s.Dot(at, 0.06, s.col.light);
        // The crescent is a disc with a second, sky-coloured disc over it, so this must repeat
        // PaintScene's sky gradient between 0 and 0.65. The light's y is 0.3 to 0.5 of the
        // horizon, which stays inside that first stretch. Changing the gradient without this line
        // would make the shadow visible.
        const double t = at.y() / horizon;
        s.Dot(at + QPointF(0.028, -0.016), 0.054, Mix(sky.top, Mix(sky.top, sky.horizon, 0.6), t / 0.65));
        return;
    }
    if (s.look.light != "sun" || s.night) return;
    // In mist the sun has a weaker halo and a larger, half-transparent disc.
    s.Glow(at, 0.42, s.col.light, s.look.sky == "mist" ? 90 : 160);
    s.Dot(at, s.look.sky == "mist" ? 0.07 : 0.055, Alpha(s.col.light, s.look.sky == "mist" ? 150 : 255));
}

// The far land in two ranges and the near ground; each set shapes its hills its own way.
void PaintLand(Scene& s, double horizon) {
    const QRectF& r = s.rect;
    const double h = r.height();
    double rough = 0.09, nearRough = 0.05;
    if (s.look.set == "skyloom") rough = 0.2;
    if (s.look.set == "briarmoor") rough = 0.05, nearRough = 0.03;
    if (s.look.set == "starwick") rough = 0.12;
    std::vector<Band> land;
    // The farther range first: 0.08 above the horizon, then 0.01 above it with 65% of the height.
    // The mix with the horizon colour falls from 0.5 to 0.28, so the nearer range looks less hazy.
    for (int i = 0; i < 2; ++i) {
        const double y = r.top() + h * (horizon - 0.08 + i * 0.07);
        const double amp = h * rough * (1 - i * 0.35);
        const QColor haze = Mix(Mix(s.col.far, s.col.near, i * 0.5), s.col.skyHorizon, 0.5 - i * 0.22);
        // The ridges run 4 units past both sides so that their ends stay outside the picture.
        land.push_back({Ridge(s.rnd, r.left() - 4, r.right() + 4, y, amp, 6), 0, y - amp, r.bottom(), Ramp({{0, haze.lighter(110)}, {1, haze.darker(125)}})});
    }
    // Stored in the scene as well as painted, because the motifs stand their figures and trees on
    // it through Ground.
    s.hill = Ridge(s.rnd, r.left() - 4, r.right() + 4, r.top() + h * 0.76, h * nearRough, 5);
    land.push_back({s.hill, 0, r.top() + h * 0.7, r.bottom(), Ramp({{0, s.col.near}, {1, s.col.ground}})});
    std::vector<BandEdge> edges;
    for (const auto& band : land) edges.emplace_back(s.canvas, band);
    PaintBands(s.canvas, edges);
}

// The scene of design `d` in the scene rect `r`, onto `layer` (which `toPixels` maps `r` onto,
// upright): every pixel of the layer is painted.
void PaintScene(QImage& layer, const QTransform& toPixels, const QRectF& r, const CardDesign& d) {
    ArtCanvas c(layer, toPixels);
    QPainter p(&layer);  // for what Qt paints faster than the canvas: the soft glows over many pixels
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(toPixels);
    p.setPen(Qt::NoPen);
    ArtRandom rnd(ArtSeed(d.objectName));
    // Declared here so that it outlives `look`, which may refer to it.
    ArtLook fallback;
    const ArtLook& look = LookOf(d, fallback);
    const ArtPalette palette = PaletteOf(look);
    SkyColours sky = SkyOf(look.sky);
    if (const QColor tint = SetTint(look.set); tint.isValid()) {
        sky.horizon = Mix(sky.horizon, tint, 0.14);
        sky.top = Mix(sky.top, tint, 0.08);
    }
    const SceneColours colours{sky.top, sky.horizon, sky.light, palette.far, palette.near, palette.ground, palette.accent, palette.subject};
    Scene s(c, p, r, rnd, colours, look);
    s.night = look.sky == "night";
    const double horizon = rnd.Range(0.5, 0.58);
    const bool leftSide = rnd.Below(2) == 0;
    // Keeps the light 0.12 from the side, but no further out than 0.2 or 0.8. For a 300 x 200 rect
    // the left place is max(-0.13, 0.2) = 0.2; for 100 x 200, where `left` is 0.25, it is 0.37.
    s.lightAt = QPointF(leftSide ? std::max(s.left + 0.12, 0.2) : std::min(s.right - 0.12, 0.8), horizon * rnd.Range(0.3, 0.5));

    const Ramp gradient({{0, sky.top}, {0.65, Mix(sky.top, sky.horizon, 0.6)}, {1, sky.horizon}});
    // A new QImage holds uninitialised pixels, and this loop writes every one of them. It has to
    // come first, since it overwrites without blending.
    for (int y = 0; y < c.Height(); ++y) {
        uint32_t* row = c.Row(y);
        std::fill(row, row + c.Width(), gradient.At((c.SceneY(y) - r.top()) / (horizon * r.height())));
    }
    if (s.night || look.sky == "twilight") PaintStars(s, horizon, s.night ? 50 : 22);
    PaintLight(s, sky, horizon);
    if (look.sky == "storm") {
        PaintClouds(s, horizon, QColor(0x1c, 0x20, 0x28), 6, 170);
    } else if (look.sky == "day" || look.sky == "dawn" || look.sky == "golden") {
        PaintClouds(s, horizon, Mix(sky.horizon, QColor(255, 255, 255), 0.6), 3, 70);
    }
    PaintLand(s, horizon);
    // The glow lies behind the motif, and the matching sparkles are added after it, in front.
    if (look.light == "glow") s.Glow(QPointF(0.5, 0.5), 0.45, palette.accent, 120);
    if (const MotifPainter paint = FindMotif(look.motif)) {
        paint(s);
    } else {
        // Relies on AddPlaceMotifs registering "clearing"; without that entry this would call a
        // null function pointer.
        FindMotif(QStringLiteral("clearing"))(s);
    }
    if (look.light == "glow") s.Sparkles(QRectF(0.15, 0.15, 0.7, 0.6), palette.accent.lighter(130), 14);
    if (look.sky == "mist") {
        QLinearGradient haze(r.topLeft(), r.bottomLeft());
        haze.setColorAt(0, QColor(255, 255, 255, 0));
        haze.setColorAt(0.6, QColor(235, 240, 238, 80));
        haze.setColorAt(1, QColor(235, 240, 238, 30));
        p.setBrush(haze);
        p.drawRect(r);
    }
    // Light from the sun or the subject over everything, and a vignette that holds the eye inside
    // the frame.
    const QPointF lit = look.light == "glow" ? s.unit.map(QPointF(0.5, 0.5)) : s.unit.map(s.lightAt);
    QRadialGradient glow(lit, r.width() * 0.9);
    glow.setColorAt(0, Alpha(look.light == "glow" ? palette.accent : sky.light, 40));
    glow.setColorAt(1, Alpha(sky.light, 0));
    p.setBrush(glow);
    p.drawRect(r);
    // The vignette is fully transparent up to 0.55 of its reach, so the path cuts that circle out
    // and spares the painter the middle; one unit of overlap hides the seam. For 300 x 200 the
    // reach is about 216 and the clear radius 119. The corners, 180 from the centre, get an alpha
    // of about 94, not the full 150.
    const double reach = std::hypot(r.width(), r.height()) * 0.6, clear = reach * 0.55;
    QRadialGradient vignette(r.center(), reach);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 150));
    QPainterPath edge;  // odd-even: the clear circle is the hole
    edge.addRect(r);
    edge.addEllipse(r.center(), clear - 1, clear - 1);
    p.setBrush(vignette);
    p.drawPath(edge);
}

}  // namespace

ArtMotif MotifFor(const CardDesign& d) {
    ArtLook fallback;
    const ArtLook& look = LookOf(d, fallback);
    // The creature test comes first, so a creature with a "glow" light still counts as a creature.
    if (IsCreatureMotif(look.motif)) return ArtMotif::Creature;
    if (look.light == "glow" || look.motif == "aurora" || look.motif == "sprites" || look.motif == "chorus") return ArtMotif::Spirit;
    return ArtMotif::Landscape;
}
void PaintCardArt(QPainter& p, const QRectF& r, const CardDesign& d) {
    // A rect at a NaN or infinite place has no pixels to paint, and its corners cannot be rounded
    // to pixel positions.
    if (!(r.width() > 0 && r.height() > 0) || !std::isfinite(r.left()) || !std::isfinite(r.top()) ||
        !std::isfinite(r.right()) || !std::isfinite(r.bottom()))
        return;
    PaintUnsplit([&] {
        // The scene is painted on a layer of its own, in the device's pixels, and the layer is drawn
        // once: the scene's own rasterizer and pixel passes need pixels they own.
        constexpr double kLargest = 4096;  // a side in pixels; larger pictures are painted coarser
        const QTransform toDevice = p.deviceTransform();
        const QRectF inPixels = toDevice.mapRect(r);
        p.save();
        // Keeps the picture inside `r` without losing a clip the caller has already set.
        p.setClipRect(r, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        // Only a painter that scales up or down and moves, without turning or mirroring, can take
        // a layer whose pixels line up with the device's and are copied without resampling.
        if (toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0 && inPixels.width() <= kLargest &&
            inPixels.height() <= kLargest) {
            // The layer covers every pixel the rect touches: from 10.3 to 50.6 gives origin 10 and
            // a width of 51 - 10 = 41.
            const QPoint origin(static_cast<int>(std::floor(inPixels.left())), static_cast<int>(std::floor(inPixels.top())));
            QImage layer(static_cast<int>(std::ceil(inPixels.right())) - origin.x(), static_cast<int>(std::ceil(inPixels.bottom())) - origin.y(),
                         QImage::Format_ARGB32_Premultiplied);
            if (!layer.isNull()) {
                PaintScene(layer, toDevice * QTransform::fromTranslate(-origin.x(), -origin.y()), r, d);
                // The layer was painted with the transform already applied, so drawing it under
                // that transform would apply it twice. The clip stays where it was set.
                p.resetTransform();
                p.drawImage(origin, layer);
            }
        } else {
            // A painter that turns, shears or mirrors, or a picture too large: the scene is painted
            // upright at about the painter's resolution and drawn through its transform.
            const double scale = std::min(std::sqrt(std::abs(toDevice.determinant())), kLargest / std::max(r.width(), r.height()));
            const bool drawable = scale > 0 && std::isfinite(scale) && std::isfinite(r.left() + r.top());  // not a degenerate painter or an endless rect
            QImage layer;
            if (drawable)
                layer = QImage(std::max(1, static_cast<int>(std::ceil(r.width() * scale))), std::max(1, static_cast<int>(std::ceil(r.height() * scale))),
                               QImage::Format_ARGB32_Premultiplied);
            if (!layer.isNull()) {
                PaintScene(layer, QTransform(scale, 0, 0, scale, -r.left() * scale, -r.top() * scale), r, d);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                // The target size comes from the layer and not from `r`, because the pixel counts
                // were rounded up. Stretching the layer to `r` would squeeze the picture slightly;
                // the clip cuts off the surplus.
                p.drawImage(QRectF(r.topLeft(), QSizeF(layer.width() / scale, layer.height() / scale)), layer);
            }
        }
        p.restore();
    });
}

}  // namespace kt
