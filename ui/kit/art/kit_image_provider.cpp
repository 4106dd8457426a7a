/*
 * Turns an image id into a picture: split on slashes, its first field picks the painter and the
 * rest are that painter's arguments. Requests go from the provider to Image, which answers from
 * the cache or hands the painting to a pool thread and stores the result. The mutex covers the
 * cache and the set of reported names, and is let go while a picture is painted, because painting
 * may take it again. Cards also draw through the shared cache, which has its own lock and budget.
 */
#include "ui/kit/art/kit_image_provider.h"

#include <QPainter>
#include <algorithm>

#include "engine/log.h"
#include "ui/kit/art/card_art_painter.h"
#include "ui/kit/art/card_painter.h"
#include "ui/kit/art/icon_painter.h"

namespace kt {

// Costs are counted in KiB so that a large byte budget fits QCache's int: 256 MiB becomes 262144.
KitImages::KitImages(CardDesignCatalogue catalogue, qint64 cacheBytes)
    : _catalogue(std::move(catalogue)), _cache(static_cast<int>(std::min<qint64>(cacheBytes >> 10, INT32_MAX))) {}

void KitImages::SetBudget(qint64 bytes, qint64 sharedBytes) {
    {
        QMutexLocker lock(&_mutex);
        _cache.setMaxCost(static_cast<int>(std::clamp<qint64>(bytes >> 10, 1, INT32_MAX)));
    }
    _shared.SetBudget(sharedBytes);
}

qint64 KitImages::CachedBytes() const {
    QMutexLocker lock(&_mutex);
    // Each picture's cost was rounded down to whole KiB, so the sum can fall slightly short of the
    // real bytes.
    return static_cast<qint64>(_cache.totalCost()) << 10;
}

void KitImages::Release() {
    {
        QMutexLocker lock(&_mutex);
        _cache.clear();
    }
    _shared.Release();
}

qint64 ScreenPictureBytes(QSize pixels, double screens) {
    // Widened before multiplying so that large sizes don't overflow int. At four bytes a pixel,
    // 1920x1080 is 8294400 bytes, and 2.5 screens are 20736000.
    const qint64 one = static_cast<qint64>(std::max(0, pixels.width())) * std::max(0, pixels.height()) * 4;
    return static_cast<qint64>(static_cast<double>(one) * std::max(0.0, screens));
}

QSize KitImages::DefaultSize(const QString& id) {
    if (id.startsWith(QLatin1String("icon/")) || id == QLatin1String("sparkle")) return {64, 64};
    if (id.startsWith(QLatin1String("art/"))) return {460, 380};
    if (id.startsWith(QLatin1String("clan/"))) return {120, 140};
    if (id.startsWith(QLatin1String("glow/"))) return {256, 256};
    return {500, 700};
}

QImage KitImages::Image(const QString& id, QSize size) {
    // Empty means either side is zero or less, so 200x0 also gets the default for both sides.
    if (size.isEmpty()) size = DefaultSize(id);
    // Each side is capped by itself, so 8192x2048 becomes 4096x2048. The key is built afterwards,
    // so it names the size really painted.
    size = size.boundedTo(QSize(4096, 4096));
    const QString key = id + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
    {
        QMutexLocker lock(&_mutex);
        // Copied out under the lock, since another thread could evict the entry once it is
        // released.
        if (const QImage* hit = _cache.object(key)) return *hit;
    }
    QImage image = Paint(id, size);
    // Two threads that miss the same key both paint it; the later insert replaces the earlier one.
    QMutexLocker lock(&_mutex);
    ++_painted;
    // The cache owns the new QImage and may delete it at once if it exceeds the budget, so the
    // local copy is what gets returned. A 500x700 picture costs 1367.
    _cache.insert(key, new QImage(image), static_cast<int>(image.sizeInBytes() >> 10));
    return image;
}

QImage KitImages::Paint(const QString& id, QSize size) {
    QImage image;
    // The call waits for the painting to finish, which is what makes capturing locals by reference
    // valid.
    PaintUnsplit([&] { image = PaintOnThisThread(id, size); });
    return image;
}

QImage KitImages::PaintOnThisThread(const QString& id, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QRectF rect(QPointF(0, 0), QSizeF(size));
    // Fields are read with value(), which gives an empty string past the end, and toInt() turns
    // that into 0.
    const QStringList parts = id.split(QLatin1Char('/'));
    const QString kind = parts.value(0);
    auto design = [&]() -> std::optional<CardDesign> {
        const QString name = parts.value(1);
        if (const auto* d = _catalogue.Find(name)) {
            // A copy, so a set named in the id doesn't alter the catalogue's own design.
            CardDesign copy = *d;
            if (parts.size() > 2 && !parts[2].isEmpty()) copy.set = parts[2];
            return copy;
        }
        QMutexLocker lock(&_mutex);
        if (!_reported.contains(name)) {
            _reported.insert(name);
            Log::Error("No card design named " + name.toStdString() + " to paint");
        }
        return std::nullopt;
    };
    if (kind == QLatin1String("icon")) {
        PaintIcon(p, rect, parts.value(1));
    } else if (kind == QLatin1String("card")) {
        if (auto d = design()) PaintCard(p, rect, *d, &_shared);
        else PaintCardBack(p, rect, 0, parts.value(1));
    } else if (kind == QLatin1String("slot")) {
        // slot/<kind>/<level>/<set>/<title>: a deck card's slot frame, whatever the catalogue
        // holds (a slot shows the expansions' and the leaders' cards too).
        CardDesign d;
        // Clamped before the cast to keep the enum within 0 to 3: "9" becomes 3, and text that is
        // no number becomes 0.
        d.kind = static_cast<CardKind>(std::clamp(parts.value(1).toInt(), 0, 3));
        d.level = std::clamp(parts.value(2).toInt(), 0, 3);
        d.set = parts.value(3).isEmpty() ? QStringLiteral("base") : parts.value(3);
        // Takes everything from the fourth slash on, so a title may hold slashes itself:
        // slot/1/2/base/A/B gives "A/B".
        d.title = id.section(QLatin1Char('/'), 4);
        PaintSlotFrame(p, rect, d);
    } else if (kind == QLatin1String("frame") || kind == QLatin1String("ribbon")) {
        CardDesign d;
        d.kind = static_cast<CardKind>(std::clamp(parts.value(1).toInt(), 0, 3));
        d.level = std::clamp(parts.value(2).toInt(), 0, 3);
        d.set = parts.value(3).isEmpty() ? QStringLiteral("base") : parts.value(3);
        if (kind == QLatin1String("frame")) PaintCardFrame(p, rect, d);
        else PaintTitleRibbon(p, rect, d);
    } else if (kind == QLatin1String("parchment")) {
        PaintParchmentBox(p, rect, parts.value(1));
    } else if (kind == QLatin1String("window")) {
        PaintArtWindowBorder(p, rect, parts.value(1));
    } else if (kind == QLatin1String("art")) {
        if (auto d = design()) PaintCardArt(p, rect, *d);
        else image.fill(QColor(0x20, 0x20, 0x20));
    } else if (kind == QLatin1String("back")) {
        PaintCardBack(p, rect, parts.value(1).toInt());
    } else if (kind == QLatin1String("clan")) {
        PaintClanCrest(p, rect, parts.value(1).toInt());
    } else if (kind == QLatin1String("sparkle")) {
        PaintSparkle(p, rect);
    } else if (kind == QLatin1String("banner")) {
        PaintBanner(p, rect, parts.value(1).toInt());
    } else if (kind == QLatin1String("glow")) {
        PaintGlow(p, rect, parts.value(1).toULongLong(), parts.value(2).toInt());
    } else {
        // The picture stays transparent and is cached like any other, so the error repeats only
        // when it has to be painted again.
        Log::Error("No picture of kind " + kind.toStdString() + " (" + id.toStdString() + ")");
    }
    return image;
}

QImage KitImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QImage image = _images->Image(id, requestedSize);
    // Reports the painted size, which differs from the requested one when that was empty or
    // capped.
    if (size) *size = image.size();
    return image;
}

}  // namespace kt
