#pragma once
// The seeded mid-game state on the full board: the player HUDs, their switch buttons and both
// markets made from their layouts with the card views' services on a hand-stepped clock, the
// game replayed by the runner onto it; and the check that every view shows what the model holds.

#include <gtest/gtest.h>

#include "setup/testing/mid_game.h"  // first: the rules headers before Qt's
#include "ui/delegate/tests/board_fixture.h"
#include "foundation/testing/quiet_console.h"
#include "ui/board/area/seat_views.h"
#include "ui/delegate/ui_delegate.h"
#include "rules/transaction.h"
#include "ui/board/hud/player_hud.h"
#include "ui/host/time.h"
#include "ui/host/tween.h"
#include "ui/kit/theme/theme.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>

namespace kt::test {

inline const CardCatalogues& Catalogues() {
    static const CardCatalogues catalogues(board_test::Bundles());
    return catalogues;
}

inline std::vector<int32_t> IdsOf(const std::vector<CardRef>& refs) {
    std::vector<int32_t> ids;
    for (const CardRef& r : refs) ids.push_back(r.ID);
    return ids;
}
inline std::vector<int32_t> IdsOf(const std::vector<TarnCardRef>& refs) {
    std::vector<int32_t> ids;
    for (const TarnCardRef& r : refs) ids.push_back(r.ID);
    return ids;
}

// The same game on the full board: the player HUDs, their switch buttons and both markets, made
// from their layouts with the card views' services on a hand-stepped clock.
struct FullBoard {
    QuietConsole quiet;
    Time time;
    TweenRunner tweens{time};
    FastMode fastMode;  // off; a test may turn it on
    CardLooks looks;
    std::unique_ptr<CardVisualsManager> visuals;
    CardViewServices cards;
    Theme theme;  // before the engine, whose bindings read it to the end
    std::unique_ptr<QQmlEngine> engine;
    QQuickItem canvas;
    std::unique_ptr<ComponentSceneLoader> loader;
    std::unique_ptr<UIDelegate> delegate;
    RoutineScheduler scheduler;
    std::unique_ptr<GameControllerRunner> runner;

    FullBoard() {
        kt::testing::EnsureApplication();
        RegisterBoardAreaTypes();
        std::string error;
        looks = CardLooks::Load(board_test::Bundles().parent_path() / "ui/card_looks.json", &error);
        EXPECT_EQ(error, "");
        visuals = std::make_unique<CardVisualsManager>(looks, tweens);
        cards = CardViewServices{&tweens, &looks, visuals.get(), [](std::string_view k) { return std::string(k); }, false};
        engine = std::make_unique<QQmlEngine>();
        engine->rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
        loader = std::make_unique<ComponentSceneLoader>(
            *engine, &canvas,
            std::map<BoardScene, QUrl>{{BoardScene::PlayerArea, QUrl("qrc:/kt/board-area/KTPlayerAreaScene.qml")},
                                       {BoardScene::Advancements, QUrl("qrc:/kt/board-markets/KTAdvancementsScene.qml")},
                                       {BoardScene::Tarns, QUrl("qrc:/kt/board-markets/KTTarnsScene.qml")},
                                       {BoardScene::PurchaseCardAnim, QUrl("qrc:/kt/board-anim/KTPurchaseCardAnimScene.qml")},
                                       {BoardScene::UndoCardPurchaseAnim, QUrl("qrc:/kt/board-anim/KTUndoCardPurchaseAnimScene.qml")}});
        delegate = std::make_unique<UIDelegate>(*loader, BoardPlatform::Desktop);
        canvas.setSize({1920, 1080});
        delegate->SetBoardLayers(&canvas, &canvas);
        BoardServices services;
        services.cards = &cards;
        services.time = &time;
        services.routines = &scheduler;
        services.fastMode = &fastMode;
        delegate->SetBoardServices(services);
        static const auto state = board_test::MidGameState(Catalogues());
        auto runnerServices = board_test::RunnerServices(Catalogues());
        runnerServices.UIDelegate = delegate.get();
        runnerServices.Scheduler = &scheduler;
        runner = std::make_unique<GameControllerRunner>(Catalogues().Base(), runnerServices);
        scheduler.Start(runner->Run(GameControllerRunner::KeptPart(*state, state->ActionLog->Size()),
                                    TutorialType::NONE, {}, nullptr));
        for (int i = 0; i < 2000 && !(delegate->IsMounted() && State().Turn.Phase == Turn::ePhase::Harvest); ++i) Step();
        for (int i = 0; i < 120; ++i) Step();  // the market fly-ins land
    }
    ~FullBoard() {
        scheduler.StopAll();
        delegate.reset();
    }
    void Step() {
        time.Advance(1.0 / 60);
        tweens.Step();
        scheduler.Tick();
    }
    // Runs `routine` on the board's scheduler, a frame at a time, to its end; the frames it took,
    // or -1 when it had not ended after `maxFrames`.
    int Run(Routine routine, int maxFrames = 600) {
        auto job = scheduler.Start(std::move(routine), "test");
        for (int frames = 0; frames <= maxFrames; ++frames) {
            if (!job->Running()) return frames;
            Step();
        }
        return -1;
    }
    GameState& State() { return *runner->State(); }
    PlayerHUD* HUD(int seat) { return delegate->GetPlayerAreaSceneRoot()->GetPlayerHUD(seat); }
};

inline void ExpectBoardShowsModel(FullBoard& b) {
    GameState& gs = b.State();
    for (int32_t seat = 0; seat < gs.NumPlayers(); ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        Player& p = gs.Players[static_cast<std::size_t>(seat)];
        PlayerHUD* hud = b.HUD(seat);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->FieldList()->Ids(), IdsOf(p.Field));
        EXPECT_EQ(hud->TarnList()->Ids(), IdsOf(p.TarnCards));
        EXPECT_EQ(hud->DiscardList()->Ids(), IdsOf(p.Discard));
        EXPECT_EQ(hud->onDeckShown(), p.OnDeckAvailable());
        if (p.OnDeck) {
            EXPECT_EQ(hud->OnDeckCard()->CardRef.ID, p.OnDeck->ID);
        }
        EXPECT_EQ(hud->deckCount(), static_cast<int>(p.Deck.size()));
        const Currency left = p.GetEvaluatedResources(gs) - CurrencyExtensions::Sum(p.CurrentTurnTransactions);
        EXPECT_EQ(hud->ActiveResources()->forestText(), QString::number(left.ForestSpirit));
        SwitchPlayerButton* button = b.delegate->GetPlayerAreaSceneRoot()->GetSwitchButton(seat);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Counter()->turnVPText(), QString::number(p.BlueVPTokens()));
    }
    // The markets hold exactly the market's cards.
    KTAdvancementsSceneRoot* advancements = b.delegate->GetAdvancementsSceneRoot();
    ASSERT_NE(advancements, nullptr);
    std::vector<int32_t> offered, shown;
    const Commons& commons = gs.Commons;
    for (const Commons::Row* row : {&commons.Level1Advancements, &commons.Level2Advancements, &commons.Level3Advancements})
        for (const auto& slot : row->Slots)
            if (slot) {
                offered.push_back(slot->ID);
                EXPECT_NE(advancements->GetAdvancement(*slot), nullptr) << slot->ID;
            }
    // And nothing else but the Fertile Soils on sale.
    for (CommonsAdvancementCard* card : advancements->GetAdvancementCards()) {
        if (!card->AdvancementRef) continue;
        const bool soil = card == advancements->FertileSoilCard(eSlot::Upper) ||
                          card == advancements->FertileSoilCard(eSlot::Middle) ||
                          card == advancements->FertileSoilCard(eSlot::Lower);
        if (!soil) shown.push_back(card->AdvancementRef->ID);
    }
    std::sort(offered.begin(), offered.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, offered);
    std::vector<int32_t> tarnOffered, tarnShown;
    for (const TarnCommons::Row* row : {&gs.TarnCommons.Level1TarnCards, &gs.TarnCommons.Level2TarnCards})
        for (const auto& slot : row->Slots)
            if (slot) tarnOffered.push_back(slot->ID);
    KTTarnsSceneRoot* tarns = b.delegate->GetTarnsSceneRoot();
    ASSERT_NE(tarns, nullptr);
    for (CommonsTarnCard* card : tarns->GetTarnCards())
        if (card->TarnCardRef) tarnShown.push_back(card->TarnCardRef->ID);
    std::sort(tarnOffered.begin(), tarnOffered.end());
    std::sort(tarnShown.begin(), tarnShown.end());
    EXPECT_EQ(tarnShown, tarnOffered);
}

}  // namespace kt::test
