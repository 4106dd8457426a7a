/*
 * Draws small named icons as vector shapes with QPainter, at whatever size the given rect has.
 * PaintIcon picks one of four looks by name (key cap, star, three-coloured disc or round badge)
 * and draws it through a UnitCanvas, which turns unit-square coordinates into the painter's.
 * Emblems come from small functions that each build a path; Emblem gets that path and its
 * ready-made outline from Traced, which has TraceShape work them out once per shape and keeps them
 * until the program ends. Later shapes cover earlier ones, and the last pen and brush set stay in
 * force, so the order of calls matters.
 */
#include "ui/kit/art/icon_painter.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QLinearGradient>
#include <cmath>
#include <numbers>

#include "ui/kit/theme/theme.h"

namespace kt {
namespace {

constexpr double kPi = std::numbers::pi;

// An icon is drawn in a unit square mapped onto its rect. The mapping is applied to each shape
// here rather than set on the painter: under a scaling painter Qt flattens curves far finer than
// the pixels need, which made an icon cost several times what the same shapes cost in pixels.
class UnitCanvas {
public:
    // The transform scales first and then moves: in a 40 by 40 rect at (10, 20), the unit point
    // (0.5, 0.5) lands on (30, 40). A pen has one width but the rect may have two scales, so line
    // widths use their geometric mean.
    UnitCanvas(QPainter& p, const QRectF& r)
        : _p(p), _m(QTransform::fromTranslate(r.left(), r.top()).scale(r.width(), r.height())),
          _scale(std::sqrt(std::abs(r.width() * r.height()))) {}

    // Width is a fraction of the icon: 0.05 on a 40 pixel icon gives a 2 pixel line.
    void Pen(const QColor& c, double width, Qt::PenCapStyle cap = Qt::SquareCap, Qt::PenJoinStyle join = Qt::BevelJoin) {
        _p.setPen(QPen(c, width * _scale, Qt::SolidLine, cap, join));
    }
    void NoPen() { _p.setPen(Qt::NoPen); }
    void Brush(const QColor& c) { _p.setBrush(c); }
    void Brush(const QGradient& g) {
        QBrush b(g);
        // Gradients are given in unit coordinates too. Without this transform the whole gradient
        // would span about one pixel at the painter's origin, and the shape would take just its
        // end colour.
        b.setTransform(_m);
        _p.setBrush(b);
    }
    void NoBrush() { _p.setBrush(Qt::NoBrush); }
    void Ellipse(const QRectF& r) { _p.drawEllipse(_m.mapRect(r)); }
    void Ellipse(QPointF c, double rx, double ry) { Ellipse(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry)); }
    void RoundedRect(const QRectF& r, double rx, double ry) {
        // The radii need scaling by hand, as mapRect handles the rectangle alone; m11 is the
        // rect's width and m22 its height.
        _p.drawRoundedRect(_m.mapRect(r), rx * _m.m11(), ry * _m.m22());
    }
    // Mapping the path gives a new one, so a shared emblem path is never changed by painting it.
    void Path(const QPainterPath& path) { _p.drawPath(_m.map(path)); }
    // Whether a line's width in unit space maps to the same width in pixels every way.
    bool Square() const { return std::abs(_m.m11() - _m.m22()) <= 1e-9 * std::abs(_m.m11()); }
    void Line(QPointF a, QPointF b) { _p.drawLine(_m.map(a), _m.map(b)); }
    void Polyline(const QPolygonF& poly) { _p.drawPolyline(_m.map(poly)); }
    void Polygon(const QPolygonF& poly) { _p.drawPolygon(_m.map(poly)); }
    // Angles for Arc and Pie are Qt's: sixteenths of a degree, counter-clockwise from three
    // o'clock.
    void Arc(const QRectF& r, int start, int span) { _p.drawArc(_m.mapRect(r), start, span); }
    void Pie(const QRectF& r, int start, int span) { _p.drawPie(_m.mapRect(r), start, span); }

private:
    QPainter& _p;
    QTransform _m;
    double _scale;
};

// Walks round the centre, switching between outer and inner radius: 5 points make 10 corners, 36
// degrees apart. As y grows downwards, the default turn of minus a quarter circle puts the first
// point at the top.
QPainterPath Star(QPointF c, double outer, double inner, int points = 5, double turn = -kPi / 2) {
    QPainterPath p;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = turn + i * kPi / points;
        const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) p.moveTo(q);
        else p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

// The tip lies 0.55 h above c and the round end about 0.43 h below it, so h is close to the full
// height and c sits a little under the middle.
QPainterPath Drop(QPointF c, double h) {
    QPainterPath p;
    const double w = h * 0.62;
    p.moveTo(c.x(), c.y() - h * 0.55);
    p.cubicTo(c.x() + w * 0.2, c.y() - h * 0.25, c.x() + w * 0.62, c.y() + h * 0.02, c.x() + w * 0.5, c.y() + h * 0.22);
    p.cubicTo(c.x() + w * 0.38, c.y() + h * 0.5, c.x() - w * 0.38, c.y() + h * 0.5, c.x() - w * 0.5, c.y() + h * 0.22);
    p.cubicTo(c.x() - w * 0.62, c.y() + h * 0.02, c.x() - w * 0.2, c.y() - h * 0.25, c.x(), c.y() - h * 0.55);
    return p;
}

// Angles are in radians and negative ones point upwards. The width sets how far the control points
// stand off, not the leaf's edge: at 0.42 each side bulges by only about a quarter of the length.
QPainterPath Leaf(QPointF base, double length, double angle, double width = 0.42) {
    QPainterPath p;
    const QPointF dir(std::cos(angle), std::sin(angle)), side(-dir.y(), dir.x());
    const QPointF tip = base + dir * length;
    p.moveTo(base);
    p.cubicTo(base + dir * length * 0.3 + side * length * width, tip - dir * length * 0.3 + side * length * width * 0.6, tip);
    p.cubicTo(tip - dir * length * 0.3 - side * length * width * 0.6, base + dir * length * 0.3 - side * length * width, base);
    return p;
}

// A round badge: a dark rim, a lit disc in the icon's colour, a soft highlight above.
void Badge(UnitCanvas& c, const QColor& colour) {
    QRadialGradient rim(QPointF(0.5, 0.5), 0.5);
    // The disc painted next reaches radius 0.42 and this one 0.49, so only the outer 0.07 shows as
    // a rim; stops below 0.86 would be hidden.
    rim.setColorAt(0.86, colour.darker(260));
    rim.setColorAt(1.0, colour.darker(420));
    c.NoPen();
    c.Brush(rim);
    c.Ellipse(QPointF(0.5, 0.5), 0.49, 0.49);
    // The gradient's centre lies up and left of the disc's own, which makes the light seem to fall
    // from that side.
    QRadialGradient disc(QPointF(0.42, 0.36), 0.52);
    disc.setColorAt(0.0, colour.lighter(150));
    disc.setColorAt(0.6, colour);
    disc.setColorAt(1.0, colour.darker(170));
    c.Brush(disc);
    c.Ellipse(QPointF(0.5, 0.5), 0.42, 0.42);
    QLinearGradient shine(0, 0.1, 0, 0.55);
    shine.setColorAt(0, QColor(255, 255, 255, 110));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    c.Brush(shine);
    c.Ellipse(QRectF(0.2, 0.11, 0.6, 0.38));
}

// A key cap for the on-screen buttons.
void KeyCap(UnitCanvas& c, const QColor& colour) {
    QLinearGradient g(0, 0, 0, 1);
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour.darker(180));
    // The line is centred on the edge, so its outer half reaches 0.035 from the icon's border and
    // is not cut off.
    c.Pen(colour.darker(300), 0.05);
    c.Brush(g);
    c.RoundedRect(QRectF(0.06, 0.06, 0.88, 0.88), 0.2, 0.2);
}


// The pad and the four toes do not touch, so this path needs no merging.
QPainterPath Paw() {
    QPainterPath p;
    p.addEllipse(QPointF(0.5, 0.62), 0.16, 0.13);
    for (const auto& [x, y] : {std::pair{0.3, 0.45}, {0.42, 0.33}, {0.58, 0.33}, {0.7, 0.45}}) p.addEllipse(QPointF(x, y), 0.065, 0.08);
    return p;
}

QPainterPath MakePine() {
    QPainterPath p;
    for (int i = 0; i < 3; ++i) {
        const double top = 0.2 + i * 0.14, w = 0.15 + i * 0.07;
        p.moveTo(0.5, top);
        p.lineTo(0.5 + w, top + 0.24);
        p.lineTo(0.5 - w, top + 0.24);
        p.closeSubpath();
    }
    p.addRect(QRectF(0.46, 0.68, 0.08, 0.12));
    // The tiers overlap each other and the trunk. A path fills by the odd-even rule by default,
    // which would leave holes where two parts overlap, and the emblem's line would run through the
    // inside; merging leaves one outline. The other Make functions do it for the same reasons.
    return p.simplified();
}

QPainterPath MakeCloud() {
    QPainterPath p;
    p.addEllipse(QPointF(0.38, 0.56), 0.15, 0.13);
    p.addEllipse(QPointF(0.52, 0.46), 0.17, 0.16);
    p.addEllipse(QPointF(0.66, 0.57), 0.13, 0.11);
    p.addRoundedRect(QRectF(0.25, 0.55, 0.52, 0.13), 0.06, 0.06);
    return p.simplified();
}

QPainterPath Shield() {
    QPainterPath p;
    p.moveTo(0.5, 0.2);
    p.cubicTo(0.6, 0.26, 0.7, 0.27, 0.76, 0.26);
    p.cubicTo(0.77, 0.52, 0.68, 0.7, 0.5, 0.82);
    p.cubicTo(0.32, 0.7, 0.23, 0.52, 0.24, 0.26);
    p.cubicTo(0.3, 0.27, 0.4, 0.26, 0.5, 0.2);
    return p;
}

QPainterPath Crown() {
    QPainterPath p;
    p.moveTo(0.22, 0.68);
    p.lineTo(0.2, 0.34);
    p.lineTo(0.36, 0.5);
    p.lineTo(0.5, 0.26);
    p.lineTo(0.64, 0.5);
    p.lineTo(0.8, 0.34);
    p.lineTo(0.78, 0.68);
    p.closeSubpath();
    return p;
}

QPainterPath MakeMushroom() {
    QPainterPath p;
    p.moveTo(0.2, 0.52);
    p.cubicTo(0.2, 0.22, 0.8, 0.22, 0.8, 0.52);
    p.closeSubpath();
    p.addRoundedRect(QRectF(0.42, 0.5, 0.16, 0.28), 0.06, 0.06);
    return p.simplified();
}

QPainterPath MakeSprout() {
    // The two leaves point up to the left and up to the right, and both start inside the stem, so
    // the merged shape is in one piece.
    QPainterPath p = Leaf(QPointF(0.5, 0.52), 0.3, -kPi * 0.82);
    p.addPath(Leaf(QPointF(0.5, 0.46), 0.34, -kPi * 0.2));
    p.addRoundedRect(QRectF(0.47, 0.44, 0.06, 0.36), 0.03, 0.03);
    return p.simplified();
}

QPainterPath MakeHen() {
    QPainterPath p;
    p.addEllipse(QPointF(0.5, 0.58), 0.24, 0.19);
    p.addEllipse(QPointF(0.67, 0.36), 0.1, 0.1);
    p.moveTo(0.26, 0.56);
    p.lineTo(0.18, 0.36);
    p.lineTo(0.34, 0.46);
    p.closeSubpath();
    return p.simplified();
}

// The emblems painted in a line, each a shape in unit space.
QPainterPath ManaDrop() { return Drop(QPointF(0.5, 0.52), 0.5); }
QPainterPath TokenDrop() { return Drop(QPointF(0.5, 0.52), 0.36); }
QPainterPath CrownOnStar() {
    // The rightmost step applies first: the crown is shrunk to half size about (0.5, 0.55). It
    // then spans 0.35 to 0.65 across and about 0.43 to 0.64 down, which fits the middle of the
    // points star.
    return Crown().translated(0, 0.04) * QTransform().translate(0.5, 0.55).scale(0.5, 0.5).translate(-0.5, -0.55);
}
QPainterPath WildStar() { return Star(QPointF(0.5, 0.5), 0.2, 0.07, 4, 0); }
QPainterPath GuardianStar() { return Star(QPointF(0.5, 0.5), 0.13, 0.06); }
QPainterPath Eye() {
    QPainterPath eye;
    eye.moveTo(0.2, 0.5);
    // A quadratic curve goes only halfway to its control point, so the lids reach 0.35 and 0.65,
    // leaving room for a pupil 0.24 high.
    eye.quadTo(0.5, 0.2, 0.8, 0.5);
    eye.quadTo(0.5, 0.8, 0.2, 0.5);
    return eye;
}

// An emblem on a badge: a light shape in a thin, soft dark line.
constexpr double kEmblemLine = 0.035;
const QColor kEmblemLineColour(0, 0, 0, 90);

// An emblem's shape and its line, worked out once in unit space: the shapes never change, and
// the merged ones are slow to merge.
template <QPainterPath (*Make)()>
const TracedShape& Traced() {
    // Each Make function gets its own static, built on first use. The language makes that first
    // build happen once even when several threads ask together.
    static const TracedShape kEmblem = TraceShape(Make(), kEmblemLine, Qt::RoundCap, Qt::RoundJoin);
    return kEmblem;
}

template <QPainterPath (*Make)()>
void Emblem(UnitCanvas& c, const QColor& fill = QColor(0xfb, 0xf7, 0xee)) {
    // The line is centred on the shape's edge and half of it lies over the fill, so the shape has
    // to be painted first.
    const TracedShape& e = Traced<Make>();
    c.Brush(fill);
    if (!c.Square()) {  // a stretched icon's line would stretch with it: stroked in place instead
        c.Pen(kEmblemLineColour, kEmblemLine, Qt::RoundCap, Qt::RoundJoin);
        c.Path(e.shape);
        return;
    }
    c.NoPen();
    c.Path(e.shape);
    c.Brush(kEmblemLineColour);
    c.Path(e.line);
}

}  // namespace

TracedShape TraceShape(const QPainterPath& shape, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    stroker.setCurveThreshold(width * 1e-3);
    TracedShape traced{shape, stroker.createStroke(shape).simplified()};
    // A path works out its bounds when first asked; asked here, a shape shared between threads
    // is only read by those that paint it.
    for (const QPainterPath* path : {&traced.shape, &traced.line}) {
        path->boundingRect();
        path->controlPointRect();
    }
    return traced;
}

// A name without a branch of its own still paints, as a bare badge in whatever colour the theme
// returns. Every early return needs its own restore to match the save here.
void PaintIcon(QPainter& p, const QRectF& rect, const QString& name) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    UnitCanvas c(p, rect);
    const QColor colour = Theme::IconColour(name);
    const QColor ink(0xfb, 0xf7, 0xee);
    if (name == "push" || name == "pass" || name == "endturn") {
        KeyCap(c, colour);
        c.Pen(QColor(0x1a, 0x1a, 0x1a), 0.09, Qt::RoundCap, Qt::RoundJoin);
        // The key cap's gradient is still the current brush and would fill the hourglass below.
        c.NoBrush();
        if (name == "push") {
            c.Line(QPointF(0.5, 0.72), QPointF(0.5, 0.3));
            c.Polyline(QPolygonF({QPointF(0.32, 0.46), QPointF(0.5, 0.28), QPointF(0.68, 0.46)}));
        } else if (name == "pass") {
            c.Polyline(QPolygonF({QPointF(0.3, 0.3), QPointF(0.48, 0.5), QPointF(0.3, 0.7)}));
            c.Polyline(QPolygonF({QPointF(0.52, 0.3), QPointF(0.7, 0.5), QPointF(0.52, 0.7)}));
        } else {
            // The outline passes through the centre twice, which draws two triangles meeting at
            // their tips.
            c.Polygon(QPolygonF({QPointF(0.32, 0.26), QPointF(0.68, 0.26), QPointF(0.5, 0.5), QPointF(0.68, 0.74),
                                 QPointF(0.32, 0.74), QPointF(0.5, 0.5)}));
        }
        p.restore();
        return;
    }
    if (name == "finalvp" || name == "turnvp" || name == "negativevp") {
        // Points are stars rather than coins, so a score reads apart from a resource at a glance.
        QRadialGradient g(QPointF(0.45, 0.4), 0.55);
        g.setColorAt(0, colour.lighter(150));
        g.setColorAt(0.7, colour);
        g.setColorAt(1, colour.darker(200));
        c.Pen(colour.darker(320), 0.04, Qt::RoundCap, Qt::RoundJoin);
        c.Brush(g);
        // A five-pointed star reaches less far down than up, hence a centre just below the middle:
        // the top point is at 0.05 and the lower two at about 0.92.
        c.Path(Star(QPointF(0.5, 0.53), 0.48, 0.23));
        if (name == "turnvp") {
            c.Pen(colour.darker(320), 0.06, Qt::RoundCap);
            c.NoBrush();
            // Runs from 30 to 310 degrees, leaving an 80 degree gap on the right; the short stroke
            // after it makes a barb near the arc's start.
            c.Arc(QRectF(0.33, 0.36, 0.34, 0.34), 30 * 16, 280 * 16);
            c.Line(QPointF(0.64, 0.38), QPointF(0.67, 0.46));
        } else if (name == "finalvp") {
            Emblem<CrownOnStar>(c, colour.darker(300));
        } else {
            c.Pen(QColor(0x20, 0x10, 0x10), 0.07, Qt::RoundCap);
            c.Line(QPointF(0.36, 0.53), QPointF(0.64, 0.53));
        }
        p.restore();
        return;
    }
    if (name == "wild" || name == "wildcost") {
        // The three spirits' colours in one disc: any spirit will do.
        const QColor parts[] = {Theme::IconColour("animal"), Theme::IconColour("forest"), Theme::IconColour("sky")};
        c.NoPen();
        c.Brush(QColor(0x2a, 0x24, 0x1c));
        c.Ellipse(QPointF(0.5, 0.5), 0.49, 0.49);
        for (int i = 0; i < 3; ++i) {
            QRadialGradient g(QPointF(0.5, 0.5), 0.45);
            g.setColorAt(0, parts[i].lighter(140));
            g.setColorAt(1, parts[i].darker(130));
            c.Brush(g);
            // The sectors start at twelve o'clock and go counter-clockwise: animal upper left,
            // forest at the bottom, sky upper right. Their radius of 0.42 leaves the dark disc
            // showing as a rim.
            c.Pie(QRectF(0.08, 0.08, 0.84, 0.84), (90 + i * 120) * 16, 120 * 16);
        }
        if (name == "wildcost") {
            c.Brush(QColor(0x2a, 0x24, 0x1c));
            // Darkening the middle turns the disc into a ring; the star's points reach 0.2, so
            // they stay inside this 0.24 circle.
            c.Ellipse(QPointF(0.5, 0.5), 0.24, 0.24);
        }
        Emblem<WildStar>(c);
        p.restore();
        return;
    }
    Badge(c, colour);
    if (name == "mana") Emblem<ManaDrop>(c, ink);
    else if (name == "manatoken") {
        c.Pen(colour.darker(250), 0.04);
        c.NoBrush();
        c.Ellipse(QPointF(0.5, 0.5), 0.31, 0.31);
        Emblem<TokenDrop>(c, ink);
    } else if (name == "decay") Emblem<MakeMushroom>(c, QColor(0xf1, 0xe4, 0xf7));
    else if (name == "growth") Emblem<MakeSprout>(c, QColor(0xf0, 0xfa, 0xe8));
    else if (name == "animal") Emblem<Paw>(c, ink);
    else if (name == "forest") Emblem<MakePine>(c, QColor(0xea, 0xf6, 0xe6));
    else if (name == "sky") Emblem<MakeCloud>(c, ink);
    else if (name == "guardian") {
        Emblem<Shield>(c, QColor(0x48, 0x55, 0x6a));
        // Goes over the shield, so it must come second.
        Emblem<GuardianStar>(c, ink);
    } else if (name == "eclipse") {
        c.NoPen();
        QRadialGradient corona(QPointF(0.5, 0.5), 0.36);
        // Full colour holds out to 0.55 of 0.36, about 0.2, which is the dark disc's radius. That
        // disc sits 0.05 off centre, up and right, so more light shows at the lower left.
        corona.setColorAt(0.55, QColor(0xff, 0xe8, 0xa8));
        corona.setColorAt(1, QColor(0xff, 0xe8, 0xa8, 0));
        c.Brush(corona);
        c.Ellipse(QPointF(0.5, 0.5), 0.36, 0.36);
        c.Brush(QColor(0x1c, 0x16, 0x30));
        c.Ellipse(QPointF(0.54, 0.47), 0.2, 0.2);
    } else if (name == "curse") {
        Emblem<Eye>(c, QColor(0xf3, 0xd9, 0xe4));
        c.Brush(QColor(0x2a, 0x08, 0x18));
        c.Ellipse(QPointF(0.5, 0.5), 0.1, 0.12);
    } else if (name == "chicken") Emblem<MakeHen>(c, QColor(0xfb, 0xf3, 0xe0));
    p.restore();
}

// These strings have to match the ones PaintIcon compares against; a new icon needs an entry here
// and a branch there.
QStringList IconNames() {
    return {"mana", "decay", "growth", "turnvp", "finalvp", "animal", "forest", "sky", "wild", "wildcost",
            "guardian", "manatoken", "eclipse", "negativevp", "curse", "push", "pass", "endturn", "chicken"};
}

}  // namespace kt
