// The people and the giants: a robed figure whose variant says what it holds or does (a staff, an
// orb, a horn, scales, a jug that pours, a lantern...), and the ent, the troll and the golem.

#include "ui/kit/art/card_art_scene.h"

namespace kt::art {
namespace {

// Skin, wood, ink and metal are fixed here, while cloth and light come from `s.col`, so a card's
// palette recolours the robe but not the person or the tools.
const QColor kSkin(0xd8, 0xa8, 0x84), kFigureWood(0x6a, 0x48, 0x2a), kFigureInk(0x1a, 0x14, 0x12), kMetal(0xc8, 0xcc, 0xd4);

// A robed figure in its own space: feet on the origin, 1 tall, its hands at (+-0.2, -0.55).
void Robe(Scene& s, const QTransform& at, const QColor& cloth, bool hood) {
    s.Fill(Poly({{-0.24, 0}, {-0.12, -0.72}, {0.12, -0.72}, {0.24, 0}}), cloth, at);
    s.Fill(Poly({{-0.05, 0}, {0, -0.6}, {0.05, 0}}), cloth.darker(125), at);  // a fold
    s.Fill(Poly({{-0.12, -0.7}, {-0.26, -0.52}, {-0.2, -0.5}, {-0.08, -0.62}}), cloth.darker(110), at);  // sleeves
    s.Fill(Poly({{0.12, -0.7}, {0.26, -0.52}, {0.2, -0.5}, {0.08, -0.62}}), cloth.darker(110), at);
    s.Fill(Ellipse(-0.22, -0.52, 0.035, 0.035), kSkin, at);
    s.Fill(Ellipse(0.22, -0.52, 0.035, 0.035), kSkin, at);
    s.Fill(Ellipse(0, -0.8, 0.085, 0.095), kSkin, at);
    // One outline that climbs the outside of the hood and returns along its inside, leaving the
    // face open between about x -0.07 and 0.07. It must come after the head, which it overlaps,
    // and before the eyes.
    if (hood) s.Fill(Poly({{-0.11, -0.74}, {-0.1, -0.88}, {0, -0.96}, {0.1, -0.88}, {0.11, -0.74}, {0.07, -0.76}, {0.06, -0.86}, {-0.06, -0.86}, {-0.07, -0.76}}), cloth.darker(130), at);
    s.Fill(Ellipse(-0.03, -0.8, 0.011, 0.011), kFigureInk, at);
    s.Fill(Ellipse(0.03, -0.8, 0.011, 0.011), kFigureInk, at);
}

// `x` is the staff's foot in the figure's space; the top leans 0.02 to the right, and the light is
// centred just above it. The stroke width is a share of the picture's height, because
// Scene::Stroke widens the path after applying `at`, but the ellipse shrinks with the figure: at
// size 0.6 its radius 0.045 becomes 0.027.
void Staff(Scene& s, const QTransform& at, double x, const QColor& light) {
    s.Stroke(Poly({{x, 0.02}, {x + 0.02, -1.02}}), 0.03, kFigureWood, at);
    s.Fill(Ellipse(x + 0.02, -1.05, 0.045, 0.045), light, at);
}

// What belongs behind the body (the cloak, the carried stone) is painted before Robe, and what is
// held or worn after it. A variant that matches no branch still gives a complete picture, a plain
// hooded figure.
void Figure(Scene& s) {
    // The feet go 0.05 below the ridge line so that the figure stands on the near ground and not
    // on its edge. With the ground at 0.76 the base is 0.81, and the hood's tip at -0.96 lands at
    // 0.81 - 0.576 = 0.234.
    const double x = 0.5, base = s.Ground(x) + 0.05;
    const QTransform at = Placed(QPointF(x, base), 0.6);
    const QColor cloth = s.col.subject, light = s.col.accent;
    // These variants draw something on the bare head themselves, which a hood would clash with.
    const bool hood = !(s.Is("crown") || s.Is("antlers") || s.Is("twins"));
    if (s.Is("twins")) {
        for (const double dx : {-0.17, 0.17}) {
            // The two stand at x 0.398 and 0.602, the right one mirrored. At size 0.5 a hand is
            // 0.11 from its owner's middle, so the inner hands fall at 0.508 and 0.492 and overlap
            // at the centre, where the short stroke below joins them.
            const QTransform one = Placed(QPointF(x + dx * 0.6, base), 0.5, dx > 0);
            Robe(s, one, dx < 0 ? cloth : cloth.darker(125), false);
            s.Fill(Poly({{-0.09, -0.86}, {0, -0.94}, {0.09, -0.86}, {0.09, -0.8}, {-0.09, -0.8}}), QColor(0x5a, 0x38, 0x20), one);
        }
        s.Stroke(Poly({{x - 0.03, base - 0.27}, {x + 0.03, base - 0.27}}), 0.02, kSkin);  // their hands joined
        return;
    }
    if (s.Is("wind") || s.Is("storm")) {  // the wind pulls the cloak out behind
        s.Fill(Poly({{-0.12, -0.7}, {-0.5, -0.5}, {-0.42, -0.3}, {-0.2, -0.2}}), cloth.darker(120), at);
    }
    // The robe painted next covers the middle of the stone, so only its rim shows beside the
    // shoulders. The arm that steadies it is added at the end of the chain.
    if (s.Is("stone")) s.Fill(Ellipse(-0.1, -0.66, 0.2, 0.16), QColor(0x8a, 0x8e, 0x96), at);  // the stone on its back
    Robe(s, at, cloth, hood);
    const QString& v = s.Variant();
    if (v == "staff") {
        Staff(s, at, 0.24, light);
        // Glow and Dot take no local transform, so points in the figure's space go through
        // `at.map` first. Their radii are not scaled by `at`: they are shares of the picture's
        // height.
        s.Glow(at.map(QPointF(0.26, -1.05)), 0.08, light, 160);
    } else if (v == "orb" || v == "tally") {
        if (v == "orb") s.Glow(at.map(QPointF(0, -0.56)), 0.14, light, 200);
        s.Fill(Ellipse(0, -0.56, v == "orb" ? 0.09 : 0.05, v == "orb" ? 0.09 : 0.05), v == "orb" ? light.lighter(130) : kFigureWood, at);
        if (v == "tally")  // a tally stick with its notches, and a board of counters
            for (int k = 0; k < 5; ++k) s.Fill(Ellipse(-0.3 + k * 0.15, -0.1, 0.035, 0.035), light, at);
    } else if (v == "crown" || v == "antlers") {
        if (v == "crown") {
            s.Fill(Poly({{-0.09, -0.86}, {-0.1, -0.96}, {-0.05, -0.9}, {0, -0.99}, {0.05, -0.9}, {0.1, -0.96}, {0.09, -0.86}}), light, at);
            s.Glow(at.map(QPointF(0, -0.95)), 0.1, light, 140);
        } else {
            QPainterPath horns;
            // `side` mirrors one antler into two. Each is a curved beam and a straight tine, and
            // the second moveTo starts the tine as a subpath of its own so that no line joins
            // them.
            for (const double side : {-1.0, 1.0}) {
                horns.moveTo(side * 0.06, -0.88);
                horns.cubicTo(side * 0.14, -1.0, side * 0.12, -1.1, side * 0.2, -1.16);
                horns.moveTo(side * 0.12, -1.0);
                horns.lineTo(side * 0.22, -1.02);
            }
            s.Stroke(horns, 0.025, light.darker(110), at);
        }
        // Shared by both bareheaded variants: a dark wedge along the left edge of the head.
        s.Fill(Poly({{-0.09, -0.84}, {-0.12, -0.7}, {-0.07, -0.76}}), QColor(0x4a, 0x30, 0x20), at);
    } else if (v == "jug") {  // a jug tipped, its water falling
        s.Fill(Poly({{0.2, -0.62}, {0.36, -0.66}, {0.4, -0.52}, {0.26, -0.46}}), s.col.ground.lighter(150), at);
        // The stream starts at the jug's lip and ends at 0, level with the feet, thinning from
        // alpha 230 to 90 as it falls.
        s.FillDown(Box(0.36, -0.56, 0.04, 0.56), -0.56, 0, Alpha(light, 230), Alpha(light, 90), at);
    } else if (v == "hammer") {
        s.Stroke(Poly({{0.22, -0.5}, {0.3, -0.98}}), 0.028, kFigureWood, at);
        s.Fill(Box(0.2, -1.06, 0.2, 0.1, 0.01), kMetal, at);
        s.Fill(Box(-0.34, -0.12, 0.2, 0.12), QColor(0x4a, 0x4a, 0x50), at);  // the anvil
        s.Dot(at.map(QPointF(-0.2, -0.16)), 0.012, QColor(0xff, 0xb0, 0x40));
    } else if (v == "scales") {
        s.Stroke(Poly({{0, -0.56}, {0, -1.02}}), 0.02, kMetal, at);
        s.Stroke(Poly({{-0.26, -0.98}, {0.26, -0.98}}), 0.018, kMetal, at);
        for (const double side : {-0.26, 0.26}) {
            // Poly closes its outline, so three points give a full triangle: two cords from the
            // beam and the line across the pan.
            s.Stroke(Poly({{side, -0.98}, {side - 0.06, -0.84}, {side + 0.06, -0.84}}), 0.008, kMetal, at);
            s.Fill(Ellipse(side, -0.84, 0.08, 0.02), light, at);
        }
    } else if (v == "seeds") {
        // `k % 3` spreads the seeds over three heights while `k * 0.04` carries them out and down,
        // so the throw looks scattered without drawing on the random generator.
        for (int k = 0; k < 10; ++k) s.Dot(at.map(QPointF(0.28 + k * 0.04, -0.5 + (k % 3) * 0.06 + k * 0.04)), 0.007, light);
    } else if (v == "horn") {
        QPainterPath horn;
        horn.moveTo(0.06, -0.78);
        horn.quadTo(0.3, -0.8, 0.42, -0.98);
        s.Stroke(horn, 0.045, QColor(0xe8, 0xd8, 0xb0), at);
        for (int k = 1; k <= 3; ++k) {
            QPainterPath wave;
            // Every rectangle is centred on (0.4, -1.06) with radius 0.08 * k, so the arcs are
            // rings of 0.08, 0.16 and 0.24 near the horn's mouth. Qt counts angles anticlockwise,
            // so 20 to 80 degrees opens up and to the right. Without arcMoveTo, arcTo would first
            // draw a line from the path's origin.
            wave.arcMoveTo(QRectF(0.4 - k * 0.08, -1.06 - k * 0.08, k * 0.16, k * 0.16), 20);
            wave.arcTo(QRectF(0.4 - k * 0.08, -1.06 - k * 0.08, k * 0.16, k * 0.16), 20, 60);
            s.Stroke(wave, 0.012, Alpha(light, 200), at);
        }
    } else if (v == "bow") {
        QPainterPath bow;
        bow.moveTo(0.3, -1.0);
        bow.quadTo(0.5, -0.55, 0.3, -0.1);
        s.Stroke(bow, 0.025, kFigureWood, at);
        s.Stroke(Poly({{0.3, -1.0}, {0.3, -0.1}}), 0.006, QColor(0xf0, 0xf0, 0xe0), at);
        s.Stroke(Poly({{0.1, -0.55}, {0.56, -0.55}}), 0.012, kFigureWood.lighter(130), at);
    } else if (v == "wind" || v == "storm") {
        // The gusts come after the robe and so blow across the front of the figure, each 0.22
        // lower than the last.
        for (int k = 0; k < 3; ++k) {
            QPainterPath gust;
            gust.moveTo(-0.6, -0.9 + k * 0.22);
            gust.cubicTo(-0.2, -1.0 + k * 0.22, 0.2, -0.8 + k * 0.22, 0.6, -0.95 + k * 0.22);
            s.Stroke(gust, 0.012, Alpha(QColor(255, 255, 255), 170), at);
        }
        if (v == "storm") {
            s.Fill(Poly({{0.24, -0.56}, {0.4, -0.9}, {0.34, -0.9}, {0.46, -1.2}, {0.3, -0.86}, {0.36, -0.86}}), QColor(0xff, 0xf0, 0x80), at);
            s.Glow(at.map(QPointF(0.36, -0.9)), 0.12, QColor(0xff, 0xf0, 0x80), 160);
        }
    } else if (v == "lantern") {
        s.Stroke(Poly({{0.22, -0.52}, {0.26, -0.42}}), 0.01, kFigureInk, at);
        // The glow goes under the lantern's body; painted later it would wash out the box.
        s.Glow(at.map(QPointF(0.26, -0.36)), 0.16, QColor(0xff, 0xd0, 0x70), 200);
        s.Fill(Box(0.22, -0.42, 0.08, 0.1, 0.015), QColor(0xff, 0xe0, 0x90), at);
    } else if (v == "waves") {
        for (int k = 0; k < 3; ++k) {
            QPainterPath wave;
            const double y = -0.04 - k * 0.07;
            wave.moveTo(-0.6, y);
            // Each hump ends 0.2 further on, where the next begins: from -0.6 through -0.4 up to
            // 0.6. Rows higher up are fainter, with alpha 220, 170 and 120.
            for (int i = 0; i < 6; ++i) wave.quadTo(-0.5 + i * 0.2, y - 0.06, -0.4 + i * 0.2, y);
            s.Stroke(wave, 0.018, Alpha(light, 220 - k * 50), at);
        }
    } else if (v == "roots") {
        QPainterPath roots;
        for (int k = 0; k < 6; ++k) {
            roots.moveTo(-0.1 + k * 0.04, 0);
            // The roots leave the hem between -0.1 and 0.1 and fan out to between -0.5 and 0.5,
            // ending 0.1 below the feet so that they seem to grip the ground.
            roots.cubicTo(-0.2 + k * 0.08, 0.06, -0.4 + k * 0.16, 0.04, -0.5 + k * 0.2, 0.1);
        }
        s.Stroke(roots, 0.02, kFigureWood, at);
        for (int k = 0; k < 5; ++k) s.Fill(Ellipse(-0.14 + k * 0.07, -0.9 - (k % 2) * 0.04, 0.05, 0.03), s.col.accent.darker(120), at);  // leaves for hair
    } else if (v == "stone") {
        s.Stroke(Poly({{-0.2, -0.52}, {-0.16, -0.7}}), 0.02, kSkin, at);
    }
}

// A walking tree with a face in its bark, branches for arms and a crown of leaves.
void Ent(Scene& s, const QTransform& at) {
    const QColor bark = s.col.subject.darker(120), leaf = s.col.near.lighter(115);
    QPainterPath arms;
    arms.moveTo(-0.1, -0.6);
    arms.cubicTo(-0.3, -0.6, -0.36, -0.8, -0.5, -0.9);
    arms.moveTo(0.1, -0.6);
    arms.cubicTo(0.3, -0.56, 0.4, -0.4, 0.5, -0.42);
    arms.moveTo(-0.36, -0.76);
    arms.lineTo(-0.44, -0.7);
    s.Stroke(arms, 0.06, bark, at);
    s.Fill(Poly({{-0.2, 0}, {-0.12, -0.2}, {-0.14, -0.9}, {0.14, -0.9}, {0.12, -0.2}, {0.2, 0}, {0.06, -0.14}, {-0.06, -0.14}}), bark, at);
    QPainterPath crown;
    // The leaf ellipses overlap, and under QPainterPath's default odd-even rule the overlaps would
    // become holes.
    crown.setFillRule(Qt::WindingFill);
    for (int k = 0; k < 7; ++k) crown.addEllipse(QPointF(-0.24 + k * 0.08, -0.98 - (k % 3) * 0.06), 0.12, 0.1);
    s.Fill(crown, leaf, at);
    s.Fill(Ellipse(-0.05, -0.72, 0.025, 0.02), QColor(0xe8, 0xf0, 0x80), at);
    s.Fill(Ellipse(0.05, -0.72, 0.025, 0.02), QColor(0xe8, 0xf0, 0x80), at);
    s.Stroke(Poly({{-0.05, -0.6}, {0.05, -0.6}}), 0.012, bark.darker(160), at);
    for (int k = 0; k < 4; ++k) s.Stroke(Poly({{-0.08 + k * 0.05, -0.5}, {-0.07 + k * 0.05, -0.25}}), 0.008, bark.darker(140), at);
}

// A hunched giant with long arms and moss on its back.
void Troll(Scene& s, const QTransform& at) {
    const QColor skin = Mix(QColor(0x7a, 0x80, 0x70), s.col.subject, 0.3);
    QPainterPath legs;
    legs.addRoundedRect(QRectF(-0.2, -0.3, 0.12, 0.3), 0.04, 0.04);
    legs.addRoundedRect(QRectF(0.08, -0.3, 0.12, 0.3), 0.04, 0.04);
    s.Fill(legs, skin.darker(120), at);
    s.Fill(Ellipse(0, -0.52, 0.3, 0.3), skin, at);
    s.Fill(Ellipse(-0.08, -0.76, 0.24, 0.1), s.col.accent.darker(130), at);  // the moss
    // Poly joins the hand back to the shoulder, but the stroke is so thick that the return edge
    // merges with the arm. A much thinner stroke would show a triangle.
    s.Stroke(Poly({{-0.26, -0.6}, {-0.36, -0.3}, {-0.34, -0.08}}), 0.09, skin, at);
    s.Stroke(Poly({{0.26, -0.6}, {0.36, -0.3}, {0.34, -0.08}}), 0.09, skin, at);
    s.Fill(Ellipse(0.14, -0.74, 0.12, 0.1), skin, at);
    s.Fill(Ellipse(0.22, -0.7, 0.05, 0.04), skin.lighter(115), at);  // a big nose
    s.Fill(Ellipse(0.14, -0.78, 0.018, 0.016), QColor(0xf0, 0xd8, 0x60), at);
    s.Fill(Poly({{0.1, -0.66}, {0.12, -0.62}, {0.14, -0.66}}), kFigureInk.lighter(300), at);
}

// A golem of stacked stones, its runes alight.
void Golem(Scene& s, const QTransform& at) {
    const QColor stone = Mix(QColor(0x80, 0x80, 0x88), s.col.subject, 0.3), rune = s.col.accent;
    s.Fill(Box(-0.22, -0.3, 0.14, 0.3, 0.03), stone.darker(115), at);
    s.Fill(Box(0.08, -0.3, 0.14, 0.3, 0.03), stone.darker(115), at);
    s.Fill(Box(-0.3, -0.8, 0.6, 0.52, 0.06), stone, at);
    // The arms stop at +-0.32 while the body ends at +-0.3, so a narrow gap keeps them apart as
    // separate stones.
    s.Fill(Box(-0.48, -0.78, 0.16, 0.46, 0.05), stone.darker(110), at);
    s.Fill(Box(0.32, -0.78, 0.16, 0.46, 0.05), stone.darker(110), at);
    s.Fill(Box(-0.13, -1.0, 0.26, 0.2, 0.04), stone.lighter(110), at);
    s.Glow(at.map(QPointF(0, -0.56)), 0.12, rune, 170);
    s.Stroke(Poly({{-0.08, -0.64}, {0, -0.48}, {0.08, -0.64}, {0, -0.56}}), 0.02, rune, at);
    s.Fill(Box(-0.08, -0.93, 0.05, 0.03), rune, at);
    s.Fill(Box(0.03, -0.93, 0.05, 0.03), rune, at);
}

void Giant(Scene& s) {
    const QTransform at = Placed(QPointF(0.5, s.Ground(0.5) + 0.05), 0.62);
    // The ent is the default: any variant other than troll or golem becomes one.
    if (s.Is("troll")) Troll(s, at); else if (s.Is("golem")) Golem(s, at); else Ent(s, at);
}

// A centaur's people: singers round a fire, their song rising as light.
void Chorus(Scene& s) {
    const double base = s.Ground(0.5) + 0.05;
    s.Glow(QPointF(0.5, base - 0.08), 0.22, QColor(0xff, 0xb0, 0x50), 220);
    s.Fill(Poly({{0.46, base - 0.02}, {0.5, base - 0.16}, {0.54, base - 0.02}}), QColor(0xff, 0xd0, 0x60));
    for (int k = 0; k < 5; ++k) {
        const double x = 0.2 + k * 0.15;
        // The middle place, x 0.5, belongs to the fire. The singers stand at 0.2, 0.35, 0.65 and
        // 0.8, and those on the right are mirrored to face it.
        if (k == 2) continue;
        Robe(s, Placed(QPointF(x, base + (k % 2) * 0.02), 0.32, x > 0.5), s.col.subject.darker(110 + k * 8), true);
    }
    // The sparks climb in even steps from 0.2 to 0.55 above the base; only their sideways drift is
    // random.
    for (int k = 0; k < 8; ++k) s.Dot(QPointF(0.5 + s.rnd.Range(-0.15, 0.15), base - 0.2 - k * 0.05), 0.008, Alpha(s.col.accent, 220));
}

// Sowers walking the furrows, scattering seed.
void Sowers(Scene& s) {
    for (int k = 0; k < 2; ++k) {
        const double x = 0.36 + k * 0.3;
        // The second sower is smaller (0.30 against 0.36), set lower against the ground line and
        // darker, so the two do not look like copies.
        const QTransform at = Placed(QPointF(x, s.Ground(x) + 0.05 + k * 0.03), 0.36 - k * 0.06);
        Robe(s, at, s.col.subject.darker(100 + k * 20), true);
        // The seeds start beside the right hand and fall away from it in a straight line.
        for (int i = 0; i < 6; ++i) s.Dot(at.map(QPointF(0.28 + i * 0.05, -0.48 + i * 0.07)), 0.006, s.col.accent);
    }
}

}  // namespace

// Lets the furrows in the places' file call the sowers, which live in this file's unnamed
// namespace.
void PaintSowers(Scene& s) { Sowers(s); }

// Assigning through `[]` replaces an entry that has the same key, so a motif name used by two of
// the Add functions would keep the painter added last.
void AddFigureMotifs(std::map<QString, MotifPainter>& m) {
    m["figure"] = Figure;
    m["giant"] = Giant;
    m["chorus"] = Chorus;
}

}  // namespace kt::art
