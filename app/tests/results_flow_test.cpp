// From the end of a game to the title: a stored game near its end is restored on the game scene
// and played out by its computer seats; the board makes its exit, the results screen shows the
// standings, and its finish button leads back to the title.

#include "app/game_table.h"  // first: the rules' headers before Qt's
#include "setup/game_setup.h"
#include "opponent/computer_opponent.h"
#include "rules/scoring.h"

#include "app/tests/game_flow_fixture.h"

#include "app/game_scene.h"
#include "app/results_screen.h"
#include "ui/framework/curtains.h"

namespace kt::testing {
namespace {

using ResultsFlowTest = GameFlowTest;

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

// The program may end on the results with the deck dialog open: the front end goes first, the
// screens after it, and nothing reaches for what went with it.
TEST_F(ResultsFlowTest, TheProgramMayEndWhileTheResultsShow) {
    ASSERT_TRUE(BootToTitle());
    context->curtains->ChangeSceneT(QStringLiteral("KTGameSceneRoot"),
                                    QVariant::fromValue(GameParams::ForState(NearlyOver(), true)));
    KTResultsScreenRoot* results = nullptr;
    ASSERT_TRUE(host.StepUntil([&] { return (results = FindRoot<KTResultsScreenRoot>("resultsScreen")) && results->IsRunning(); }, 40000));
    results->OnShowPlayerTarns(1);
    host.Steps(10);  // the pause over, the pages half filled
    ASSERT_FALSE(results->DeckDialog()->DeckCards().empty());
    ASSERT_TRUE(results->DeckDialog()->Loading());
    context.reset();
    host.Steps(3);
}

// An invite arriving during a game leaves it once: one game-end message "quit", and the title.
TEST_F(ResultsFlowTest, AnInviteDuringAGameLeavesItOnce) {
    ASSERT_TRUE(BootToTitle());
    const Subscriber reader = context->pubSub->RegisterSubscriber();
    context->pubSub->Subscribe(reader, "ktend");
    context->curtains->ChangeSceneT(QStringLiteral("KTGameSceneRoot"),
                                    QVariant::fromValue(GameParams::ForState(NearlyOver(), true)));
    ASSERT_TRUE(host.StepUntil([&] { return FindRoot<QQuickItem>("playerArea") != nullptr; }, 2000));
    context->invites->AddInvite("room-7");
    ASSERT_TRUE(host.StepUntil([&] {
        auto* title = FindRoot<KTTitleSceneRoot>("titleScene");
        return title && title->IsInitialised();
    }, 2000));
    host.Steps(30);
    int quits = 0;
    MailboxReader mail = context->pubSub->Messages(reader);
    while (MessageEnvelopePtr e = mail.Next())
        if (e->Message && e->Message->ToString() == "GameEndMessage quit") ++quits;
    EXPECT_EQ(quits, 1);
}

// The replay loader's visible replay: the stored game is shown on the board a step at a time, to
// the end of its log, reaching every stored hash; then the board's game plays on.
TEST_F(ResultsFlowTest, AStoredGameReplayedOnTheBoardReachesItsStoredHashes) {
    ASSERT_TRUE(BootToTitle());
    const auto whole = NearlyOver();
    const auto stored = GameControllerRunner::KeptPart(*whole, 40);
    std::vector<uint32_t> hashes;
    for (const auto& e : stored->ActionLog->Entries()) hashes.push_back(e->ResultingHash);
    context->curtains->ChangeSceneT(QStringLiteral("KTGameSceneRoot"),
                                    QVariant::fromValue(GameParams::ForState(stored, false)));
    KTGameSceneRoot* game = nullptr;
    ASSERT_TRUE(host.StepUntil([&] { return (game = FindRoot<KTGameSceneRoot>("gameScene")) && game->Runner() &&
                                            game->Runner()->State(); }, 2000));
    GameControllerRunner* runner = game->Runner();
    // Shown, not unrolled: the replay is still going some frames in.
    host.Steps(5);
    EXPECT_TRUE(runner->State()->Preloading);
    ASSERT_TRUE(host.StepUntil([&] { return !runner->State()->Preloading; }, 60000));
    const auto& entries = runner->Controller()->ActionLog().Entries();
    ASSERT_GE(entries.size(), hashes.size());
    for (std::size_t i = 0; i < hashes.size(); ++i) EXPECT_EQ(entries[i]->ResultingHash, hashes[i]) << i;
    EXPECT_EQ(runner->DesyncCount(), 0);
    EXPECT_FALSE(runner->Divergence().has_value());
    // The game goes on from there.
    const std::size_t replayed = entries.size();
    EXPECT_TRUE(host.StepUntil([&] { return runner->Controller()->ActionLog().Entries().size() > replayed; }, 6000));
}

}  // namespace
}  // namespace kt::testing
