#pragma once
// What the collection screens need of the program, in one object the composition root hangs on
// the QML engine ("ktCollection"): the host and the scene director, the texts, the click sound,
// the card views' services, the sets' card data, and the run's flag of the closed news.

#include "ui/cards/views/rules_model.h"  // first: the rules headers before Qt's
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "collection/browser_cards.h"
#include "collection/clarification.h"
#include "collection/products.h"

namespace kt {

class QuickHost;
class SceneDirector;
class SceneRegistry;
class KTMyCollectionRoot;
struct CardViewServices;

class CollectionServices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QuickHost* host = nullptr;
    SceneDirector* director = nullptr;
    // The screens' texts by key.
    std::function<QString(const QString&)> text;
    // The card texts: names, clarifications, blurbs and lore; none for a key without text.
    FindText cardText;
    std::function<void()> click;
    // The card views' services, made on first use; throws when the card looks cannot be read.
    std::function<const CardViewServices*()> cards;
    // Whether they are made already (the news paints its art only then, never making them).
    std::function<bool()> cardsMade;
    // One set's card data by bundle name ("cards", "starwick", ...).
    BrowserRepositories::BundleReader readBundle;
    // The run's flag: the news was closed in this run (never stored).
    bool newsClosed = false;
    // The phone's browser: first levels only, the rest on demand, its cards made again at each show.
    bool phoneBrowser = false;
    // Opens My Collection on an entry and then its browser: the title's part, for the news.
    std::function<void(const ProductInfo&)> openCollectionAndBrowse;
    // My Collection once loaded: while it is shown, the news' browse buttons go to it directly.
    QPointer<KTMyCollectionRoot> collection;


    QString Text(const QString& key) const { return text ? text(key) : key; }
    bool ArtReady() const { return !_closing && cardsMade && cardsMade(); }
    // The program is ending: the painted art goes with the card views, so nothing asks for it.
    void Close() {
        _closing = true;
        emit closing();
    }
    void Click() const {
        if (click) click();
    }
signals:
    void closing();

private:
    bool _closing = false;
};

// The services of the engine that made `object` (null outside one).
CollectionServices* CollectionServicesOf(const QObject* object);
// Hangs the services on the engine.
void InstallCollectionServices(QObject* engine, CollectionServices* services);

// The QML types and the scenes of the collection.
void RegisterCollectionTypes();
void RegisterCollectionScenes(SceneRegistry& registry);

}  // namespace kt
