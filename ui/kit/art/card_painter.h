#pragma once
// Whole cards, painted: the frame of the card's kind (Advancement by level, Tarn card, amulet,
// leader) in the metal of its set, the design's art, the name on a ribbon, the cost, the points,
// the yields and the card's text with its inline icons. Also the card back, the clans' crests
// and the seeded glow behind highlighted cards.

#include <QPainter>
#include <QRectF>
#include <cstdint>

#include "ui/kit/art/card_design.h"
#include "ui/kit/art/paint_cache.h"
#include "ui/kit/text/fitted_text.h"

namespace kt {

// The shape every card is painted in (an amulet uses the width only).
inline constexpr double kCardAspect = 7.0 / 5.0;

// With a cache, what the card shares with others (its kind's frame, its icons) is painted once
// for all the cards painted through that cache, and copied after.
void PaintCard(QPainter& painter, const QRectF& rect, const CardDesign& design, PaintCache* cache = nullptr);

// The smallest size card text is set at before it shrinks towards its floor (in pixels of the
// picture): below a board card's size the text keeps this size and takes more of its box.
inline constexpr double kLegibleCardTextPixels = 9;

// The card's text as a card of this size prints it: its box on the card and the fitted text.
struct CardText {
    QRectF box;
    FittedText text;
};
CardText LayOutCardText(const QRectF& rect, const CardDesign& design);
// Where the design's art lies on a card of this rect (an amulet's: the square round its round
// window).
QRectF CardArtRect(const QRectF& rect, const CardDesign& design);
// A card as a deck card's slot shows it: a low strip of the same frame (the metal of its set, the
// body in its kind's colour), the art window on the left, the name on a ribbon and the parchment
// box under it. What changes in play (the art's motion, cost, yields, points) is drawn over it by
// the slot, in the rects of `SlotFrameLayout`.
struct SlotFrame {
    double u = 1;  // the strip's scale: 1 for a strip 100 pixels tall
    QRectF body, art, ribbon, panel;
};
SlotFrame SlotFrameLayout(const QRectF& rect);
// The pixel size a slot of this size prints `title` at on its ribbon (smaller for a long name).
double SlotTitlePixelSize(const QSizeF& slot, const QString& title);
void PaintSlotFrame(QPainter& painter, const QRectF& rect, const CardDesign& design);
// The parts of a card's frame, for card views that lay out their own contents in the same look:
// the frame (shadow, the metal rim of the set, the body in its kind's colour, the filigree), the
// parchment box the rules are printed on, and the metal border of an art window.
void PaintCardFrame(QPainter& painter, const QRectF& rect, const CardDesign& design);
void PaintParchmentBox(QPainter& painter, const QRectF& rect, const QString& set);
void PaintArtWindowBorder(QPainter& painter, const QRectF& rect, const QString& set);
// The name ribbon of a card of the design's kind, level and set, its tails inside the rect.
void PaintTitleRibbon(QPainter& painter, const QRectF& rect, const CardDesign& design);
// The back, in a clan's colours; `label` (may be empty) is written across its foot.
void PaintCardBack(QPainter& painter, const QRectF& rect, int clan, const QString& label = {});
// A ribbon banner filling the rect, in a clan's colours, for curved titles over it.
void PaintBanner(QPainter& painter, const QRectF& rect, int clan);
void PaintSparkle(QPainter& painter, const QRectF& rect);
void PaintClanCrest(QPainter& painter, const QRectF& rect, int clan);
// A soft glow in a clan's glow colours; its rays are placed by `seed` (the card's id).
void PaintGlow(QPainter& painter, const QRectF& rect, uint64_t seed, int clan);

}  // namespace kt
