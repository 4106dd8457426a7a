#pragma once
// Text set into a fixed box, the way a card prints its rules and flavour text.
//
// The text is the game's markup: <b>, <i>, <smallcaps> and <size=N> spans, "\n" breaks, icon
// tokens ("{{mana}}") and the icon characters. FitText lays it out centred, line by line, at the
// starting size; when it does not fit it is set smaller, step by step, down to a floor size; when
// it still does not fit there, it keeps the lines that fit and ends the last with an ellipsis.
// Text is never dropped: whatever the box, at least one line shows.
//
// The layout is shaped once (Qt's text layout, so every script and fallback font works) and kept,
// so drawing it costs no further shaping. Icons are painted in place, as vectors.

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <memory>

#include "ui/kit/art/paint_cache.h"
#include <vector>

namespace kt {

struct TextFitOptions {
    double pixelSize = 13;        // the size the text is set at when it fits
    double floorPixelSize = 7;    // the smallest size it is shrunk to before it is cut short
    double shrinkStep = 0.9;      // each smaller try is this fraction of the last (at least 1 px less)
    double referencePixelSize = 0;  // <size=N> is relative to this (0: to pixelSize)
    double iconScale = 1.2;       // icon height / font size
};

struct FittedText {
    struct Icon {
        QRectF rect;  // in the box
        QString name;
    };

    std::shared_ptr<const QTextLayout> layout;  // shaped once; drawn as it is
    std::vector<Icon> icons;
    QString printed;         // what shows, an icon as U+FFFC (an ellipsis ends a cut text)
    QSizeF box;
    QRectF bounds;           // what the laid-out text covers, in the box
    double pixelSize = 0;    // the size it was set at
    int lines = 0;
    bool elided = false;     // cut short with an ellipsis

    bool Empty() const { return printed.trimmed().isEmpty(); }
    // True when everything drawn lies inside the box (a pixel of slack for antialiasing).
    bool FitsBox() const;
};

// `font` gives the family and the style of the plain text; its size is replaced by the fit's.
FittedText FitText(const QString& markup, const QFont& font, QSizeF box, const TextFitOptions& options = {});

// Draws the text with its top-left corner at `topLeft`, in `colour`; icons are painted by the kit
// (once per icon and size when there is a cache, on whole pixels).
void DrawFittedText(QPainter& painter, const FittedText& text, QPointF topLeft, const QColor& colour, PaintCache* icons = nullptr);

}  // namespace kt
