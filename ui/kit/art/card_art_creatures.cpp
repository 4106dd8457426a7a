// The creatures: each drawn in its own space (standing on the origin, about 1 tall, facing right),
// in its own colours with the features that tell it at a glance: the fox's white-tipped brush, the
// owl's face disc and great eyes, the badger's striped face, the stag's antlers.

#include "ui/kit/art/card_art_scene.h"

namespace kt::art {
namespace {

// Fixed colours shared by the painters below; they stay the same whatever the card's palette is.
const QColor kInk(0x1a, 0x14, 0x12), kWhite(0xf4, 0xf0, 0xe6);

void AddLegs(QPainterPath& p, std::initializer_list<double> xs, double top, double w) {
    for (double x : xs) p.addRoundedRect(QRectF(x - w / 2, top, w, -top), w * 0.4, w * 0.4);
}

// Three discs painted in order, iris, pupil and glint, each covering part of the one before. The
// pupil and the glint scale with r, so an eye keeps its proportions at any size.
void Eye(Scene& s, const QTransform& at, QPointF c, double r, const QColor& iris = QColor(0xf0, 0xc0, 0x30)) {
    s.Fill(Ellipse(c.x(), c.y(), r, r), iris, at);
    s.Fill(Ellipse(c.x(), c.y(), r * 0.55, r * 0.55), kInk, at);
    s.Fill(Ellipse(c.x() + r * 0.3, c.y() - r * 0.3, r * 0.22, r * 0.22), kWhite, at);
}

// Where a ground creature stands: in the middle, facing away from the light.
QTransform OnGround(Scene& s, double size, double x = 0.5) { return Placed(QPointF(x, s.Ground(x) + 0.03), size, s.lightAt.x() > 0.5); }

// Painted back to front: the tail and legs come before the body, which hides where they join it.
// The tail's two ends, at (-0.28, -0.5) and (-0.26, -0.36), both lie inside the body's ellipse, so
// moving or shrinking the body can open a gap there.
void Fox(Scene& s) {
    const QTransform at = OnGround(s, 0.42);
    const QColor coat = s.col.subject, dark = coat.darker(160);
    QPainterPath tail;
    tail.moveTo(-0.28, -0.5);
    tail.cubicTo(-0.6, -0.72, -0.98, -0.52, -0.92, -0.22);
    tail.cubicTo(-0.75, -0.28, -0.5, -0.28, -0.26, -0.36);
    s.Fill(tail, coat, at);
    s.Fill(Ellipse(-0.88, -0.27, 0.075, 0.06), kWhite, at);
    QPainterPath legs;
    AddLegs(legs, {-0.26, -0.16, 0.17, 0.26}, -0.36, 0.06);
    s.Fill(legs, kInk, at);
    s.Fill(Ellipse(0, -0.44, 0.36, 0.15), coat, at);
    s.Fill(Poly({{0.16, -0.52}, {0.3, -0.78}, {0.44, -0.7}, {0.34, -0.4}}), coat, at);
    s.Fill(Ellipse(0.38, -0.74, 0.11, 0.09), coat, at);
    s.Fill(Poly({{0.42, -0.8}, {0.64, -0.71}, {0.44, -0.65}}), coat, at);
    s.Fill(Poly({{0.44, -0.69}, {0.62, -0.7}, {0.42, -0.62}, {0.33, -0.42}, {0.4, -0.42}}), kWhite, at);
    s.Fill(Poly({{0.29, -0.79}, {0.3, -0.99}, {0.38, -0.82}}), dark, at);
    s.Fill(Poly({{0.38, -0.82}, {0.45, -0.98}, {0.47, -0.79}}), dark, at);
    s.Fill(Ellipse(0.635, -0.705, 0.018, 0.016), kInk, at);
    s.Fill(Ellipse(0.42, -0.765, 0.014, 0.012), kInk, at);
}

void Owl(Scene& s) {
    // Face on, perched on a branch that comes in from the side.
    const double x = 0.5, y = 0.66;
    QPainterPath branch;
    // Starts beyond the left edge of the scene so that the branch's cut end is not seen.
    branch.moveTo(s.left - 0.05, y + 0.05);
    branch.cubicTo(0.3, y + 0.02, 0.6, y + 0.03, 0.78, y - 0.02);
    s.Stroke(branch, 0.045, s.col.ground.darker(150));
    // The owl is placed at a fixed height on the branch and takes neither the ground nor the light
    // into account. Move the branch and the bird together through x and y.
    const QTransform at = Placed(QPointF(x, y + 0.02), 0.46);
    // The "argent" variant has its own silver grey plumage; any other value takes the palette's
    // subject colour.
    const QColor feather = s.look.variant == "argent" ? QColor(0xc8, 0xcc, 0xd4) : s.col.subject;
    s.Fill(Poly({{-0.22, -0.72}, {-0.26, -0.98}, {-0.08, -0.8}}), feather.darker(130), at);  // ear tufts
    s.Fill(Poly({{0.22, -0.72}, {0.26, -0.98}, {0.08, -0.8}}), feather.darker(130), at);
    s.Fill(Ellipse(0, -0.45, 0.3, 0.44), feather, at);
    s.Fill(Ellipse(-0.27, -0.38, 0.1, 0.3), feather.darker(135), at);  // wings folded
    s.Fill(Ellipse(0.27, -0.38, 0.1, 0.3), feather.darker(135), at);
    s.Fill(Ellipse(0, -0.3, 0.17, 0.22), feather.lighter(125), at);    // breast
    for (int row = 0; row < 3; ++row)
        for (int k = -1; k <= 1; ++k) {
            // The middle row is shifted by 0.035, half the step of 0.07, so the marks are
            // staggered: row 0 sits at -0.07, 0 and 0.07, row 1 at -0.035, 0.035 and 0.105.
            const double cx = k * 0.07 + (row % 2) * 0.035, cy = -0.4 + row * 0.08;
            s.Stroke(Poly({{cx - 0.025, cy}, {cx, cy + 0.02}, {cx + 0.025, cy}}), 0.012, feather.darker(150), at);
        }
    s.Fill(Ellipse(-0.12, -0.64, 0.14, 0.13), feather.lighter(140), at);  // the face disc
    s.Fill(Ellipse(0.12, -0.64, 0.14, 0.13), feather.lighter(140), at);
    Eye(s, at, {-0.11, -0.65}, 0.075);
    Eye(s, at, {0.11, -0.65}, 0.075);
    s.Fill(Poly({{-0.03, -0.58}, {0.03, -0.58}, {0, -0.5}}), QColor(0xe0, 0xa8, 0x40), at);
    for (double t : {-0.08, 0.08}) s.Stroke(Poly({{t - 0.03, 0.0}, {t, -0.04}, {t + 0.03, 0.0}}), 0.014, QColor(0x40, 0x30, 0x20), at);
}

void Stag(Scene& s) {
    const QTransform at = OnGround(s, 0.5);
    // A fixed brown is mixed with the palette's subject colour, so the coat follows the palette
    // and still reads as a deer's.
    const QColor coat = Mix(QColor(0x9a, 0x62, 0x38), s.col.subject, 0.35), dark = coat.darker(150);
    QPainterPath legs;
    AddLegs(legs, {-0.28, -0.2, 0.16, 0.24}, -0.34, 0.045);
    s.Fill(legs, dark, at);
    s.Fill(Ellipse(-0.02, -0.44, 0.34, 0.14), coat, at);
    s.Fill(Ellipse(-0.3, -0.44, 0.07, 0.08), kWhite, at);  // the rump
    s.Fill(Poly({{0.14, -0.5}, {0.26, -0.76}, {0.36, -0.72}, {0.3, -0.42}}), coat, at);
    s.Fill(Ellipse(0.34, -0.76, 0.08, 0.06), coat, at);
    s.Fill(Poly({{0.38, -0.8}, {0.52, -0.72}, {0.38, -0.7}}), coat, at);
    s.Fill(Ellipse(0.52, -0.725, 0.015, 0.013), kInk, at);
    s.Fill(Poly({{0.28, -0.8}, {0.2, -0.86}, {0.29, -0.76}}), dark, at);  // ear
    QPainterPath antlers;
    // Each pass draws one antler, mirrored by the sign of side. The roots are at x 0.30 and 0.34,
    // inside the head's ellipse, and the main beams end at 0.18 and 0.46.
    for (const double side : {-1.0, 1.0}) {
        const double x0 = 0.32 + side * 0.02;
        antlers.moveTo(x0, -0.8);
        antlers.cubicTo(x0 + side * 0.08, -0.95, x0 + side * 0.02, -1.08, x0 + side * 0.12, -1.2);
        // Each moveTo starts a new branch within the same path, so one stroke draws both antlers
        // with all their tines.
        antlers.moveTo(x0 + side * 0.05, -0.92);
        antlers.lineTo(x0 + side * 0.16, -0.98);
        antlers.moveTo(x0 + side * 0.05, -1.03);
        antlers.lineTo(x0 + side * 0.18, -1.08);
        antlers.moveTo(x0 + side * 0.06, -1.1);
        // The last tine turns back inwards, against the sign of side, while the two before it
        // point outwards.
        antlers.lineTo(x0 - side * 0.02, -1.2);
    }
    s.Stroke(antlers, 0.03, s.col.accent.darker(115), at);
}

void Bear(Scene& s) {
    const QTransform at = OnGround(s, 0.44);
    const QColor fur = Mix(QColor(0x6a, 0x46, 0x2c), s.col.subject, 0.25), dark = fur.darker(140);
    QPainterPath legs;
    AddLegs(legs, {-0.36, -0.22, 0.1, 0.24}, -0.32, 0.11);
    s.Fill(legs, dark, at);
    QPainterPath body;
    // The two ellipses overlap, and the default odd-even rule would leave a hole where they do. At
    // x 0.14 the barrel reaches up to about -0.60 and the hump to -0.67, so the hump stands out by
    // about 0.07.
    body.setFillRule(Qt::WindingFill);
    body.addEllipse(QPointF(-0.08, -0.4), 0.4, 0.24);
    body.addEllipse(QPointF(0.14, -0.52), 0.18, 0.15);  // the shoulder hump
    s.Fill(body, fur, at);
    s.Fill(Ellipse(0.38, -0.44, 0.14, 0.12), fur, at);
    // The muzzle goes over the head and the nose over the muzzle; the nose reaches 0.595 against
    // the muzzle's 0.58, so it juts out a little in front.
    s.Fill(Ellipse(0.5, -0.4, 0.08, 0.055), fur.lighter(135), at);  // muzzle
    s.Fill(Ellipse(0.57, -0.415, 0.025, 0.02), kInk, at);
    s.Fill(Ellipse(0.31, -0.56, 0.045, 0.045), dark, at);
    s.Fill(Ellipse(0.42, -0.48, 0.018, 0.018), kInk, at);
}

void Badger(Scene& s) {
    const QTransform at = OnGround(s, 0.5);
    // An unset subject colour is an invalid QColor; the badger is then plain grey instead of a mix
    // with it.
    const QColor grey = s.col.subject.isValid() ? Mix(s.col.subject, QColor(0x8a, 0x8a, 0x88), 0.7) : QColor(0x8a, 0x8a, 0x88);
    QPainterPath legs;
    // Short legs under a low body make the squat build: the belly hangs to -0.08, and the leg tops
    // at -0.14 are hidden by the body painted next.
    AddLegs(legs, {-0.3, -0.18, 0.08, 0.18}, -0.14, 0.08);
    s.Fill(legs, kInk, at);
    s.Fill(Ellipse(-0.06, -0.22, 0.36, 0.14), grey, at);
    s.Fill(Poly({{-0.38, -0.26}, {-0.52, -0.2}, {-0.38, -0.18}}), grey, at);
    QPainterPath head;
    head.moveTo(0.2, -0.34);
    // The wedge of the head runs to its tip at (0.56, -0.16), which is also the centre of the nose
    // below; move the two together.
    head.cubicTo(0.34, -0.36, 0.46, -0.24, 0.56, -0.16);
    head.lineTo(0.22, -0.1);
    head.closeSubpath();
    s.Fill(head, kWhite, at);
    // The dark stripes through the eyes that tell a badger.
    s.Fill(Poly({{0.24, -0.3}, {0.5, -0.175}, {0.46, -0.165}, {0.23, -0.24}}), kInk, at);
    s.Fill(Poly({{0.22, -0.16}, {0.5, -0.15}, {0.24, -0.11}}), kInk, at);
    s.Fill(Ellipse(0.56, -0.16, 0.02, 0.018), kInk, at);
    s.Fill(Ellipse(0.24, -0.33, 0.03, 0.025), kInk, at);
}

void Beaver(Scene& s) {
    // In the river, by its dam of sticks.
    s.FillDown(Box(s.left, 0.72, s.right - s.left, 0.3), 0.72, 1, s.col.accent, s.col.ground);
    QPainterPath dam;
    // Nine sticks stand 0.09 apart, each 0.17 long from end to end. Even if the jitter pulls two
    // neighbours apart by its full 0.04, they are 0.13 apart and still overlap, so the dam has no
    // gaps.
    for (int i = 0; i < 9; ++i) {
        // Each stick takes two random numbers, x first and then y. Adding, dropping or reordering
        // draws changes the sticks after it.
        const double x = 0.12 + i * 0.09 + s.rnd.Range(-0.02, 0.02), y = 0.66 + s.rnd.Range(-0.02, 0.04);
        dam.moveTo(x - 0.09, y + 0.04);
        dam.lineTo(x + 0.08, y - 0.03);
    }
    // The dark mound is filled before the sticks are stroked, so that they lie on top of it.
    s.Fill(Ellipse(0.5, 0.74, 0.44, 0.07), s.col.ground.darker(140));
    s.Stroke(dam, 0.022, QColor(0x6a, 0x4a, 0x2a));
    // Turned away from the light as OnGround does it, but at a fixed height, because the beaver
    // sits at the water and not on the land's contour.
    const QTransform at = Placed(QPointF(0.56, 0.66), 0.34, s.lightAt.x() > 0.5);
    s.Fill(Ellipse(-0.42, -0.1, 0.2, 0.07), QColor(0x3a, 0x2a, 0x20), at);  // the flat tail
    s.Fill(Ellipse(0, -0.28, 0.3, 0.25), QColor(0x8a, 0x5a, 0x34), at);
    s.Fill(Ellipse(0.28, -0.44, 0.14, 0.12), QColor(0x8a, 0x5a, 0x34), at);
    // Painted after the head so that the teeth show across its lower edge: they run from -0.36 to
    // -0.30, and the head ends at -0.32.
    s.Fill(Box(0.33, -0.36, 0.04, 0.06), kWhite, at);  // the teeth
    s.Fill(Ellipse(0.36, -0.5, 0.022, 0.02), kInk, at);
    s.Fill(Ellipse(0.42, -0.44, 0.025, 0.02), kInk, at);
    s.Fill(Ellipse(0.2, -0.56, 0.035, 0.03), QColor(0x6a, 0x40, 0x24), at);
}

// A wolf standing, or (howl) sitting on a rock with its muzzle to the sky, or (rider) with its rider.
void Wolf(Scene& s) {
    const QColor fur = Mix(QColor(0x7a, 0x7c, 0x84), s.col.subject, 0.3), pale = fur.lighter(150);
    // The howling wolf is a separate drawing that returns early. Below it, the plain wolf and the
    // one with a rider share one standing body.
    if (s.Is("howl")) {
        s.Fill(Poly({{0.28, 0.8}, {0.36, 0.62}, {0.62, 0.58}, {0.74, 0.8}}), s.col.ground.darker(120));
        // The place is fixed to the rock's top and does not depend on the light, so moving the
        // rock means moving the wolf too.
        const QTransform at = Placed(QPointF(0.5, 0.61), 0.42);
        // Sitting: haunches low behind, chest up, forelegs straight, head thrown back.
        s.Fill(Poly({{-0.2, 0.02}, {-0.5, -0.02}, {-0.62, -0.12}, {-0.44, -0.1}, {-0.22, -0.06}}), fur.darker(110), at);  // tail
        s.Fill(Ellipse(-0.14, -0.16, 0.2, 0.17), fur, at);  // haunch
        s.Fill(Poly({{-0.24, -0.2}, {-0.02, -0.66}, {0.16, -0.62}, {0.18, -0.3}, {0.1, 0}, {-0.2, 0}}), fur, at);
        QPainterPath legs;
        // Only the two forelegs are drawn, as the hind ones are folded under the haunch.
        AddLegs(legs, {0.08, 0.15}, -0.34, 0.05);
        s.Fill(legs, fur.darker(120), at);
        s.Fill(Poly({{0.06, -0.6}, {0.12, -0.26}, {0.16, -0.5}}), pale, at);  // the pale chest
        s.Fill(Ellipse(0.06, -0.7, 0.1, 0.09), fur, at);
        s.Fill(Poly({{0.06, -0.78}, {0.22, -0.98}, {0.26, -0.94}, {0.14, -0.68}}), fur, at);  // the muzzle, raised
        s.Fill(Poly({{-0.02, -0.74}, {-0.06, -0.9}, {0.04, -0.78}}), fur.darker(140), at);   // ear
        s.Fill(Ellipse(0.1, -0.76, 0.014, 0.012), kInk, at);
        for (int k = 1; k <= 2; ++k) {  // the howl
            QPainterPath wave;
            // Both boxes are centred on (0.24, -1.0), by the tip of the muzzle, and k sets the
            // radius: 0.1 for the first arc and 0.2 for the second.
            const QRectF box(0.24 - k * 0.1, -1.0 - k * 0.1, k * 0.2, k * 0.2);
            // Qt measures these angles anticlockwise from three o'clock, so each arc runs from 20
            // to 80 degrees, up and to the right. Without arcMoveTo, arcTo would first draw a line
            // from the path's origin to the arc.
            wave.arcMoveTo(box, 20);
            wave.arcTo(box, 20, 60);
            s.Stroke(wave, 0.012, Alpha(s.col.light, 160), at);
        }
        return;
    }
    // With a rider the wolf stands 0.03 further left, and OnGround takes the ground's height at
    // that x.
    const QTransform at = OnGround(s, 0.44, s.Is("rider") ? 0.47 : 0.5);
    QPainterPath legs;
    AddLegs(legs, {-0.28, -0.18, 0.16, 0.25}, -0.36, 0.06);
    s.Fill(legs, fur.darker(130), at);
    s.Fill(Poly({{-0.3, -0.5}, {-0.62, -0.3}, {-0.58, -0.22}, {-0.3, -0.38}}), fur, at);
    s.Fill(Ellipse(-0.02, -0.46, 0.36, 0.16), fur, at);
    s.Fill(Poly({{0.12, -0.56}, {0.32, -0.74}, {0.42, -0.66}, {0.36, -0.38}}), fur, at);
    s.Fill(Poly({{0.34, -0.78}, {0.62, -0.66}, {0.6, -0.6}, {0.38, -0.6}}), fur, at);
    s.Fill(Poly({{0.3, -0.74}, {0.33, -0.9}, {0.4, -0.76}}), fur.darker(140), at);
    s.Fill(Poly({{0.4, -0.62}, {0.58, -0.6}, {0.36, -0.5}}), pale, at);
    s.Fill(Ellipse(0.61, -0.65, 0.018, 0.015), kInk, at);
    s.Fill(Ellipse(0.43, -0.71, 0.016, 0.013), QColor(0xf0, 0xd0, 0x50), at);
    if (s.Is("rider")) {
        const QColor cloak = s.col.accent.darker(140);
        // The rider comes last, over the wolf's back. The cloak's hem, at -0.6 and -0.58, lies
        // inside the body's outline there (about -0.607), so no gap shows between them.
        s.Fill(Poly({{-0.16, -0.6}, {-0.04, -1.0}, {0.1, -1.0}, {0.12, -0.58}}), cloak, at);
        s.Fill(Ellipse(0.04, -1.07, 0.07, 0.07), QColor(0xd8, 0xb0, 0x90), at);
        s.Stroke(Poly({{0.2, -1.3}, {0.22, -0.5}}), 0.02, QColor(0x5a, 0x40, 0x28), at);  // a spear
        s.Fill(Poly({{0.2, -1.3}, {0.17, -1.22}, {0.23, -1.22}}), QColor(0xd0, 0xd8, 0xe0), at);
    }
}

void Toad(Scene& s) {
    s.Fill(Ellipse(0.5, 0.8, 0.32, 0.06), s.col.accent.darker(150));  // its lily pad
    // The toad sits on its pad at a fixed height, face on, so neither the ground nor the light
    // plays a part.
    const QTransform at = Placed(QPointF(0.5, 0.79), 0.4);
    const QColor skin = s.col.subject;
    s.Fill(Ellipse(-0.3, -0.06, 0.2, 0.08), skin.darker(130), at);  // hind legs
    s.Fill(Ellipse(0.3, -0.06, 0.2, 0.08), skin.darker(130), at);
    s.Fill(Ellipse(0, -0.28, 0.42, 0.27), skin, at);
    s.Fill(Ellipse(0, -0.2, 0.3, 0.15), skin.lighter(140), at);  // throat
    // Warts scattered over the back. The ranges keep their centres on the body: at the widest x,
    // 0.32, its outline is still at about -0.455, above the highest wart at -0.44. The eye mounds
    // are painted afterwards and cover any wart beneath them.
    for (int i = 0; i < 9; ++i) s.Fill(Ellipse(s.rnd.Range(-0.32, 0.32), s.rnd.Range(-0.44, -0.3), 0.025, 0.02), skin.darker(150), at);
    // The mounds reach up to -0.61 while the back ends at -0.55, which makes the eyes stand out
    // above the head.
    s.Fill(Ellipse(-0.17, -0.52, 0.1, 0.09), skin, at);
    s.Fill(Ellipse(0.17, -0.52, 0.1, 0.09), skin, at);
    Eye(s, at, {-0.17, -0.54}, 0.065, QColor(0xe8, 0xb0, 0x20));
    Eye(s, at, {0.17, -0.54}, 0.065, QColor(0xe8, 0xb0, 0x20));
    // The mouth goes back to its middle point at the end, so that a closing side, should the
    // polygon have one, falls on the mouth's left half and not straight across it.
    s.Stroke(Poly({{-0.2, -0.36}, {0, -0.33}, {0.2, -0.36}, {0, -0.33}}), 0.012, skin.darker(170), at);
    for (double x : {-0.18, 0.18}) s.Fill(Ellipse(x, -0.03, 0.07, 0.035), skin.darker(115), at);
}

// Wings raised behind a body: feathers fanned up and back.
void Wings(Scene& s, const QTransform& at, QPointF root, double span, const QColor& colour) {
    QPainterPath wing;
    wing.moveTo(root + QPointF(0.1, 0.04));
    std::vector<QPointF> tips;
    for (int k = 0; k < 6; ++k) {
        // Negative angles point up, as y grows downwards. The first feather stands at -0.42 pi,
        // about 76 degrees and slightly forward; the sixth lies at -0.97 pi, almost straight back.
        // The length shrinks by 9% of the span each time: with a span of 0.9, from 0.9 down to
        // 0.495.
        const double a = (-0.42 - k * 0.11) * kPi, len = span * (1 - k * 0.09);
        tips.push_back(root + QPointF(std::cos(a) * len, std::sin(a) * len));
        wing.lineTo(tips.back());
    }
    wing.lineTo(root + QPointF(-0.12, 0.06));
    wing.closeSubpath();
    s.Fill(wing, colour, at);
    QPainterPath quills;  // the long feathers
    // The first tip is skipped because it forms the wing's front edge. The other quills start 45%
    // of the way out, which leaves the shoulder plain.
    for (std::size_t k = 1; k < tips.size(); ++k) {
        quills.moveTo(root + (tips[k] - root) * 0.45);
        quills.lineTo(tips[k]);
    }
    s.Stroke(quills, 0.012, colour.darker(135), at);
}

void Gryphon(Scene& s) {
    const bool harpy = s.Is("harpy");
    if (harpy) s.Fill(Poly({{0.3, 0.82}, {0.4, 0.6}, {0.62, 0.58}, {0.7, 0.82}}), s.col.ground);  // a crag to perch on
    // The harpy's feet are at y 0.6, just inside the crag, whose top is at about 0.589 under x
    // 0.52. The gryphon stands on the land and turns away from the light.
    const QTransform at = harpy ? Placed(QPointF(0.52, 0.6), 0.34) : OnGround(s, 0.4);
    const QColor body = s.col.subject, wing = s.col.accent.darker(125);
    // The wings are shared by both forms and painted first, so that the body covers their roots.
    Wings(s, at, {-0.02, -0.56}, 0.9, wing);
    if (harpy) {
        s.Fill(Ellipse(0.04, -0.42, 0.2, 0.3), wing.darker(120), at);
        s.Fill(Ellipse(0.1, -0.82, 0.1, 0.11), QColor(0xe0, 0xb8, 0x98), at);  // her face
        s.Fill(Poly({{0.0, -0.86}, {0.2, -0.94}, {0.14, -0.7}, {-0.06, -0.6}}), QColor(0x3a, 0x24, 0x20), at);
        s.Fill(Ellipse(0.15, -0.83, 0.015, 0.014), kInk, at);
        s.Stroke(Poly({{-0.04, -0.1}, {0.0, 0.0}, {0.06, -0.1}}), 0.02, QColor(0x50, 0x40, 0x30), at);
        // The harpy ends here; the four legs, tail and eagle's head below belong to the gryphon
        // alone.
        return;
    }
    QPainterPath legs;
    AddLegs(legs, {-0.36, -0.26, 0.14, 0.24}, -0.34, 0.06);
    s.Fill(legs, body.darker(130), at);
    s.Fill(Poly({{-0.4, -0.46}, {-0.7, -0.5}, {-0.72, -0.44}, {-0.4, -0.4}}), body, at);
    s.Fill(Ellipse(-0.06, -0.44, 0.36, 0.15), body, at);
    // The pale breast goes over the front of the body, then the head over the breast, and beak and
    // eye last; this order hides the seams.
    s.Fill(Ellipse(0.26, -0.62, 0.14, 0.2), kWhite.darker(110), at);  // the eagle's breast and head
    s.Fill(Ellipse(0.32, -0.8, 0.1, 0.09), kWhite, at);
    s.Fill(Poly({{0.4, -0.84}, {0.54, -0.78}, {0.47, -0.7}, {0.4, -0.75}}), QColor(0xf0, 0xb0, 0x30), at);
    Eye(s, at, {0.35, -0.82}, 0.02);
}

// A horse's body: for the unicorn, and under the centaur's torso.
void Horse(Scene& s, const QTransform& at, const QColor& coat, bool head) {
    QPainterPath legs;
    AddLegs(legs, {-0.3, -0.2, 0.18, 0.27}, -0.4, 0.05);
    s.Fill(legs, coat.darker(115), at);
    s.Fill(Poly({{-0.36, -0.56}, {-0.56, -0.3}, {-0.5, -0.26}, {-0.34, -0.46}}), coat.darker(125), at);  // tail
    s.Fill(Ellipse(-0.02, -0.52, 0.36, 0.15), coat, at);
    if (!head) return;
    s.Fill(Poly({{0.16, -0.58}, {0.3, -0.9}, {0.4, -0.86}, {0.34, -0.5}}), coat, at);
    s.Fill(Poly({{0.3, -0.92}, {0.56, -0.76}, {0.52, -0.7}, {0.34, -0.78}}), coat, at);
    s.Fill(Ellipse(0.39, -0.84, 0.016, 0.014), kInk, at);
}

void Unicorn(Scene& s) {
    const QTransform at = OnGround(s, 0.5);
    Horse(s, at, QColor(0xf0, 0xee, 0xf4), true);
    s.Fill(Poly({{0.14, -0.62}, {0.28, -0.96}, {0.3, -0.86}, {0.22, -0.6}}), s.col.subject, at);  // mane
    s.Fill(Poly({{0.33, -0.92}, {0.46, -1.2}, {0.38, -0.9}}), QColor(0xf8, 0xd8, 0x70), at);     // the horn
    for (int k = 1; k < 4; ++k) {
        // The divisor must be a double: integer division would give 0 for k 1 to 3 and put all
        // three rings in one spot. As it is, t is 0.25, 0.5 and 0.75, and the first ring runs from
        // (0.365, -0.985) to (0.395, -0.965).
        const double t = k / 4.0;
        s.Stroke(Poly({{0.34 + 0.1 * t, -0.92 - 0.26 * t}, {0.37 + 0.1 * t, -0.9 - 0.26 * t}}), 0.008, QColor(0xc0, 0x90, 0x30), at);
    }
}

void Centaur(Scene& s) {
    const QTransform at = OnGround(s, 0.5);
    const QColor coat = s.col.subject;
    Horse(s, at, coat, false);
    const QColor skin(0xd8, 0xa8, 0x80);
    s.Fill(Poly({{0.14, -0.6}, {0.18, -0.96}, {0.36, -0.96}, {0.34, -0.56}}), skin, at);  // torso
    s.Fill(Ellipse(0.27, -1.06, 0.07, 0.08), skin, at);
    s.Fill(Poly({{0.2, -1.1}, {0.34, -1.14}, {0.3, -0.98}, {0.18, -1.0}}), QColor(0x4a, 0x30, 0x20), at);  // hair
    QPainterPath bow;
    bow.moveTo(0.5, -1.3);
    // The control point at 0.66 pulls the stave out only half as far, to x 0.58, at about the
    // height of the hand. Its two ends are also those of the string drawn below.
    bow.quadTo(0.66, -0.95, 0.5, -0.62);
    s.Stroke(bow, 0.022, QColor(0x6a, 0x44, 0x24), at);
    s.Stroke(Poly({{0.5, -1.3}, {0.5, -0.62}}), 0.006, kWhite, at);
    // The arm is drawn last, over torso and string, and its hand ends on the string at x 0.5.
    s.Stroke(Poly({{0.34, -0.9}, {0.5, -0.96}}), 0.03, skin, at);
}

void Lion(Scene& s) {
    const QTransform at = OnGround(s, 0.44);
    const QColor coat = Mix(QColor(0xd0, 0x9a, 0x48), s.col.subject, 0.3), mane = coat.darker(150);
    QPainterPath legs;
    AddLegs(legs, {-0.3, -0.2, 0.14, 0.24}, -0.34, 0.07);
    s.Fill(legs, coat.darker(115), at);
    QPainterPath tail;
    tail.moveTo(-0.36, -0.44);
    tail.cubicTo(-0.6, -0.4, -0.62, -0.2, -0.7, -0.16);
    s.Stroke(tail, 0.03, coat, at);
    // The tuft is painted over the end of the tail's stroke, so it has to follow if the tail's
    // last point moves.
    s.Fill(Ellipse(-0.7, -0.15, 0.04, 0.05), mane, at);
    s.Fill(Ellipse(-0.04, -0.44, 0.36, 0.15), coat, at);
    QPainterPath maneShape;
    for (int k = 0; k < 12; ++k) {
        const double a = k * 2 * kPi / 12;
        // Twelve discs stand 30 degrees apart around (0.3, -0.62). Their centres are about 0.075
        // apart and each is 0.16 across, so neighbours overlap and need the winding rule set
        // below. The ring leaves its middle open, and the face painted next covers that hole.
        maneShape.addEllipse(QPointF(0.3 + std::cos(a) * 0.14, -0.62 + std::sin(a) * 0.15), 0.08, 0.08);
    }
    maneShape.setFillRule(Qt::WindingFill);
    s.Fill(maneShape, mane, at);
    s.Fill(Ellipse(0.33, -0.62, 0.11, 0.11), coat, at);
    s.Fill(Ellipse(0.4, -0.58, 0.06, 0.045), coat.lighter(125), at);
    s.Fill(Ellipse(0.44, -0.6, 0.02, 0.016), kInk, at);
    s.Fill(Ellipse(0.34, -0.66, 0.016, 0.014), kInk, at);
}

void Ram(Scene& s) {
    const QTransform at = OnGround(s, 0.44);
    const QColor wool = s.col.subject.lighter(150), face(0x3a, 0x30, 0x2a);
    QPainterPath legs;
    AddLegs(legs, {-0.26, -0.16, 0.14, 0.22}, -0.3, 0.05);
    s.Fill(legs, face, at);
    QPainterPath fleece;
    fleece.setFillRule(Qt::WindingFill);
    // The puffs are 0.07 apart and 0.22 wide, alternating between y -0.46 and -0.40. They overlap
    // heavily, and the winding rule set above keeps the fleece whole.
    for (int k = 0; k < 9; ++k) fleece.addEllipse(QPointF(-0.3 + k * 0.07, -0.46 + (k % 2) * 0.06), 0.11, 0.12);
    s.Fill(fleece, wool, at);
    s.Fill(Ellipse(0.38, -0.56, 0.1, 0.14), face, at);
    s.Fill(Ellipse(0.4, -0.59, 0.02, 0.018), QColor(0xf0, 0xd0, 0x60), at);
    QPainterPath horn;  // a curl around the ear
    for (int k = 0; k <= 24; ++k) {
        // A spiral that starts straight above its centre and turns first towards the muzzle. 24
        // steps of 0.25 radians make 6 radians, a little short of a full turn, while the radius
        // shrinks from 0.14 to 0.044.
        const double a = -kPi / 2 + k * 0.25, rad = 0.14 - k * 0.004;
        const QPointF pt(0.3 + std::cos(a) * rad, -0.6 + std::sin(a) * rad);
        // The first point must be a moveTo, or the horn would begin with a line from the origin,
        // at the ram's feet.
        if (k == 0) horn.moveTo(pt); else horn.lineTo(pt);
    }
    s.Stroke(horn, 0.045, s.col.accent.darker(120), at);
}

void Dragon(Scene& s) {
    const QTransform at = OnGround(s, 0.4);
    const QColor scale = s.col.subject, wing = scale.darker(150);
    // The outline alternates between far tips and nearer notches, which gives the wing its
    // scalloped edge. It is painted first so that it stays behind the body.
    s.Fill(Poly({{-0.1, -0.56}, {-0.5, -1.1}, {-0.3, -0.76}, {-0.7, -0.9}, {-0.4, -0.62}, {-0.9, -0.6}, {-0.3, -0.46}}), wing, at);  // a bat's wing
    QPainterPath legs;
    AddLegs(legs, {-0.22, -0.12, 0.14, 0.22}, -0.32, 0.08);
    s.Fill(legs, scale.darker(120), at);
    QPainterPath tail;
    tail.moveTo(-0.3, -0.4);
    tail.cubicTo(-0.7, -0.3, -0.8, -0.05, -1.0, -0.1);
    s.Stroke(tail, 0.06, scale, at);
    // The barb starts at (-1.0, -0.1), the very point where the tail's curve ends.
    s.Fill(Poly({{-1.0, -0.1}, {-1.1, -0.18}, {-1.08, -0.02}}), scale, at);
    s.Fill(Ellipse(0, -0.42, 0.32, 0.15), scale, at);
    QPainterPath neck;
    // The neck is a thick stroke from inside the body to the head; its end at (0.46, -0.96) lies
    // within the head's shape, so the two have to move together.
    neck.moveTo(0.2, -0.48);
    neck.cubicTo(0.4, -0.6, 0.3, -0.86, 0.46, -0.96);
    s.Stroke(neck, 0.1, scale, at);
    s.Fill(Poly({{0.4, -1.02}, {0.66, -0.96}, {0.64, -0.9}, {0.44, -0.88}}), scale, at);
    s.Fill(Poly({{0.42, -1.0}, {0.36, -1.12}, {0.47, -1.02}}), s.col.accent, at);  // horns
    Eye(s, at, {0.5, -0.97}, 0.02, QColor(0xff, 0xe0, 0x40));
    // Both flames start at (0.64, -0.93), at the mouth. The smaller, paler one comes second, as
    // the hot core on top of the larger.
    s.Fill(Poly({{0.64, -0.93}, {1.0, -1.06}, {1.04, -0.86}}), Alpha(s.col.accent, 200), at);  // its fire
    s.Fill(Poly({{0.64, -0.93}, {0.9, -1.0}, {0.92, -0.9}}), Alpha(QColor(0xff, 0xf0, 0xa0), 220), at);
    // Each spine's base is 0.08 wide, the same as the step, so the five form an unbroken ridge
    // from x -0.2 to 0.2.
    for (int k = 0; k < 5; ++k) s.Fill(Poly({{-0.2 + k * 0.08, -0.56}, {-0.16 + k * 0.08, -0.64}, {-0.12 + k * 0.08, -0.56}}), s.col.accent.darker(130), at);
}

// A wyrm arching out of its burrow: humps of its body through the earth, its head raised.
void Wyrm(Scene& s) {
    const QColor scale = s.col.subject, belly = s.col.accent;
    // Everything here is in scene coordinates measured from this one ground height, so the whole
    // wyrm rises and falls with the land at the middle, even where the ground beside it slopes.
    const double g = s.Ground(0.5) + 0.04;
    for (double x : {0.22, 0.46}) s.Fill(Ellipse(x + 0.06, g + 0.01, 0.1, 0.03), s.col.ground.darker(150));  // holes
    QPainterPath body;
    body.moveTo(0.16, g);
    // Both control points are 0.2 up, but such a curve reaches only three quarters of that, so the
    // first hump is 0.15 high and the second, with 0.24, is 0.18.
    body.cubicTo(0.18, g - 0.2, 0.34, g - 0.2, 0.36, g);
    body.moveTo(0.4, g);
    body.cubicTo(0.42, g - 0.24, 0.58, g - 0.24, 0.6, g);
    body.moveTo(0.66, g);
    body.cubicTo(0.66, g - 0.2, 0.7, g - 0.34, 0.78, g - 0.36);
    // One path is stroked twice, wide in the scale colour and then narrow in the belly colour,
    // which leaves a stripe along the middle. The other order would hide the stripe.
    s.Stroke(body, 0.07, scale);
    s.Stroke(body, 0.02, belly);
    s.Fill(Poly({{0.74, g - 0.42}, {0.92, g - 0.36}, {0.9, g - 0.31}, {0.75, g - 0.31}}), scale);
    s.Fill(Poly({{0.76, g - 0.41}, {0.72, g - 0.5}, {0.8, g - 0.42}}), belly.darker(120));
    s.Dot(QPointF(0.82, g - 0.375), 0.012, QColor(0xff, 0xd0, 0x40));
    for (double x : {0.28, 0.52}) s.Fill(Poly({{x - 0.03, g - 0.15}, {x, g - 0.22}, {x + 0.03, g - 0.15}}), belly.darker(130));
}

// A small bird on a stem: singing (notes rise from its open beak), or the black and white magpie.
void Songbird(Scene& s, const QTransform& at, const QColor& body, const QColor& breast, bool magpie) {
    s.Fill(Poly({{-0.2, -0.3}, {-0.6, magpie ? -0.12 : -0.2}, {-0.56, magpie ? -0.04 : -0.12}, {-0.16, -0.22}}), body.darker(120), at);  // tail
    s.Fill(Ellipse(0, -0.34, 0.24, 0.16), body, at);
    s.Fill(Ellipse(0.06, -0.28, 0.16, 0.1), breast, at);
    s.Fill(Ellipse(0.2, -0.5, 0.11, 0.1), body, at);
    s.Fill(Ellipse(-0.06, -0.36, 0.16, 0.08), magpie ? QColor(0x30, 0x60, 0x90) : body.darker(130), at);  // wing
    s.Fill(Poly({{0.29, -0.53}, {0.42, -0.55}, {0.3, -0.5}}), QColor(0x40, 0x30, 0x20), at);
    s.Fill(Poly({{0.29, -0.5}, {0.4, -0.45}, {0.3, -0.47}}), QColor(0x40, 0x30, 0x20), at);
    s.Fill(Ellipse(0.23, -0.52, 0.022, 0.022), kInk, at);
    s.Stroke(Poly({{0.0, -0.2}, {0.02, 0.0}}), 0.015, QColor(0x50, 0x40, 0x30), at);
}

void Lark(Scene& s) {
    const bool magpie = s.Is("magpie");
    QPainterPath stem;
    stem.moveTo(0.46, 1.0);
    // The stem ends at (0.48, 0.6), exactly where the bird is placed below; change both or the
    // bird floats.
    stem.cubicTo(0.48, 0.8, 0.5, 0.7, 0.48, 0.6);
    s.Stroke(stem, 0.014, s.col.ground.darker(130));
    if (!magpie) {
        QPainterPath bough;  // a sprig of leaves on the stem
        // The leaves alternate, even ones at x 0.43 and odd ones at 0.51, and climb from y 0.9 to
        // 0.72. They do not overlap, so the default fill rule leaves no holes.
        for (int k = 0; k < 4; ++k) bough.addEllipse(QPointF(0.47 + (k % 2 ? 0.04 : -0.04), 0.9 - k * 0.06), 0.035, 0.014);
        s.Fill(bough, s.col.near.darker(110));
    }
    const QTransform at = Placed(QPointF(0.48, 0.6), 0.32);
    const QColor body = magpie ? QColor(0x18, 0x18, 0x20) : s.col.subject.darker(110);
    Songbird(s, at, body, magpie ? kWhite : s.col.subject.lighter(150), magpie);
    // The magpie does not sing, so it gets no notes.
    if (magpie) return;
    for (int k = 0; k < 3; ++k) {  // its song
        // The notes climb away from the beak: (0.66, 0.36), (0.73, 0.29), (0.80, 0.22). They are
        // in scene coordinates and do not follow the bird if it is moved.
        const QPointF n(0.66 + k * 0.07, 0.36 - k * 0.07);
        s.Fill(Ellipse(n.x(), n.y(), 0.018, 0.013), Alpha(s.col.accent, 230));
        s.Stroke(Poly({{n.x() + 0.016, n.y()}, {n.x() + 0.016, n.y() - 0.07}, {n.x() + 0.04, n.y() - 0.055}}), 0.008, Alpha(s.col.accent, 230));
    }
}

// Birds over a cliff (cliff) or perched in and flying round a bare tree (roost).
void Flock(Scene& s) {
    if (s.Is("cliff")) {
        s.FillDown(Poly({{s.left, 0.2}, {0.3, 0.26}, {0.36, 0.5}, {0.3, 0.8}, {s.left, 1.0}}), 0.2, 1, s.col.far, s.col.ground);
        // Five ledges step down the cliff, from (0.24, 0.34) to (0.08, 0.70), each further left
        // than the one above.
        for (int k = 0; k < 5; ++k) s.Fill(Ellipse(0.24 - k * 0.04, 0.34 + k * 0.09, 0.05, 0.014), s.col.ground.darker(130));
    } else {
        // Anything other than "cliff" gets the tree, so "roost" is also the default form.
        PaintTree(s, QPointF(0.5, 0.8), 0.46, TreeKind::Bare, s.col.ground.darker(150));
        // The perches are fixed points and are not taken from the tree, so moving or resizing the
        // tree leaves the birds where they were.
        for (const QPointF& b : {QPointF(0.39, 0.35), QPointF(0.6, 0.37), QPointF(0.5, 0.53)})
            Songbird(s, Placed(b, 0.1), s.col.subject.darker(150), s.col.subject, false);
    }
    // These eleven flying birds are painted in both forms, over the cliff or the tree.
    for (int k = 0; k < 11; ++k) {
        const QPointF b(s.rnd.Range(0.2, 0.9), s.rnd.Range(0.12, 0.42));
        const double w = s.rnd.Range(0.02, 0.04);
        QPainterPath v;
        // A bird is two curves that meet at b, with its wing tips 0.4 w higher. With w 0.04 it is
        // 0.08 wide and its tips are 0.016 above the middle.
        v.moveTo(b + QPointF(-w, -w * 0.4));
        v.quadTo(b + QPointF(-w * 0.4, -w * 0.6), b);
        v.quadTo(b + QPointF(w * 0.4, -w * 0.6), b + QPointF(w, -w * 0.4));
        s.Stroke(v, 0.007, s.col.ground.darker(170));
    }
}

}  // namespace

// True for the same names that AddCreatureMotifs registers; a creature added there has to be added
// here as well. Variants such as "howl", "harpy" or "magpie" are not motifs and give false.
bool IsCreatureMotif(const QString& motif) {
    static const QStringList creatures = {"fox", "owl", "stag", "bear", "badger", "beaver", "wolf", "toad", "gryphon",
                                          "unicorn", "centaur", "lion", "ram", "dragon", "wyrm", "lark", "flock"};
    return creatures.contains(motif);
}

// Adds these painters to a map the caller owns and leaves its other entries alone; an entry
// already under one of these names is replaced.
void AddCreatureMotifs(std::map<QString, MotifPainter>& m) {
    m["fox"] = Fox;
    m["owl"] = Owl;
    m["stag"] = Stag;
    m["bear"] = Bear;
    m["badger"] = Badger;
    m["beaver"] = Beaver;
    m["wolf"] = Wolf;
    m["toad"] = Toad;
    m["gryphon"] = Gryphon;
    m["unicorn"] = Unicorn;
    m["centaur"] = Centaur;
    m["lion"] = Lion;
    m["ram"] = Ram;
    m["dragon"] = Dragon;
    m["wyrm"] = Wyrm;
    m["lark"] = Lark;
    m["flock"] = Flock;
}

}  // namespace kt::art
