#include "ui/kit/art/paint_cache.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>

namespace kt {

PaintCache::PaintCache(qint64 maxBytes) : _pictures(static_cast<int>(std::min<qint64>(maxBytes >> 10, INT32_MAX))) {}

QImage PaintCache::Picture(const QString& key, QSize size, const std::function<void(QPainter&, const QRectF&)>& paint) {
    const QString sized = key + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
    {
        QMutexLocker lock(&_mutex);
        if (const QImage* hit = _pictures.object(sized)) return *hit;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QMutexLocker lock(&_mutex);
    ++_painted;
    _pictures.insert(sized, new QImage(image), static_cast<int>(std::max<qsizetype>(1, image.sizeInBytes() >> 10)));
    return image;
}

void PaintCache::SetBudget(qint64 maxBytes) {
    QMutexLocker lock(&_mutex);
    _pictures.setMaxCost(static_cast<int>(std::clamp<qint64>(maxBytes >> 10, 1, INT32_MAX)));
}

qint64 PaintCache::CachedBytes() const {
    QMutexLocker lock(&_mutex);
    return static_cast<qint64>(_pictures.totalCost()) << 10;
}

void PaintCache::Release() {
    QMutexLocker lock(&_mutex);
    _pictures.clear();
}

int PaintCache::Painted() const {
    QMutexLocker lock(&_mutex);
    return _painted;
}

void PaintThrough(PaintCache* cache, QPainter& p, const QString& key, const QRectF& rect,
                  const std::function<void(QPainter&, const QRectF&)>& paint) {
    const QRect whole(QPoint(static_cast<int>(std::lround(rect.left())), static_cast<int>(std::lround(rect.top()))),
                      QSize(static_cast<int>(std::lround(rect.width())), static_cast<int>(std::lround(rect.height()))));
    // Only a picture that lands exactly on the painter's pixels can be served as it was painted.
    const QTransform& t = p.worldTransform();
    const bool onPixels = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
    if (!cache || !onPixels || whole.isEmpty() || QRectF(whole) != rect) {
        paint(p, rect);
        return;
    }
    p.drawImage(whole.topLeft(), cache->Picture(key, whole.size(), paint));
}

namespace {
// Set while this thread runs a picture moved onto the pool: what that picture paints of its own
// parts runs there and then, whatever the pool says of the thread.
thread_local bool tPaintingOnPool = false;
}  // namespace

void PaintUnsplit(const std::function<void()>& paint) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool || tPaintingOnPool || pool->contains(QThread::currentThread())) {
        paint();
        return;
    }
    // Queued behind whatever the pool is running, as Qt's own split fills are.
    QSemaphore done;
    pool->start([&paint, &done] {
        tPaintingOnPool = true;
        paint();
        tPaintingOnPool = false;
        done.release();
    });
    done.acquire();
}

}  // namespace kt
