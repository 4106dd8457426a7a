#pragma once
// The collection's services for the screens of ui/collection: the texts, the sets' card data from
// the bundle folder, the card views of the game table, the click, and the run's news flag.

#include <memory>

#include <QPointer>
#include <QQmlEngine>

namespace kt {

class AppContext;
class CollectionServices;
class TextTable;

struct CollectionWiring {
    std::unique_ptr<TextTable> texts;
    std::unique_ptr<CollectionServices> services;
    QPointer<QQmlEngine> engine;
    ~CollectionWiring();
};

// Made once the front end is bound; hung on the host's engine for the collection's scenes.
std::unique_ptr<CollectionWiring> WireCollection(AppContext& app);

}  // namespace kt
