#pragma once
// What a program that presses the screen as a person would (the scripted game, the front-end
// walk) looks for: an item of a name that the player can see and press, and the entries of a list
// as the player reads them. Items are found down the tree as they are drawn; nothing here presses.

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kt::board_tools {

// Shown to the player: visible down the tree, not faded out, with its centre on the window.
inline bool OnScreen(const QQuickItem* item) {
    if (!item || !item->window() || !item->isVisible() || item->width() <= 0 || item->height() <= 0) return false;
    double opacity = 1;
    for (const QQuickItem* i = item; i; i = i->parentItem()) opacity *= i->opacity();
    if (opacity < 0.5) return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    return QRectF(QPointF(), item->window()->size()).contains(centre);
}

// The first item of that name on screen, in tree order (a repeater's entries are its row's).
inline QQuickItem* FindShown(QQuickItem* root, const QString& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name && OnScreen(root)) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = FindShown(child, name)) return found;
    return nullptr;
}

// The same, and it takes presses.
inline QQuickItem* FindPressable(QQuickItem* root, const QString& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name && root->isEnabled() && OnScreen(root)) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = FindPressable(child, name)) return found;
    return nullptr;
}

// Every item of that name that may be pressed, in tree order.
inline void AllPressable(QQuickItem* root, const QString& name, std::vector<QQuickItem*>& out) {
    if (!root || !root->isVisible()) return;
    if (root->objectName() == name && root->isEnabled() && OnScreen(root)) out.push_back(root);
    for (QQuickItem* child : root->childItems()) AllPressable(child, name, out);
}

// A list of choices (a view or a positioner of entries), not a key.
inline bool IsList(const QQuickItem* item) {
    return item && (item->inherits("QQuickFlickable") || item->inherits("QQuickRow") || item->inherits("QQuickColumn") ||
                    item->inherits("QQuickGrid") || item->inherits("QQuickFlow"));
}

// The entries of a list that are on screen and inside the list (not scrolled out of it), in
// reading order: a list view's delegates sit on its content item, a row's on the row.
inline std::vector<QQuickItem*> ShownEntries(QQuickItem* list) {
    std::vector<QQuickItem*> entries;
    if (!list) return entries;
    auto* content = list->property("contentItem").value<QQuickItem*>();
    if (!content) content = list;
    const QRectF bounds(0, 0, list->width(), list->height());
    for (QQuickItem* item : content->childItems()) {
        if (item->inherits("QQuickRepeater") || !OnScreen(item)) continue;
        if (bounds.contains(item->mapToItem(list, QPointF(item->width() / 2, item->height() / 2))))
            entries.push_back(item);
    }
    std::stable_sort(entries.begin(), entries.end(), [list](QQuickItem* a, QQuickItem* b) {
        const QPointF pa = a->mapToItem(list, QPointF()), pb = b->mapToItem(list, QPointF());
        const double ya = std::round(pa.y()), yb = std::round(pb.y());
        return ya != yb ? ya < yb : pa.x() < pb.x();
    });
    return entries;
}

inline QQuickItem* FirstEntry(QQuickItem* list) {
    const std::vector<QQuickItem*> entries = ShownEntries(list);
    return entries.empty() ? nullptr : entries.front();
}

// Where a press on the item lands: its centre, in the window's coordinates.
inline QPointF CentreInWindow(const QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

}  // namespace kt::board_tools
