/*
 * Answers where a widget is drawn in two steps: a depth-first walk of the item tree finds the
 * item, and its own rectangle is then mapped into the coordinates of `_into`.
 */
#include "ui/board/anim/scene_item_places.h"

#include <QVariant>
#include <QVariantMap>

namespace kt {

bool ItemDraws(const QQuickItem* item, const QObject* widget) {
    if (!item || !widget) return false;
    for (const char* name : {"view", "card", "button"}) {
        const QVariant v = item->property(name);
        if (v.isValid() && v.value<QObject*>() == widget) return true;
    }
    const QVariant model = item->property("modelData");
    if (model.isValid() && model.canConvert<QVariantMap>())
        return model.toMap().value(QStringLiteral("button")).value<QObject*>() == widget;
    return false;
}

namespace {

QQuickItem* Search(QQuickItem* item, const QObject* widget) {
    // Invisibility ends the walk for the whole subtree, so nothing below a hidden item is found.
    if (!item || !item->isVisible()) return nullptr;
    if (ItemDraws(item, widget)) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = Search(child, widget)) return found;
    return nullptr;
}

}  // namespace

QQuickItem* FindItemDrawing(QQuickItem* root, const QObject* widget) { return Search(root, widget); }

QQuickItem* SceneItemPlaces::Find(const QObject* widget) const {
    const auto it = _found.find(widget);
    // A remembered item is checked again on each call: the QPointer is null once the item was
    // deleted, and a delegate may by now draw another widget. Otherwise the tree is walked anew.
    if (it != _found.end() && it->second && it->second->isVisible() && ItemDraws(it->second, widget))
        return it->second;
    QQuickItem* found = Search(_root, widget);
    if (found) _found[widget] = found;
    else _found.erase(widget);
    return found;
}

std::optional<AnimPlace> SceneItemPlaces::PlaceOfItem(const QQuickItem* item) const {
    if (!item || !_into || !item->isVisible()) return std::nullopt;
    const QRectF r = item->mapRectToItem(_into, QRectF(0, 0, item->width(), item->height()));
    // An item without width or height yields no place, not a place of size zero.
    if (r.isEmpty()) return std::nullopt;
    return AnimPlace{r.center(), r.size(), 0};
}

std::optional<AnimPlace> SceneItemPlaces::PlaceOf(const QObject* widget) const {
    if (!widget || !_root) return std::nullopt;
    return PlaceOfItem(Find(widget));
}

}  // namespace kt
