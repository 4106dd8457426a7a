#pragma once
// The inline icons, painted: resources and spirits as coloured badges, points as stars, the
// on-screen buttons as key caps. Drawn from paths at any size, so they stay sharp on every screen.

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace kt {

// Paints the named icon into `rect`; an unknown name paints a plain grey badge.
void PaintIcon(QPainter& painter, const QRectF& rect, const QString& name);
// Every icon the painter knows, in the order of the icon table.
QStringList IconNames();

}  // namespace kt
