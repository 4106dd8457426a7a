#pragma once
// Per-design card art, painted: a landscape, a creature or a spirit, chosen from the design's
// name and coloured by what it yields or costs (mana blue, growth green, decay dusk purple...).
// The picture depends on nothing but the design: every random choice comes from a generator
// seeded with a hash of the design's name, so the same card paints the same picture on every
// run and every machine.

#include <QPainter>
#include <QRectF>
#include <cstdint>

#include "ui/kit/art/card_design.h"

namespace kt {

enum class ArtMotif { Landscape, Creature, Spirit };

// A small, fast generator (splitmix64) for the painters' choices.
class ArtRandom {
public:
    explicit ArtRandom(uint64_t seed) : _state(seed) {}
    uint64_t Next();
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    uint64_t Below(uint64_t n) { return Next() % n; }

private:
    uint64_t _state;
};

uint64_t ArtSeed(const QString& name);
ArtMotif MotifFor(const CardDesign& design);
void PaintCardArt(QPainter& painter, const QRectF& rect, const CardDesign& design);

}  // namespace kt
