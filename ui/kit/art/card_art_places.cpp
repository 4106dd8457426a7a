// The places: water (a spring welling up, lakes, rivers, falls, a bog), trees and groves, stones,
// peaks, dens and caves, paths and fields, each the picture's subject in the foreground.

#include "ui/kit/art/card_art_scene.h"

namespace kt::art {

namespace {
// Fixed colours for trunks and for dark openings and outlines, the same in every palette.
const QColor kPlaceWood(0x5a, 0x3e, 0x26), kPlaceInk(0x14, 0x10, 0x10);
}

// `base` is the foot of the trunk and `h` the height in scene units. Each length is a share of
// `h`, so a tree can be drawn at any size. It draws nothing from the generator, so equal arguments
// give equal trees, and the variety comes from the callers.
void PaintTree(Scene& s, QPointF base, double h, TreeKind kind, const QColor& leaf) {
    switch (kind) {
        case TreeKind::Pine: {
            QPainterPath wood;
            wood.setFillRule(Qt::WindingFill);
            // Three overlapping tiers, each starting 0.24 h lower and spreading wider than the one
            // above: half-widths of 0.16, 0.24 and 0.32 h. The winding rule keeps the overlaps
            // filled.
            for (int i = 0; i < 3; ++i) {
                const double top = base.y() - h + i * h * 0.24, w = h * (0.16 + i * 0.08);
                wood.addPolygon(QPolygonF({QPointF(base.x(), top), QPointF(base.x() + w, top + h * 0.38), QPointF(base.x() - w, top + h * 0.38)}));
            }
            wood.addRect(QRectF(base.x() - h * 0.03, base.y() - h * 0.12, h * 0.06, h * 0.14));
            s.Fill(wood, leaf);
            return;
        }
        case TreeKind::Birch: {
            s.Fill(Box(base.x() - h * 0.025, base.y() - h * 0.8, h * 0.05, h * 0.8), QColor(0xf0, 0xee, 0xe4));
            // Dark marks up the left of the trunk, at 0.15 to 0.67 of the height.
            for (int k = 0; k < 5; ++k) s.Fill(Box(base.x() - h * 0.025, base.y() - h * (0.15 + k * 0.13), h * 0.03, h * 0.015), kPlaceInk);
            QPainterPath crown;
            for (int k = 0; k < 4; ++k) crown.addEllipse(QPointF(base.x() + (k % 2 ? 0.06 : -0.06) * h, base.y() - h * (0.7 + k * 0.08)), h * 0.13, h * 0.1);
            crown.setFillRule(Qt::WindingFill);
            // Slightly see-through, so the pale trunk shows within the crown.
            s.Fill(crown, Alpha(leaf, 230));
            return;
        }
        case TreeKind::Willow: {
            s.Fill(Poly({{base.x() - h * 0.05, base.y()}, {base.x() - h * 0.03, base.y() - h * 0.6}, {base.x() + h * 0.03, base.y() - h * 0.6}, {base.x() + h * 0.05, base.y()}}), kPlaceWood);
            s.Fill(Ellipse(base.x(), base.y() - h * 0.7, h * 0.3, h * 0.18), leaf);
            QPainterPath fronds;
            // Thirteen fronds, leaning further out the further they are from the middle. The
            // middle one hangs to 0.12 h above the base and the outer ones only to 0.24 h, which
            // rounds the curtain's lower edge.
            for (int k = -6; k <= 6; ++k) {
                const double x = base.x() + k * h * 0.045;
                fronds.moveTo(x, base.y() - h * 0.7);
                fronds.quadTo(x + k * h * 0.02, base.y() - h * 0.4, x + k * h * 0.03, base.y() - h * (0.12 + 0.02 * std::abs(k)));
            }
            s.Stroke(fronds, h * 0.03, leaf.darker(110));
            return;
        }
        case TreeKind::Bare: {
            // One path of trunk and branches; each moveTo goes back to a fork. There are no
            // leaves, so `leaf` is the colour of the wood here.
            QPainterPath b;
            b.moveTo(base);
            b.lineTo(base.x(), base.y() - h * 0.6);
            b.lineTo(base.x() - h * 0.25, base.y() - h);
            b.moveTo(base.x(), base.y() - h * 0.6);
            b.lineTo(base.x() + h * 0.22, base.y() - h * 0.95);
            b.moveTo(base.x(), base.y() - h * 0.4);
            b.lineTo(base.x() + h * 0.2, base.y() - h * 0.55);
            b.moveTo(base.x() - h * 0.12, base.y() - h * 0.8);
            b.lineTo(base.x() - h * 0.22, base.y() - h * 0.78);
            s.Stroke(b, h * 0.05, leaf);
            return;
        }
        // Leaves the switch for the code below it, which paints the round tree.
        case TreeKind::Round: break;
    }
    s.Fill(Box(base.x() - h * 0.04, base.y() - h * 0.5, h * 0.08, h * 0.5), kPlaceWood);
    QPainterPath crown;
    crown.setFillRule(Qt::WindingFill);
    crown.addEllipse(QPointF(base.x(), base.y() - h * 0.66), h * 0.3, h * 0.32);
    crown.addEllipse(QPointF(base.x() - h * 0.2, base.y() - h * 0.52), h * 0.2, h * 0.18);
    crown.addEllipse(QPointF(base.x() + h * 0.2, base.y() - h * 0.54), h * 0.21, h * 0.19);
    // The gradient is centred up and to the left of the crown, so that side is lit and the lower
    // right falls into shade.
    s.FillRadial(crown, QPointF(base.x() - h * 0.1, base.y() - h * 0.8), h * 0.5, leaf.lighter(125), leaf.darker(115));
}

// Covers the whole width from `top` to just below the picture, hiding whatever was painted there.
// Anything standing in or before the water must therefore be painted after this call.
void PaintWater(Scene& s, double top, const QColor& colour) {
    s.FillDown(Box(s.left - 0.01, top, s.right - s.left + 0.02, 1.02 - top), top, 1, Mix(colour, s.col.skyHorizon, 0.35), colour.darker(140));
    for (int i = 0; i < 8; ++i) {  // the light on it
        // The glints lie under the sun or moon, spaced evenly down the water: with `top` at 0.7
        // the first is at 0.7 + 0.3 * 0.5 / 8, about 0.719. Their alpha falls from 140 to 56
        // towards the front.
        const double y = top + (1 - top) * (i + 0.5) / 8, w = s.rnd.Range(0.04, 0.12);
        s.Fill(Box(s.lightAt.x() - w / 2 + s.rnd.Range(-0.03, 0.03), y, w, 0.005), Alpha(s.col.light, 140 - i * 12));
    }
}

namespace {

// A row of trees of one kind across the ground, leaving the middle clear when `gap`.
void Grove(Scene& s, TreeKind kind, const QColor& leaf, int count, double lo, double hi, bool gap = false) {
    for (int i = 0; i < count; ++i) {
        // Gives each tree a slot of its own and places it within the middle 60% of it, so
        // neighbours never stand closer than 0.4 of a slot.
        const double x = s.left + (s.right - s.left) * (i + s.rnd.Range(0.2, 0.8)) / count;
        // Trees within 0.2 of the centre are skipped, not moved, so fewer than `count` may appear.
        // The position has been drawn by then but the height has not, so a skipped tree uses one
        // random number and a painted one two.
        if (gap && std::abs(x - 0.5) < 0.2) continue;
        PaintTree(s, QPointF(x, s.Ground(x) + 0.03), s.rnd.Range(lo, hi), kind, leaf);
    }
}

// Scatters flowers between the higher limit, the ground or `top`, whichever is lower in the
// picture, and the bottom edge. A count of 0 paints nothing.
void Flowers(Scene& s, int count, double top) {
    const QColor colours[] = {s.col.accent, QColor(0xff, 0xff, 0xff), s.col.subject, s.col.accent.lighter(130)};
    for (int i = 0; i < count; ++i) {
        const double x = s.left + s.rnd.Unit() * (s.right - s.left), y = std::max(top, s.Ground(x)) + s.rnd.Unit() * (1 - std::max(top, s.Ground(x)));
        // Flowers further down are nearer and so larger: a radius of 0.0144 at y 0.7 and 0.018 at
        // the bottom.
        const double r = 0.006 + 0.012 * y;
        const QColor& c = colours[s.rnd.Below(4)];
        s.Stroke(Poly({{x, y}, {x, y + r * 3}}), r * 0.4, s.col.ground);
        // 1.257 is a fifth of a full turn in radians, so the five petals close the ring.
        for (int k = 0; k < 5; ++k) s.Dot(QPointF(x + std::cos(k * 1.257) * r, y + std::sin(k * 1.257) * r), r * 0.7, c);
        s.Dot(QPointF(x, y), r * 0.5, QColor(0xf0, 0xc0, 0x30));
    }
}

void MeadowFlowers(Scene& s) {
    Flowers(s, 45, 0.7);
    if (s.Is("dew")) s.Sparkles(QRectF(0.1, 0.74, 0.8, 0.22), QColor(0xd8, 0xf4, 0xff), 16);
}

void Grass(Scene& s) {
    QPainterPath blades;
    for (int i = 0; i < 160; ++i) {
        // Blades rooted lower in the picture are taller, which gives depth: 0.062 at y 0.8 and
        // 0.08 at 0.95.
        const double x = s.left + s.rnd.Unit() * (s.right - s.left), y = s.Ground(x) + 0.02 + s.rnd.Unit() * 0.24, h = 0.05 + 0.12 * (y - 0.7);
        blades.moveTo(x, y);
        blades.quadTo(x + 0.01, y - h * 0.6, x + s.rnd.Range(-0.03, 0.04), y - h);
    }
    // The same path is stroked twice, wide and dark and then thin and light, so every blade gets a
    // dark edge around a bright middle. The order matters, since the wide stroke would cover the
    // thin one.
    s.Stroke(blades, 0.006, s.col.accent.darker(115));
    s.Stroke(blades, 0.003, s.col.near.lighter(140));
}

void Ferns(Scene& s) {
    for (int f = 0; f < 5; ++f) {
        const QPointF root(0.12 + f * 0.19, 0.98);
        // The fronds fan out from the middle: the lean runs from -0.16 on the left to 0.16 on the
        // right.
        const double len = s.rnd.Range(0.35, 0.5), lean = (f - 2) * 0.08;
        QPainterPath frond;
        frond.moveTo(root);
        const QPointF tip = root + QPointF(lean, -len);
        frond.quadTo(root + QPointF(lean * 0.2, -len * 0.7), tip);
        for (int k = 1; k < 9; ++k) {
            const double t = k / 9.0, w = 0.06 * (1 - t);
            // Places the leaflets near the stem's curve by letting the lean grow with the square
            // of `t`. The leaflets shorten from about 0.053 near the root to 0.007 near the tip.
            const QPointF at = root + QPointF(lean * t * t, -len * t);
            frond.moveTo(at);
            frond.lineTo(at + QPointF(-w, -w * 0.5));
            frond.moveTo(at);
            frond.lineTo(at + QPointF(w, -w * 0.5));
        }
        s.Stroke(frond, 0.012, s.col.subject.lighter(110 + f * 8));
    }
}

// Ploughed rows running to the horizon, with sprouts, and the sowers where they walk.
void Furrows(Scene& s) {
    for (int k = -6; k <= 6; ++k) {
        QPainterPath row;
        // The rows are 0.02 apart at the ridge and 0.22 apart at the bottom, and this spread alone
        // makes the perspective. The outer rows run past the sides so that the front corners are
        // filled too.
        row.moveTo(0.5 + k * 0.02, s.Ground(0.5) + 0.01);
        row.lineTo(0.5 + k * 0.22, 1.02);
        s.Stroke(row, 0.03, s.col.ground.darker(130));
        s.Stroke(row, 0.01, s.col.subject.lighter(120));
    }
    if (s.Is("sowers")) PaintSowers(s);
}

// Water welling up from a ring of rocks: a rising jet and its spreading drops.
void Spring(Scene& s) {
    const double y = 0.8;
    s.Fill(Ellipse(0.5, y, 0.26, 0.07), s.col.ground.darker(120));
    s.FillRadial(Ellipse(0.5, y, 0.2, 0.05), QPointF(0.5, y), 0.2, s.col.accent, s.col.subject.darker(130));
    for (int k = 0; k < 7; ++k) s.Fill(Ellipse(0.5 + std::cos(k * 0.9) * 0.24, y + std::sin(k * 0.9) * 0.06, 0.05, 0.035), QColor(0x8a, 0x8a, 0x84).darker(100 + k * 5));
    s.FillDown(Poly({{0.47, y}, {0.485, 0.42}, {0.515, 0.42}, {0.53, y}}), 0.42, y, QColor(255, 255, 255, 240), Alpha(s.col.accent, 160));
    for (int k = 0; k < 12; ++k) {
        const double a = -kPi * (0.1 + 0.8 * k / 11.0);
        // The angles cover the upper arc from one side to the other, and the squared cosine pulls
        // the outer drops down. The first drop lands near (0.61, 0.52), while one near the middle
        // stays up at about 0.39.
        s.Dot(QPointF(0.5 + std::cos(a) * 0.12, 0.44 + std::sin(a) * 0.05 + 0.1 * std::pow(std::cos(a), 2)), 0.011, Alpha(s.col.accent.lighter(120), 220));
    }
    s.Glow(QPointF(0.5, 0.46), 0.1, QColor(255, 255, 255), 150);
}

void Lake(Scene& s) {
    // The water goes in first because it covers the land from 0.7 down; the pines are then set on
    // top, away from the middle.
    PaintWater(s, 0.7, s.col.subject);
    Grove(s, TreeKind::Pine, s.col.near.darker(140), 6, 0.18, 0.26, true);
    if (s.Is("glow") || s.Is("visions")) {
        // Fades to alpha 0 in the same colour, so the light has no rim on the water. The visions
        // variant gets this pool of light and then the eye on it.
        s.FillRadial(Ellipse(0.5, 0.82, 0.3, 0.07), QPointF(0.5, 0.82), 0.3, s.col.accent.lighter(130), Alpha(s.col.accent, 0));
        if (s.Is("visions"))  // an eye seen in the water
            for (const double r : {0.08, 0.035}) s.Fill(Ellipse(0.5, 0.82, r * 1.8, r * 0.5), Alpha(r > 0.05 ? s.col.light : s.col.subject.darker(150), 200));
    }
}

// A river winding from the far land to the front; the delta splits it into arms.
void River(Scene& s) {
    const int arms = s.Is("delta") ? 3 : 1;
    for (int a = 0; a < arms; ++a) {
        QPainterPath bed;
        // Spreads the mouths evenly round the centre: 0.12, 0.5 and 0.88 for three arms, and 0.5
        // for one. All arms share a start and control points, so they part gradually.
        const double end = 0.5 + (a - (arms - 1) / 2.0) * 0.38;
        bed.moveTo(0.5, s.Ground(0.5) + 0.01);
        bed.cubicTo(0.62, 0.8, 0.36, 0.86, end, 1.04);
        // The comparison counts as 1 or 0, so a single river is 0.08 wide and each arm of the
        // delta 0.05.
        s.Stroke(bed, 0.05 + 0.03 * (arms == 1), Mix(QColor(0x4a, 0x98, 0xc8), s.col.subject, 0.2));
        s.Stroke(bed, 0.012, Alpha(s.col.accent, 200));
    }
    if (s.Is("stream")) s.Fill(Poly({{0.3, 0.95}, {0.36, 0.86}, {0.44, 0.9}}), QColor(0x8a, 0x8a, 0x84));
    Grove(s, arms == 1 ? TreeKind::Round : TreeKind::Willow, s.col.near.darker(120), 4, 0.2, 0.3, true);
}

void Falls(Scene& s) {
    // A cliff of two sides, the water falling between them into a pool.
    s.FillDown(Poly({{s.left, 0.18}, {0.4, 0.24}, {0.42, 0.8}, {s.left, 0.85}}), 0.2, 0.85, s.col.far, s.col.ground);
    // Both cliffs reach to `s.left` and `s.right`, not to 0 and 1, because a wide picture extends
    // past that range.
    s.FillDown(Poly({{0.6, 0.22}, {s.right, 0.16}, {s.right, 0.85}, {0.58, 0.8}}), 0.2, 0.85, s.col.far.darker(110), s.col.ground);
    const QColor water = s.Is("tears") ? s.col.accent : s.col.subject.lighter(140);
    // A little wider than the gap between the cliffs at its foot, and painted after them, so no
    // background shows at the sides.
    s.FillDown(Box(0.41, 0.24, 0.18, 0.58), 0.24, 0.82, QColor(255, 255, 255, 235), Alpha(water, 230));
    for (int k = 0; k < 6; ++k) s.Stroke(Poly({{0.43 + k * 0.03, 0.26}, {0.43 + k * 0.03, 0.8}}), 0.004, Alpha(water.darker(115), 150));
    // The pool starts where the fall ends, at 0.82, and the pale ellipse after it hides the hard
    // line between them as foam.
    PaintWater(s, 0.82, s.col.subject);
    s.Fill(Ellipse(0.5, 0.83, 0.16, 0.03), QColor(255, 255, 255, 190));
    if (s.Is("tears")) for (int k = 0; k < 5; ++k) s.Fill(Ellipse(0.46 + k * 0.02, 0.12 + k * 0.02, 0.01, 0.016), Alpha(s.col.accent, 230));
}

void Bog(Scene& s) {
    for (int k = 0; k < 5; ++k) s.FillDown(Ellipse(0.1 + k * 0.22, 0.86 + (k % 2) * 0.05, 0.13, 0.035), 0.82, 0.92, Mix(s.col.skyHorizon, s.col.subject, 0.5), s.col.ground);
    QPainterPath reeds;
    for (int k = 0; k < 30; ++k) {
        // Reeds are spread across the full width of the picture, whatever its shape, and gathered
        // into one path so that a single stroke paints them.
        const double x = s.rnd.Range(s.left, s.right), y = s.rnd.Range(0.78, 0.98);
        reeds.moveTo(x, y);
        reeds.lineTo(x + s.rnd.Range(-0.01, 0.01), y - s.rnd.Range(0.08, 0.16));
    }
    s.Stroke(reeds, 0.006, s.col.near.darker(130));
    for (int k = 0; k < 6; ++k) s.Fill(Ellipse(s.rnd.Range(0.1, 0.9), s.rnd.Range(0.78, 0.9), 0.006, 0.018), QColor(0x6a, 0x40, 0x28));  // bulrush heads
    // The leafless tree takes a dark ground colour, since that kind uses its leaf colour for the
    // wood.
    PaintTree(s, QPointF(0.72, s.Ground(0.72) + 0.03), 0.34, TreeKind::Bare, s.col.ground.darker(140));
    for (int k = 0; k < 4; ++k) s.Glow(QPointF(s.rnd.Range(0.2, 0.8), s.rnd.Range(0.6, 0.8)), 0.03, s.col.accent, 200);  // will-o'-the-wisps
}

void Trees(Scene& s) {
    const QString& v = s.Variant();
    const QColor leaf = v == "amber" ? QColor(0xe8, 0xa0, 0x30) : v == "silver" ? QColor(0xd0, 0xd8, 0xe8) : v == "aether" ? s.col.accent : s.col.near.lighter(110);
    // The small trees come first and leave the middle free, so the great tree stands in front of
    // them.
    Grove(s, TreeKind::Round, s.col.near.darker(125), 4, 0.18, 0.26, true);
    const double base = s.Ground(0.5) + 0.04, h = 0.62;
    // One great tree: a broad trunk and roots, its crown wide.
    QPainterPath trunk;
    trunk.moveTo(0.42, base);
    // The trunk narrows from 0.16 wide at the ground to 0.12 under the crown, which is painted
    // afterwards and hides the flat top.
    trunk.cubicTo(0.46, base - 0.1, 0.46, base - h * 0.5, 0.44, base - h * 0.62);
    trunk.lineTo(0.56, base - h * 0.62);
    trunk.cubicTo(0.54, base - h * 0.5, 0.54, base - 0.1, 0.58, base);
    trunk.closeSubpath();
    s.Fill(trunk, v == "silver" ? QColor(0xb8, 0xbc, 0xc8) : s.col.subject.darker(110));
    s.Stroke(Poly({{0.44, base}, {0.34, base + 0.03}, {0.56, base}, {0.68, base + 0.04}}), 0.02, s.col.subject.darker(130));
    QPainterPath crown;
    crown.setFillRule(Qt::WindingFill);
    // Nine overlapping ellipses set round a flattened ring at steps of 0.7 radians. Each reaches
    // as far as the ring's middle or beyond its neighbours, so under the winding rule they merge
    // into one mass of leaves.
    for (int k = 0; k < 9; ++k) crown.addEllipse(QPointF(0.5 + std::cos(k * 0.7) * 0.2, base - h * 0.72 + std::sin(k * 0.7) * 0.1 - 0.04), 0.12, 0.1);
    s.FillRadial(crown, QPointF(0.42, base - h), 0.35, leaf.lighter(125), leaf.darker(120));
    // The variants' own marks come after the trunk and crown because they lie on top of them; a
    // variant without one keeps the plain tree.
    if (v == "hollow") s.Fill(Ellipse(0.5, base - 0.12, 0.035, 0.06), kPlaceInk);
    if (v == "elder") s.Fill(Ellipse(0.5, base - 0.2, 0.025, 0.012), QColor(0xe0, 0xd8, 0x90));  // a knot like a closed eye
    if (v == "heartwood") {
        s.Glow(QPointF(0.5, base - 0.18), 0.12, s.col.accent, 220);
        s.Fill(Ellipse(0.5, base - 0.18, 0.03, 0.045), s.col.accent.lighter(140));
    }
    // The drops climb the trunk from lower left to upper right, by 0.015 across and 0.05 up each
    // time.
    if (v == "amber") for (int k = 0; k < 5; ++k) s.Dot(QPointF(0.47 + k * 0.015, base - 0.1 - k * 0.05), 0.012, QColor(0xff, 0xc0, 0x40));
    if (v == "aether" || v == "silver") s.Sparkles(QRectF(0.25, 0.1, 0.5, 0.35), s.col.accent.lighter(140), 10);
}

void Birches(Scene& s) {
    for (int i = 0; i < 7; ++i) {
        // The places are 0.12 apart and shift by up to 0.03 either way, so two trunks stay at
        // least 0.06 apart and keep their order.
        const double x = 0.14 + i * 0.12 + s.rnd.Range(-0.03, 0.03);
        PaintTree(s, QPointF(x, s.Ground(x) + 0.05 + (i % 2) * 0.03), s.rnd.Range(0.5, 0.66), TreeKind::Birch, s.col.accent.darker(110));
    }
}

void Willow(Scene& s) {
    PaintWater(s, 0.78, QColor(0x4a, 0x78, 0x90));
    // The foot is at 0.8, just below the water's edge at 0.78, so the tree stands at the shore
    // with its fronds over the water.
    PaintTree(s, QPointF(0.46, 0.8), 0.62, TreeKind::Willow, s.col.subject);
}

// A wild tangle of thorny stems; the spire variant a tall tower grown of them.
void Thorns(Scene& s) {
    QPainterPath stems;
    for (int k = 0; k < 14; ++k) {
        const double x = s.rnd.Range(0.05, 0.95);
        stems.moveTo(x, 1.0);
        stems.cubicTo(x + s.rnd.Range(-0.2, 0.2), 0.8, x + s.rnd.Range(-0.2, 0.2), 0.7, x + s.rnd.Range(-0.15, 0.15), s.rnd.Range(0.55, 0.7));
    }
    if (s.Is("spire")) {
        // Six more stems start close together at the bottom, cross over on the way and meet at
        // (0.5, 0.12), forming the tower.
        for (int k = 0; k < 6; ++k) {
            stems.moveTo(0.44 + k * 0.02, 0.9);
            stems.cubicTo(0.36 + k * 0.05, 0.6, 0.58 - k * 0.03, 0.4, 0.5, 0.12);
        }
    }
    s.Stroke(stems, 0.014, s.col.ground.darker(120));
    for (int k = 0; k < 60; ++k) {
        // The thorns are scattered over the tangle and not tied to any stem. For the spire the
        // range reaches up to 0.2 so that the tower gets its share.
        const QPointF at(s.rnd.Range(0.1, 0.9), s.rnd.Range(s.Is("spire") ? 0.2 : 0.6, 0.95));
        s.Fill(Poly({at, at + QPointF(0.02, -0.008), at + QPointF(0.003, 0.006)}), s.col.ground.darker(110));
    }
    for (int k = 0; k < 6; ++k) s.Dot(QPointF(s.rnd.Range(0.15, 0.85), s.rnd.Range(0.6, 0.9)), 0.012, s.col.accent);  // its flowers or berries
}

// A mountain for the subject; its variant says what crowns it.
void Peak(Scene& s) {
    const QString& v = s.Variant();
    // The summit's height is shared by the outline, the shade, the snow and the glow; change it
    // here and they all follow.
    const double top = v == "spire" ? 0.12 : 0.2;
    QPainterPath mountain = v == "spire" ? Poly({{0.3, 0.8}, {0.46, 0.3}, {0.48, 0.12}, {0.52, 0.12}, {0.54, 0.3}, {0.7, 0.8}})
                                         : Poly({{0.05, 0.8}, {0.36, 0.34}, {0.5, top}, {0.64, 0.3}, {0.95, 0.8}});
    s.FillDown(mountain, top, 0.8, s.col.subject.lighter(115), s.col.ground);
    s.Fill(Poly({{0.5, top}, {0.64, 0.3}, {0.95, 0.8}, {0.6, 0.8}}), Alpha(kPlaceInk, 60));  // the side in shade
    // A peak without a variant gets snow too.
    if (v == "snow" || v == "eagle" || v.isEmpty()) s.Fill(Poly({{0.42, 0.29}, {0.5, top}, {0.58, 0.28}, {0.54, 0.31}, {0.5, 0.27}, {0.46, 0.32}}), QColor(0xf4, 0xf8, 0xff));
    if (v == "radiant" || v == "halo") {
        s.Glow(QPointF(0.5, top), 0.25, s.col.accent, 230);
        if (v == "halo") s.Stroke(Ellipse(0.5, top - 0.04, 0.14, 0.04), 0.012, s.col.light);
        else for (int k = 0; k < 10; ++k) {
            // Ten rays at 20 degrees apart from right over the top to left, since negative sines
            // point upwards. Each runs from 0.06 to 0.16 from the summit.
            const double a = -kPi * k / 9.0;
            s.Stroke(Poly({{0.5 + std::cos(a) * 0.06, top + std::sin(a) * 0.06}, {0.5 + std::cos(a) * 0.16, top + std::sin(a) * 0.16}}), 0.008, Alpha(s.col.accent, 200));
        }
    }
    if (v == "spire") {
        for (int k = 0; k < 4; ++k) {
            QPainterPath gust;
            gust.moveTo(0.2, 0.3 + k * 0.1);
            gust.cubicTo(0.4, 0.26 + k * 0.1, 0.6, 0.34 + k * 0.1, 0.82, 0.28 + k * 0.1);
            s.Stroke(gust, 0.008, Alpha(QColor(255, 255, 255), 160));
        }
    }
    if (v == "eagle") {
        QPainterPath wings;
        // Two arcs that meet at (0.76, 0.15), where the light dot for the head is set on top.
        wings.moveTo(0.62, 0.16);
        wings.quadTo(0.7, 0.1, 0.76, 0.15);
        wings.quadTo(0.82, 0.1, 0.9, 0.16);
        s.Stroke(wings, 0.016, kPlaceInk);
        s.Dot(QPointF(0.76, 0.15), 0.012, QColor(0xf0, 0xf0, 0xf0));
    }
}

// A nest of great sticks on a crag, with an eagle over it; the sunstone variant a gleaming stone in the nest.
void Eyrie(Scene& s) {
    s.FillDown(Poly({{0.2, 1.0}, {0.3, 0.5}, {0.44, 0.42}, {0.62, 0.46}, {0.76, 1.0}}), 0.42, 1, s.col.far, s.col.ground);
    // The nest's bowl goes down first, then the sticks across it, and then its contents, so the
    // stone or the eggs lie on top.
    s.Fill(Ellipse(0.52, 0.44, 0.13, 0.04), QColor(0x6a, 0x4a, 0x2a));
    QPainterPath sticks;
    for (int k = 0; k < 10; ++k) {
        sticks.moveTo(0.4 + k * 0.024, 0.46 + (k % 2) * 0.01);
        sticks.lineTo(0.44 + k * 0.02, 0.41);
    }
    s.Stroke(sticks, 0.008, QColor(0x8a, 0x64, 0x3a));
    if (s.Is("sunstone")) {
        s.Glow(QPointF(0.52, 0.41), 0.12, s.col.accent, 230);
        s.Fill(Ellipse(0.52, 0.41, 0.03, 0.025), s.col.accent.lighter(130));
    } else {
        for (int k = 0; k < 2; ++k) s.Fill(Ellipse(0.49 + k * 0.05, 0.415, 0.02, 0.015), QColor(0xf0, 0xe8, 0xd8));
    }
    // The eagle, wings spread, over the nest.
    const QTransform at = Placed(QPointF(0.52, 0.24), 0.25);
    s.Fill(Poly({{0, -0.02}, {-0.9, -0.3}, {-0.7, -0.06}, {-0.4, 0.08}}), s.col.subject.darker(130), at);
    s.Fill(Poly({{0, -0.02}, {0.9, -0.3}, {0.7, -0.06}, {0.4, 0.08}}), s.col.subject.darker(130), at);
    s.Fill(Ellipse(0, 0.05, 0.12, 0.22), s.col.subject.darker(110), at);
    s.Fill(Ellipse(0, -0.18, 0.07, 0.07), QColor(0xf4, 0xf0, 0xe8), at);
    s.Fill(Poly({{-0.02, -0.13}, {0.02, -0.13}, {0, -0.07}}), QColor(0xf0, 0xb0, 0x30), at);
}

// A den in a bank of earth: its dark mouth, eyes in the dark, and what marks whose it is.
void Den(Scene& s) {
    const QString& v = s.Variant();
    // The gradient starts at 0.52, which is the top of the bank: 0.86 - 0.34.
    s.FillDown(Ellipse(0.5, 0.86, 0.5, 0.34), 0.52, 1, s.col.near.darker(110), s.col.ground);
    QPainterPath mouth;
    mouth.moveTo(0.36, 0.9);
    mouth.cubicTo(0.36, 0.6, 0.64, 0.6, 0.64, 0.9);
    mouth.closeSubpath();
    s.Fill(mouth, kPlaceInk);
    // Trodden earth over the straight lower edge of the mouth, so the hole meets the ground
    // softly.
    s.Fill(Ellipse(0.5, 0.9, 0.16, 0.025), s.col.ground.darker(140));
    const QColor eyes = v == "wolf" ? QColor(0xf0, 0xd0, 0x40) : QColor(0xe8, 0xa0, 0x40);
    // The bear's eyes are higher and further apart than the others', which makes the animal in the
    // dark look bigger.
    const double ey = v == "bear" ? 0.76 : 0.8, gap = v == "bear" ? 0.04 : 0.025;
    for (const double d : {-gap, gap}) s.Dot(QPointF(0.5 + d, ey), 0.012, eyes);
    if (v == "thorn") {
        QPainterPath thorns;
        for (int k = 0; k < 8; ++k) {
            // From just past 180 degrees to just short of 360. With y downwards this is the upper
            // half, so the thorns frame the mouth and leave the threshold free.
            const double a = kPi * (1.05 + 0.9 * k / 7.0);
            thorns.moveTo(0.5 + std::cos(a) * 0.16, 0.8 + std::sin(a) * 0.22);
            thorns.lineTo(0.5 + std::cos(a) * 0.24, 0.8 + std::sin(a) * 0.3);
        }
        s.Stroke(thorns, 0.012, s.col.ground.darker(130));
    }
    if (v == "bear") s.Stroke(Poly({{0.7, 0.66}, {0.74, 0.6}}), 0.006, QColor(0xe0, 0xd0, 0xb0));  // claw marks
    if (v == "bear") s.Stroke(Poly({{0.73, 0.67}, {0.77, 0.61}}), 0.006, QColor(0xe0, 0xd0, 0xb0));
    if (v == "wolf") for (int k = 0; k < 3; ++k) s.Fill(Ellipse(0.7 + k * 0.06, 0.95 - k * 0.03, 0.015, 0.01), Alpha(kPlaceInk, 140));  // tracks
    if (v == "hollow") {
        PaintTree(s, QPointF(0.2, s.Ground(0.2) + 0.03), 0.4, TreeKind::Round, s.col.near.darker(120));
        PaintTree(s, QPointF(0.82, s.Ground(0.82) + 0.03), 0.36, TreeKind::Round, s.col.near.darker(130));
        for (const double x : {0.3, 0.7}) s.Fill(Ellipse(x, 0.93, 0.03, 0.02), s.col.subject);  // small creatures at its door
    }
}

void Cave(Scene& s) {
    const QColor rock = Mix(s.col.far, QColor(0x30, 0x2c, 0x34), 0.6);
    // Covers the whole picture, so the sky and land painted before are hidden and the only
    // daylight is in the opening cut next.
    s.FillDown(Box(s.left - 0.01, -0.01, s.right - s.left + 0.02, 1.02), 0, 1, rock, rock.darker(160));
    QPainterPath opening;
    opening.moveTo(0.2, 1.0);
    opening.cubicTo(0.2, 0.3, 0.8, 0.3, 0.8, 1.0);
    opening.closeSubpath();
    s.FillDown(opening, 0.4, 1, Mix(s.col.skyHorizon, s.col.accent, 0.4), s.col.ground);
    if (s.Is("crystal")) {
        for (int k = 0; k < 7; ++k) {
            const double x = 0.26 + k * 0.08, h = s.rnd.Range(0.12, 0.26), w = 0.03;
            // A pointed crystal standing on 0.98, its shoulders at 80% of its height. The white
            // half laid over the right side makes a second facet, so both outlines must use the
            // same `x`, `h` and `w`.
            s.Fill(Poly({{x - w, 0.98}, {x - w * 0.6, 0.98 - h * 0.8}, {x, 0.98 - h}, {x + w * 0.6, 0.98 - h * 0.8}, {x + w, 0.98}}), s.col.subject.lighter(100 + k * 10));
            s.Fill(Poly({{x, 0.98 - h}, {x + w * 0.6, 0.98 - h * 0.8}, {x + w, 0.98}, {x, 0.98}}), Alpha(QColor(255, 255, 255), 70));
        }
        // Laid over the crystals, so the light seems to come from them.
        s.Glow(QPointF(0.5, 0.85), 0.3, s.col.accent, 160);
    } else {  // a grotto: still water and a stone figure with snakes for hair
        // Any variant other than crystal comes here. The water spans the full width, and the
        // statue is placed after it with its foot at 0.86, right on the waterline.
        PaintWater(s, 0.86, s.col.subject);
        const QTransform at = Placed(QPointF(0.5, 0.86), 0.34);
        s.Fill(Poly({{-0.2, 0}, {-0.12, -0.7}, {0.12, -0.7}, {0.2, 0}}), QColor(0x9a, 0xa0, 0x98), at);
        s.Fill(Ellipse(0, -0.8, 0.09, 0.1), QColor(0xa8, 0xb0, 0xa4), at);
        QPainterPath snakes;
        for (int k = 0; k < 6; ++k) {
            // The angles cover the upper half of the head. Each snake starts inside the head's
            // outline, so no gap shows at its root.
            const double a = -kPi * (0.1 + 0.8 * k / 5.0);
            snakes.moveTo(std::cos(a) * 0.06, -0.82 + std::sin(a) * 0.06);
            snakes.quadTo(std::cos(a) * 0.16, -0.82 + std::sin(a) * 0.1, std::cos(a) * 0.2, -0.86 + std::sin(a) * 0.16);
        }
        s.Stroke(snakes, 0.025, QColor(0x5a, 0x8a, 0x4a), at);
        for (const double d : {-0.03, 0.03}) s.Fill(Ellipse(d, -0.8, 0.014, 0.01), s.col.accent, at);
    }
}

void Gorge(Scene& s) {
    // The two walls come closest at 0.6, leaving a gap from 0.44 to 0.56, and open again below for
    // the river.
    s.FillDown(Poly({{s.left, 0.14}, {0.38, 0.2}, {0.44, 0.6}, {0.4, 1.0}, {s.left, 1.0}}), 0.14, 1, s.col.subject, s.col.ground);
    s.FillDown(Poly({{0.62, 0.18}, {s.right, 0.12}, {s.right, 1.0}, {0.6, 1.0}, {0.56, 0.6}}), 0.12, 1, s.col.subject.darker(115), s.col.ground);
    // Poly closes this bent line with a straight edge back to the top. The stroke is wider than
    // the 0.02 between them, so they merge into one stream.
    s.Stroke(Poly({{0.5, 0.6}, {0.48, 0.8}, {0.5, 1.0}}), 0.03, Mix(s.col.skyHorizon, s.col.subject, 0.3));  // the river below
    for (int k = 0; k < 3; ++k) {  // birds of prey wheeling in it
        QPainterPath v;
        // Each bird is lower and further right than the last, so the three read as a turning
        // flight.
        const QPointF b(0.46 + k * 0.05, 0.3 + k * 0.08);
        v.moveTo(b + QPointF(-0.03, -0.01));
        v.quadTo(b + QPointF(-0.01, -0.02), b);
        v.quadTo(b + QPointF(0.01, -0.02), b + QPointF(0.03, -0.01));
        s.Stroke(v, 0.008, kPlaceInk);
    }
}

// A clearing in a wood, sunlit grass in the middle; the copse a ring of young trees.
void Clearing(Scene& s) {
    Grove(s, s.Is("copse") ? TreeKind::Round : TreeKind::Pine, s.col.near.darker(140), 7, 0.3, 0.42, true);
    // The patch of light fades out to alpha 0 at the edge and lies between the trees on either
    // side.
    s.FillRadial(Ellipse(0.5, 0.86, 0.3, 0.08), QPointF(0.5, 0.84), 0.3, Alpha(s.col.accent, 170), Alpha(s.col.accent, 0));
    Flowers(s, 12, 0.8);
}

// A path leading into the land between bracken or hedges.
void Path(Scene& s) {
    QPainterPath way;
    way.moveTo(0.42, 1.02);
    // The far end is only 0.02 wide and follows the ridge at both of its corners, while the near
    // end is 0.2 wide; the difference makes the path recede.
    way.cubicTo(0.44, 0.88, 0.58, 0.84, 0.5, s.Ground(0.5) + 0.01);
    way.lineTo(0.52, s.Ground(0.52) + 0.01);
    way.cubicTo(0.62, 0.84, 0.5, 0.9, 0.62, 1.02);
    way.closeSubpath();
    s.FillDown(way, 0.76, 1, QColor(0xc8, 0xb0, 0x80), QColor(0x9a, 0x80, 0x58));
    if (s.Is("hedge")) {
        // `side` mirrors one hedge into two. They run past the picture's usual sides and narrow
        // the view towards the path's far end.
        for (const double side : {-1.0, 1.0})
            s.FillDown(Poly({{0.5 + side * 0.04, 0.77}, {0.5 + side * 0.6, 0.74}, {0.5 + side * 0.7, 1.0}, {0.5 + side * 0.16, 1.0}}), 0.74, 1, s.col.near, s.col.ground);
        Flowers(s, 14, 0.85);
        // The hedges take the place of the bracken, so the loop below is skipped.
        return;
    }
    for (int k = 0; k < 8; ++k) {  // bracken fronds
        // Two groups of four, from 0.1 to 0.31 and from 0.66 to 0.9, which leaves the path free
        // between them. Both groups bend outwards.
        const double x = k < 4 ? 0.1 + k * 0.07 : 0.66 + (k - 4) * 0.08;
        QPainterPath frond;
        frond.moveTo(x, 1.0);
        frond.quadTo(x + 0.02, 0.86, x + (k < 4 ? -0.08 : 0.08), 0.78);
        for (int i = 1; i < 6; ++i) {
            const QPointF at(x + (k < 4 ? -0.016 : 0.016) * i, 1.0 - 0.04 * i);
            frond.moveTo(at);
            frond.lineTo(at + QPointF(-0.03, -0.02));
            frond.moveTo(at);
            frond.lineTo(at + QPointF(0.03, -0.02));
        }
        s.Stroke(frond, 0.01, s.col.subject);
    }
}

// A glade under the stars: a ring of trees dark against the sky, fireflies.
void Glade(Scene& s) {
    // Almost black whatever the palette, so the trees stand as outlines against the sky.
    Grove(s, TreeKind::Pine, QColor(0x0c, 0x18, 0x1c), 7, 0.34, 0.46, true);
    for (int k = 0; k < 18; ++k) s.Glow(QPointF(s.rnd.Range(0.2, 0.8), s.rnd.Range(0.5, 0.9)), 0.018, s.col.accent, 230);
}

// A sky-island: a floating rock with a garden on it and roots hanging below.
void Island(Scene& s) {
    QPainterPath rock = Poly({{0.2, 0.46}, {0.8, 0.46}, {0.66, 0.62}, {0.54, 0.78}, {0.44, 0.7}, {0.3, 0.6}});
    s.FillDown(rock, 0.46, 0.78, QColor(0x9a, 0x84, 0x6a), QColor(0x4a, 0x3a, 0x30));
    // The grass overlaps the flat top of the rock and gives it a rounded front edge.
    s.Fill(Ellipse(0.5, 0.46, 0.3, 0.035), s.col.near);
    PaintTree(s, QPointF(0.4, 0.47), 0.2, TreeKind::Round, s.col.near.darker(110));
    Flowers(s, 0, 0);
    for (int k = 0; k < 8; ++k) s.Dot(QPointF(0.28 + k * 0.06, 0.44), 0.01, k % 2 ? s.col.accent : QColor(0xff, 0xff, 0xff));
    s.Fill(Poly({{0.6, 0.44}, {0.6, 0.34}, {0.66, 0.3}, {0.72, 0.34}, {0.72, 0.44}}), QColor(0xf0, 0xe8, 0xd8));  // a small tower
    // Painted after the rock, so the roots start on its face and hang down past its lower edge.
    for (int k = 0; k < 4; ++k) s.Stroke(Poly({{0.38 + k * 0.06, 0.62}, {0.4 + k * 0.06, 0.76 + k * 0.02}}), 0.005, QColor(0x6a, 0x50, 0x38));
}

}  // namespace

// FindMotif calls this once while it builds its table. The keys must match the catalogue's motif
// names, and "clearing" must stay, because the fallback look and PaintScene both rely on it.
void AddPlaceMotifs(std::map<QString, MotifPainter>& m) {
    m["flowers"] = MeadowFlowers;
    m["grass"] = Grass;
    m["ferns"] = Ferns;
    m["furrows"] = Furrows;
    m["spring"] = Spring;
    m["lake"] = Lake;
    m["river"] = River;
    m["falls"] = Falls;
    m["bog"] = Bog;
    m["tree"] = Trees;
    m["birches"] = Birches;
    m["willow"] = Willow;
    m["thorns"] = Thorns;
    m["peak"] = Peak;
    m["eyrie"] = Eyrie;
    m["den"] = Den;
    m["cave"] = Cave;
    m["gorge"] = Gorge;
    m["clearing"] = Clearing;
    m["path"] = Path;
    m["glade"] = Glade;
    m["island"] = Island;
}

}  // namespace kt::art
