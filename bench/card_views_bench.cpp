// A whole 4-seat board's deck cards (60 field, deck and discard cards of three Advancements, a
// leader on every fifth) shown as card views: built from nothing (new views, a new art pool) and
// re-initialised from the pool for other cards (what a screen does from turn to turn), first the
// views alone and then with their QML items created and laid out. The goal: all 60 within one
// 16 ms frame.

// The rules model first: see ui/cards/views/rules_model.h.
#include "ui/cards/views/rules_model.h"
#include "rules/card_loader.h"

#include <benchmark/benchmark.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <memory>

#include "foundation/player_prefs.h"
#include "foundation/storage.h"
#include "ui/cards/views/deck_card.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/host/time.h"
#include "ui/kit/kit.h"

namespace {

using namespace kt;

constexpr int kCards = 60;

struct Board {
    Board() {
        testing::EnsureApplication();
        std::string error;
        looks = CardLooks::Load(KT_SOURCE_DIR "/assets/ui/card_looks.json", &error);
        base = CardBundle::Load(KT_SOURCE_DIR "/assets/bundles/cards");
        briarmoor = CardBundle::Load(KT_SOURCE_DIR "/assets/bundles/briarmoor");
        PlayerConfigs pcs;
        for (int i = 0; i < 4; ++i)
            pcs.push_back(std::make_shared<GamePlayerConfig>(i, ePlayerType::Human, "Seat", AIDifficulty::Easy, false));
        auto config = std::make_shared<GameConfig>(pcs, eGameType::Local, 1, eVPScalar::Standard, 1, Expansions::None,
                                                   Expansions::None, Expansions::None, nullptr);
        AnvilRandom rand(1);
        Commons commons({}, {}, {}, {}, rand);
        TarnCommons tarns({}, {}, rand);
        gs = std::make_unique<GameState>(rand, config, std::vector<Player>(4), std::move(commons), std::move(tarns),
                                         CardIndices{}, std::vector<LeaderRef>{}, std::vector<AmuletRef>{});
        const auto& designs = base.AdvancementDesigns();
        const auto& leaders = briarmoor.LeaderDesigns();
        std::size_t next = 0;
        // Twice the board, so that a re-initialised view always shows another card.
        for (int c = 0; c < 2 * kCards; ++c) {
            Card& card = gs->GetCardIndex().Add(Card::Create(c, c % 4));
            for (eSlot slot : {eSlot::Upper, eSlot::Middle, eSlot::Lower}) {
                Advancement& a = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*designs[next++ % designs.size()], slot);
                a.Active = true;
                card.AddAdvancement(AdvancementRef(a), gs->GetAdvancementIndex());
            }
            if (c % 5 == 0) {
                const std::size_t pair = static_cast<std::size_t>(c / 5) % (leaders.size() / 2);
                Advancement& l = gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*leaders[2 * pair], *leaders[2 * pair + 1]);
                card.AddAdvancement(AdvancementRef(l), gs->GetAdvancementIndex());
            }
            gs->Players[static_cast<std::size_t>(c % 4)].Field.push_back(CardRef(card));
        }
        services = {&tweens, &looks, nullptr, [](std::string_view k) { return std::string(k); }, false};
    }
    CardLooks looks;
    CardBundle base, briarmoor;
    std::unique_ptr<GameState> gs;
    Time time;
    TweenRunner tweens{time};
    CardViewServices services;
};

Board& TheBoard() {
    static Board board;
    return board;
}

// Shows the board's cards `offset` to `offset` + 60 in the views.
void ShowCards(std::vector<std::unique_ptr<DeckCardUI>>& views, int offset) {
    for (int i = 0; i < kCards; ++i)
        views[static_cast<std::size_t>(i)]->Init(CardRef(offset + i), i % 4, *TheBoard().gs);
}

// The timed rounds: each shows the other half of the board; from nothing, `discard` (untimed)
// drops the views and the art pool and `build` makes new views first.
template <class Discard, class Build, class After>
void Rounds(benchmark::State& state, std::vector<std::unique_ptr<DeckCardUI>>& views, Discard discard, Build build,
            After after) {
    const bool reuse = state.range(0) != 0;
    int round = 0;
    for (auto _ : state) {
        if (!reuse) {
            state.PauseTiming();
            discard();
            state.ResumeTiming();
            build();
        }
        ShowCards(views, (round++ % 2) * kCards);
        after();
        benchmark::DoNotOptimize(views.back().get());
    }
    state.SetLabel(state.range(0) == 2 ? "pool-reused, drawn" : reuse ? "pool-reused" : "from nothing");
}

// Card views alone: 60 built from nothing (a new art pool each time), or the same 60 views
// re-initialised for the other half of the cards.
void BM_DeckCardViews(benchmark::State& state) {
    Board& b = TheBoard();
    CardVisualsManager pool(b.looks, b.tweens);
    CardViewServices services = b.services;
    services.visuals = &pool;
    std::vector<std::unique_ptr<DeckCardUI>> views;
    auto build = [&] {
        views.clear();
        for (int i = 0; i < kCards; ++i) views.push_back(std::make_unique<DeckCardUI>(services, nullptr));
    };
    build();
    Rounds(state, views, [&] { views.clear(), pool.Reset(); }, build, [] {});
    state.counters["art objects"] = benchmark::Counter(pool.Created(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DeckCardViews)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Polishes `item` and everything below it: the positioners (rows, columns) lay their children out.
void LayOut(QQuickItem* item) {
    item->ensurePolished();
    for (QQuickItem* child : item->childItems()) LayOut(child);
}

// The items below `item`, itself included.
int CountItems(QQuickItem* item) {
    int n = 1;
    for (QQuickItem* child : item->childItems()) n += CountItems(child);
    return n;
}

// Watches the delegates every Repeater below `item` builds from now on: a re-initialised card
// whose rows and tokens stay should build none.
void WatchDelegates(QQuickItem* item, std::vector<std::unique_ptr<QSignalSpy>>& spies) {
    if (QByteArray(item->metaObject()->className()) == "QQuickRepeater")
        spies.push_back(std::make_unique<QSignalSpy>(item, SIGNAL(itemAdded(int, QQuickItem*))));
    for (QQuickItem* child : item->childItems()) WatchDelegates(child, spies);
}

// The views with their QML items: from nothing, new items for new views; pool-reused, the items
// stay and their views are re-initialised for other cards (the pictures follow).
void BM_DeckCardItems(benchmark::State& state) {
    Board& b = TheBoard();
    NullStorage storage;
    LocalStoragePlayerPrefs prefs(&storage);
    Theme theme;
    KitImages images(CardDesignCatalogue::Load(KT_SOURCE_DIR "/assets/bundles/cards"));
    ParticleSettings particles(prefs);
    QQmlEngine engine;
    InstallKit(engine, {&images, &theme, &particles});
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/kt/cards/DeckCardUI.qml")));
    if (component.isError()) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    QQuickWindow window;
    window.resize(1920, 1080);
    CardVisualsManager pool(b.looks, b.tweens);
    CardViewServices services = b.services;
    services.visuals = &pool;
    std::vector<std::unique_ptr<DeckCardUI>> views;
    std::vector<std::unique_ptr<QQuickItem>> items;
    auto build = [&] {
        items.clear();
        views.clear();
        for (int i = 0; i < kCards; ++i) {
            views.push_back(std::make_unique<DeckCardUI>(services, nullptr));
            auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"view", QVariant::fromValue<QObject*>(views.back().get())}}));
            item->setParentItem(window.contentItem());
            item->setPosition(QPointF((i % 12) * 150, (i / 12) * 200));
            items.emplace_back(item);
        }
    };
    build();
    // The pictures are painted once per design and size and then served from the cache (their
    // cost is the card-art benchmarks'); both halves of the board are painted before timing.
    for (int warm = 0; warm < 2; ++warm) {
        ShowCards(views, warm * kCards);
        LayOut(window.contentItem());
        window.grabWindow();
    }
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    WatchDelegates(window.contentItem(), spies);
    // Drawn: the frame after it too, the cards' pictures repainted and put on screen (the window's
    // read-back included, so this is an upper bound).
    const bool drawn = state.range(0) == 2;
    Rounds(state, views, [&] { items.clear(), views.clear(), pool.Reset(); }, build, [&] {
        LayOut(window.contentItem());
        if (drawn) window.grabWindow();
    });
    // Per board: the items of the 60 cards, and the delegates the reused cards built again.
    state.counters["items"] = CountItems(window.contentItem()) - 1;
    if (state.range(0) != 0) {
        qsizetype rebuilt = 0;
        for (const auto& spy : spies) rebuilt += spy->count();
        state.counters["delegates rebuilt"] = benchmark::Counter(static_cast<double>(rebuilt), benchmark::Counter::kAvgIterations);
    }
    items.clear();
}
BENCHMARK(BM_DeckCardItems)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
