// From the end of a game to the title: a stored game near its end is restored on the game scene
// and played out by its computer seats; the board makes its exit, the results screen shows the
// standings, and its finish button leads back to the title.

#include "app/game_table.h"  // first: the rules' headers before Qt's
#include "debug/game_setup.h"
#include "opponent/computer_opponent.h"
#include "rules/scoring.h"

#include "app/tests/front_end_fixture.h"

#include "app/game_scene.h"
#include "app/results_screen.h"
#include "ui/board/area/area_types.h"
#include "ui/framework/curtains.h"

namespace kt::testing {
namespace {

class ResultsFlowTest : public FrontEndTest {
protected:
    ResultsFlowTest() {
        RegisterBoardAreaTypes();  // the board's layouts (the program's start registers them too)
        platform.makeGameTable = [this](QuickHost& h) { return std::make_unique<GameTable>(h, theme, KT_SOURCE_DIR); };
    }
};

// A two-seat computer game, kept up to a few entries before its end.
std::shared_ptr<PersistentGameState> NearlyOver() {
    static const CardCatalogues catalogues(std::filesystem::path(KT_SOURCE_DIR) / "assets/bundles");
    DrawnGame drawn;
    drawn.Seats = 2;
    drawn.Seed = 12;
    auto config = MakeGameConfig(drawn, 0, nullptr);
    GameControllerRunner::Services s;
    s.ComputerOpponent = &ComputerOpponent::Instance();
    s.LoadCatalogue = catalogues.Loader();
    s.Sets = catalogues.Modules();
    GameControllerRunner played(catalogues.Base(), s);
    GameControllerRunner::UnrollIterator(played.RunController(config, TutorialType::NONE, {}, nullptr));
    GameControllerRunner::UnrollIterator(played.GameRoutine());
    const auto& log = *played.PersistentState()->ActionLog;
    auto kept = GameControllerRunner::KeptPart(*played.PersistentState(), log.Size() - 6);
    if (played.Controller()) played.Controller()->Free();
    return kept;
}

TEST_F(ResultsFlowTest, AGamePlayedOutShowsItsResultsAndTheFinishButtonLeadsToTheTitle) {
    ASSERT_TRUE(BootToTitle());
    context->curtains->ChangeSceneT(QStringLiteral("KTGameSceneRoot"),
                                    QVariant::fromValue(GameParams::ForState(NearlyOver(), true)));
    KTGameSceneRoot* game = nullptr;
    ASSERT_TRUE(host.StepUntil([&] { return (game = FindRoot<KTGameSceneRoot>("gameScene")) && game->Delegate(); }, 2000));
    QQuickItem* found = nullptr;
    ASSERT_TRUE(host.StepUntil([&] { return (found = FindRoot<QQuickItem>("playerArea")) != nullptr; }, 2000));
    const QPointer<QQuickItem> area(found);
    EXPECT_TRUE(area->isVisible());
    // The board's exit has run when the scene hands over: its scenes are inactive (the curtains
    // have only begun to close, so the board is still there).
    ASSERT_TRUE(host.StepUntil([&] { return game->HandedOver(); }, 40000));
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->isVisible());
    KTResultsScreenRoot* results = nullptr;
    ASSERT_TRUE(host.StepUntil([&] { return (results = FindRoot<KTResultsScreenRoot>("resultsScreen")) && results->IsRunning(); }, 2000));
    EXPECT_EQ(results->Rows().size(), 2u);
    EXPECT_EQ(results->Results().size(), 2u);
    EXPECT_TRUE(results->Params().FinalState != nullptr);

    results->OnShowPlayerDeck(results->Results()[0].PlayerIdx);
    ASSERT_NE(results->DeckDialog(), nullptr);
    EXPECT_TRUE(host.StepUntil([&] { return !results->DeckDialog()->Loading() && !results->DeckDialog()->DeckCards().empty(); }, 600));
    results->DeckDialog()->Close();
    host.Steps(30);

    results->OnQuitPressed();
    EXPECT_TRUE(host.StepUntil([&] { return FindRoot<KTTitleDialogRoot>("titleDialog") != nullptr; }, 2000));
}

}  // namespace
}  // namespace kt::testing
