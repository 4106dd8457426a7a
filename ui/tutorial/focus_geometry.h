#pragma once
// Where the lesson's focus box goes: the rectangle of the board part it frames, grown by each
// part's margin and scaled with its market or field, centred where the part is. A part that is
// not there (a named card not in the market) leaves the box collapsed at the origin.

#include <QPointF>
#include <QRectF>
#include <optional>

#include "tutorial/tutorial_ui.h"

namespace kt {

// The focus box for `area` over a part whose rectangle on the screen is `target` (none: the part
// is not there), drawn at `scale` (the market's or field's scroll scale; (1, 1) elsewhere).
QRectF FocusBoxFor(BoardPosition area, const std::optional<QRectF>& target, QPointF scale = {1, 1});

// `box` moved the least that brings it inside `screen` (cut to it where it is the larger), so that
// a box around a part at the screen's edge keeps all four sides in view.
QRectF KeptOnScreen(const QRectF& box, const QRectF& screen);

// The message box's top-left corner: its anchor at (x, y) of the screen (fractions, y counted
// from the bottom as the lessons give it), its own width `boxSize` pivoted at pivotX and at its
// vertical middle, kept inside the screen.
QPointF MessageBoxTopLeft(QSizeF screen, QSizeF boxSize, double x, double y, double pivotX);

}  // namespace kt
