/*
 * Reads and changes an item's place in its parent's childItems() order, which positioners follow,
 * and lays an item out at once on request.
 */
#include "ui/framework/layout/pooled_list.h"

namespace kt::PooledList {

int SiblingIndex(const QQuickItem* item) {
    const QQuickItem* parent = item ? item->parentItem() : nullptr;
    return parent ? static_cast<int>(parent->childItems().indexOf(const_cast<QQuickItem*>(item))) : -1;
}

void SetSiblingIndex(QQuickItem* item, int index) {
    QQuickItem* parent = item ? item->parentItem() : nullptr;
    if (!parent) return;
    auto children = parent->childItems();
    const int current = static_cast<int>(children.indexOf(item));
    index = std::clamp(index, 0, static_cast<int>(children.size()) - 1);
    if (current == index) return;
    // The item leaves the copied list first, so the index counts the remaining siblings: moving A
    // in A, B, C to 1 leaves B, C and stacks A before C, giving B, A, C.
    children.removeAt(current);
    if (index < children.size()) item->stackBefore(children[index]);
    else item->stackAfter(children.last());
}

QPointF WorldPosition(const QQuickItem* item) { return item ? item->mapToScene(QPointF(0, 0)) : QPointF(); }

void LayoutNow(QQuickItem* item) {
    if (!item) return;
    // Positioners and layouts place their children when polished.
    item->polish();
    item->ensurePolished();
}

}  // namespace kt::PooledList
