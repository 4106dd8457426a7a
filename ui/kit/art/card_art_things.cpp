// The things and the powers: stones and shrines, a honeycomb and a hive, seeds, gems and embers,
// weather (rain, storm, rainbow, aurora), built things (a temple, a sundial, an airship) and the
// spirits (sprites, a nymph, a haunting).

#include "ui/kit/art/card_art_scene.h"

namespace kt::art {
namespace {

// Fixed colours that stay the same whatever palette the picture has. The painters below share
// them, so a change here shows in several motifs at once.
const QColor kThingInk(0x14, 0x10, 0x10), kThingWood(0x6a, 0x48, 0x2a), kStone(0x8a, 0x8e, 0x96),
    kThingWhite(0xf4, 0xf0, 0xe6);

// A rune drawn as one bent line around `at`. `size` is half its height, and the line's width is a
// quarter of `size`, so the mark keeps its look at any scale.
void Carve(Scene& s, QPointF at, double size, const QColor& colour) {
    s.Stroke(Poly({{at.x(), at.y() - size}, {at.x(), at.y() + size}, {at.x() + size * 0.7, at.y()}, {at.x(), at.y() - size * 0.3}}), size * 0.25, colour);
}

// Picks the arrangement by variant. A name that is not circle, split or sentinel falls to the last
// branch, and one that is neither rune nor monolith gets a single bare stone there. Shapes are
// painted back to front, so the order of the calls decides what covers what.
void Stones(Scene& s) {
    const QString& v = s.Variant();
    const QColor stone = Mix(kStone, s.col.subject, 0.35), lit = stone.lighter(125), rune = s.col.accent;
    // Stands one stone with its foot's middle at `x`, `h` tall and `w` wide. The foot is sunk 0.03
    // below the ridge so that no gap shows where the ground slopes under it; code that adds
    // details to a stone must work out the same base.
    auto standing = [&](double x, double h, double w, bool mark) {
        const double base = s.Ground(x) + 0.03;
        // The body runs 0.02 past the base while its shading ends at the base, so the foot is
        // buried without changing the gradient.
        s.FillDown(Box(x - w / 2, base - h, w, h + 0.02, w * 0.3), base - h, base, lit, stone.darker(130));
        s.Fill(Box(x - w / 2, base - h, w * 0.25, h, w * 0.1), Alpha(QColor(255, 255, 255), 30));
        if (mark) Carve(s, QPointF(x, base - h * 0.55), w * 0.18, rune);
    };
    if (v == "circle") {
        for (int k = 0; k < 7; ++k) {
            // Spreads seven stones along a flattened arc from 0.1 to 0.9 of a half turn. The first
            // stands at x = 0.86 and is 0.18 tall, the fourth at x = 0.5 and is 0.24 tall, so the
            // middle of the circle rises highest.
            const double a = kPi * (0.1 + 0.8 * k / 6.0), x = 0.5 + std::cos(a) * 0.38;
            standing(x, 0.16 + 0.08 * std::sin(a), 0.07, false);
        }
        // Painted before its two stones, which then overlap it. It spans 0.36 to 0.64 and so juts
        // 0.01 past their outer edges. Its height is fixed, whereas the stones stand on the ridge.
        s.Fill(Box(0.36, 0.56, 0.28, 0.03), stone);  // the lintel over the middle pair
        standing(0.4, 0.2, 0.06, false);
        standing(0.6, 0.2, 0.06, false);
    } else if (v == "split") {
        // Two half stones whose facing edges leave a gap 0.04 wide at the foot and the top and
        // 0.08 wide at 0.2 above the base, which is where the glow is centred. The glow follows
        // the halves so that it spills over their edges, and the tree comes last to stand against
        // the light.
        const double base = s.Ground(0.5) + 0.03;
        s.FillDown(Poly({{0.26, base}, {0.3, base - 0.36}, {0.48, base - 0.42}, {0.46, base - 0.2}, {0.49, base}}), base - 0.42, base, lit, stone.darker(130));
        s.FillDown(Poly({{0.53, base}, {0.54, base - 0.2}, {0.52, base - 0.42}, {0.7, base - 0.34}, {0.74, base}}), base - 0.42, base, lit.darker(110), stone.darker(140));
        s.Glow(QPointF(0.5, base - 0.2), 0.12, s.col.light, 170);
        PaintTree(s, QPointF(0.5, base), 0.16, TreeKind::Round, s.col.near);  // a tree grown through the split
    } else if (v == "sentinel") {
        // A standing stone with a face, its eyes alight.
        standing(0.5, 0.48, 0.2, false);
        // The same base as `standing` uses, so the face stays on the stone at any ground height.
        // The eyes lie 0.34 up a stone 0.48 tall, with the nose and mouth below them.
        const double base = s.Ground(0.5) + 0.03;
        for (const double d : {-0.04, 0.04}) s.Glow(QPointF(0.5 + d, base - 0.34), 0.03, rune, 240);
        s.Stroke(Poly({{0.46, base - 0.24}, {0.54, base - 0.24}}), 0.008, stone.darker(170));
        s.Stroke(Poly({{0.5, base - 0.32}, {0.5, base - 0.27}}), 0.01, stone.darker(150));
    } else {  // monolith, rune: one great stone
        standing(0.5, v == "rune" ? 0.4 : 0.52, v == "rune" ? 0.18 : 0.14, v == "rune");
        // Centred on the carved mark: `standing` puts it at 0.55 of the height, 0.4 * 0.55 = 0.22
        // above a base that is 0.03 below the ridge, which makes 0.19 above the ridge. A new
        // height for the rune stone needs a new number here.
        if (v == "rune") s.Glow(QPointF(0.5, s.Ground(0.5) - 0.19), 0.14, rune, 200);
        if (v == "monolith") for (const double x : {0.26, 0.74}) standing(x, 0.1, 0.06, false);
    }
}

void Honeycomb(Scene& s) {
    // Comb hanging from a bough: waxen cells, some capped, honey dripping; bees about it.
    s.Stroke(Poly({{s.left, 0.14}, {s.right, 0.1}}), 0.04, kThingWood);
    // `r` is the distance from a cell's centre to its corners and `w` the cell's width between its
    // upright sides, about 0.095. Pointed hexagons tile when their rows lie 1.5 * r apart, which
    // is the row step used below.
    const double r = 0.055, w = r * std::sqrt(3.0);
    for (int row = 0; row < 7; ++row) {
        // Neighbouring rows must differ by exactly one cell. Each row is centred on x = 0.5, so
        // five cells sit at offsets -2 to 2 and six at -2.5 to 2.5, half a cell over. Equal counts
        // would stack the cells and break the tiling. The list needs one entry for each row of the
        // loop.
        const int cells = std::array{5, 6, 5, 6, 5, 4, 3}[static_cast<std::size_t>(row)];  // odd rows fall between the cells of even ones
        for (int k = 0; k < cells; ++k) {
            const QPointF c(0.5 + (k - (cells - 1) / 2.0) * w, 0.2 + row * r * 1.5);
            QPainterPath hex;
            for (int i = 0; i < 6; ++i) {
                // Starting at 30 degrees puts corners straight above and below the centre and
                // gives the cell upright sides, as `w` assumes.
                const QPointF pt = c + QPointF(std::cos(kPi / 6 + i * kPi / 3) * r, std::sin(kPi / 6 + i * kPi / 3) * r);
                if (i == 0) hex.moveTo(pt); else hex.lineTo(pt);
            }
            hex.closeSubpath();
            s.Fill(hex, QColor(0x8a, 0x5a, 0x10));  // the wax walls
            // Shrinks the cell about its own centre. The calls apply to a point in reverse: the
            // centre moves to the origin, the cell is scaled by 0.8, then moved back. The rim left
            // uncovered is the wax wall.
            QTransform inner = QTransform::fromTranslate(c.x(), c.y()).scale(0.8, 0.8).translate(-c.x(), -c.y());
            // A fixed pattern that takes nothing from the random source. Row 0 caps cell 0, row 1
            // caps cell 1 (7 + 3 = 10), row 2 caps cell 2 (14 + 6 = 20), so the caps run in a
            // slant across the comb.
            const bool capped = (row * 7 + k * 3) % 5 == 0;
            s.FillDown(inner.map(hex), c.y() - r, c.y() + r, capped ? QColor(0xf8, 0xe0, 0x90) : s.col.accent, capped ? QColor(0xe0, 0xc0, 0x70) : s.col.subject.darker(115));
        }
    }
    // Honey running over the face of the comb, so it is painted after the cells. The drips end at
    // y = 0.75, level with the lowest corners of the last row.
    for (const double x : {0.4, 0.56}) s.FillDown(Poly({{x - 0.012, 0.6}, {x + 0.012, 0.6}, {x + 0.016, 0.72}, {x, 0.75}, {x - 0.016, 0.72}}), 0.6, 0.75, s.col.accent, s.col.subject);
    for (int k = 0; k < 4; ++k) {  // bees
        const QPointF b(s.rnd.Range(0.2, 0.8), s.rnd.Range(0.66, 0.86));
        s.Fill(Ellipse(b.x(), b.y(), 0.02, 0.013), QColor(0xf0, 0xc0, 0x20));
        s.Fill(Box(b.x() - 0.004, b.y() - 0.013, 0.008, 0.026), kThingInk);
        // Pale wings over the striped body, lifted and set a little to the left.
        s.Fill(Ellipse(b.x() - 0.005, b.y() - 0.018, 0.012, 0.008), Alpha(kThingWhite, 180));
    }
}

// A straw hive on a stand, its bees out over the flowers.
void Hive(Scene& s) {
    const double base = s.Ground(0.5) + 0.04;
    s.Fill(Box(0.36, base - 0.08, 0.28, 0.03), kThingWood);
    s.Stroke(Poly({{0.4, base - 0.06}, {0.4, base}}), 0.015, kThingWood);
    s.Stroke(Poly({{0.6, base - 0.06}, {0.6, base}}), 0.015, kThingWood);
    // Stacks the straw coils from the widest at the bottom (0.12) to the narrowest at the top
    // (0.048). They step up by 0.06 but are 0.08 high, so each overlaps the one beneath and no sky
    // shows between them. Odd coils are slightly darker, which draws the bands; darker(100) leaves
    // a colour as it is.
    for (int k = 0; k < 5; ++k) {
        const double w = 0.12 - k * 0.018, y = base - 0.1 - k * 0.06;
        s.Fill(Ellipse(0.5, y, w, 0.04), QColor(0xd8, 0xa8, 0x50).darker(100 + (k % 2) * 12));
    }
    // The entrance straddles the two lowest coils, so it has to follow the loop that paints them.
    s.Fill(Ellipse(0.5, base - 0.12, 0.025, 0.018), kThingInk);
    for (int k = 0; k < 9; ++k) {
        const QPointF b(s.rnd.Range(0.2, 0.8), s.rnd.Range(0.3, 0.7));
        s.Fill(Ellipse(b.x(), b.y(), 0.014, 0.009), QColor(0xf0, 0xc0, 0x20));
        s.Fill(Box(b.x() - 0.003, b.y() - 0.009, 0.006, 0.018), kThingInk);
    }
    // Flowers across the whole width of the picture, from `left` to `right` and not just 0 to 1,
    // so wide pictures have no bare sides. One in three is white.
    for (int k = 0; k < 30; ++k) s.Dot(QPointF(s.rnd.Range(s.left, s.right), s.rnd.Range(0.82, 0.98)), 0.009, k % 3 ? s.col.accent : kThingWhite);
}

// One seed in the hand of the earth, sprouting light.
void Seed(Scene& s) {
    const double base = s.Ground(0.5) + 0.04;
    s.Fill(Ellipse(0.5, base, 0.18, 0.04), s.col.ground.darker(130));
    // The light goes down before the seed, which keeps the seed's outline crisp against it.
    s.Glow(QPointF(0.5, base - 0.1), 0.24, s.col.accent, 230);
    // The bright centre of the gradient lies up and to the left of the ellipse's own centre, which
    // makes the flat shape look round. Other painters here use the same offset for eggs, buds and
    // gems.
    s.FillRadial(Ellipse(0.5, base - 0.07, 0.06, 0.08), QPointF(0.48, base - 0.1), 0.08, s.col.accent.lighter(150), s.col.subject);
    QPainterPath shoot;
    // The shoot starts 0.01 below the seed's top edge (base - 0.15), so the two join without a
    // gap.
    shoot.moveTo(0.5, base - 0.14);
    shoot.cubicTo(0.5, base - 0.24, 0.54, base - 0.28, 0.52, base - 0.34);
    s.Stroke(shoot, 0.012, QColor(0x8a, 0xd0, 0x60));
    s.Fill(Ellipse(0.56, base - 0.3, 0.04, 0.018), QColor(0x8a, 0xd0, 0x60));
    s.Fill(Ellipse(0.47, base - 0.27, 0.035, 0.015), QColor(0x8a, 0xd0, 0x60));
}

void Sprout(Scene& s) {
    const double base = s.Ground(0.5) + 0.06;
    s.Fill(Ellipse(0.5, base, 0.14, 0.03), s.col.ground.darker(130));
    QPainterPath stem;
    stem.moveTo(0.5, base);
    stem.cubicTo(0.49, base - 0.12, 0.52, base - 0.2, 0.5, base - 0.28);
    s.Stroke(stem, 0.016, s.col.subject.darker(110));
    QPainterPath leafL, leafR;
    // Each leaf is a loop from the stem along its upper edge to the tip and back along its lower
    // edge to the same point. The left one joins at base - 0.26 and the right one at base - 0.28,
    // the stem's end, so the pair looks grown and not mirrored.
    leafL.moveTo(0.5, base - 0.26);
    leafL.cubicTo(0.42, base - 0.36, 0.32, base - 0.3, 0.3, base - 0.26);
    leafL.cubicTo(0.36, base - 0.22, 0.46, base - 0.22, 0.5, base - 0.26);
    leafR.moveTo(0.5, base - 0.28);
    leafR.cubicTo(0.58, base - 0.4, 0.7, base - 0.36, 0.72, base - 0.32);
    leafR.cubicTo(0.66, base - 0.26, 0.56, base - 0.24, 0.5, base - 0.28);
    s.Fill(leafL, s.col.subject);
    s.Fill(leafR, s.col.subject.lighter(115));
    s.Dot(QPointF(0.64, base - 0.34), 0.008, Alpha(kThingWhite, 230));  // a drop of dew
}

// Roots: great roots twisting out of the earth, and (alive) veins of light in them.
void Roots(Scene& s) {
    // The veins depend on the look's light and not on its variant, unlike the choices that other
    // painters make.
    const bool alive = s.look.light == "glow";
    for (int k = 0; k < 9; ++k) {
        QPainterPath root;
        // One random x shapes the whole root. It starts near the middle (0 gives 0.35, 1 gives
        // 0.65), swings out towards x and then across to 1 - x, which makes it twist. Its end at
        // 1.02 lies below the picture, so no tip shows.
        const double x = s.rnd.Range(0.0, 1.0);
        root.moveTo(0.5 + (x - 0.5) * 0.3, 0.3);
        root.cubicTo(x, 0.5, 1 - x, 0.7, s.rnd.Range(s.left, s.right), 1.02);
        s.Stroke(root, s.rnd.Range(0.025, 0.05), Mix(kThingWood, s.col.subject, 0.2).darker(100 + k * 6));
        // Follows the same path as the root. At 0.006 against a root at least 0.025 wide, the vein
        // stays within the wood.
        if (alive) s.Stroke(root, 0.006, Alpha(s.col.accent, 200));
    }
    // Painted last, so that it covers the heads of the roots that start beneath it at y = 0.3.
    s.Fill(Poly({{0.44, -0.01}, {0.56, -0.01}, {0.58, 0.32}, {0.42, 0.32}}), Mix(kThingWood, s.col.subject, 0.2).darker(120));  // the trunk they hold
}

void Log(Scene& s) {
    const double base = s.Ground(0.5) + 0.06;
    s.Fill(Box(0.16, base - 0.14, 0.62, 0.14, 0.05), s.col.subject.darker(120));
    // The sawn end has the same height as the log, 0.14, and is centred on the box's right edge,
    // so it hides the rounded corners there. The inner ring follows it.
    s.Fill(Ellipse(0.78, base - 0.07, 0.05, 0.07), QColor(0xa8, 0x84, 0x50));
    s.Stroke(Ellipse(0.78, base - 0.07, 0.03, 0.045), 0.006, QColor(0x7a, 0x5a, 0x30));
    s.Fill(Box(0.16, base - 0.15, 0.5, 0.04, 0.02), s.col.accent.darker(130));  // moss on its top
    for (int k = 0; k < 4; ++k) {  // fungi on its side
        const double x = 0.24 + k * 0.1;
        s.Fill(Ellipse(x, base - 0.07, 0.03, 0.012), QColor(0xe0, 0xb0, 0x60).darker(100 + k * 8));
    }
}

void Moss(Scene& s) {
    for (int k = 0; k < 5; ++k) {
        // Both the stone and its moss are sized from this one random width. With w = 0.1 the
        // stone's top is 0.07 above its centre and the moss reaches 0.075, so the cap just covers
        // the crown and leaves the lower stone bare.
        const double x = 0.15 + k * 0.18, y = 0.86 + (k % 2) * 0.05, w = s.rnd.Range(0.08, 0.13);
        s.FillDown(Ellipse(x, y, w, w * 0.7), y - w * 0.7, y + w * 0.7, kStone, kStone.darker(150));
        s.FillDown(Ellipse(x, y - w * 0.4, w * 0.9, w * 0.35), y - w, y, s.col.accent, s.col.subject);
    }
    for (int k = 0; k < 40; ++k) s.Dot(QPointF(s.rnd.Range(s.left, s.right), s.rnd.Range(0.8, 1.0)), 0.01, s.col.subject.lighter(110 + (k % 3) * 15));
}

void Clouds(Scene& s) {
    for (int k = 0; k < 3; ++k) {
        const QPointF c(0.25 + k * 0.25, 0.62 + (k % 2) * 0.08);
        QPainterPath cloud;
        // The puffs overlap. A path's default odd-even rule would leave holes where two of them
        // cross, while winding merges them into one cloud.
        cloud.setFillRule(Qt::WindingFill);
        // The sine serves as a cheap source of uneven heights: the five puffs rise by about 0,
        // 0.039, 0.021, 0.028 and 0.035, the same in each cloud and picture.
        for (int i = 0; i < 5; ++i) cloud.addEllipse(c + QPointF((i - 2) * 0.06, -std::abs(std::sin(i * 1.3)) * 0.04), 0.08, 0.06);
        s.FillDown(cloud, c.y() - 0.1, c.y() + 0.06, kThingWhite, Mix(kThingWhite, s.col.skyHorizon, 0.5));
    }
    for (int k = 0; k < 24; ++k) s.Dot(QPointF(s.rnd.Range(s.left, s.right), s.rnd.Range(0.84, 1.0)), 0.008, s.col.accent);
}

void Rainbow(Scene& s) {
    const QColor bands[] = {QColor(0xe8, 0x50, 0x40), QColor(0xf0, 0x90, 0x30), QColor(0xf0, 0xd8, 0x40), QColor(0x60, 0xb8, 0x50), QColor(0x40, 0x90, 0xd0), QColor(0x80, 0x60, 0xc0)};
    for (int k = 0; k < 6; ++k) {
        QPainterPath arc;
        // Bands from red outside (radius 0.42) to violet inside (0.31). The radius shrinks by
        // 0.022 while the line is 0.024 wide, so neighbours overlap slightly and leave no gaps.
        const double r = 0.42 - k * 0.022;
        // Moves to the arc's start at the right-hand foot first. Without it, arcTo would join the
        // path's origin to the arc with a straight line. The sweep of 180 degrees then runs over
        // the top to the left foot.
        arc.arcMoveTo(QRectF(0.5 - r, 0.78 - r, 2 * r, 2 * r), 0);
        arc.arcTo(QRectF(0.5 - r, 0.78 - r, 2 * r, 2 * r), 0, 180);
        s.Stroke(arc, 0.024, Alpha(bands[k], 150));
    }
    for (int k = 0; k < 20; ++k) s.Dot(QPointF(s.rnd.Range(s.left, s.right), s.rnd.Range(0.82, 1.0)), 0.008, k % 2 ? s.col.accent : kThingWhite);
}

void Rain(Scene& s) {
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 6; ++i) cloud.addEllipse(QPointF(0.2 + i * 0.12, 0.16 + (i % 2) * 0.03), 0.12, 0.08);
    s.Fill(cloud, QColor(0x5a, 0x62, 0x70));
    QPainterPath drops;
    for (int k = 0; k < 70; ++k) {
        // Drops start at 0.24 or lower, where the cloud's underside begins, and lean left as they
        // fall. They gather in one path that is stroked in one call after the loop.
        const double x = s.rnd.Range(0.08, 0.95), y = s.rnd.Range(0.24, 0.9);
        drops.moveTo(x, y);
        drops.lineTo(x - 0.015, y + 0.05);
    }
    s.Stroke(drops, 0.005, Alpha(s.col.accent, 180));
    // Rings on the wet ground, flattened to look seen from the side.
    for (int k = 0; k < 6; ++k) s.Stroke(Ellipse(s.rnd.Range(0.2, 0.8), s.rnd.Range(0.88, 0.97), 0.03, 0.008), 0.004, Alpha(s.col.accent, 160));
}

void Aurora(Scene& s) {
    for (int k = 0; k < 4; ++k) {
        QPainterPath curtain;
        const double y = 0.14 + k * 0.06;
        // The curtain's lower edge is its upper edge moved down by 0.16 and run backwards, so its
        // control points appear in reverse order. Change both curves together or the curtain's
        // depth becomes uneven.
        curtain.moveTo(s.left, y + 0.1);
        curtain.cubicTo(0.2, y - 0.05, 0.5, y + 0.2, s.right, y);
        curtain.lineTo(s.right, y + 0.16);
        curtain.cubicTo(0.5, y + 0.36, 0.2, y + 0.11, s.left, y + 0.26);
        curtain.closeSubpath();
        // Fades to nothing downwards. The curtains start 0.06 apart and are 0.16 deep, so their
        // translucent colours build up where they overlap.
        s.FillDown(curtain, y, y + 0.3, Alpha(k % 2 ? s.col.subject : s.col.accent, 110), Alpha(s.col.accent, 0));
    }
    // Near-black pines painted over the lights as silhouettes. Each takes the ground at its own x,
    // so the two copies of the x formula must agree.
    for (int k = 0; k < 6; ++k) PaintTree(s, QPointF(0.1 + k * 0.16, s.Ground(0.1 + k * 0.16) + 0.03), 0.18, TreeKind::Pine, QColor(0x08, 0x10, 0x14));
}

void Deadwood(Scene& s) {
    // Bare trees of random height, each rooted on the ridge at its own x. The logs, stump and axe
    // after them stand at fixed heights in front.
    for (int k = 0; k < 4; ++k) PaintTree(s, QPointF(0.14 + k * 0.24, s.Ground(0.14 + k * 0.24) + 0.04), s.rnd.Range(0.3, 0.5), TreeKind::Bare, s.col.subject.darker(130));
    // Cut logs stacked, an axe in the stump.
    for (int k = 0; k < 3; ++k) s.Fill(Ellipse(0.44 + k * 0.06, 0.9 - (k == 1) * 0.05, 0.03, 0.03), QColor(0xb8, 0x94, 0x60));
    s.Fill(Box(0.66, 0.82, 0.1, 0.08), s.col.subject.darker(110));
    // The handle starts at the stump's top edge, and the blade is painted after it to cover where
    // it enters the wood.
    s.Stroke(Poly({{0.7, 0.82}, {0.78, 0.72}}), 0.01, kThingWood);
    s.Fill(Poly({{0.68, 0.8}, {0.72, 0.83}, {0.7, 0.86}, {0.66, 0.82}}), QColor(0xc0, 0xc4, 0xcc));
}

void Feast(Scene& s) {
    // The table, its legs and the food are placed from this height, so changing it moves them
    // together. Each dish's centre is raised by about half its height to rest on the board: the
    // fruit, 0.06 up with a half height of 0.06, just touches it. The lanterns and their cord have
    // heights of their own.
    const double top = 0.7;
    s.Fill(Box(0.14, top, 0.72, 0.04, 0.01), kThingWood);
    s.Fill(Box(0.18, top + 0.04, 0.03, 0.16), kThingWood.darker(120));
    s.Fill(Box(0.79, top + 0.04, 0.03, 0.16), kThingWood.darker(120));
    s.Fill(Ellipse(0.32, top - 0.04, 0.08, 0.045), QColor(0xc8, 0x80, 0x30));  // bread
    s.Fill(Ellipse(0.5, top - 0.06, 0.07, 0.06), QColor(0xe8, 0x60, 0x40));   // fruit
    s.Fill(Ellipse(0.56, top - 0.03, 0.04, 0.035), QColor(0xf0, 0xc0, 0x30));
    s.Fill(Ellipse(0.45, top - 0.02, 0.035, 0.03), QColor(0x80, 0x40, 0x80));
    s.Fill(Box(0.66, top - 0.1, 0.05, 0.1, 0.01), s.col.accent.darker(130));  // a jug
    s.Fill(Ellipse(0.2, top - 0.015, 0.03, 0.015), s.col.subject);
    for (int k = 0; k < 6; ++k) s.Dot(QPointF(0.2 + k * 0.12, 0.3 + (k % 2) * 0.04), 0.012, Alpha(QColor(0xff, 0xe0, 0x90), 230));  // lanterns strung over
    s.Stroke(Poly({{s.left, 0.28}, {0.5, 0.36}, {s.right, 0.28}}), 0.004, kThingInk);
}

// Antlers mounted on a wooden frame with offerings below, a light in its heart.
void Shrine(Scene& s) {
    const double base = s.Ground(0.5) + 0.04;
    s.Fill(Box(0.42, base - 0.3, 0.16, 0.3), kThingWood);
    s.Fill(Poly({{0.38, base - 0.3}, {0.5, base - 0.38}, {0.62, base - 0.3}}), kThingWood.darker(120));
    QPainterPath antlers;
    // `side` mirrors the offsets about x = 0.5. Each pass adds a curved beam and two tines as
    // separate lines in one path, and both antlers are stroked together afterwards.
    for (const double side : {-1.0, 1.0}) {
        antlers.moveTo(0.5 + side * 0.04, base - 0.38);
        antlers.cubicTo(0.5 + side * 0.14, base - 0.44, 0.5 + side * 0.12, base - 0.56, 0.5 + side * 0.22, base - 0.64);
        antlers.moveTo(0.5 + side * 0.12, base - 0.47);
        antlers.lineTo(0.5 + side * 0.22, base - 0.5);
        antlers.moveTo(0.5 + side * 0.14, base - 0.56);
        antlers.lineTo(0.5 + side * 0.08, base - 0.64);
    }
    s.Stroke(antlers, 0.018, QColor(0xe8, 0xd8, 0xb8));
    s.Glow(QPointF(0.5, base - 0.18), 0.1, s.col.accent, 230);
    s.Fill(Ellipse(0.5, base - 0.18, 0.02, 0.03), s.col.accent.lighter(140));
    for (int k = 0; k < 4; ++k) s.Fill(Ellipse(0.38 + k * 0.08, base + 0.01, 0.02, 0.014), k % 2 ? s.col.subject : QColor(0xe8, 0x60, 0x40));
}

// The wooden arch and the leaves are worked out separately, one as a path and the other as points.
// They share the posts at x = 0.3 and 0.7 and the curve's start at y = 0.46, so these numbers have
// to change in both.
void Arbor(Scene& s) {
    QPainterPath arch;
    arch.moveTo(0.3, 0.92);
    arch.lineTo(0.3, 0.46);
    arch.cubicTo(0.3, 0.2, 0.7, 0.2, 0.7, 0.46);
    arch.lineTo(0.7, 0.92);
    s.Stroke(arch, 0.03, kThingWood);
    for (int k = 0; k < 40; ++k) {
        // Along the arch: up the left post, over the curve, down the right post.
        const double t = k / 39.0;
        QPointF at;
        // The first and last 30 percent of the leaves climb the posts, and the middle 40 percent
        // follow the curve. The pieces meet: at t = 0.3 the post and the curve both give (0.3,
        // 0.46).
        if (t < 0.3) {
            at = QPointF(0.3, 0.9 - t / 0.3 * 0.44);
        } else if (t > 0.7) {
            at = QPointF(0.7, 0.46 + (t - 0.7) / 0.3 * 0.44);
        } else {
            // Runs from half a turn to a full turn. The sine is negative there, which lifts the
            // points since y grows downwards. At t = 0.5 the leaf is at (0.5, 0.26), close to the
            // wooden curve's crown at 0.265.
            const double a = kPi * (1 + (t - 0.3) / 0.4);
            at = QPointF(0.5 + std::cos(a) * 0.2, 0.46 + std::sin(a) * 0.2);
        }
        s.Dot(at + QPointF(s.rnd.Range(-0.03, 0.03), s.rnd.Range(-0.02, 0.02)), 0.022, s.col.near.darker(110));
        // A blossom over every second leaf, in the accent and subject colours by turns.
        if (k % 2 == 0) s.Dot(at + QPointF(s.rnd.Range(-0.03, 0.03), s.rnd.Range(-0.02, 0.02)), 0.014, k % 4 ? s.col.accent : s.col.subject);
    }
}

void Canopy(Scene& s) {
    // High in the treetops: a rope bridge between two great trunks, leaves all around.
    s.Fill(Box(0.08, 0.0, 0.1, 1.0), s.col.subject.darker(120));
    s.Fill(Box(0.82, 0.0, 0.1, 1.0), s.col.subject.darker(130));
    QPainterPath bridge;
    bridge.moveTo(0.18, 0.52);
    bridge.quadTo(0.5, 0.66, 0.82, 0.52);
    s.Stroke(bridge, 0.012, kThingWood.lighter(120));
    for (int k = 1; k < 10; ++k) {
        // The height of the bridge's own curve at `t`. A quadratic from 0.52 to 0.52 with its
        // control at 0.66 gives 0.52 + 2 * 0.14 * t * (1 - t), so the ropes end exactly on the
        // deck, at 0.59 in the middle. If the control point moves, 0.28 must change with it.
        const double t = k / 10.0, y = 0.52 + 0.28 * t * (1 - t);
        s.Stroke(Poly({{0.18 + 0.64 * t, y - 0.06}, {0.18 + 0.64 * t, y}}), 0.004, kThingWood.lighter(140));
    }
    s.Stroke(Poly({{0.18, 0.46}, {0.5, 0.56}, {0.82, 0.46}}), 0.004, kThingWood.lighter(140));
    // A figure in its own space: the feet are at 0, up is negative and 1 stands for 0.16 units.
    // The base is chosen to lie close to the deck, which is at about 0.588 there.
    const QTransform at = Placed(QPointF(0.44, 0.58), 0.16);  // the explorer
    s.Fill(Poly({{-0.2, 0}, {-0.12, -0.7}, {0.12, -0.7}, {0.2, 0}}), s.col.accent.darker(140), at);
    s.Fill(Ellipse(0, -0.82, 0.1, 0.1), QColor(0xd8, 0xa8, 0x84), at);
    // One leaf clump in three is pushed down by 0.7 to the lower edge and the rest stay in the top
    // 0.3, which frames the picture and keeps the bridge clear.
    for (int k = 0; k < 30; ++k) s.Fill(Ellipse(s.rnd.Range(s.left, s.right), s.rnd.Range(0.0, 0.3) + (k % 3 == 0 ? 0.7 : 0), 0.06, 0.04), s.col.near.darker(100 + (k % 4) * 12));
}

void Nest(Scene& s) {
    const double y = 0.7;
    s.Stroke(Poly({{s.left, y + 0.1}, {0.5, y + 0.04}, {s.right, y + 0.12}}), 0.04, kThingWood);
    s.Fill(Ellipse(0.5, y, 0.2, 0.07), QColor(0x8a, 0x64, 0x3a));
    // The eggs go over the bowl and the twigs over the eggs. This order makes them look sunk into
    // the nest.
    for (int k = 0; k < 3; ++k) s.FillRadial(Ellipse(0.44 + k * 0.06, y - 0.05, 0.035, 0.045), QPointF(0.43 + k * 0.06, y - 0.07), 0.05, kThingWhite, s.col.accent.darker(120));
    QPainterPath twigs;
    for (int k = 0; k < 12; ++k) {
        twigs.moveTo(0.3 + k * 0.035, y + 0.02 + (k % 2) * 0.02);
        twigs.lineTo(0.34 + k * 0.032, y - 0.03);
    }
    s.Stroke(twigs, 0.008, QColor(0xa8, 0x80, 0x50));
    s.Stroke(Poly({{0.52, y - 0.1}, {0.54, y - 0.07}}), 0.006, kThingInk);  // a crack: one is hatching
}

void Leylines(Scene& s) {
    QPainterPath lines;
    for (int k = 0; k < 5; ++k) {
        lines.moveTo(s.left, 0.78 + k * 0.05);
        // The lines start in one order at the left, while the second control point falls from 0.98
        // to 0.78 as `k` rises. That makes them cross on the way and not run side by side.
        lines.cubicTo(0.3, 0.7 + k * 0.02, 0.6, 0.98 - k * 0.05, s.right, 0.76 + k * 0.04);
    }
    // The same path twice: a wide translucent band, then a thin bright core over it, which reads
    // as a glowing line.
    s.Stroke(lines, 0.016, Alpha(s.col.accent, 150));
    s.Stroke(lines, 0.005, s.col.accent.lighter(150));
    s.Glow(QPointF(0.5, 0.8), 0.2, s.col.accent, 200);
    // A column of motes climbing from 0.76 to about 0.3 in even steps, with only the sideways
    // place left to chance.
    for (int k = 0; k < 14; ++k) s.Dot(QPointF(0.5 + s.rnd.Range(-0.08, 0.08), 0.76 - k * 0.035), 0.01, Alpha(s.col.subject.lighter(140), 220));  // overflowing upward
}

void Cradle(Scene& s) {
    // Hands of earth and roots cupping a glowing bud.
    const double base = s.Ground(0.5) + 0.05;
    // One hand per side, mirrored about x = 0.5 and meeting at the base. The glow and the bud come
    // after the hands, so the light falls on the palms.
    for (const double side : {-1.0, 1.0})
        s.FillDown(Poly({{0.5, base}, {0.5 + side * 0.26, base - 0.05}, {0.5 + side * 0.3, base - 0.24}, {0.5 + side * 0.2, base - 0.18}, {0.5 + side * 0.1, base - 0.06}}), base - 0.24, base, s.col.subject.lighter(120), s.col.ground);
    s.Glow(QPointF(0.5, base - 0.14), 0.18, s.col.accent, 230);
    s.FillRadial(Ellipse(0.5, base - 0.12, 0.05, 0.07), QPointF(0.49, base - 0.15), 0.07, s.col.accent.lighter(150), s.col.accent.darker(120));
}

void Temple(Scene& s) {
    const double base = s.Ground(0.5) + 0.03;
    const QColor marble(0xf0, 0xe4, 0xc8);
    s.Fill(Box(0.22, base - 0.04, 0.56, 0.04), marble.darker(115));
    // Five columns from 0.26 to 0.74, which centres the row on x = 0.5. They stand on the step's
    // top at base - 0.04 and reach the pediment's lower edge at base - 0.34.
    for (int k = 0; k < 5; ++k) s.FillDown(Box(0.26 + k * 0.11, base - 0.34, 0.04, 0.3), base - 0.34, base, marble, marble.darker(130));
    s.Fill(Poly({{0.2, base - 0.34}, {0.5, base - 0.48}, {0.8, base - 0.34}}), marble.darker(108));
    // Comes after the columns so that the light washes over them, and before the sign, which stays
    // sharp.
    s.Glow(QPointF(0.5, base - 0.2), 0.16, s.col.accent, 230);
    s.Fill(Ellipse(0.5, base - 0.4, 0.03, 0.03), s.col.accent);  // the sun's sign in the pediment
}

void Lantern(Scene& s) {
    // A lantern on a tall post, lit, in the night.
    const double base = s.Ground(0.5) + 0.04;
    // The foot of the post follows the ground, but its arm and the lantern hang at fixed heights.
    // The arm ends at (0.6, 0.3), which is also the peak of the lantern's cap.
    s.Stroke(Poly({{0.5, base}, {0.5, 0.3}, {0.6, 0.3}}), 0.014, QColor(0x3a, 0x2a, 0x20));
    s.Glow(QPointF(0.6, 0.4), 0.3, QColor(0xff, 0xd0, 0x70), 230);
    s.Fill(Poly({{0.56, 0.34}, {0.64, 0.34}, {0.66, 0.44}, {0.54, 0.44}}), QColor(0xff, 0xe8, 0xa0));
    s.Fill(Poly({{0.55, 0.34}, {0.6, 0.3}, {0.65, 0.34}}), QColor(0x3a, 0x2a, 0x20));
    s.Fill(Box(0.54, 0.44, 0.12, 0.015), QColor(0x3a, 0x2a, 0x20));
    for (int k = 0; k < 6; ++k) s.Dot(QPointF(0.6 + s.rnd.Range(-0.2, 0.2), 0.4 + s.rnd.Range(-0.2, 0.2)), 0.006, Alpha(QColor(0xff, 0xe0, 0x90), 200));  // moths
}

void Sprites(Scene& s) {
    // Little winged lights over a hoard of bright things.
    for (int k = 0; k < 10; ++k) s.Dot(QPointF(0.4 + k * 0.022, 0.86 - (k % 3) * 0.015), 0.02, k % 2 ? s.col.accent : QColor(0xf0, 0xc0, 0x40));
    for (int k = 0; k < 6; ++k) {
        const QPointF at(s.rnd.Range(0.2, 0.8), s.rnd.Range(0.35, 0.7));
        s.Glow(at, 0.06, s.col.accent, 220);
        // The wings stop 0.002 short of the centre on either side, and the bright body, painted
        // last, covers the gap.
        s.Fill(Ellipse(at.x() - 0.018, at.y() - 0.01, 0.016, 0.024), Alpha(kThingWhite, 150));
        s.Fill(Ellipse(at.x() + 0.018, at.y() - 0.01, 0.016, 0.024), Alpha(kThingWhite, 150));
        s.Dot(at, 0.01, kThingWhite);
    }
}

void Mushrooms(Scene& s) {
    const QString& v = s.Variant();
    // Stands a mushroom with its foot at (x, y). `size` is the stem's height and half the cap's
    // width, and the other lengths derive from it. The cap's rim lies at 0.9 of the stem, hiding
    // its top, and the crown reaches about 1.58 * size: 0.25 for the single one of 0.16.
    auto mushroom = [&](double x, double y, double size) {
        s.Fill(Box(x - size * 0.18, y - size, size * 0.36, size, size * 0.1), QColor(0xe8, 0xdc, 0xc8));
        QPainterPath cap;
        cap.moveTo(x - size, y - size * 0.9);
        cap.cubicTo(x - size, y - size * 1.8, x + size, y - size * 1.8, x + size, y - size * 0.9);
        cap.closeSubpath();
        s.FillRadial(cap, QPointF(x - size * 0.3, y - size * 1.4), size * 1.2, s.col.subject.lighter(130), s.col.subject.darker(140));
        // Three spots across the cap, the middle one higher to follow its curve.
        for (int k = 0; k < 3; ++k) s.Dot(QPointF(x - size * 0.5 + k * size * 0.5, y - size * (1.25 + (k == 1) * 0.15)), size * 0.12, Alpha(kThingWhite, 220));
    };
    if (v == "single") {
        s.Glow(QPointF(0.5, 0.6), 0.3, s.col.accent, 200);
        mushroom(0.5, s.Ground(0.5) + 0.06, 0.16);
    } else if (v == "ring") {
        for (int k = 0; k < 9; ++k) {
            const double a = k * 2 * kPi / 9;
            // A circle seen at a slant, five times wider than deep. The sine also sets the size,
            // from about 0.025 at the far side to 0.045 at the near side, for depth.
            mushroom(0.5 + std::cos(a) * 0.3, 0.86 + std::sin(a) * 0.06, 0.035 + 0.01 * std::sin(a));
        }
        s.FillRadial(Ellipse(0.5, 0.86, 0.26, 0.05), QPointF(0.5, 0.86), 0.26, Alpha(s.col.accent, 150), Alpha(s.col.accent, 0));
    } else {  // spores: a cluster, clouds of spores rising
        // The middle mushroom is nearly twice the others' size (0.09 against 0.05), and odd ones
        // stand a little lower.
        for (int k = 0; k < 5; ++k) mushroom(0.34 + k * 0.08, s.Ground(0.34 + k * 0.08) + 0.06 + (k % 2) * 0.02, 0.05 + (k == 2) * 0.04);
        for (int k = 0; k < 30; ++k) s.Dot(QPointF(0.5 + s.rnd.Range(-0.3, 0.3), s.rnd.Range(0.2, 0.6)), 0.008, Alpha(s.col.accent, 200));
    }
}

void Totem(Scene& s) {
    const double base = s.Ground(0.5) + 0.04;
    const QColor wood = s.col.subject;
    for (int k = 0; k < 3; ++k) {
        // Blocks are stacked upwards from the base, so the last one ends at base - 0.54. It alone
        // gets eyes in the accent colour, and the wings after the loop join its sides at x = 0.43
        // and 0.57.
        const double top = base - 0.18 * (k + 1);
        s.Fill(Box(0.43, top, 0.14, 0.18, 0.02), wood.darker(100 + k * 10));
        for (const double d : {-0.03, 0.03}) s.Fill(Ellipse(0.5 + d, top + 0.06, 0.016, 0.014), k == 2 ? s.col.accent : kThingInk);
        s.Fill(Box(0.47, top + 0.11, 0.06, 0.02), kThingInk);
    }
    s.Fill(Poly({{0.3, base - 0.5}, {0.43, base - 0.46}, {0.43, base - 0.42}}), wood.lighter(120));  // its wings
    s.Fill(Poly({{0.7, base - 0.5}, {0.57, base - 0.46}, {0.57, base - 0.42}}), wood.lighter(120));
}

void Haunted(Scene& s) {
    for (int k = 0; k < 3; ++k) PaintTree(s, QPointF(0.2 + k * 0.3, s.Ground(0.2 + k * 0.3) + 0.03), 0.42, TreeKind::Bare, QColor(0x10, 0x0c, 0x10));
    const QTransform at = Placed(QPointF(0.5, 0.66), 0.3);
    QPainterPath ghost;
    ghost.moveTo(-0.2, 0);
    ghost.cubicTo(-0.24, -0.6, -0.2, -0.9, 0, -0.9);
    ghost.cubicTo(0.2, -0.9, 0.24, -0.6, 0.2, 0);
    // The hem: four scallops running from (0.2, 0) back to (-0.2, 0), where the outline began. The
    // first bends through (0.15, -0.12) and ends at (0.1, 0).
    for (int k = 0; k < 4; ++k) ghost.quadTo(0.15 - k * 0.1, -0.12, 0.1 - k * 0.1, 0);
    ghost.closeSubpath();
    // Glow takes no local transform, so its centre is mapped to units by hand: (0, -0.5) becomes
    // (0.5, 0.51). The radius is already in units.
    s.Glow(at.map(QPointF(0, -0.5)), 0.16, s.col.accent, 150);
    s.Fill(ghost, Alpha(QColor(0xe0, 0xe8, 0xf0), 170), at);
    for (const double d : {-0.07, 0.07}) s.Fill(Ellipse(d, -0.6, 0.035, 0.05), kThingInk, at);
}

void Sundial(Scene& s) {
    const double base = s.Ground(0.5) + 0.04;
    // A stone pillar with the dial's face on top, its gnomon's shadow across the hours.
    s.FillDown(Box(0.45, base - 0.2, 0.1, 0.2), base - 0.2, base, kStone.lighter(115), kStone.darker(130));
    // The rim and the face are two ellipses 0.01 apart in height, which gives the dial its
    // thickness.
    s.Fill(Ellipse(0.5, base - 0.2, 0.2, 0.07), kStone.darker(115));
    s.Fill(Ellipse(0.5, base - 0.21, 0.18, 0.06), QColor(0xe0, 0xd0, 0xa8));
    // Twelve marks 30 degrees apart, on an ellipse flattened like the face so that they seem to
    // lie on it.
    for (int k = 0; k < 12; ++k) s.Dot(QPointF(0.5 + std::cos(k * kPi / 6) * 0.15, base - 0.21 + std::sin(k * kPi / 6) * 0.05), 0.006, kThingInk);
    s.Stroke(Poly({{0.5, base - 0.21}, {0.38, base - 0.19}}), 0.008, Alpha(kThingInk, 150));
    s.Fill(Poly({{0.49, base - 0.21}, {0.5, base - 0.3}, {0.53, base - 0.21}}), QColor(0x8a, 0x6a, 0x3a));
    // The ground is read once at x = 0.1 for the whole row, which keeps the trees level. They are
    // spaced by the picture's real width, so they spread out in a wide picture.
    for (int k = 0; k < 5; ++k) PaintTree(s, QPointF(s.left + 0.05 + k * (s.right - s.left) / 5, s.Ground(0.1) + 0.02), 0.14, TreeKind::Round, s.col.near.darker(130));  // acacias far off
}

void Sundisc(Scene& s) {
    s.Glow(QPointF(0.5, 0.42), 0.4, s.col.accent, 240);
    for (int k = 0; k < 16; ++k) {
        const double a = k * kPi / 8;
        // Each ray is a triangle whose foot lies on the disc's edge at radius 0.12 and whose point
        // is at 0.22. A foot takes up 0.2 of the 0.39 radians between rays, so gaps of about the
        // same width remain. The disc is painted next and covers the feet.
        s.Fill(Poly({{0.5 + std::cos(a - 0.1) * 0.12, 0.42 + std::sin(a - 0.1) * 0.12}, {0.5 + std::cos(a) * 0.22, 0.42 + std::sin(a) * 0.22}, {0.5 + std::cos(a + 0.1) * 0.12, 0.42 + std::sin(a + 0.1) * 0.12}}), s.col.accent);
    }
    s.FillRadial(Ellipse(0.5, 0.42, 0.12, 0.12), QPointF(0.47, 0.39), 0.12, kThingWhite, s.col.subject);
    s.Stroke(Ellipse(0.5, 0.42, 0.09, 0.09), 0.008, s.col.subject.darker(130));
}

void Charm(Scene& s) {
    // A carved wooden charm hung on a cord.
    s.Stroke(Poly({{0.36, 0.05}, {0.5, 0.34}, {0.64, 0.05}}), 0.008, QColor(0xb0, 0x90, 0x60));
    // The body's top is at 0.33, just above the point where the cord bends at 0.34, so it hides
    // the bend and appears to hang from it.
    s.FillRadial(Ellipse(0.5, 0.5, 0.14, 0.17), QPointF(0.46, 0.44), 0.18, s.col.subject.lighter(140), s.col.subject.darker(130));
    QPainterPath knot;
    knot.addEllipse(QPointF(0.5, 0.5), 0.08, 0.1);
    // The cross ends exactly on the oval (0.08 to the sides, 0.1 up and down), so it needs new
    // ends if the oval is resized.
    knot.moveTo(0.5, 0.4);
    knot.lineTo(0.5, 0.6);
    knot.moveTo(0.42, 0.5);
    knot.lineTo(0.58, 0.5);
    s.Stroke(knot, 0.012, s.col.ground.darker(130));
    for (int k = 0; k < 4; ++k) s.Fill(Ellipse(0.42 + k * 0.05, 0.7 + (k % 2) * 0.02, 0.02, 0.03), s.col.accent);  // beads
}

// A cut gem: faceted, its own light; the shard a long splinter, the moon stone milky and round.
void Gem(Scene& s) {
    const QString& v = s.Variant();
    const QPointF c(0.5, 0.5);
    s.Glow(c, 0.32, s.col.accent, 220);
    const QColor face = v == "moon" ? QColor(0xe8, 0xec, 0xf4) : s.col.subject;
    // The moon stone is round and set in a ring, so it leaves before the facets. The other
    // variants share the cut shape, and river and mana add to it at the end.
    if (v == "moon") {
        s.FillRadial(Ellipse(0.5, 0.5, 0.13, 0.13), QPointF(0.46, 0.46), 0.14, kThingWhite, QColor(0x9a, 0xa8, 0xc8));
        s.Stroke(Ellipse(0.5, 0.5, 0.15, 0.15), 0.02, QColor(0xc0, 0xa0, 0x60));
        return;
    }
    // Half the width, and the reach above and below the middle. A usual gem has its flat top at
    // 0.34, its widest line at 0.452 and its point at 0.66.
    const double w = v == "shard" ? 0.07 : 0.15, h = v == "shard" ? 0.28 : 0.16;
    s.Fill(Poly({{0.5 - w, 0.5 - h * 0.3}, {0.5 - w * 0.5, 0.5 - h}, {0.5 + w * 0.5, 0.5 - h}, {0.5 + w, 0.5 - h * 0.3}, {0.5, 0.5 + h}}), face);
    // The three facets after the outline meet at one point on the widest line and are lit from the
    // left. The outline's plain colour stays visible in the two upper corners, which serve as
    // facets too.
    s.Fill(Poly({{0.5 - w * 0.5, 0.5 - h}, {0.5 + w * 0.5, 0.5 - h}, {0.5, 0.5 - h * 0.3}}), face.lighter(140));
    s.Fill(Poly({{0.5 - w, 0.5 - h * 0.3}, {0.5, 0.5 - h * 0.3}, {0.5, 0.5 + h}}), face.lighter(115));
    s.Fill(Poly({{0.5 + w, 0.5 - h * 0.3}, {0.5, 0.5 - h * 0.3}, {0.5, 0.5 + h}}), face.darker(130));
    if (v == "river") PaintWater(s, 0.78, s.col.subject);
    if (v == "mana") s.Sparkles(QRectF(0.3, 0.25, 0.4, 0.5), kThingWhite, 10);
}

// An ember: a glowing coal in a bed of ash; wild, flames leaping; dark, a black coal with a red heart.
void Ember(Scene& s) {
    const QString& v = s.Variant();
    const double base = s.Ground(0.5) + 0.04;
    s.Fill(Ellipse(0.5, base, 0.2, 0.04), QColor(0x40, 0x38, 0x36));
    // Tints the glow in every variant, and in the dark one is also the colour at the coal's
    // middle.
    const QColor heart = v == "dark" ? QColor(0xc0, 0x20, 0x30) : s.col.accent;
    s.Glow(QPointF(0.5, base - 0.08), v == "wild" ? 0.4 : 0.22, heart, 230);
    if (v == "wild") {
        for (int k = 0; k < 5; ++k) {
            // The sine gives uneven but repeatable flames, about 0.30, 0.29, 0.15, 0.08 and 0.19
            // tall from left to right. Each is 0.1 wide at the foot and they stand 0.06 apart, so
            // they merge into one fire.
            const double x = 0.38 + k * 0.06, h = 0.2 + 0.12 * std::sin(k * 1.3 + 1);
            QPainterPath flame;
            flame.moveTo(x - 0.05, base);
            flame.cubicTo(x - 0.05, base - h * 0.5, x + 0.02, base - h * 0.6, x, base - h);
            flame.cubicTo(x + 0.06, base - h * 0.5, x + 0.05, base - h * 0.2, x + 0.05, base);
            flame.closeSubpath();
            s.FillDown(flame, base - h, base, QColor(0xff, 0xe0, 0x60), s.col.subject);
        }
        for (int k = 0; k < 14; ++k) s.Dot(QPointF(0.5 + s.rnd.Range(-0.2, 0.2), base - s.rnd.Range(0.25, 0.6)), 0.006, QColor(0xff, 0xc0, 0x40));
        // The wild fire has no coal, so the rest is for the other variants.
        return;
    }
    // The gradient runs from the middle outwards: red to near black for the dark ember, pale
    // yellow to a deeper accent otherwise.
    s.FillRadial(Poly({{0.4, base}, {0.42, base - 0.1}, {0.5, base - 0.14}, {0.6, base - 0.09}, {0.6, base}}), QPointF(0.5, base - 0.06), 0.12,
                 v == "dark" ? heart : QColor(0xff, 0xe0, 0x80), v == "dark" ? QColor(0x18, 0x10, 0x14) : heart.darker(140));
    QPainterPath cracks;
    cracks.moveTo(0.44, base - 0.06);
    cracks.lineTo(0.5, base - 0.1);
    cracks.lineTo(0.56, base - 0.05);
    s.Stroke(cracks, 0.006, v == "dark" ? QColor(0xff, 0x50, 0x40) : QColor(0xff, 0xf0, 0xb0));
}

// A storm: the elemental, a figure of cloud with lightning; the tower, lightning striking a spire.
void Storm(Scene& s) {
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill);
    for (int k = 0; k < 7; ++k) cloud.addEllipse(QPointF(0.14 + k * 0.12, 0.14 + (k % 2) * 0.04), 0.12, 0.08);
    s.Fill(cloud, QColor(0x3a, 0x40, 0x4c));
    // A zigzag that hangs from `from`: down the left edge with a kink at 0.45 of `len`, to the
    // tip, and back up the right edge. It works in units, and its width does not change with
    // `len`.
    auto bolt = [&](QPointF from, double len) {
        s.Fill(Poly({from, from + QPointF(-0.05, len * 0.45), from + QPointF(0.0, len * 0.45), from + QPointF(-0.04, len), from + QPointF(0.06, len * 0.38), from + QPointF(0.01, len * 0.38), from + QPointF(0.04, 0)}), QColor(0xff, 0xf4, 0xb0));
        s.Glow(from + QPointF(0, len * 0.5), 0.16, QColor(0xc8, 0xd8, 0xff), 160);
    };
    if (s.Is("tower")) {
        const double base = s.Ground(0.6) + 0.04;
        s.Fill(Poly({{0.54, base}, {0.56, base - 0.4}, {0.6, base - 0.46}, {0.64, base - 0.4}, {0.66, base}}), QColor(0x3a, 0x36, 0x40));
        s.Fill(Box(0.585, base - 0.3, 0.03, 0.04), s.col.accent);
        // The length is the drop from 0.2 to the height of the spire's tip at base - 0.46. With a
        // base of 0.8 it is 0.14, so the bolt ends level with the tip wherever the ground lies.
        bolt(QPointF(0.58, 0.2), base - 0.46 - 0.2);
        const QTransform at = Placed(QPointF(0.3, s.Ground(0.3) + 0.04), 0.3);  // the caller, staff raised
        s.Fill(Poly({{-0.2, 0}, {-0.12, -0.7}, {0.12, -0.7}, {0.2, 0}}), s.col.subject.darker(130), at);
        s.Fill(Ellipse(0, -0.8, 0.09, 0.1), QColor(0xd8, 0xa8, 0x84), at);
        s.Stroke(Poly({{0.22, 0}, {0.3, -1.1}}), 0.03, kThingWood, at);
        return;
    }
    // The elemental: a body of swirling cloud, eyes of lightning.
    const QTransform at = Placed(QPointF(0.5, 0.86), 0.6);
    QPainterPath body;
    // Head, chest, arms and tail overlap, and winding keeps them one solid cloud. The gradient
    // below runs from the head's top, -0.84, to the tail's end at 0, in the figure's own space.
    body.setFillRule(Qt::WindingFill);
    body.addEllipse(QPointF(0, -0.7), 0.18, 0.14);
    body.addEllipse(QPointF(0, -0.45), 0.24, 0.2);
    body.addEllipse(QPointF(-0.28, -0.55), 0.12, 0.08);
    body.addEllipse(QPointF(0.28, -0.55), 0.12, 0.08);
    body.addEllipse(QPointF(0, -0.16), 0.12, 0.16);
    s.FillDown(body, -0.84, 0, QColor(0x8a, 0x96, 0xa8), QColor(0x3a, 0x40, 0x50), at);
    for (const double d : {-0.06, 0.06}) s.Fill(Ellipse(d, -0.72, 0.03, 0.015), QColor(0xff, 0xf4, 0xb0), at);
    // Starts by the right arm. The point is mapped from the figure's space because `bolt` expects
    // units: (0.36, -0.56) becomes about (0.72, 0.52).
    bolt(at.map(QPointF(0.36, -0.56)), 0.3);
}

void Portal(Scene& s) {
    const double base = s.Ground(0.5) + 0.04;
    QPainterPath arch;
    // The outer and inner ovals share a centre and differ by 0.04 both ways, which is the
    // thickness of the stone ring. The outer one just reaches the base.
    arch.addEllipse(QPointF(0.5, base - 0.26), 0.17, 0.26);
    QPainterPath hole;
    hole.addEllipse(QPointF(0.5, base - 0.26), 0.13, 0.22);
    s.FillRadial(hole, QPointF(0.5, base - 0.26), 0.22, s.col.accent.lighter(150), s.col.subject);
    for (int k = 0; k < 3; ++k) {
        QPainterPath swirl;
        for (int i = 0; i <= 20; ++i) {
            // Three spirals a third of a turn apart, each winding a little over once. The radius
            // grows to 0.12 and is stretched 1.6 times in height to 0.19, which keeps the lines
            // inside the opening of 0.13 by 0.22.
            const double a = i * 0.35 + k * 2.1, rad = 0.02 + i * 0.005;
            const QPointF pt(0.5 + std::cos(a) * rad, base - 0.26 + std::sin(a) * rad * 1.6);
            if (i == 0) swirl.moveTo(pt); else swirl.lineTo(pt);
        }
        s.Stroke(swirl, 0.008, Alpha(kThingWhite, 160));
    }
    // The opening is cut out of the oval first, since the ring is painted over the swirls and a
    // full oval would hide them.
    s.Fill(arch.subtracted(hole), QColor(0x7a, 0x76, 0x80));
    for (int k = 0; k < 9; ++k) {
        const double a = kPi * (1 + k / 8.0);
        // Nine blocks over the upper half of the ring. The radii 0.15 and 0.24 lie midway between
        // its inner and outer edges.
        s.Fill(Box(0.5 + std::cos(a) * 0.15 - 0.015, base - 0.26 + std::sin(a) * 0.24 - 0.015, 0.03, 0.03), QColor(0x5a, 0x56, 0x60));
    }
    s.Glow(QPointF(0.5, base - 0.26), 0.3, s.col.accent, 160);
}

void Airship(Scene& s) {
    const QColor hull = s.col.subject.darker(110), sail(0xf0, 0xe8, 0xd8);
    const QTransform at = Placed(QPointF(0.5, 0.5), 0.42);
    s.FillDown(Ellipse(0, -0.5, 0.5, 0.16), -0.66, -0.34, sail, sail.darker(125), at);  // the envelope
    // The ropes draw in from 0.36 at the envelope to 0.16 at the boat. The boat is painted after
    // them and covers their lower ends.
    for (int k = -2; k <= 2; ++k) s.Stroke(Poly({{k * 0.18, -0.36}, {k * 0.08, -0.12}}), 0.01, kThingInk, at);
    s.Fill(Poly({{-0.3, -0.14}, {0.3, -0.14}, {0.22, 0}, {-0.24, 0}}), QColor(0x8a, 0x5a, 0x30), at);  // the boat
    s.Fill(Poly({{0.44, -0.5}, {0.6, -0.62}, {0.6, -0.38}}), s.col.accent, at);  // its rudder
    s.Fill(Poly({{0.3, -0.1}, {0.44, -0.2}, {0.44, -0.04}}), hull, at);
    // Dot has no local transform, so each lamp's place is mapped to units, while its radius is
    // given in units directly.
    for (int k = 0; k < 3; ++k) s.Dot(at.map(QPointF(-0.16 + k * 0.14, -0.07)), 0.01, QColor(0xff, 0xe0, 0x80));
    for (int k = 0; k < 4; ++k) {  // clouds below it
        const QPointF c(0.2 + k * 0.22, 0.8 + (k % 2) * 0.04);
        s.Fill(Ellipse(c.x(), c.y(), 0.14, 0.05), Alpha(kThingWhite, 200));
    }
}

// A water nymph rising from a pool, hair streaming, lilies about her.
void Nymph(Scene& s) {
    // The water comes first. The figure's base at 0.8 lies below the waterline at 0.76, so she
    // seems to rise out of the pool.
    PaintWater(s, 0.76, QColor(0x4a, 0x88, 0x90));
    const QTransform at = Placed(QPointF(0.5, 0.8), 0.46);
    const QColor skin(0xb8, 0xd8, 0xc8);
    s.Fill(Poly({{-0.16, 0}, {-0.1, -0.62}, {0.1, -0.62}, {0.16, 0}}), Alpha(skin, 230), at);
    s.Fill(Ellipse(0, -0.74, 0.08, 0.1), skin, at);
    QPainterPath hair;
    // Two separate strands in one path, stroked after the head so that they fall over its sides.
    hair.moveTo(-0.06, -0.82);
    hair.cubicTo(-0.3, -0.8, -0.2, -0.4, -0.36, -0.2);
    hair.moveTo(0.06, -0.82);
    hair.cubicTo(0.3, -0.8, 0.22, -0.4, 0.38, -0.24);
    s.Stroke(hair, 0.05, s.col.subject, at);
    s.Stroke(Poly({{-0.1, -0.56}, {-0.3, -0.74}}), 0.03, skin, at);
    s.Stroke(Poly({{0.1, -0.56}, {0.3, -0.74}}), 0.03, skin, at);
    for (const double x : {0.22, 0.76}) {
        s.Fill(Ellipse(x, 0.86, 0.06, 0.015), QColor(0x4a, 0x8a, 0x40));
        s.Dot(QPointF(x, 0.85), 0.014, QColor(0xf8, 0xc8, 0xe0));
    }
    // A ripple around her hem, painted last. It is 0.12 to each side, wider than the hem's 0.07
    // (0.16 * 0.46), so it rings her.
    s.Stroke(Ellipse(0.5, 0.8, 0.12, 0.02), 0.005, Alpha(kThingWhite, 200));
}

}  // namespace

// The painters above are private to this source file, so the map is the way to reach them, and a
// new one needs a line here. A name already in the map is overwritten without notice, so names
// must not clash with those that the other motif groups add to the same map.
void AddThingMotifs(std::map<QString, MotifPainter>& m) {
    m["stones"] = Stones;
    m["honeycomb"] = Honeycomb;
    m["hive"] = Hive;
    m["seed"] = Seed;
    m["sprout"] = Sprout;
    m["roots"] = Roots;
    m["log"] = Log;
    m["moss"] = Moss;
    m["clouds"] = Clouds;
    m["rainbow"] = Rainbow;
    m["rain"] = Rain;
    m["aurora"] = Aurora;
    m["deadwood"] = Deadwood;
    m["feast"] = Feast;
    m["shrine"] = Shrine;
    m["arbor"] = Arbor;
    m["canopy"] = Canopy;
    m["nest"] = Nest;
    m["leylines"] = Leylines;
    m["cradle"] = Cradle;
    m["temple"] = Temple;
    m["lantern"] = Lantern;
    m["sprites"] = Sprites;
    m["mushrooms"] = Mushrooms;
    m["totem"] = Totem;
    m["haunted"] = Haunted;
    m["sundial"] = Sundial;
    m["sundisc"] = Sundisc;
    m["charm"] = Charm;
    m["gem"] = Gem;
    m["ember"] = Ember;
    m["storm"] = Storm;
    m["portal"] = Portal;
    m["airship"] = Airship;
    m["nymph"] = Nymph;
}

}  // namespace kt::art
