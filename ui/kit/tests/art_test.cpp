#include "ui/kit/art/kit_image_provider.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QTransform>
#include <limits>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "ui/kit/art/card_art_painter.h"
#include "ui/kit/art/card_painter.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt {
namespace {

QByteArray PixelHash(const QImage& image) {
    const QImage i = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(i.constBits()), i.sizeInBytes()),
                                    QCryptographicHash::Sha256);
}

// The share of pixels of two pictures of one size whose colour or alpha differs by more than
// `levels` in any channel.
double ShareDiffering(const QImage& a, const QImage& b, int levels) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size()) return 1;
    long differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
            if (d > levels) ++differing;
        }
    }
    return static_cast<double>(differing) / (x.width() * x.height());
}

// A design painted as a card from nothing onto a transparent picture of `size`, under `transform`.
QImage PaintedCard(const CardDesign& d, QSize size, const QRectF& rect, const QTransform& transform = {}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setTransform(transform);
    PaintCard(p, rect, d);
    return image;
}

CardDesignCatalogue BaseCards() {
    return CardDesignCatalogue::Load(KT_SOURCE_DIR "/assets/bundles/cards");
}

class ArtTest : public ::testing::Test {
protected:
    void SetUp() override { testing::EnsureApplication(); }
};

TEST_F(ArtTest, TheCatalogueReadsEveryKindWithItsTexts) {
    const auto cards = BaseCards();
    int kinds[4] = {};
    for (const auto& d : cards.Designs()) ++kinds[static_cast<int>(d.kind)];
    EXPECT_EQ(kinds[static_cast<int>(CardKind::Advancement)], 48);
    EXPECT_EQ(kinds[static_cast<int>(CardKind::TarnCard)], 10);
    EXPECT_EQ(kinds[static_cast<int>(CardKind::Amulet)], 1);
    const auto* lake = cards.Find("AzureLake");
    ASSERT_NE(lake, nullptr);
    EXPECT_EQ(lake->title, "Azure Lake");
    EXPECT_EQ(lake->spiritCost.value("sky"), 1);
    EXPECT_EQ(lake->spiritCost.value("wild"), 1);
    EXPECT_EQ(cards.Find("RottingLog")->yields.value("decay"), 2);
    // Flavour texts live only in the set's texts file, beside its data.
    EXPECT_EQ(cards.Find("MeadowBloom")->description, "<i>Wildflowers that open at the first light.</i>");
}

// The same design paints the same pixels in a fresh painter; other designs and sets do not.
TEST_F(ArtTest, PicturesDependOnTheDesignAlone) {
    KitImages first(BaseCards()), second(BaseCards());
    QSet<QByteArray> seen;
    const QStringList ids = {"card/AzureLake", "card/FoxTrail", "card/FoxTrail/starwick", "card/ManaToken",
                             "art/MushroomRing", "art/Aurora", "icon/mana", "clan/2", "glow/17/1", "back/3"};
    for (const auto& id : ids) {
        const QByteArray a = PixelHash(first.Image(id, {200, 280}));
        EXPECT_EQ(a, PixelHash(second.Image(id, {200, 280}))) << id.toStdString();
        EXPECT_FALSE(seen.contains(a)) << id.toStdString() << " looks like another picture";
        seen.insert(a);
    }
    EXPECT_NE(PixelHash(first.Image("glow/17/1", {64, 64})), PixelHash(first.Image("glow/18/1", {64, 64})));
}

// A budget keeps the cache under it, the least recently used going first; a released cache paints
// again, the same pixels; a screen's budget follows its device pixels.
TEST_F(ArtTest, KeptPicturesStayWithinTheBudgetAndReleasedOnesPaintTheSame) {
    KitImages images(BaseCards());
    const QSize size(200, 280);
    const qint64 one = QImage(size, QImage::Format_ARGB32_Premultiplied).sizeInBytes();
    images.SetBudget(3 * one, 1 << 20);
    const QStringList ids = {"card/AzureLake", "card/FoxTrail", "card/ManaToken", "art/Aurora", "back/3"};
    QList<QByteArray> first;
    for (const auto& id : ids) first.append(PixelHash(images.Image(id, size)));
    EXPECT_LE(images.CachedBytes(), 3 * one);
    EXPECT_GT(images.CachedBytes(), 0);
    const int painted = images.Painted();
    images.Image(ids.last(), size);  // the latest is kept
    EXPECT_EQ(images.Painted(), painted);
    images.Image(ids.first(), size);  // the oldest went
    EXPECT_EQ(images.Painted(), painted + 1);

    images.Shared().Picture("dot", {8, 8}, [](QPainter& p, const QRectF& r) { p.fillRect(r, Qt::red); });
    EXPECT_GT(images.Shared().CachedBytes(), 0);
    images.Release();
    EXPECT_EQ(images.CachedBytes(), 0);
    EXPECT_EQ(images.Shared().CachedBytes(), 0);
    for (int i = 0; i < ids.size(); ++i) EXPECT_EQ(PixelHash(images.Image(ids[i], size)), first[i]) << ids[i].toStdString();
    EXPECT_EQ(images.Painted(), painted + 1 + ids.size());

    EXPECT_EQ(ScreenPictureBytes({1920, 1080}, 2), 1920ll * 1080 * 4 * 2);
    EXPECT_EQ(ScreenPictureBytes({1179, 2556}, 1), 1179ll * 2556 * 4);
    EXPECT_EQ(ScreenPictureBytes({-5, 10}, 3), 0);
}

TEST_F(ArtTest, EveryDesignPaintsAPictureNotABlank) {
    KitImages images(BaseCards());
    for (const auto& d : images.Catalogue().Designs()) {
        const QImage art = images.Image("art/" + d.objectName, {96, 80});
        QSet<QRgb> colours;
        for (int y = 0; y < art.height(); y += 8)
            for (int x = 0; x < art.width(); x += 8) colours.insert(art.pixel(x, y));
        EXPECT_GT(colours.size(), 20) << d.objectName.toStdString();
    }
}

// The frame parts card views lay their own contents in: each paints at the sizes the views ask
// for, down to a sliver; numbers out of range and missing parts are drawn as the nearest kind,
// level or the base set, never a crash or an empty picture.
TEST_F(ArtTest, FramePartsPaintAtAnySizeAndForAnyAddress) {
    KitImages images(CardDesignCatalogue{});
    const char* ids[] = {"slot/0/1/base/Fertile Soil", "slot/3/0/briarmoor/A name with/a slash", "slot/9/-4", "slot",
                         "frame/1/2/skyloom", "frame/x/y/z", "ribbon/2/0/base", "ribbon", "parchment/starwick",
                         "parchment", "window/base", "window/"};
    for (const char* id : ids) {
        for (QSize size : {QSize(240, 80), QSize(190, 285), QSize(3, 2), QSize(1, 1)}) {
            const QImage picture = images.Image(QString::fromLatin1(id), size);
            ASSERT_EQ(picture.size(), size) << id;
            if (size.width() < 20) continue;
            int opaque = 0;
            for (int y = 0; y < picture.height(); y += 4)
                for (int x = 0; x < picture.width(); x += 4) opaque += qAlpha(picture.pixel(x, y)) > 200;
            EXPECT_GT(opaque, 4) << id << " at " << size.width() << "x" << size.height();
        }
    }
    // The slot's name is its own: two titles, two pictures; the kit's kinds differ in colour.
    EXPECT_NE(PixelHash(images.Image("slot/0/1/base/Alder", {240, 80})), PixelHash(images.Image("slot/0/1/base/Birch", {240, 80})));
    EXPECT_NE(PixelHash(images.Image("frame/0/1/base", {190, 285})), PixelHash(images.Image("frame/3/1/base", {190, 285})));
}

// The art is painted on a layer of its own and drawn once: through a turning painter, for a rect
// far larger than any picture, and for rects with nothing in them, it still paints what it can
// and never more than the painter's clip.
TEST_F(ArtTest, ArtUnderTurningPaintersAndOddRects) {
    const auto cards = BaseCards();
    const CardDesign& d = *cards.Find("BloomingArbor");
    auto paint = [&d](const QRectF& rect, const QTransform& turn = QTransform()) {
        QImage image(120, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setClipRect(QRect(10, 10, 100, 80));
        p.setTransform(turn);
        PaintCardArt(p, rect, d);
        return image;
    };
    auto colours = [](const QImage& image) {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4) seen.insert(image.pixel(x, y));
        return seen.size();
    };
    // Every pixel inside the clip is painted (the scene is opaque), none outside it.
    auto fillsTheClipAlone = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != (QRect(10, 10, 100, 80).contains(x, y) ? 255 : 0)) return false;
        return true;
    };
    const struct {
        const char* what;
        QRectF rect;
        QTransform turn;
        int colours;  // at least
    } painted[] = {
        {"upright", QRectF(0, 0, 120, 100), QTransform(), 20},
        {"turned", QRectF(-40, -40, 200, 180), QTransform().translate(60, 50).rotate(25).translate(-60, -50), 20},
        {"mirrored", QRectF(0, 0, 120, 100), QTransform(-1, 0, 0, 1, 120, 0), 20},
        {"larger than any picture", QRectF(-50000, -50000, 100000, 100000), QTransform(), 1},  // a corner of its sky
    };
    for (const auto& c : painted) {
        const QImage image = paint(c.rect, c.turn);
        EXPECT_GE(colours(image), c.colours) << c.what;
        EXPECT_TRUE(fillsTheClipAlone(image)) << c.what;
    }
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    for (const QRectF& nothing : {QRectF(10, 10, 0, 50), QRectF(10, 10, -40, 50), QRectF(0, 0, inf, 100), QRectF(nan, 0, 100, 100), QRectF(0, 0, 100, nan)})
        EXPECT_EQ(colours(paint(nothing)), 1);  // still transparent, and no crash
    EXPECT_EQ(colours(paint(QRectF(0, 0, 120, 100), QTransform::fromScale(0, 0))), 1);  // a painter that squashes everything
}

TEST_F(ArtTest, MotifsFollowTheDesignsNames) {
    const auto cards = BaseCards();
    const std::pair<const char*, ArtMotif> cases[] = {
        {"FoxTrail", ArtMotif::Creature}, {"MindfulOwl", ArtMotif::Creature}, {"Aurora", ArtMotif::Spirit},
        {"ManaToken", ArtMotif::Spirit},  {"AzureLake", ArtMotif::Landscape}, {"StandingStones", ArtMotif::Landscape}};
    for (const auto& [name, motif] : cases) {
        ASSERT_NE(cards.Find(name), nullptr) << name;
        EXPECT_EQ(MotifFor(*cards.Find(name)), motif) << name;
    }
}

TEST_F(ArtTest, PaintedOnceThenServedFromTheCache) {
    KitImages images(BaseCards());
    images.Image("card/Seedling", {250, 350});
    images.Image("card/Seedling", {250, 350});
    EXPECT_EQ(images.Painted(), 1);
    images.Image("card/Seedling", {125, 175});  // another size is another picture
    EXPECT_EQ(images.Painted(), 2);
}

// What cards share is painted once for all of them, and a card painted after others looks
// exactly as it does painted first.
TEST_F(ArtTest, SharedFramesAndIconsArePaintedOnceAndChangeNothing) {
    const auto cards = BaseCards();
    auto paint = [](const CardDesign& d, PaintCache& cache) {
        QImage image(200, 280, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        PaintCard(p, QRectF(0, 0, 200, 280), d, &cache);
        return image;
    };
    const QStringList names = {"Seedling", "FoxTrail", "AzureLake", "SunstoneAerie", "ManaToken", "GaiasChosen"};
    PaintCache warm;
    for (const auto& d : cards.Designs()) paint(d, warm);
    const int shared = warm.Painted();
    for (const auto& name : names) {
        ASSERT_NE(cards.Find(name), nullptr);
        PaintCache cold;
        EXPECT_EQ(PixelHash(paint(*cards.Find(name), cold)), PixelHash(paint(*cards.Find(name), warm))) << name.toStdString();
    }
    EXPECT_EQ(warm.Painted(), shared);  // nothing new to paint the second time round
    EXPECT_LT(shared, static_cast<int>(cards.Designs().size()));  // far fewer than one per card
}

// Cards share shapes worked out once (icons' emblems, the sets' emblems): painted on several
// threads at once, every card comes out as it does painted alone.
TEST_F(ArtTest, CardsPaintedOnSeveralThreadsAtOnceMatchCardsPaintedAlone) {
    const auto cards = BaseCards();
    const QStringList names = {"AshfoldOfEnts", "AntlerShrine", "ManaToken", "StoneSentinel"};
    std::vector<QByteArray> alone;
    for (const auto& name : names) alone.push_back(PixelHash(PaintedCard(*cards.Find(name), {200, 280}, {0, 0, 200, 280})));
    std::vector<std::vector<QByteArray>> together(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < names.size(); ++i) {
                const int k = (i + t) % static_cast<int>(names.size());  // each thread in its own order
                together[t].resize(names.size());
                together[t][k] = PixelHash(PaintedCard(*cards.Find(names[k]), {200, 280}, {0, 0, 200, 280}));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < names.size(); ++k) EXPECT_EQ(together[t][k], alone[k]) << names[k].toStdString() << " on thread " << t;
}

// Each painting thread has font engines of its own, and the order in which they hand out a name's
// runs of glyphs (one per size, for small capitals) differs from one to the next. A card painted
// on a new thread each time still comes out the same.
TEST_F(ArtTest, CardsPaintedOnNewThreadsMatch) {
    const auto cards = BaseCards();
    QThreadPool* pool = QThreadPool::globalInstance();
    const int expiry = pool->expiryTimeout();
    pool->setExpiryTimeout(0);  // a pool thread ends as soon as it has painted
    for (const char* name : {"ThornThicket", "SunstoneAerie", "BloomingArbor", "RadiantPinnacle"}) {
        QSet<QByteArray> seen;
        for (int i = 0; i < 12; ++i) {
            seen.insert(PixelHash(PaintedCard(*cards.Find(name), {250, 350}, {0, 0, 250, 350})));
            QThread::msleep(2);
        }
        EXPECT_EQ(seen.size(), 1) << name;
    }
    pool->setExpiryTimeout(expiry);
}

// The frame is filled in pieces that meet on the device's whole pixels; a painter that turns has
// none, and fills each shape whole. Its card looks as the straight one does: the shapes are all
// there (text and icons, turned, antialias a little differently).
TEST_F(ArtTest, ATurnedPainterPaintsTheSameCard) {
    const auto cards = BaseCards();
    for (const char* name : {"AshfoldOfEnts", "AntlerShrine", "ManaToken"}) {
        SCOPED_TRACE(name);
        const CardDesign& d = *cards.Find(name);
        const QImage straight = PaintedCard(d, {181, 254}, {0.5, 0.25, 180, 252});
        const QImage turned = PaintedCard(d, {254, 181}, {0.5, 0.25, 180, 252}, QTransform(0, 1, -1, 0, 254, 0));
        EXPECT_LT(ShareDiffering(straight, turned.transformed(QTransform(0, -1, 1, 0, 0, 0)), 48), 0.02);
    }
}

// Painting moves to a pool thread once: a painter that paints a part through the same call (a
// card its art) runs it where it is, so even a pool of one thread never waits for itself.
TEST_F(ArtTest, PaintingOnThePoolNestsWithoutWaitingForItself) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QThread* outer = nullptr;
    QThread* inner = nullptr;
    PaintUnsplit([&] {
        outer = QThread::currentThread();
        PaintUnsplit([&] { inner = QThread::currentThread(); });
    });
    pool->setMaxThreadCount(threads);
    EXPECT_NE(outer, nullptr);
    EXPECT_NE(outer, QThread::currentThread());
    EXPECT_EQ(inner, outer);
}

TEST_F(ArtTest, AnUnknownDesignIsReportedOnceAndShowsABack) {
    KitImages images(BaseCards());
    ScopedLogCapture log;
    const QImage a = images.Image("card/NoSuchCard", {100, 140});
    images.Image("card/NoSuchCard", {50, 70});
    EXPECT_FALSE(a.isNull());
    EXPECT_EQ(a.size(), QSize(100, 140));
    EXPECT_EQ(log.Count(LogLevel::Error, "NoSuchCard"), 1);
    EXPECT_EQ(PixelHash(a), PixelHash(KitImages(CardDesignCatalogue()).Image("card/NoSuchCard", {100, 140})));
    EXPECT_FALSE(images.Image("wrongkind/x", {}).isNull());  // logged, transparent
}

TEST_F(ArtTest, MalformedDesignFilesAreSkippedWithAnError) {
    ScopedLogCapture log;
    const auto none = CardDesignCatalogue::Load("/nonexistent/folder");
    EXPECT_TRUE(none.Designs().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // a missing file is simply absent
    // ...but a texts file named and not found is reported: every card would lose its words.
    const auto untexted = CardDesignCatalogue::Load(KT_SOURCE_DIR "/assets/bundles/cards", "/nonexistent/texts.json");
    EXPECT_EQ(log.Count(LogLevel::Error, "/nonexistent/texts.json"), 1);
    EXPECT_EQ(untexted.Find("AzureLake")->title, "Azure Lake");  // the data's own name
}

}  // namespace
}  // namespace kt
