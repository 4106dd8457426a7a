#pragma once
// Where the board's layouts draw its widgets, found in the item tree: the visible item whose
// `view`, `card` or `button` property (or a repeater delegate's `modelData.button`) is the
// widget. The answer is in the coordinates of `into` (the animation layer); an item found once is
// remembered while it still draws the widget, so a flight asking every frame walks the tree once.

#include <QPointer>
#include <QQuickItem>

#include <map>
#include <optional>

#include "ui/board/anim/anim_board.h"

namespace kt {

class SceneItemPlaces {
public:
    SceneItemPlaces() = default;
    // `searchRoot`: the items to search (the board's canvas); `into`: whose coordinates to answer in.
    SceneItemPlaces(QQuickItem* searchRoot, QQuickItem* into) : _root(searchRoot), _into(into) {}
    std::optional<AnimPlace> PlaceOf(const QObject* widget) const;
    // The item's rectangle in `into`'s coordinates.
    std::optional<AnimPlace> PlaceOfItem(const QQuickItem* item) const;

private:
    QQuickItem* Find(const QObject* widget) const;
    QPointer<QQuickItem> _root, _into;
    mutable std::map<const QObject*, QPointer<QQuickItem>> _found;
};

// True when `item` draws `widget` (see above).
bool ItemDraws(const QQuickItem* item, const QObject* widget);
// The first visible item under `root` (itself included) that draws `widget`, or null.
QQuickItem* FindItemDrawing(QQuickItem* root, const QObject* widget);

}  // namespace kt
