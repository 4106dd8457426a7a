#pragma once
// Finding the item that draws a card view on the mounted board, and where it is drawn, for
// pointer input in tests.

#include <QQuickItem>

namespace kt::test {

// The visible item drawing `view` (its `view` or `card` property) under `item`.
inline QQuickItem* ItemOf(QQuickItem* item, const QObject* view) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->property("view").value<QObject*>() == view || item->property("card").value<QObject*>() == view)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = ItemOf(child, view)) return found;
    return nullptr;
}

// Where `item` is drawn in the window, and its middle there.
inline QRectF SceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }
inline QPointF CentreOf(const QQuickItem* item) { return SceneRect(item).center(); }

}  // namespace kt::test
