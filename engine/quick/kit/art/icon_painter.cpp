/*
 * Icons are drawn by name in a unit square that PaintIcon stretches over the target rectangle, so
 * coordinates, radii and pen widths below are fractions of the icon's size, with y growing
 * downward. The path functions build bare outlines and touch no painter; Badge, KeyCap and Emblem
 * do the filling and stroking, and leave their own pen and brush set. PaintIcon takes the base
 * colour from the theme, handles key caps, stars and the wild discs in branches that return early,
 * and lays an emblem over a badge for the rest. Later shapes cover earlier ones, so the drawing
 * order matters.
 */
#include "engine/quick/kit/art/icon_painter.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QLinearGradient>
#include <cmath>
#include <numbers>

#include "engine/quick/kit/theme/theme.h"

namespace kt {
namespace {

constexpr double kPi = std::numbers::pi;

// Walks 2 * points vertices at equal angles, even ones on the outer radius and odd ones on the
// inner. Five points give ten vertices 36 degrees apart. The default turn of minus a quarter
// circle puts the first tip straight up, because y grows downward.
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

// The tip lies 0.55 h above c, but the belly reaches only about 0.43 h below it: the lower curve
// ends at 0.22 h, its controls sit at 0.5 h, and the curve never touches them. The left side
// mirrors the right.
QPainterPath Drop(QPointF c, double h) {
    QPainterPath p;
    const double w = h * 0.62;
    p.moveTo(c.x(), c.y() - h * 0.55);
    p.cubicTo(c.x() + w * 0.2, c.y() - h * 0.25, c.x() + w * 0.62, c.y() + h * 0.02, c.x() + w * 0.5, c.y() + h * 0.22);
    p.cubicTo(c.x() + w * 0.38, c.y() + h * 0.5, c.x() - w * 0.38, c.y() + h * 0.5, c.x() - w * 0.5, c.y() + h * 0.22);
    p.cubicTo(c.x() - w * 0.62, c.y() + h * 0.02, c.x() - w * 0.2, c.y() - h * 0.25, c.x(), c.y() - h * 0.55);
    return p;
}

// Two mirrored curves run from base to tip and back. The width is a control point offset as a
// share of the length, not the real width: at 0.42 each side bulges by about a quarter of the
// length.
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
void Badge(QPainter& p, const QColor& colour) {
    QRadialGradient rim(QPointF(0.5, 0.5), 0.5);
    // The disc drawn later hides everything within 0.42 of the centre, so the gradient starts to
    // darken at 0.86 * 0.5 = 0.43, just where the rim comes into view.
    rim.setColorAt(0.86, colour.darker(260));
    rim.setColorAt(1.0, colour.darker(420));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(QPointF(0.5, 0.5), 0.49, 0.49);
    // The light sits up and to the left of the disc's centre, which makes the flat circle look
    // domed.
    QRadialGradient disc(QPointF(0.42, 0.36), 0.52);
    disc.setColorAt(0.0, colour.lighter(150));
    disc.setColorAt(0.6, colour);
    disc.setColorAt(1.0, colour.darker(170));
    p.setBrush(disc);
    p.drawEllipse(QPointF(0.5, 0.5), 0.42, 0.42);
    QLinearGradient shine(0, 0.1, 0, 0.55);
    shine.setColorAt(0, QColor(255, 255, 255, 110));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(QRectF(0.2, 0.11, 0.6, 0.38));
}

// A key cap for the on-screen buttons.
void KeyCap(QPainter& p, const QColor& colour) {
    QLinearGradient g(0, 0, 0, 1);
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour.darker(180));
    // The pen straddles the edge, so its outer side lies at 0.06 - 0.025 = 0.035 and the outline
    // stays inside the unit square.
    p.setPen(QPen(colour.darker(300), 0.05));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.06, 0.06, 0.88, 0.88), 0.2, 0.2);
}

// The translucent outline darkens whatever lies beneath, so it suits a badge of any colour. It
// follows every contour in the path, which is why shapes made of overlapping parts are merged
// before they come here.
void Emblem(QPainter& p, const QPainterPath& path, const QColor& fill = QColor(0xfb, 0xf7, 0xee)) {
    p.setPen(QPen(QColor(0, 0, 0, 90), 0.035, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath Paw() {
    QPainterPath p;
    p.addEllipse(QPointF(0.5, 0.62), 0.16, 0.13);
    // The toes touch neither each other nor the pad, so this path needs no merging.
    for (const auto& [x, y] : {std::pair{0.3, 0.45}, {0.42, 0.33}, {0.58, 0.33}, {0.7, 0.45}}) p.addEllipse(QPointF(x, y), 0.065, 0.08);
    return p;
}

QPainterPath Pine() {
    QPainterPath p;
    for (int i = 0; i < 3; ++i) {
        // Tiers start at 0.2, 0.34 and 0.48 and are 0.24 tall, so each overlaps the next by 0.1.
        const double top = 0.2 + i * 0.14, w = 0.15 + i * 0.07;
        p.moveTo(0.5, top);
        p.lineTo(0.5 + w, top + 0.24);
        p.lineTo(0.5 - w, top + 0.24);
        p.closeSubpath();
    }
    p.addRect(QRectF(0.46, 0.68, 0.08, 0.12));
    // Painter paths fill by the odd-even rule, so without merging, the areas covered twice would
    // become holes and the inner edges would be stroked.
    return p.simplified();
}

QPainterPath Cloud() {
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

QPainterPath Mushroom() {
    QPainterPath p;
    p.moveTo(0.2, 0.52);
    p.cubicTo(0.2, 0.22, 0.8, 0.22, 0.8, 0.52);
    p.closeSubpath();
    // The stem starts at 0.5, a little above the cap's lower edge at 0.52, so that merging yields
    // one outline.
    p.addRoundedRect(QRectF(0.42, 0.5, 0.16, 0.28), 0.06, 0.06);
    return p.simplified();
}

QPainterPath Sprout() {
    // Negative angles point upward here: -0.82 pi leans to the upper left and -0.2 pi to the upper
    // right. Both leaf bases lie within the stem, which joins them into one shape.
    QPainterPath p = Leaf(QPointF(0.5, 0.52), 0.3, -kPi * 0.82);
    p.addPath(Leaf(QPointF(0.5, 0.46), 0.34, -kPi * 0.2));
    p.addRoundedRect(QRectF(0.47, 0.44, 0.06, 0.36), 0.03, 0.03);
    return p.simplified();
}

QPainterPath Hen() {
    QPainterPath p;
    p.addEllipse(QPointF(0.5, 0.58), 0.24, 0.19);
    p.addEllipse(QPointF(0.67, 0.36), 0.1, 0.1);
    p.moveTo(0.26, 0.56);
    p.lineTo(0.18, 0.36);
    p.lineTo(0.34, 0.46);
    p.closeSubpath();
    return p.simplified();
}

}  // namespace

void PaintIcon(QPainter& p, const QRectF& rect, const QString& name) {
    // Each exit below restores the painter, which also undoes the scaling and the antialiasing
    // hint; a new early return needs the same call.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(rect.topLeft());
    // The axes scale separately, so a rectangle that isn't square stretches the icon.
    p.scale(rect.width(), rect.height());
    const QColor colour = Theme::IconColour(name);
    const QColor ink(0xfb, 0xf7, 0xee);
    if (name == "push" || name == "pass" || name == "endturn") {
        KeyCap(p, colour);
        p.setPen(QPen(QColor(0x1a, 0x1a, 0x1a), 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        if (name == "push") {
            p.drawLine(QPointF(0.5, 0.72), QPointF(0.5, 0.3));
            p.drawPolyline(QPolygonF({QPointF(0.32, 0.46), QPointF(0.5, 0.28), QPointF(0.68, 0.46)}));
        } else if (name == "pass") {
            p.drawPolyline(QPolygonF({QPointF(0.3, 0.3), QPointF(0.48, 0.5), QPointF(0.3, 0.7)}));
            p.drawPolyline(QPolygonF({QPointF(0.52, 0.3), QPointF(0.7, 0.5), QPointF(0.52, 0.7)}));
        } else {
            // The centre point appears twice, so the outline crosses itself there and forms two
            // triangles meeting tip to tip.
            p.drawPolygon(QPolygonF({QPointF(0.32, 0.26), QPointF(0.68, 0.26), QPointF(0.5, 0.5), QPointF(0.68, 0.74),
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
        p.setPen(QPen(colour.darker(320), 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        // A five-pointed star reaches further up than down, 0.48 against about 0.39, so its centre
        // is set slightly below the middle.
        p.drawPath(Star(QPointF(0.5, 0.53), 0.48, 0.23));
        if (name == "turnvp") {
            p.setPen(QPen(colour.darker(320), 0.06, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right.
            // The arc runs from 30 to 310 degrees and leaves a gap of 80 on the right, with the
            // short line beside its start.
            p.drawArc(QRectF(0.33, 0.36, 0.34, 0.34), 30 * 16, 280 * 16);
            p.drawLine(QPointF(0.64, 0.38), QPointF(0.67, 0.46));
        } else if (name == "finalvp") {
            // The transform calls apply to a point in reverse order: move the pivot to the origin,
            // halve, move back. The crown's top at 0.26 shifts to 0.30 and ends at 0.55 - 0.25 / 2
            // = 0.425.
            Emblem(p, Crown().translated(0, 0.04) * QTransform().translate(0.5, 0.55).scale(0.5, 0.5).translate(-0.5, -0.55), colour.darker(300));
        } else {
            p.setPen(QPen(QColor(0x20, 0x10, 0x10), 0.07, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(0.36, 0.53), QPointF(0.64, 0.53));
        }
        p.restore();
        return;
    }
    if (name == "wild" || name == "wildcost") {
        // The three spirits' colours in one disc: any spirit will do.
        const QColor parts[] = {Theme::IconColour("animal"), Theme::IconColour("forest"), Theme::IconColour("sky")};
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2a, 0x24, 0x1c));
        p.drawEllipse(QPointF(0.5, 0.5), 0.49, 0.49);
        for (int i = 0; i < 3; ++i) {
            QRadialGradient g(QPointF(0.5, 0.5), 0.45);
            g.setColorAt(0, parts[i].lighter(140));
            g.setColorAt(1, parts[i].darker(130));
            p.setBrush(g);
            // Wedges start at 90, 210 and 330 degrees and run counter-clockwise, so animal is
            // upper left, forest at the bottom and sky upper right. Their radius of 0.42 leaves a
            // dark rim of 0.07.
            p.drawPie(QRectF(0.08, 0.08, 0.84, 0.84), (90 + i * 120) * 16, 120 * 16);
        }
        if (name == "wildcost") {
            p.setBrush(QColor(0x2a, 0x24, 0x1c));
            // This dark hub has a radius of 0.24, enough to hold the star's 0.2 tips, and sets the
            // cost apart from the plain wild icon.
            p.drawEllipse(QPointF(0.5, 0.5), 0.24, 0.24);
        }
        Emblem(p, Star(QPointF(0.5, 0.5), 0.2, 0.07, 4, 0));
        p.restore();
        return;
    }
    Badge(p, colour);
    if (name == "mana") Emblem(p, Drop(QPointF(0.5, 0.52), 0.5), ink);
    else if (name == "manatoken") {
        p.setPen(QPen(colour.darker(250), 0.04));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0.5, 0.5), 0.31, 0.31);
        Emblem(p, Drop(QPointF(0.5, 0.52), 0.36), ink);
    } else if (name == "decay") Emblem(p, Mushroom(), QColor(0xf1, 0xe4, 0xf7));
    else if (name == "growth") Emblem(p, Sprout(), QColor(0xf0, 0xfa, 0xe8));
    else if (name == "animal") Emblem(p, Paw(), ink);
    else if (name == "forest") Emblem(p, Pine(), QColor(0xea, 0xf6, 0xe6));
    else if (name == "sky") Emblem(p, Cloud(), ink);
    else if (name == "guardian") {
        Emblem(p, Shield(), QColor(0x48, 0x55, 0x6a));
        Emblem(p, Star(QPointF(0.5, 0.5), 0.13, 0.06), ink);
    } else if (name == "eclipse") {
        p.setPen(Qt::NoPen);
        QRadialGradient corona(QPointF(0.5, 0.5), 0.36);
        // The glow is solid out to 0.55 * 0.36, about 0.2, and then fades to nothing at the
        // ellipse's edge.
        corona.setColorAt(0.55, QColor(0xff, 0xe8, 0xa8));
        corona.setColorAt(1, QColor(0xff, 0xe8, 0xa8, 0));
        p.setBrush(corona);
        p.drawEllipse(QPointF(0.5, 0.5), 0.36, 0.36);
        p.setBrush(QColor(0x1c, 0x16, 0x30));
        // The dark disc is shifted up and to the right, so the glow shows as a thicker crescent at
        // the lower left.
        p.drawEllipse(QPointF(0.54, 0.47), 0.2, 0.2);
    } else if (name == "curse") {
        QPainterPath eye;
        eye.moveTo(0.2, 0.5);
        eye.quadTo(0.5, 0.2, 0.8, 0.5);
        // A quadratic curve goes halfway to its control point, so the lids lie at 0.35 and 0.65
        // and the pupil, from 0.38 to 0.62, fits between them.
        eye.quadTo(0.5, 0.8, 0.2, 0.5);
        Emblem(p, eye, QColor(0xf3, 0xd9, 0xe4));
        p.setBrush(QColor(0x2a, 0x08, 0x18));
        p.drawEllipse(QPointF(0.5, 0.5), 0.1, 0.12);
    } else if (name == "chicken") Emblem(p, Hen(), QColor(0xfb, 0xf3, 0xe0));
    p.restore();
}

// The list is written by hand, separately from the branches in PaintIcon and from the icon table,
// so a new icon must be added in all three places.
QStringList IconNames() {
    return {"mana", "decay", "growth", "turnvp", "finalvp", "animal", "forest", "sky", "wild", "wildcost",
            "guardian", "manatoken", "eclipse", "negativevp", "curse", "push", "pass", "endturn", "chicken"};
}

}  // namespace kt
