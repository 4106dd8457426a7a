#include "ui/kit/art/card_painter.h"

#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QRawFont>
#include <QTextLayout>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "engine/log.h"
#include "ui/kit/art/card_art_painter.h"
#include "ui/kit/art/icon_painter.h"
#include "ui/kit/text/fitted_text.h"
#include "ui/kit/theme/theme.h"

namespace kt {
namespace {

struct Metal {
    QColor light, mid, dark;
};

Metal SetMetal(const QString& set) {
    if (set == "starwick") return {QColor(0xee, 0xf2, 0xf8), QColor(0xa8, 0xb4, 0xc8), QColor(0x4a, 0x56, 0x6e)};
    if (set == "briarmoor") return {QColor(0xf0, 0xb8, 0xb0), QColor(0xb0, 0x5a, 0x5e), QColor(0x52, 0x1e, 0x2a)};
    if (set == "skyloom") return {QColor(0xd8, 0xfa, 0xf2), QColor(0x7a, 0xc4, 0xc0), QColor(0x2a, 0x5e, 0x66)};
    return {QColor(0xf6, 0xdc, 0x96), QColor(0xc4, 0x94, 0x4c), QColor(0x6a, 0x46, 0x1e)};
}

QColor KindColour(const CardDesign& d) {
    switch (d.kind) {
        case CardKind::TarnCard: return d.level >= 2 ? QColor(0x3a, 0x30, 0x5c) : QColor(0x24, 0x4a, 0x4e);
        case CardKind::Amulet: return QColor(0x2a, 0x3e, 0x66);
        case CardKind::Leader: return QColor(0x6a, 0x24, 0x2a);
        case CardKind::Advancement: break;
    }
    static const QColor kLevels[] = {QColor(0x5a, 0x44, 0x2c), QColor(0x2c, 0x58, 0x34), QColor(0x24, 0x42, 0x6c), QColor(0x4c, 0x2c, 0x6c)};
    return kLevels[std::clamp(d.level, 0, 3)];
}

QBrush MetalBrush(const Metal& m, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, m.light);
    g.setColorAt(0.3, m.mid);
    g.setColorAt(0.5, m.light);
    g.setColorAt(0.75, m.mid);
    g.setColorAt(1.0, m.dark);
    return g;
}

// The set's emblem about (0, 0), merged into one shape, at the reference size below: merging
// flattens curves to what is smooth at the size it is done at.
constexpr double kEmblemReference = 32;

QPainterPath SetEmblemShape(const QString& set) {
    QPainterPath path;
    if (set == "starwick") {
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 0.4 : 1;
            const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const QPointF q(r * std::cos(a), r * std::sin(a));
            i == 0 ? path.moveTo(q) : path.lineTo(q);
        }
        path.closeSubpath();
    } else if (set == "briarmoor") {
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * std::numbers::pi / 5;
            path.addEllipse(QPointF(std::cos(a), std::sin(a)) * 0.45, 0.45, 0.45);
        }
        path.addEllipse(QPointF(0, 0), 0.3, 0.3);
    } else if (set == "skyloom") {
        path.addEllipse(QPointF(-0.4, 0.1), 0.45, 0.38);
        path.addEllipse(QPointF(0.2, -0.15), 0.55, 0.5);
        path.addEllipse(QPointF(0.6, 0.15), 0.35, 0.3);
    } else {
        path.moveTo(0, -1);
        path.cubicTo(0.9, -0.5, 0.6, 0.6, 0, 1);
        path.cubicTo(-0.6, 0.6, -0.9, -0.5, 0, -1);
    }
    return (path * QTransform::fromScale(kEmblemReference, kEmblemReference)).simplified();
}

// The emblem and its outline are the same shapes on every card of a set: traced once.
void SetEmblem(QPainter& p, const QPointF& c, double s, const QString& set, const QColor& colour) {
    static const std::array<TracedShape, 4> kEmblems = [] {
        std::array<TracedShape, 4> traced;
        for (const auto& [i, name] : {std::pair{0, "starwick"}, {1, "briarmoor"}, {2, "skyloom"}, {3, "base"}})
            traced[i] = TraceShape(SetEmblemShape(name), 0.12 * kEmblemReference, Qt::SquareCap, Qt::BevelJoin);
        return traced;
    }();
    const TracedShape& e = kEmblems[set == "starwick" ? 0 : set == "briarmoor" ? 1 : set == "skyloom" ? 2 : 3];
    const double k = s / kEmblemReference;
    const QTransform place(k, 0, 0, k, c.x(), c.y());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(place.map(e.shape));
    p.setBrush(colour.darker(250));
    p.drawPath(place.map(e.line));
}

// A line of text shaped once, to be drawn more than once (a dark rim, then the fill).
struct ShapedLine {
    std::unique_ptr<QTextLayout> layout;
    double ascent = 0, width = 0;
};

ShapedLine Shape(const QString& text, const QFont& font) {
    ShapedLine s;
    s.layout = std::make_unique<QTextLayout>(text, font);
    s.layout->setCacheEnabled(true);
    s.layout->beginLayout();
    QTextLine line = s.layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
    }
    s.layout->endLayout();
    if (line.isValid()) {
        s.ascent = line.ascent();
        s.width = line.naturalTextWidth();
    }
    return s;
}

// A number on or beside an icon, in bold with a dark rim so it reads on any colour. The rim is
// the number set four times around its place: cached glyphs, where an outline would be traced.
void Number(QPainter& p, const QRectF& box, const QString& text, double px, const QColor& fill = QColor(0xff, 0xfb, 0xf0)) {
    const QFont f = Theme().Font(KitFontStyle::Numbers, static_cast<int>(px));
    const QFontMetricsF fm(f);
    const ShapedLine shaped = Shape(text, f);
    // The layout's top-left, for a baseline through the middle of the box.
    const QPointF at(box.center().x() - shaped.width / 2, box.center().y() + fm.capHeight() / 2 - shaped.ascent);
    const double r = std::max(1.0, px * 0.08);
    p.setPen(QColor(0x14, 0x10, 0x0c));
    for (const QPointF& off : {QPointF(-r, 0), QPointF(r, 0), QPointF(0, -r), QPointF(0, r)}) shaped.layout->draw(&p, at + off);
    p.setPen(fill);
    shaped.layout->draw(&p, at);
}

// An icon on the frame, with a soft drop shadow that lifts it off; set on whole pixels, so that
// each icon and size is painted once and then copied.
void Icon(QPainter& p, const QRectF& r, const QString& name, PaintCache* cache) {
    const QRectF whole(std::round(r.left()), std::round(r.top()), std::round(r.width()), std::round(r.height()));
    PaintThrough(cache, p, QStringLiteral("frameicon/") + name, whole, [&name](QPainter& q, const QRectF& rect) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(0, 0, 0, 80));
        q.drawEllipse(rect.translated(rect.width() * 0.04, rect.height() * 0.07).adjusted(2, 2, -2, -2));
        PaintIcon(q, rect, name);
    });
}

// A name's font on a ribbon of this width: a small card's name keeps a legible size as long as
// the ribbon has room for it; a long name shrinks to fit the ribbon instead of running off it.
QFont TitleFont(const QRectF& ribbon, const QString& title, double u, ShapedLine* shapedOut = nullptr) {
    QFont f = Theme().Font(KitFontStyle::CardName, static_cast<int>(std::max(18 * u, kLegibleCardTextPixels)));
    const double maxWidth = ribbon.width() * 0.84;
    ShapedLine shaped = Shape(title, f);
    if (shaped.width > maxWidth) {
        f.setPixelSize(std::max(8, static_cast<int>(f.pixelSize() * maxWidth / shaped.width)));
        if (shapedOut) shaped = Shape(title, f);
    }
    if (shapedOut) *shapedOut = std::move(shaped);
    return f;
}

void Title(QPainter& p, const QRectF& ribbon, const QString& title, double u, double bend) {
    ShapedLine shaped;
    const QFont f = TitleFont(ribbon, title, u, &shaped);
    const double maxWidth = ribbon.width() * 0.84;
    const QFontMetricsF fm2(f);
    const QPointF origin(ribbon.center().x(), ribbon.center().y() + fm2.capHeight() / 2 - bend * maxWidth * 0.3);
    // The name is shaped once, then each glyph is moved, upright, onto the arc the ribbon bends
    // along: gently enough that the tilt would not show, and upright glyphs come from the font's
    // glyph cache instead of being outlined afresh. A dark copy below is the rim.
    const double width = shaped.width, sagitta = bend * width;
    const bool straight = std::abs(sagitta) < 1e-6;
    const double radius = straight ? 0 : (width * width / 4 + sagitta * sagitta) / (2 * std::abs(sagitta));
    QList<QGlyphRun> runs = shaped.layout->glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
        for (qsizetype i = 0; i < positions.size(); ++i) {
            const double advance = i < advances.size() ? advances[i].x() : 0;
            const double along = positions[i].x() + advance / 2 - width / 2;  // to the glyph's centre
            if (straight) {
                positions[i] = QPointF(along - advance / 2, 0);
            } else {
                const double theta = along / radius, sign = sagitta > 0 ? 1 : -1;
                positions[i] = QPointF(radius * std::sin(theta) - advance / 2, sign * radius * (1 - std::cos(theta)));
            }
        }
        run.setPositions(positions);
    }
    // A name in small capitals comes as one run per size, in an order that depends on the painting
    // thread's font engines. Neighbouring glyphs' soft edges overlap, so the runs are drawn from
    // left to right: in any other order the same card could differ by a shade where they meet.
    const auto leftmost = [](const QGlyphRun& run) {
        double x = std::numeric_limits<double>::infinity();
        for (const QPointF& at : run.positions()) x = std::min(x, at.x());
        return x;
    };
    std::stable_sort(runs.begin(), runs.end(), [&leftmost](const QGlyphRun& a, const QGlyphRun& b) {
        const double xa = leftmost(a), xb = leftmost(b);
        if (xa != xb) return xa < xb;
        return a.rawFont().pixelSize() < b.rawFont().pixelSize();
    });
    for (const auto& [colour, offset] : {std::pair{QColor(0x1a, 0x12, 0x08, 220), QPointF(0, 1.6 * u)},
                                          std::pair{QColor(0xfb, 0xf1, 0xd8), QPointF(0, 0)}}) {
        p.setPen(colour);
        for (const QGlyphRun& run : runs) p.drawGlyphRun(origin + offset, run);
    }
}

// Where the painter's device pixels' edges lie, in its own coordinates, so that shapes filled in
// pieces can meet on them: there neither piece antialiases its edge, and no seam shows. Only for
// a painter that moves and scales (`usable`); one that turns or shears fills shapes whole.
struct PixelEdges {
    explicit PixelEdges(const QPainter& p) : t(p.deviceTransform()) {}
    bool Usable() const { return t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0; }
    // The edge at or after (`after`) or at or before a logical x, or y.
    double X(double x, bool after) const { return Snap(x, t.m11(), t.dx(), after); }
    double Y(double y, bool after) const { return Snap(y, t.m22(), t.dy(), after); }

private:
    static double Snap(double v, double scale, double offset, bool after) {
        const double d = scale * v + offset;
        return ((after ? std::ceil(d) : std::floor(d)) - offset) / scale;
    }
    QTransform t;
};

// The ribbon's band, grown by `grow` on every side, with the painter's brush: a rect whose top
// and bottom bow up along a quadratic curve. Qt's rasterizer fills a long, nearly flat edge
// slowly (much more than in proportion to its length), so the band is filled in pieces some 48
// pixels wide, each bounded by its part of the two curves, meeting on whole pixels.
void FillBand(QPainter& p, const QRectF& r, double grow) {
    const QRectF b = r.adjusted(-grow, -grow, grow, grow);
    const double bow = r.height() * 0.3;
    // A curve's point at t and the control point of its part from t0 to t1 (its blossom): the
    // control point lies midway across, so x runs evenly with t.
    auto at = [&](double y, double t) { return QPointF(b.left() + t * b.width(), y - 2 * bow * t * (1 - t)); };
    auto control = [&](double y, double t0, double t1) {
        const double w = (1 - t0) * t1 + t0 * (1 - t1);
        return QPointF(b.left() + (t0 + t1) / 2 * b.width(), y - bow * w);
    };
    const PixelEdges edges(p);
    const int pieces = edges.Usable() ? std::max(1, static_cast<int>(p.deviceTransform().m11() * b.width() / 48)) : 1;
    double t0 = 0;
    for (int i = 1; i <= pieces; ++i) {
        const double t1 = i == pieces ? 1 : (edges.X(b.left() + b.width() * i / pieces, true) - b.left()) / b.width();
        if (t1 <= t0) continue;
        QPainterPath piece;
        piece.moveTo(at(b.top(), t0));
        piece.quadTo(control(b.top(), t0, t1), at(b.top(), t1));
        piece.lineTo(at(b.bottom(), t1));
        piece.quadTo(control(b.bottom(), t0, t1), at(b.bottom(), t0));
        piece.closeSubpath();
        p.drawPath(piece);
        t0 = t1;
    }
}

// A closed polygon moved out (`by` above 0) or in by `by` along its edges' normals: what a
// line of twice that width, with bevelled joins, adds round the polygon or leaves of it. Where
// the moved side lies outside a corner's turn the corner is bevelled, as the line's join is;
// inside it, the moved edges meet.
QPolygonF Offset(const QPolygonF& poly, double by) {
    const qsizetype n = poly.size();
    double area = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF& a = poly[i];
        const QPointF& b = poly[(i + 1) % n];
        area += a.x() * b.y() - b.x() * a.y();
    }
    const double outward = area > 0 ? 1 : -1;
    auto normal = [&](qsizetype i) {  // of the edge from point i to the next, pointing out
        const QPointF e = poly[(i + 1) % n] - poly[i];
        const double length = std::hypot(e.x(), e.y());
        return length > 0 ? QPointF(e.y(), -e.x()) * (outward / length) : QPointF();
    };
    QPolygonF moved;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype before = (i + n - 1) % n;
        const QPointF n1 = normal(before), n2 = normal(i);
        const QPointF e1 = poly[i] - poly[before], e2 = poly[(i + 1) % n] - poly[i];
        const bool convex = (e1.x() * e2.y() - e1.y() * e2.x()) * outward > 0;
        const double meet = 1 + QPointF::dotProduct(n1, n2);
        if (convex == (by > 0) || meet < 1e-6) {
            moved << poly[i] + n1 * by << poly[i] + n2 * by;
        } else {
            moved << poly[i] + (n1 + n2) * (by / meet);
        }
    }
    return moved;
}

void Ribbon(QPainter& p, const QRectF& r, const QColor& colour, const Metal& m, double u) {
    const double fold = r.height() * 0.5;
    // The tails in a dark line: the tails grown by the line's half width in the line's colour,
    // then shrunk by it in cloth (two fills cost a fraction of a fill and a stroked outline).
    QPainterPath line, cloth;
    for (int side : {-1, 1}) {
        const double x = side < 0 ? r.left() : r.right();
        const QPolygonF tail({QPointF(x, r.top() + fold * 0.5), QPointF(x + side * fold * 1.3, r.top() + fold * 0.6),
                              QPointF(x + side * fold * 0.8, r.center().y() + fold * 0.5),
                              QPointF(x + side * fold * 1.3, r.bottom() + fold * 0.45), QPointF(x, r.bottom() + fold * 0.35)});
        line.addPolygon(Offset(tail, u * 0.6));
        line.closeSubpath();
        cloth.addPolygon(Offset(tail, -u * 0.6));
        cloth.closeSubpath();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(m.dark);
    p.drawPath(line);
    p.setBrush(colour.darker(170));
    p.drawPath(cloth);
    // The band in its metal edge: the band grown by the edge's half width in metal, then the band
    // shrunk by it in cloth (two fills cost less than a fill and a stroked curve).
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(150));
    p.setBrush(MetalBrush(m, r));
    FillBand(p, r, u);
    p.setBrush(g);
    FillBand(p, r, -u);
}

// A rounded rect with a rounded hole in it (the hole inside it).
struct Ring {
    QRectF outer;
    double outerRadius;
    QRectF inner;
    double innerRadius;
};

// The outline of a rounded rect `width` wide, centred on its edge: a fill costs a fraction of the
// same line stroked, and looks the same.
Ring RoundedRing(const QRectF& r, double radius, double width) {
    const double h = width / 2;
    return {r.adjusted(-h, -h, h, h), radius + h, r.adjusted(h, h, -h, -h), std::max(0.0, radius - h)};
}

// Fills the ring with the painter's brush. A ring is tall and thin, and the antialiased fill of a
// tall shape costs far more than its few pixels: Qt's rasterizer works through every row of it.
// So each corner is filled as a small shape of its own and the straight sides between them as
// rectangles, which Qt fills on a fast path; the pieces meet on whole pixels (see PixelEdges).
void FillRing(QPainter& p, const Ring& ring) {
    const QRectF& o = ring.outer;
    const QRectF& i = ring.inner;
    const double ro = std::clamp(ring.outerRadius, 0.0, std::min(o.width(), o.height()) / 2);
    const double ri = std::clamp(ring.innerRadius, 0.0, std::min(i.width(), i.height()) / 2);
    auto whole = [&] {
        QPainterPath path;  // odd-even: the inner rect is the hole
        path.addRoundedRect(o, ro, ro);
        path.addRoundedRect(i, ri, ri);
        p.drawPath(path);
    };
    const PixelEdges edges(p);
    if (!edges.Usable() || !o.contains(i) || i.isEmpty()) {
        whole();
        return;
    }
    // The corners' boxes end where both edges run straight again.
    const double left = edges.X(std::max(o.left() + ro, i.left() + ri), true);
    const double right = edges.X(std::min(o.right() - ro, i.right() - ri), false);
    const double top = edges.Y(std::max(o.top() + ro, i.top() + ri), true);
    const double bottom = edges.Y(std::min(o.bottom() - ro, i.bottom() - ri), false);
    if (left >= right || top >= bottom) {
        whole();
        return;
    }
    // One corner of a rounded rect cut at the box's inner edges (x, y): from the box's corner
    // along one straight edge, round the arc, and back along the other.
    auto corner = [](QPainterPath& path, const QRectF& r, double radius, bool atLeft, bool atTop, double x, double y) {
        const double ex = atLeft ? r.left() : r.right(), ey = atTop ? r.top() : r.bottom();
        path.moveTo(x, y);
        path.lineTo(x, ey);
        if (radius > 0) {
            const QRectF arc(atLeft ? ex : ex - 2 * radius, atTop ? ey : ey - 2 * radius, 2 * radius, 2 * radius);
            path.lineTo(atLeft ? ex + radius : ex - radius, ey);
            path.arcTo(arc, atTop ? 90 : 270, atLeft == atTop ? 90 : -90);
        } else {
            path.lineTo(ex, ey);
        }
        path.lineTo(ex, y);
        path.closeSubpath();
    };
    for (const bool atTop : {true, false}) {
        for (const bool atLeft : {true, false}) {
            QPainterPath piece;  // odd-even: the hole's corner is cut out of the rect's
            corner(piece, o, ro, atLeft, atTop, atLeft ? left : right, atTop ? top : bottom);
            corner(piece, i, ri, atLeft, atTop, atLeft ? left : right, atTop ? top : bottom);
            p.drawPath(piece);
        }
    }
    const QRectF sides[] = {QRectF(QPointF(left, o.top()), QPointF(right, i.top())),
                            QRectF(QPointF(left, i.bottom()), QPointF(right, o.bottom())),
                            QRectF(QPointF(o.left(), top), QPointF(i.left(), bottom)),
                            QRectF(QPointF(i.right(), top), QPointF(o.right(), bottom))};
    for (const QRectF& side : sides) {
        if (side.width() > 0 && side.height() > 0) p.drawRect(side);
    }
}

// The light panel the card's text is printed on, in a dark rim.
void Parchment(QPainter& p, const QRectF& r, const Metal& m, double u) {
    QLinearGradient parchment(r.topLeft(), r.bottomLeft());
    parchment.setColorAt(0, QColor(0xf6, 0xee, 0xd8));
    parchment.setColorAt(1, QColor(0xe4, 0xd4, 0xb0));
    const double radius = 9 * u;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(parchment);
    p.drawRoundedRect(r, radius, radius);
    p.setBrush(m.dark);
    FillRing(p, RoundedRing(r, radius, 1.5 * u));
    p.restore();
}

// The card's text size: a board card's proportion, but never below what is still legible on a
// small card; from there it may shrink to the floor before it is cut short.
TextFitOptions CardTextFit(double u) {
    TextFitOptions o;
    o.pixelSize = std::max(std::floor(13.5 * u), kLegibleCardTextPixels);
    o.floorPixelSize = std::min(o.pixelSize, std::max(7.0, std::floor(9.5 * u)));
    return o;
}

FittedText FitDescription(const QRectF& box, const QString& text, double u) {
    if (text.isEmpty()) return {};
    return FitText(text, Theme().Font(KitFontStyle::Body, 13), box.size(), CardTextFit(u));
}

void Description(QPainter& p, const QRectF& box, const QString& text, double u, PaintCache* cache) {
    DrawFittedText(p, FitDescription(box, text, u), box.topLeft(), QColor(0x2a, 0x20, 0x16), cache);
}

// Where things sit on a card of the given size, shared by the painter and by whoever asks what
// the card's text looks like at that size.
struct CardGeometry {
    double u = 1;
    QRectF card, body, art, ribbon, panel, textBox;
    double yieldSize = 0;  // the yields' icons above the text, when there are any
};

CardGeometry Geometry(const QRectF& r, const CardDesign& d) {
    CardGeometry g;
    g.u = r.width() / 250.0;
    const double u = g.u;
    if (d.kind == CardKind::Amulet) {
        const QPointF c(r.center().x(), r.top() + r.width() * 0.5);
        const double R = r.width() * 0.47;
        g.art = QRectF(c.x() - R * 0.8, c.y() - R * 0.8, R * 1.6, R * 1.6);  // the square round its window
        g.ribbon = QRectF(r.left() + r.width() * 0.14, c.y() + R * 0.78, r.width() * 0.72, 34 * u);
        g.panel = QRectF(r.left() + 22 * u, g.ribbon.bottom() + 12 * u, r.width() - 44 * u, r.bottom() - g.ribbon.bottom() - 16 * u);
        g.textBox = g.panel.adjusted(10 * u, 6 * u, -10 * u, -6 * u);
        return g;
    }
    g.card = r.adjusted(0, 0, -2 * u, -5 * u);
    g.body = g.card.adjusted(6 * u, 6 * u, -6 * u, -6 * u);
    g.art = QRectF(g.body.left() + 9 * u, g.body.top() + 9 * u, g.body.width() - 18 * u, g.body.height() * 0.54);
    g.ribbon = QRectF(g.body.left() + 16 * u, g.art.bottom() - 16 * u, g.body.width() - 32 * u, 32 * u);
    g.panel = QRectF(g.body.left() + 12 * u, g.ribbon.bottom() + 10 * u, g.body.width() - 24 * u, g.body.bottom() - g.ribbon.bottom() - 34 * u);
    g.textBox = g.panel.adjusted(10 * u, 8 * u, -10 * u, -8 * u);
    const double textTop = g.textBox.top();
    if (!d.yields.isEmpty()) {
        int count = 0;
        for (auto v : d.yields) count += std::min(v, 4);
        g.yieldSize = std::min(30 * u, g.textBox.width() / std::max(1, count) * 0.95);
        g.textBox.setTop(textTop + g.yieldSize + 4 * u);
    }
    if (d.description.isEmpty()) return g;
    const TextFitOptions fit = CardTextFit(u);
    FittedText text = FitDescription(g.textBox, d.description, u);
    if (g.yieldSize > 0 && text.pixelSize < fit.pixelSize) {
        // A long text under the yields (Peacekeeper Druid) takes room from their icons, down to
        // two thirds of their size, before it is set smaller than its neighbours' texts.
        g.yieldSize *= 2.0 / 3.0;
        g.textBox.setTop(textTop + g.yieldSize + 4 * u);
        text = FitDescription(g.textBox, d.description, u);
    }
    if (d.kind == CardKind::TarnCard && text.pixelSize >= fit.pixelSize) {
        // A Tarn card's one or two lines would sit in a box of two fifths of the card; the art
        // takes what the text does not need (two lines' room stays, so the cards of a row look
        // alike).
        const double needed = std::max(text.bounds.height(), 2.6 * fit.pixelSize);
        const double spare = g.textBox.height() - needed - 4 * u;
        if (spare > 0) {
            g.art.setHeight(g.art.height() + spare);
            g.ribbon.translate(0, spare);
            g.panel.setTop(g.panel.top() + spare);
            g.textBox.setTop(g.textBox.top() + spare);
        }
    }
    return g;
}

// The art in a round window of radius `radius` about `c`. Every fill of the art clipped to a
// circle costs far more than painting the art square, in pixels, on a layer of its own and filling
// the circle once with that layer; the window's ring hides the circle's edge either way. A painter
// that turns or shears clips as it always did.
void RoundWindowArt(QPainter& p, QPointF c, double radius, const CardDesign& d) {
    const QRectF square(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    const QTransform toDevice = p.deviceTransform();
    if (toDevice.type() > QTransform::TxScale) {
        QPainterPath window;
        window.addEllipse(c, radius, radius);
        p.save();
        p.setClipPath(window, Qt::IntersectClip);
        PaintCardArt(p, square, d);
        p.restore();
        return;
    }
    const QRectF inPixels = toDevice.mapRect(square);
    const QPoint origin(static_cast<int>(std::floor(inPixels.left())), static_cast<int>(std::floor(inPixels.top())));
    const QRectF onLayer = inPixels.translated(-origin);
    QImage layer(static_cast<int>(std::ceil(onLayer.right())), static_cast<int>(std::ceil(onLayer.bottom())), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) return;  // a window too large to hold: the medallion shows through
    layer.fill(Qt::transparent);
    {
        QPainter q(&layer);
        q.setRenderHints(p.renderHints());
        PaintCardArt(q, onLayer, d);
    }
    QBrush art(layer);
    art.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    p.save();
    p.resetTransform();
    p.setPen(Qt::NoPen);
    p.setBrush(art);
    p.drawEllipse(inPixels);
    p.restore();
}

// An amulet: a round medallion with the art in its window, a ribbon and a small text plate.
// Below the art: shadow, metal disc and bead rim; above it: the window's ring, the token at its
// centre, the ribbon and the plate (the same on every amulet of a set).
void PaintAmulet(QPainter& p, const QRectF& r, const CardDesign& d, PaintCache* cache, PaintCache* icons) {
    struct Medallion {
        QPointF c;
        double R, u;
    };
    auto medallion = [](const QRectF& rect) {
        return Medallion{QPointF(rect.center().x(), rect.top() + rect.width() * 0.5), rect.width() * 0.47, rect.width() / 250.0};
    };
    const QString set = d.set;
    PaintThrough(cache, p, QStringLiteral("amulet/below/") + set, r, [&](QPainter& q, const QRectF& rect) {
        const auto [c, R, u] = medallion(rect);
        const Metal m = SetMetal(set);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(0, 0, 0, 110));
        q.drawEllipse(c + QPointF(0, 5 * u), R, R);
        q.setBrush(MetalBrush(m, QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R)));
        q.drawEllipse(c, R, R);
        // The bead rim, light and dark in turn: the beads of a colour are one fill, as each fill
        // costs far more than a bead's few pixels.
        QPainterPath beads[2];
        for (int i = 0; i < 24; ++i) {
            const double a = i * std::numbers::pi / 12;
            beads[i % 2].addEllipse(c + QPointF(std::cos(a), std::sin(a)) * R * 0.92, R * 0.045, R * 0.045);
        }
        q.setBrush(m.dark);
        q.drawPath(beads[0]);
        q.setBrush(m.light);
        q.drawPath(beads[1]);
    });
    const auto [c, R, u] = medallion(r);
    RoundWindowArt(p, c, R * 0.8, d);
    PaintThrough(cache, p, QStringLiteral("amulet/above/") + set, r, [&](QPainter& q, const QRectF& rect) {
        const auto [qc, qR, qu] = medallion(rect);
        const Metal m = SetMetal(set);
        QPainterPath ring;  // the window's ring, filled: stroking a circle costs several fills
        ring.addEllipse(qc, qR * 0.8 + 1.5 * qu, qR * 0.8 + 1.5 * qu);
        ring.addEllipse(qc, qR * 0.8 - 1.5 * qu, qR * 0.8 - 1.5 * qu);
        q.setPen(Qt::NoPen);
        q.setBrush(m.dark);
        q.drawPath(ring);
        Icon(q, QRectF(qc.x() - qR * 0.28, qc.y() - qR * 0.28, qR * 0.56, qR * 0.56), "manatoken", nullptr);
        const CardGeometry g = Geometry(rect, d);
        Ribbon(q, g.ribbon, KindColour(d), m, qu);
        Parchment(q, g.panel, m, qu);
    });
    const CardGeometry g = Geometry(r, d);
    Title(p, g.ribbon, d.title, u, 0.06);
    Description(p, g.textBox, d.description, u, icons);
}

}  // namespace

CardText LayOutCardText(const QRectF& rect, const CardDesign& design) {
    const CardGeometry g = Geometry(rect, design);
    return {g.textBox, FitDescription(g.textBox, design.description, g.u)};
}

QRectF CardArtRect(const QRectF& rect, const CardDesign& design) { return Geometry(rect, design).art; }

namespace {

QPainterPath ArtWindow(const CardDesign& d, const QRectF& art, double u) {
    QPainterPath window;
    if (d.kind == CardKind::TarnCard) {
        // Tarn cards are places: an arched window, like a view through a gate.
        window.moveTo(art.bottomLeft());
        window.lineTo(art.left(), art.top() + art.width() * 0.3);
        window.arcTo(QRectF(art.left(), art.top(), art.width(), art.width() * 0.6), 180, -180);
        window.lineTo(art.bottomRight());
        window.closeSubpath();
    } else {
        window.addRoundedRect(art, 8 * u, 8 * u);
    }
    return window;
}

// The arched window's border, 1.5 `u` either side of its edge, with the painter's brush: what a
// line of twice that width, with bevelled joins, strokes along ArtWindow. Stroked, the arch costs
// several fills; filled whole, its long, nearly flat crown is slow (see FillBand). So it is filled
// in pieces meeting on whole pixels: the crown in columns some 48 pixels wide, between the arch
// grown and shrunk by `h`, the straight sides and foot as rectangles, the foot's corners as small
// shapes of their own.
void FillArchBorder(QPainter& p, const CardDesign& d, const QRectF& art, double u) {
    const double h = 1.5 * u;
    const double l = art.left(), r = art.right(), b = art.bottom(), w = art.width();
    const double cx = art.center().x(), cy = art.top() + w * 0.3, rx = w / 2, ry = w * 0.3;
    const PixelEdges edges(p);
    const double crownFoot = edges.Y(cy, true), sideFoot = edges.Y(b - h, false);
    const double footLeft = edges.X(l + h, true), footRight = edges.X(r - h, false);
    if (!edges.Usable() || rx <= 2 * h || ry <= 2 * h || crownFoot >= sideFoot || footLeft >= footRight) {
        QPainterPathStroker line;  // stroked as it always was
        line.setWidth(2 * h);
        p.drawPath(line.createStroke(ArtWindow(d, art, u)));
        return;
    }
    const QRectF outer(cx - rx - h, cy - ry - h, 2 * (rx + h), 2 * (ry + h));
    const QRectF inner(cx - rx + h, cy - ry + h, 2 * (rx - h), 2 * (ry - h));
    // The angle (in degrees, as QPainterPath::arcTo counts them) at which an ellipse of half
    // width `a` about the window's centre crosses x.
    auto angle = [cx](double x, double a) { return std::acos(std::clamp((x - cx) / a, -1.0, 1.0)) * 180 / std::numbers::pi; };
    const double crownLeft = l - h, crownRight = r + h;
    const int pieces = std::max(1, static_cast<int>(p.deviceTransform().m11() * (crownRight - crownLeft) / 48));
    double x0 = crownLeft;
    for (int i = 1; i <= pieces; ++i) {
        // Inner cuts lie where the shrunk arch has begun, on whole pixels.
        const double x1 = i == pieces ? crownRight : std::clamp(edges.X(crownLeft + (crownRight - crownLeft) * i / pieces, true), footLeft, footRight);
        if (x1 <= x0) continue;
        const bool first = x0 == crownLeft, last = x1 == crownRight;
        const double out0 = first ? 180 : angle(x0, rx + h), out1 = last ? 0 : angle(x1, rx + h);
        const double in0 = first ? 180 : angle(x0, rx - h), in1 = last ? 0 : angle(x1, rx - h);
        QPainterPath piece;
        if (first) {
            piece.moveTo(crownLeft, crownFoot);
            piece.lineTo(crownLeft, cy);
        }
        if (!first) piece.arcMoveTo(outer, out0);
        piece.arcTo(outer, out0, out1 - out0);
        if (last) {
            piece.lineTo(crownRight, crownFoot);
            piece.lineTo(r - h, crownFoot);
        }
        piece.arcTo(inner, in1, in0 - in1);
        if (first) piece.lineTo(l + h, crownFoot);
        piece.closeSubpath();
        p.drawPath(piece);
        x0 = x1;
    }
    const QRectF straight[] = {QRectF(QPointF(l - h, crownFoot), QPointF(l + h, sideFoot)),
                               QRectF(QPointF(r - h, crownFoot), QPointF(r + h, sideFoot)),
                               QRectF(QPointF(footLeft, b - h), QPointF(footRight, b + h))};
    p.drawRects(straight, 3);
    QPainterPath corners;  // the foot's corners, bevelled outside as the line's joins are
    corners.addPolygon(QPolygonF({QPointF(l - h, sideFoot), QPointF(l - h, b), QPointF(l, b + h), QPointF(footLeft, b + h),
                                  QPointF(footLeft, b - h), QPointF(l + h, b - h), QPointF(l + h, sideFoot)}));
    corners.closeSubpath();
    corners.addPolygon(QPolygonF({QPointF(r + h, sideFoot), QPointF(r + h, b), QPointF(r, b + h), QPointF(footRight, b + h),
                                  QPointF(footRight, b - h), QPointF(r - h, b - h), QPointF(r - h, sideFoot)}));
    corners.closeSubpath();
    p.drawPath(corners);
}

// The body of the card, in its kind's colour lit from above.
QBrush BodyBrush(const QRectF& body, const QColor& kind) {
    QLinearGradient bg(body.topLeft(), body.bottomLeft());
    bg.setColorAt(0, kind.lighter(130));
    bg.setColorAt(0.6, kind);
    bg.setColorAt(1, kind.darker(160));
    return bg;
}

// What lies under the art and is the same on every card of a kind, level and set: shadow,
// metal rim, body, filigree, the text panel, the set's emblem and the level's pips.
void PaintFrameBelow(QPainter& p, const QRectF& r, const CardDesign& d) {
    const CardGeometry g = Geometry(r, d);
    const double u = g.u;
    const Metal m = SetMetal(d.set);
    const QColor kind = KindColour(d);
    const double radius = 14 * u;
    // The shadow and the metal show only round what lies on them: each is filled as a ring whose
    // hole lies under the opaque shape above it, a pixel short of its edge (so no seam opens
    // there), instead of under the whole card. The shadow's hole is its own shape cut back to
    // the card's right and bottom: it stays inside the card, and the ring stays nested.
    const QRectF shadow = r.adjusted(2 * u, 5 * u, 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    FillRing(p, {shadow, radius, QRectF(shadow.topLeft(), g.card.bottomRight() - QPointF(1, 1)), radius});
    p.setBrush(MetalBrush(m, g.card));
    const double bodyRadius = radius * 0.7;
    FillRing(p, {g.card, radius, g.body.adjusted(1, 1, -1, -1), std::max(0.0, bodyRadius - 1)});
    p.setBrush(BodyBrush(g.body, kind));
    p.drawRoundedRect(g.body, bodyRadius, bodyRadius);
    // A fine inner filigree line.
    p.setBrush(QColor(m.light.red(), m.light.green(), m.light.blue(), 120));
    FillRing(p, RoundedRing(g.body.adjusted(4 * u, 4 * u, -4 * u, -4 * u), radius * 0.5, 1.2 * u));
    Parchment(p, g.panel, m, u);
    // Foot: the set's emblem and, for market cards, the level as pips on both sides of it.
    const QPointF foot(g.body.center().x(), g.body.bottom() - 11 * u);
    // The emblem big enough to tell the sets apart at a glance on a board-sized card.
    SetEmblem(p, foot, 10 * u, d.set, m.light);
    for (int i = 0; i < d.level; ++i) {
        for (int side : {-1, 1}) {
            p.setPen(QPen(m.dark, u));
            p.setBrush(m.light);
            p.drawEllipse(QPointF(foot.x() + side * (20 + i * 9) * u, foot.y()), 3.2 * u, 3.2 * u);
        }
    }
}

// What lies over the art's edge, the same on every card of a kind, level and set: the window's
// metal border and the name ribbon.
void PaintFrameAbove(QPainter& p, const QRectF& r, const CardDesign& d) {
    const CardGeometry g = Geometry(r, d);
    const Metal m = SetMetal(d.set);
    // The window's border, filled rather than stroked (see FillRing and FillArchBorder).
    p.setPen(Qt::NoPen);
    p.setBrush(MetalBrush(m, g.art));
    if (d.kind == CardKind::TarnCard) FillArchBorder(p, d, g.art, g.u);
    else FillRing(p, RoundedRing(g.art, 8 * g.u, 3 * g.u));
    Ribbon(p, g.ribbon, KindColour(d), m, g.u);
}

// A frame is shared by the cards of one kind, level and set whose art window is as tall (a Tarn
// card's window grows down over the room its text does not need).
QString FrameKey(const char* layer, const CardDesign& d, const CardGeometry& g) {
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(QLatin1String(layer))
        .arg(static_cast<int>(d.kind))
        .arg(d.level)
        .arg(d.set)
        .arg(std::lround(g.art.height() / g.u));
}

}  // namespace

namespace {

void PaintCardOnThisThread(QPainter& p, const QRectF& r, const CardDesign& d, PaintCache* cache) {
    // Without a shared cache, what repeats within this one card (a yield shown three times, an
    // icon in the text) is still painted once.
    PaintCache own(4ll << 20);
    PaintCache* icons = cache ? cache : &own;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (d.kind == CardKind::Amulet) {
        PaintAmulet(p, r, d, cache, icons);
        p.restore();
        return;
    }
    const CardGeometry g = Geometry(r, d);
    const double u = g.u;
    const QRectF& card = g.card;

    PaintThrough(cache, p, FrameKey("below", d, g), r, [&d](QPainter& q, const QRectF& rect) { PaintFrameBelow(q, rect, d); });
    // The art is painted in its whole rect (a rect clip keeps every fill on Qt's fast paths, where
    // clipping to the window's shape slows each one), then the body is painted again round the
    // window: nothing else of the frame lies there, and the window's border covers the seam.
    PaintCardArt(p, g.art, d);
    QPainterPath outside;  // odd-even: the window is the hole
    outside.addRect(g.art);
    outside.addPath(ArtWindow(d, g.art, u));
    p.setPen(Qt::NoPen);
    p.setBrush(BodyBrush(g.body, KindColour(d)));
    p.drawPath(outside);
    PaintThrough(cache, p, FrameKey("above", d, g), r, [&d](QPainter& q, const QRectF& rect) { PaintFrameAbove(q, rect, d); });
    Title(p, g.ribbon, d.title, u, 0.035);

    // Cost: a mana coin for Advancements, the spirits for Tarn cards.
    const double iconSize = 40 * u;
    if (d.kind == CardKind::Advancement && d.level > 0) {
        const QRectF coin(card.left() + 2 * u, card.top() + 2 * u, iconSize * 1.05, iconSize * 1.05);
        Icon(p, coin, "mana", icons);
        Number(p, coin, QString::number(d.cost), 22 * u);
    } else if (d.kind == CardKind::TarnCard) {
        double y = card.top() + 4 * u;
        for (auto it = d.spiritCost.begin(); it != d.spiritCost.end(); ++it) {
            for (int i = 0; i < it.value(); ++i) {
                Icon(p, QRectF(card.left() + 2 * u, y, iconSize * 0.85, iconSize * 0.85), it.key(), icons);
                y += iconSize * 0.72;
            }
        }
    }
    if (d.finalVP > 0 || d.negativeVP > 0) {
        const QRectF star(card.right() - iconSize * 1.1, card.top() + 2 * u, iconSize * 1.05, iconSize * 1.05);
        Icon(p, star, d.finalVP > 0 ? "finalvp" : "negativevp", icons);
        Number(p, star.translated(0, 2 * u), QString::number(d.finalVP > 0 ? d.finalVP : -d.negativeVP), 19 * u);
    }

    // The yields above the text.
    if (!d.yields.isEmpty()) {
        const QRectF top = g.panel.adjusted(10 * u, 8 * u, -10 * u, -8 * u);
        const double s = g.yieldSize;
        int count = 0;
        for (auto v : d.yields) count += std::min(v, 4);
        double x = top.center().x() - s * count / 2 * 0.95;
        for (auto it = d.yields.begin(); it != d.yields.end(); ++it) {
            for (int i = 0; i < std::min(it.value(), 4); ++i) {
                Icon(p, QRectF(x, top.top(), s, s), it.key(), icons);
                x += s * 0.95;
            }
        }
    }
    Description(p, g.textBox, d.description, u, icons);
    p.restore();
}

}  // namespace

void PaintCard(QPainter& p, const QRectF& r, const CardDesign& d, PaintCache* cache) {
    PaintUnsplit([&] { PaintCardOnThisThread(p, r, d, cache); });
}

void PaintCardFrame(QPainter& p, const QRectF& r, const CardDesign& d) {
    const double u = r.width() / 250.0;
    const Metal m = SetMetal(d.set);
    const QRectF card = r.adjusted(0, 0, -2 * u, -5 * u);
    const QRectF body = card.adjusted(6 * u, 6 * u, -6 * u, -6 * u);
    const double radius = 14 * u, bodyRadius = radius * 0.7;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF shadow = r.adjusted(2 * u, 5 * u, 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    FillRing(p, {shadow, radius, QRectF(shadow.topLeft(), card.bottomRight() - QPointF(1, 1)), radius});
    p.setBrush(MetalBrush(m, card));
    FillRing(p, {card, radius, body.adjusted(1, 1, -1, -1), std::max(0.0, bodyRadius - 1)});
    p.setBrush(BodyBrush(body, KindColour(d)));
    p.drawRoundedRect(body, bodyRadius, bodyRadius);
    p.setBrush(QColor(m.light.red(), m.light.green(), m.light.blue(), 120));
    FillRing(p, RoundedRing(body.adjusted(4 * u, 4 * u, -4 * u, -4 * u), radius * 0.5, 1.2 * u));
    p.restore();
}

void PaintParchmentBox(QPainter& p, const QRectF& r, const QString& set) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Its rim a little inside the picture, so that no antialiased edge is cut off.
    const double u = std::clamp(std::min(r.width(), r.height()) / 120.0, 0.5, 2.0);
    Parchment(p, r.adjusted(u, u, -u, -u), SetMetal(set), u);
    p.restore();
}

void PaintArtWindowBorder(QPainter& p, const QRectF& r, const QString& set) {
    const double u = std::clamp(std::min(r.width(), r.height()) / 150.0, 0.5, 2.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(MetalBrush(SetMetal(set), r));
    FillRing(p, RoundedRing(r.adjusted(1.5 * u, 1.5 * u, -1.5 * u, -1.5 * u), 8 * u, 3 * u));
    p.restore();
}

void PaintTitleRibbon(QPainter& p, const QRectF& r, const CardDesign& d) {
    // The band a little lower than the rect, for its bow and its edge; the tails reach out by
    // about two thirds of its height on either side.
    const double h = r.height() * 0.78, u = h / 32;
    const QRectF band(r.left() + h * 0.72, r.top() + r.height() * 0.14, std::max(1.0, r.width() - 1.44 * h), h);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    Ribbon(p, band, KindColour(d), SetMetal(d.set), u);
    p.restore();
}

SlotFrame SlotFrameLayout(const QRectF& r) {
    SlotFrame f;
    f.u = r.height() / 100.0;
    const double u = f.u;
    f.body = r.adjusted(5 * u, 5 * u, -5 * u, -5 * u);
    const double artSide = f.body.height() - 12 * u;
    f.art = QRectF(f.body.left() + 6 * u, f.body.top() + 6 * u, std::min(artSide * 1.05, f.body.width() * 0.36), artSide);
    // The ribbon's tails reach past its band by some 18 units on either side.
    const double tail = 19 * u;
    f.ribbon = QRectF(f.art.right() + tail, f.body.top() + 7 * u, std::max(1.0, f.body.right() - f.art.right() - 2 * tail), 28 * u);
    f.panel = QRectF(f.art.right() + 8 * u, f.ribbon.bottom() + 7 * u, std::max(1.0, f.body.right() - f.art.right() - 14 * u),
                     std::max(1.0, f.body.bottom() - f.ribbon.bottom() - 13 * u));
    return f;
}

double SlotTitlePixelSize(const QSizeF& slot, const QString& title) {
    const SlotFrame f = SlotFrameLayout(QRectF(QPointF(0, 0), slot));
    return TitleFont(f.ribbon, title, f.u).pixelSize();
}

void PaintSlotFrame(QPainter& p, const QRectF& r, const CardDesign& d) {
    const SlotFrame f = SlotFrameLayout(r);
    const double u = f.u;
    const Metal m = SetMetal(d.set);
    const QColor kind = KindColour(d);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double radius = 10 * u;
    p.setPen(Qt::NoPen);
    p.setBrush(MetalBrush(m, r));
    FillRing(p, {r, radius, f.body.adjusted(1, 1, -1, -1), std::max(0.0, radius * 0.7 - 1)});
    p.setBrush(BodyBrush(f.body, kind));
    p.drawRoundedRect(f.body, radius * 0.7, radius * 0.7);
    p.setBrush(QColor(m.light.red(), m.light.green(), m.light.blue(), 110));
    FillRing(p, RoundedRing(f.body.adjusted(3 * u, 3 * u, -3 * u, -3 * u), radius * 0.45, 1.2 * u));
    Parchment(p, f.panel, m, u);
    // The art's window, drawn over by the art and framed again by the slot.
    p.setBrush(QColor(0x10, 0x0c, 0x08));
    p.drawRoundedRect(f.art, 6 * u, 6 * u);
    p.setBrush(MetalBrush(m, f.art));
    FillRing(p, RoundedRing(f.art, 6 * u, 3 * u));
    Ribbon(p, f.ribbon, kind, m, u);
    // Titles on a slot's ribbon keep the size of a card's at the same scale, never less than the
    // kit's legible size; a name too long for the band shrinks in Title.
    Title(p, f.ribbon, d.title, u, 0.02);
    p.restore();
}

void PaintCardBack(QPainter& p, const QRectF& r, int clan, const QString& label) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double u = r.width() / 250.0;
    const auto colours = Theme::Clan(clan);
    const Metal m = SetMetal("base");
    p.setPen(Qt::NoPen);
    p.setBrush(MetalBrush(m, r));
    p.drawRoundedRect(r, 14 * u, 14 * u);
    const QRectF body = r.adjusted(8 * u, 8 * u, -8 * u, -8 * u);
    QRadialGradient g(body.center(), body.height() * 0.7);
    g.setColorAt(0, colours.middle);
    g.setColorAt(1, colours.sleeve.darker(180));
    p.setBrush(g);
    p.drawRoundedRect(body, 10 * u, 10 * u);
    PaintClanCrest(p, QRectF(body.center().x() - 60 * u, body.center().y() - 70 * u, 120 * u, 140 * u), clan);
    if (!label.isEmpty()) {
        p.setPen(QColor(0xfb, 0xf1, 0xd8));
        p.setFont(Theme().Font(KitFontStyle::Caption, static_cast<int>(12 * u)));
        p.drawText(body.adjusted(8 * u, 0, -8 * u, -12 * u), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, label);
    }
    p.restore();
}

void PaintSparkle(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = r.center();
    const double s = std::min(r.width(), r.height()) / 2;
    QRadialGradient halo(c, s);
    halo.setColorAt(0, QColor(255, 255, 255, 200));
    halo.setColorAt(0.3, QColor(255, 255, 255, 60));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, s, s);
    QPainterPath star;
    star.moveTo(c + QPointF(0, -s));
    star.quadTo(c, c + QPointF(s, 0));
    star.quadTo(c, c + QPointF(0, s));
    star.quadTo(c, c + QPointF(-s, 0));
    star.quadTo(c, c + QPointF(0, -s));
    p.setBrush(Qt::white);
    p.drawPath(star);
    p.restore();
}

void PaintBanner(QPainter& p, const QRectF& r, int clan) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double h = r.height() * 0.56;
    const double u = h / 32.0;
    const QRectF band(r.left() + h * 1.4, r.top() + r.height() * 0.18, r.width() - h * 2.8, h);
    // The band sags like a hung ribbon, the way the curved titles over it bend.
    p.translate(0, -r.height() * 0.04);
    Ribbon(p, band, Theme::Clan(clan).sleeve, SetMetal("base"), u);
    p.restore();
}

void PaintClanCrest(QPainter& p, const QRectF& r, int clan) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const auto c = Theme::Clan(clan);
    const Metal m = SetMetal("base");
    QPainterPath shield;
    shield.moveTo(r.center().x(), r.top());
    shield.cubicTo(r.left() + r.width() * 0.7, r.top() + r.height() * 0.08, r.right(), r.top() + r.height() * 0.06, r.right(), r.top() + r.height() * 0.06);
    shield.cubicTo(r.right(), r.top() + r.height() * 0.6, r.center().x() + r.width() * 0.2, r.bottom() - r.height() * 0.1, r.center().x(), r.bottom());
    shield.cubicTo(r.center().x() - r.width() * 0.2, r.bottom() - r.height() * 0.1, r.left(), r.top() + r.height() * 0.6, r.left(), r.top() + r.height() * 0.06);
    shield.cubicTo(r.left(), r.top() + r.height() * 0.06, r.left() + r.width() * 0.3, r.top() + r.height() * 0.08, r.center().x(), r.top());
    p.setPen(QPen(MetalBrush(m, r), r.width() * 0.06));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.base);
    g.setColorAt(1, c.outer);
    p.setBrush(g);
    p.drawPath(shield);
    // Each clan's mark: a leaf, a wave, a flame, a moon.
    const QPointF k = r.center() + QPointF(0, -r.height() * 0.04);
    const double s = r.width() * 0.28;
    QPainterPath mark;
    switch (((clan % 4) + 4) % 4) {
        case 0:
            mark.moveTo(k + QPointF(0, -s));
            mark.cubicTo(k + QPointF(s, -s * 0.4), k + QPointF(s * 0.6, s * 0.7), k + QPointF(0, s));
            mark.cubicTo(k + QPointF(-s * 0.6, s * 0.7), k + QPointF(-s, -s * 0.4), k + QPointF(0, -s));
            break;
        case 1:
            for (int i = 0; i < 2; ++i) {
                const double y = k.y() - s * 0.3 + i * s * 0.6;
                mark.moveTo(k.x() - s, y);
                mark.cubicTo(k.x() - s * 0.5, y - s * 0.5, k.x(), y + s * 0.3, k.x() + s, y - s * 0.2);
                mark.lineTo(k.x() + s, y + s * 0.1);
                mark.cubicTo(k.x(), y + s * 0.6, k.x() - s * 0.5, y - s * 0.2, k.x() - s, y + s * 0.3);
                mark.closeSubpath();
            }
            break;
        case 2:
            mark.moveTo(k + QPointF(0, -s * 1.1));
            mark.cubicTo(k + QPointF(s * 0.9, -s * 0.2), k + QPointF(s * 0.8, s), k + QPointF(0, s));
            mark.cubicTo(k + QPointF(-s * 0.8, s), k + QPointF(-s * 0.7, 0), k + QPointF(-s * 0.2, -s * 0.3));
            mark.cubicTo(k + QPointF(-s * 0.1, 0), k + QPointF(0, -s * 0.5), k + QPointF(0, -s * 1.1));
            break;
        default: {
            QPainterPath outer, inner;
            outer.addEllipse(k, s, s);
            inner.addEllipse(k + QPointF(s * 0.45, -s * 0.25), s * 0.85, s * 0.85);
            mark = outer.subtracted(inner);
        }
    }
    p.setPen(QPen(c.outer.darker(200), r.width() * 0.02));
    p.setBrush(QColor(0xfb, 0xf4, 0xe0));
    p.drawPath(mark);
    p.restore();
}

void PaintGlow(QPainter& p, const QRectF& r, uint64_t seed, int clan) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const auto c = Theme::Clan(clan);
    ArtRandom rnd(seed * 0x9E3779B97F4A7C15ull + 1);
    const QPointF centre = r.center();
    const double R = std::min(r.width(), r.height()) / 2;
    p.setPen(Qt::NoPen);
    QRadialGradient outer(centre, R);
    outer.setColorAt(0, QColor(c.base.red(), c.base.green(), c.base.blue(), 230));
    outer.setColorAt(0.35, QColor(c.middle.red(), c.middle.green(), c.middle.blue(), 150));
    outer.setColorAt(1, QColor(c.outer.red(), c.outer.green(), c.outer.blue(), 0));
    p.setBrush(outer);
    p.drawEllipse(centre, R, R);
    // Rays at seeded angles, so neighbouring glows do not pulse as one.
    const int rays = 7 + static_cast<int>(rnd.Below(5));
    for (int i = 0; i < rays; ++i) {
        const double a = rnd.Range(0, 2 * std::numbers::pi), w = rnd.Range(0.04, 0.12), len = R * rnd.Range(0.6, 1.0);
        QPainterPath ray;
        ray.moveTo(centre);
        ray.lineTo(centre + QPointF(std::cos(a - w), std::sin(a - w)) * len);
        ray.lineTo(centre + QPointF(std::cos(a + w), std::sin(a + w)) * len);
        ray.closeSubpath();
        QRadialGradient rg(centre, len);
        rg.setColorAt(0, QColor(255, 255, 255, 120));
        rg.setColorAt(1, QColor(c.base.red(), c.base.green(), c.base.blue(), 0));
        p.setBrush(rg);
        p.drawPath(ray);
    }
    p.restore();
}

}  // namespace kt
