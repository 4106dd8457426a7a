#pragma once
// The images of the game, painted on request and kept: the image provider "kt".
//
//   image://kt/icon/<name>               an inline icon
//   image://kt/card/<design>[/<set>]     a whole card; the set changes the frame's metal
//   image://kt/art/<design>              a design's art alone
//   image://kt/back/<clan>               a card back
//   image://kt/clan/<clan>               a clan's crest
//   image://kt/glow/<seed>/<clan>        a glow
//   image://kt/banner/<clan>             a ribbon banner for titles
//   image://kt/frame/<kind>/<level>/<set>   a card's frame alone, for views that lay out their own
//   image://kt/ribbon/<kind>/<level>/<set>  contents; its name ribbon (no name), the parchment rules
//   image://kt/parchment/<set>              box and an art window's metal border (kind: CardKind's
//   image://kt/window/<set>                 number)
//   image://kt/slot/<kind>/<level>/<set>/<title>   a deck card's slot frame
//   image://kt/sparkle                   a white four-pointed sparkle (particles tint it)
//
// A picture is painted once per id and size and then served from the cache. An unknown design
// is logged once and shows a card back naming the design, so a missing card is seen, not a
// crash. Requests may come from Qt's image loading thread: the cache is guarded.

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QSet>

#include "ui/kit/art/card_design.h"
#include "ui/kit/art/paint_cache.h"

namespace kt {

class KitImages {
public:
    explicit KitImages(CardDesignCatalogue catalogue, qint64 cacheBytes = 256ll << 20);

    // The image for an id as above ("card/AzureLake"), at `size` (the default size of its kind
    // when empty).
    QImage Image(const QString& id, QSize size);
    const CardDesignCatalogue& Catalogue() const { return _catalogue; }

    static QSize DefaultSize(const QString& id);
    int Painted() const { return _painted; }  // pictures painted, as opposed to served cached
    // What the cards share (frames, icons), painted once for all of them.
    PaintCache& Shared() { return _shared; }
    // Keeps at most `bytes` of pictures here and `sharedBytes` in the shared cache, the least
    // recently used going first.
    void SetBudget(qint64 bytes, qint64 sharedBytes);
    qint64 CachedBytes() const;  // held here, the shared cache's not counted
    // Drops every kept picture (here and shared): a picture asked for again is painted again.
    void Release();

private:
    QImage Paint(const QString& id, QSize size);
    QImage PaintOnThisThread(const QString& id, QSize size);

    CardDesignCatalogue _catalogue;
    mutable QMutex _mutex;
    QCache<QString, QImage> _cache;
    PaintCache _shared;
    QSet<QString> _reported;
    int _painted = 0;
};

// The bytes of `screens` screenfuls of pictures on a screen of `pixels` device pixels: a budget
// for a cache of what the screen shows.
qint64 ScreenPictureBytes(QSize pixels, double screens);

class KitImageProvider : public QQuickImageProvider {
public:
    explicit KitImageProvider(KitImages& images) : QQuickImageProvider(QQuickImageProvider::Image), _images(&images) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    KitImages* _images;
};

}  // namespace kt
