#pragma once
// The inline icons, painted: resources and spirits as coloured badges, points as stars, the
// on-screen buttons as key caps. Drawn from paths at any size, so they stay sharp on every screen.

#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace kt {

// Paints the named icon into `rect`; an unknown name paints a plain grey badge.
void PaintIcon(QPainter& painter, const QRectF& rect, const QString& name);
// Every icon the painter knows, in the order of the icon table.
QStringList IconNames();

// A shape and the line a pen of `width` draws round it, worked out once as shapes to fill, for a
// shape painted many times. Stroking traces every join afresh on each paint and fills a trace
// that overlaps itself, several times the cost of the shape's own fill; traced once and merged
// into a plain ring, the line covers the same pixels for a fraction of that. A shape of
// overlapping parts is best merged first (QPainterPath::simplified), so that the line runs round
// the whole and not through it.
struct TracedShape {
    QPainterPath shape, line;
};
TracedShape TraceShape(const QPainterPath& shape, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join);

}  // namespace kt
