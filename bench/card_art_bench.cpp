// Painting card pictures: one card's art and frame painted from nothing, the whole card (with its
// text) from nothing, the first view of a
// design once other cards have been shown, and the same card served from the image cache
// afterwards (what every card view after the first costs). Qt's raster engine hands large fills
// to its own worker threads, so CPU time is the whole process's, not the calling thread's.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "ui/kit/art/card_art_painter.h"
#include "ui/kit/art/card_painter.h"
#include "ui/kit/art/icon_painter.h"
#include "ui/kit/art/kit_image_provider.h"
#include "ui/host/testing/ui_test_harness.h"

namespace {

const kt::CardDesignCatalogue& Cards() {
    static const auto cards = [] {
        kt::testing::EnsureApplication();
        return kt::CardDesignCatalogue::Load(KT_SOURCE_DIR "/assets/bundles/cards");
    }();
    return cards;
}

// Paints the design as a board card (250 by 350) from nothing, over and over; `withText` false
// leaves out its rules text.
void PaintFromNothing(benchmark::State& state, bool withText) {
    kt::CardDesign d = Cards().Designs().at(static_cast<std::size_t>(state.range(0)));
    if (!withText) d.description.clear();
    QImage image(250, 350, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        kt::PaintCard(p, QRectF(0, 0, 250, 350), d);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(d.objectName.toStdString());
}

// One run per design of the catalogue, by its index. Reading the designs needs no application,
// so this can run while the benchmarks are registered.
void EveryDesign(benchmark::internal::Benchmark* b) {
    const auto count = kt::CardDesignCatalogue::Load(KT_SOURCE_DIR "/assets/bundles/cards").Designs().size();
    for (std::size_t i = 0; i < count; ++i) b->Arg(static_cast<int64_t>(i));
}

// Argument: the design's index in the catalogue. The card's art and frame from nothing: all but
// its rules text (the name on the ribbon and the numbers on the frame are painted). Every design
// is measured, since each paints its own scene.
void BM_PaintCardArtAndFrame(benchmark::State& state) { PaintFromNothing(state, false); }
BENCHMARK(BM_PaintCardArtAndFrame)->Apply(EveryDesign)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Argument: the design's index. The art of BM_PaintCardArtAndFrame alone, at its place and size
// on that card: what is left of that benchmark's time is the frame's, the name's, the numbers'
// and the icons'.
void BM_PaintCardArtInPlace(benchmark::State& state) {
    const auto& d = Cards().Designs().at(static_cast<std::size_t>(state.range(0)));
    const QRectF art = kt::CardArtRect(QRectF(0, 0, 250, 350), d);
    QImage image(250, 350, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        kt::PaintCardArt(p, art, d);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(d.objectName.toStdString());
}
BENCHMARK(BM_PaintCardArtInPlace)->Apply(EveryDesign)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The whole card from nothing: art, frame and text.
void BM_PaintWholeCard(benchmark::State& state) { PaintFromNothing(state, true); }
BENCHMARK(BM_PaintWholeCard)->Arg(0)->Arg(8)->Arg(48)->Arg(53)->Arg(58)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The first view of a design on a board where other cards were shown already: its kind's frame
// and its icons come from the shared cache (painted by the other designs), its art, name,
// numbers and text are painted afresh.
void BM_PaintCardFirstView(benchmark::State& state) {
    const auto& designs = Cards().Designs();
    const auto& d = designs.at(static_cast<std::size_t>(state.range(0)));
    kt::PaintCache shared;
    QImage image(250, 350, QImage::Format_ARGB32_Premultiplied);
    for (const auto& other : designs) {
        if (other.objectName == d.objectName) continue;
        QPainter p(&image);
        kt::PaintCard(p, QRectF(0, 0, 250, 350), other, &shared);
    }
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        kt::PaintCard(p, QRectF(0, 0, 250, 350), d, &shared);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(d.objectName.toStdString());
}
BENCHMARK(BM_PaintCardFirstView)->Arg(0)->Arg(8)->Arg(48)->Arg(53)->Arg(58)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Arguments: the icon's index in the icon table and its size in pixels. One icon painted from
// nothing onto a picture of its own, as a card paints each icon it shows.
void BM_PaintIcon(benchmark::State& state) {
    const QString name = kt::IconNames().at(state.range(0));
    const int size = static_cast<int>(state.range(1));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        // On one thread, as a card paints it (see kt::PaintUnsplit).
        kt::PaintUnsplit([&] {
            QPainter p(&image);
            kt::PaintIcon(p, QRectF(0, 0, size, size), name);
        });
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(name.toStdString());
}
BENCHMARK(BM_PaintIcon)->ArgsProduct({benchmark::CreateDenseRange(0, 18, 1), {34}})->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_CardImageCached(benchmark::State& state) {
    kt::KitImages images(Cards());
    images.Image("card/AzureLake", {250, 350});
    for (auto _ : state) benchmark::DoNotOptimize(images.Image("card/AzureLake", {250, 350}).constBits());
}
BENCHMARK(BM_CardImageCached)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Argument: the design's index in the catalogue. The scene art alone, in the window a board card
// gives it, for every design: set against BM_PaintCardArtAndFrame it shows the art's share.
void BM_PaintArtOnly(benchmark::State& state) {
    const auto& d = Cards().Designs().at(static_cast<std::size_t>(state.range(0)));
    QImage image(230, 190, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        kt::PaintCardArt(p, QRectF(0, 0, 230, 190), d);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(d.objectName.toStdString());
}
BENCHMARK(BM_PaintArtOnly)->Apply(EveryDesign)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

