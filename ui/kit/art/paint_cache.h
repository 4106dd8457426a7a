#pragma once
// Pictures that many cards share, painted once: the icons at the sizes cards print them, and the
// frame of each kind of card (below and above its art) at each size. One cache serves the cards of
// one image service; it is guarded, since Qt's image thread may paint as well.

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QString>
#include <functional>

namespace kt {

class PaintCache {
public:
    explicit PaintCache(qint64 maxBytes = 64ll << 20);

    // The picture under `key` at `size`, painted by `paint` (onto a transparent image of that
    // size) the first time.
    QImage Picture(const QString& key, QSize size, const std::function<void(QPainter&, const QRectF&)>& paint);
    int Painted() const;  // pictures painted so far, as opposed to served
    // Keeps at most `maxBytes`, the least recently used going first.
    void SetBudget(qint64 maxBytes);
    qint64 CachedBytes() const;
    // Drops every kept picture: one asked for again is painted again.
    void Release();

private:
    mutable QMutex _mutex;
    QCache<QString, QImage> _pictures;
    int _painted = 0;
};

// Paints `paint` into the rect, through the cache when there is one and the rect lies on whole
// pixels (a cached picture is drawn unscaled); straight onto the painter otherwise.
void PaintThrough(PaintCache* cache, QPainter& painter, const QString& key, const QRectF& rect,
                  const std::function<void(QPainter&, const QRectF&)>& paint);

// Runs `paint` (and waits for it) on a thread of Qt's global pool, where Qt's raster engine paints
// every fill itself instead of splitting it across that pool. A card's fills are small: split, each
// costs two thread switches that outweigh the fill, the more so on a busy or single core. Runs
// inline when already on a pool thread.
void PaintUnsplit(const std::function<void()>& paint);

}  // namespace kt
