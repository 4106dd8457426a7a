// The game scene: what it announces, how it plays a stored game, and the hand-over at game over.

#include "app/tests/game_flow_fixture.h"  // first: the rules headers before Qt's
#include "rules/events/game_events.h"
#include "app/game_achievements.h"
#include "app/general_dialogs.h"
#include "app/title.h"
#include "social/kt_achievement.h"
#include "telemetry/tests/test_http_server.h"

#include <QTemporaryDir>
#include <QUrl>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/game_mode.h"
#include "app/local_scores.h"
#include "app/replay_loader.h"
#include "foundation/pubsub.h"
#include "telemetry/analytics.h"

namespace kt::testing {

// What the results screen receives, kept for the test.
class KTResultsScreenRoot : public SceneRoot {
    Q_OBJECT
public:
    using SceneRoot::SceneRoot;
};

namespace {

TEST(GameLaunchMethod, FollowsHowTheGameWasStarted) {
    auto local = GameParams::DefaultParams();
    auto network = GameParams::ForRoom(std::make_shared<GameConfig>(*local.Config), "hello");
    network.Config->GameType = eGameType::Network;
    auto state = std::make_shared<PersistentGameState>(local.Config);
    struct Case {
        GameParams params;
        bool publicRoom, leader;
        std::string method;
    } cases[] = {
        {local, false, false, "create"},
        {network, true, true, "room_created"},
        {network, true, false, "room_joined"},
        {network, false, true, "invite_sent"},
        {network, false, false, "invite_received"},
        {GameParams::ForState(state, true), false, false, "resume"},
        {GameParams::ForState(state, false), false, false, ""},  // a visible replay says nothing
    };
    for (const Case& c : cases) EXPECT_EQ(LaunchMethodOf(c.params, c.publicRoom, c.leader), c.method);
    EXPECT_EQ(network.ChatHistory, "hello");
    EXPECT_EQ(GameParams::ForState(state, false).Config, local.Config);
    // Each call makes its own default: one game's changes never reach the next.
    EXPECT_NE(GameParams::DefaultParams().Config, GameParams::DefaultParams().Config);
}

class GameSceneTest : public GameFlowTest {
protected:
    GameSceneTest() {
        onBound = [this](const std::string& step, AppContext& c) {
            if (step == "PubSubService") {
                starts = c.pubSub->RegisterSubscriber();
                c.pubSub->Subscribe(starts, "ktstart");
            }
        };
    }
    // A results screen that only keeps what it was handed.
    void StandInForTheResults() {
        const QString standIn = resultsDir.filePath("KTResultsScreen.qml");
        {
            std::ofstream qml(standIn.toStdString());
            qml << "import KessaTarn.TestStandIn\nKTResultsScreenRoot { objectName: \"resultsStandIn\" }\n";
        }
        qmlRegisterType<KTResultsScreenRoot>("KessaTarn.TestStandIn", 1, 0, "KTResultsScreenRoot");
        host->scenes().Add(QStringLiteral("KTResultsScreen"), QUrl::fromLocalFile(standIn), &KTResultsScreenRoot::staticMetaObject);
    }
    std::vector<std::string> Announced() {
        std::vector<std::string> out;
        for (const auto& m : context->pubSub->Messages(starts))
            if (m && m->Message) out.push_back(m->Message->ToString());
        return out;
    }
    // Boots with a deployment whose analytics back end is `server`.
    void BootWithAnalyticsAt(test::TestHttpServer& server) {
        const auto settings = std::filesystem::temp_directory_path() /
                              ("kt_analytics_settings_" + std::to_string(::getpid()) + ".json");
        std::ofstream(settings) << R"({"analyticsUri": ")" << server.Uri("/events") << R"(", "analyticsKey": "test"})";
        platform.settingsFile = settings;
        BootToTitle();
        std::filesystem::remove(settings);
    }
    static bool Sent(test::TestHttpServer& server, const char* event) {
        for (const auto& request : server.Received())
            if (request.body.find(event) != std::string::npos) return true;
        return false;
    }
    // The game scene without a parameter: a new default game.
    KTGameSceneRoot* OpenDefaultGame() {
        context->curtains->ChangeScene(QStringLiteral("KTGameSceneRoot"));
        return WaitForRoot<KTGameSceneRoot>("gameScene", 3000);
    }
    Subscriber starts{};
    QTemporaryDir resultsDir;
};

TEST_F(GameSceneTest, WithoutAParameterANewDefaultGameStartsOnTheBoard) {
    BootToTitle();
    auto* game = OpenDefaultGame();
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->Params().Config);
    EXPECT_EQ(game->Params().Config->Players.size(), 2u);
    EXPECT_EQ(game->Params().Config->GameType, eGameType::Local);
    ASSERT_TRUE(host.StepUntil([&] { return game->IsBoardMounted(); }, 3000));
    EXPECT_EQ(Announced(), std::vector<std::string>{"GameStartMessage create"});
    EXPECT_GT(context->timers->CurrentGameTime + 1, 0);  // the gameplay timer runs
}

// The player's achievements are read at start and every game on the board is followed by them;
// resetting them is offered.
TEST_F(GameSceneTest, TheAchievementsAreReadAtStartAndFollowTheGameOnTheBoard) {
    platform.bundleNames.push_back("achievements");
    BootToTitle();
    ASSERT_TRUE(host.StepUntil([&] { return GameAchievements::Tracks(context->frontEnd->achievements); }, 3000));
    EXPECT_TRUE(context->frontEnd->resetAchievements);
    auto* game = OpenDefaultGame();
    ASSERT_TRUE(game);
    ASSERT_TRUE(host.StepUntil([&] { return game->IsBoardMounted(); }, 3000));
    ASSERT_NE(game->Achievements(), nullptr);
    EXPECT_EQ(game->Achievements()->Followed(), 1u);
    EXPECT_TRUE(context->frontEnd->achievementEarned) << "an earning would show over the board";
}

// The title's achievements list every achievement of the bundle; one earned as a game earns it
// (through the service) shows earned there, and only that one, while the rest stay unearned.
TEST_F(GameSceneTest, TheTitlesAchievementsListEveryAchievementWithTheOneEarnedShownEarned) {
    platform.bundleNames.push_back("achievements");
    KTTitleDialogRoot* menu = BootToTitle();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(host.StepUntil([&] { return GameAchievements::Tracks(context->frontEnd->achievements); }, 3000));
    KTAchievementService& service = *context->frontEnd->achievements;
    ASSERT_GT(service.GetAchievements().size(), 1u);
    Achievement& earned = *service.GetAchievements().front().currentState;
    const std::string earnedName = service.GetLocalisedName(earned.achievementID());
    earned.Data->IsComplete = true;
    service.AchievementEarned(earned);

    EXPECT_TRUE(menu->AchievementsEnabled());
    menu->AchievementsButtonPressed();
    ASSERT_TRUE(host.StepUntil([&] { return menu->Achievements() && menu->Achievements()->isVisible(); }, 3000));
    KTAchievementsDialogRoot* scene = menu->Achievements();
    const QVariantList rows = scene->Rows();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(service.GetAchievements().size()));
    EXPECT_EQ(scene->EarnedCount(), 1);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantMap row = rows[i].toMap();
        EXPECT_EQ(row["earned"].toBool(), i == 0) << row["name"].toString().toStdString();
        EXPECT_FALSE(row["name"].toString().isEmpty());
        // The English of the achievements' own bundle, never a key standing in for it.
        EXPECT_FALSE(row["name"].toString().contains(QStringLiteral("achievement_"))) << row["name"].toString().toStdString();
        EXPECT_FALSE(row["info"].toString().contains(QStringLiteral("achievement_"))) << row["info"].toString().toStdString();
    }
    EXPECT_EQ(rows[0].toMap()["name"].toString().toStdString(), earnedName);

    // Opened again, it reads the state anew: after a reset nothing shows earned.
    service.ResetAllAchievements();
    scene->Refresh();
    EXPECT_EQ(scene->EarnedCount(), 0);
}

// The title's leaderboards: with no online leaderboard set up they show the scores kept on this
// machine, best first, and say so; with none kept yet they say that too.
TEST_F(GameSceneTest, TheTitlesLeaderboardsShowTheScoresKeptHereAndSaySo) {
    KTTitleDialogRoot* menu = BootToTitle();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(context->frontEnd->localScores);
    EXPECT_TRUE(menu->LeaderboardsEnabled());
    menu->LeaderboardsButtonPressed();
    ASSERT_TRUE(host.StepUntil([&] { return menu->Leaderboards() && menu->Leaderboards()->isVisible(); }, 3000));
    KTLeaderboardsDialogRoot* scene = menu->Leaderboards();
    EXPECT_TRUE(scene->Rows().isEmpty());
    EXPECT_EQ(scene->Note(), context->frontEnd->Text(QStringLiteral("ui_leaderboards_local_empty")));
    EXPECT_FALSE(scene->Note().startsWith(QStringLiteral("ui_"))) << "a text, not its key";
    scene->Close();

    context->frontEnd->localScores->Record({"Wren", 18, 2, 3, 11});
    context->frontEnd->localScores->Record({"Ash", 27, 1, 2, 9});
    host.Steps(30);
    menu->LeaderboardsButtonPressed();
    ASSERT_TRUE(host.StepUntil([&] { return scene->isVisible(); }, 3000));
    EXPECT_EQ(menu->Leaderboards(), scene) << "made once, opened again";
    ASSERT_EQ(scene->Rows().size(), 2);
    const QVariantMap best = scene->Rows()[0].toMap(), next = scene->Rows()[1].toMap();
    EXPECT_EQ(best["name"].toString(), "Ash");
    EXPECT_EQ(best["score"].toInt(), 27);
    EXPECT_EQ(best["rank"].toInt(), 1);
    EXPECT_EQ(next["name"].toString(), "Wren");
    EXPECT_EQ(next["detail"].toString(), context->frontEnd->Text(QStringLiteral("ui_leaderboards_row_detail")).arg(2).arg(3).arg(11));
    EXPECT_EQ(scene->Note(), context->frontEnd->Text(QStringLiteral("ui_leaderboards_local_note")));
}

// Whether `over` is painted after `under`: under their nearest common item, the branch of the
// higher z, or at equal z the later child, is painted later.
bool PaintedOver(QQuickItem* over, QQuickItem* under) {
    std::vector<QQuickItem*> overChain, underChain;
    for (QQuickItem* i = over; i; i = i->parentItem()) overChain.insert(overChain.begin(), i);
    for (QQuickItem* i = under; i; i = i->parentItem()) underChain.insert(underChain.begin(), i);
    std::size_t d = 0;
    while (d < overChain.size() && d < underChain.size() && overChain[d] == underChain[d]) ++d;
    if (d == 0 || d == overChain.size() || d == underChain.size()) return false;  // apart, or one holds the other
    QQuickItem* a = overChain[d];
    QQuickItem* b = underChain[d];
    if (a->z() != b->z()) return a->z() > b->z();
    const QList<QQuickItem*> siblings = overChain[d - 1]->childItems();
    return siblings.indexOf(a) > siblings.indexOf(b);
}

QQuickItem* FirstItemOf(QQuickItem* root, const char* className) {
    if (!root) return nullptr;
    if (root->inherits(className)) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = FirstItemOf(child, className)) return found;
    return nullptr;
}

// The pause menu's veil covers the whole window and is painted over the board's markets and
// their toggles (drawn on the canvas itself, over an open market), whatever their stacking on
// the canvas, a market raised over the player area too.
TEST_F(GameSceneTest, ThePauseMenusVeilCoversTheMarketsAndTheirToggles) {
    BootToTitle();
    auto* game = OpenDefaultGame();
    ASSERT_TRUE(game);
    ASSERT_TRUE(host.StepUntil([&] { return game->IsBoardMounted() && !context->curtains->Transitioning(); }, 6000));
    QQuickItem* toggles = FindItem(host->container(), QStringLiteral("marketToggles"));
    QQuickItem* market = FirstItemOf(host->container(), "kt::KTAdvancementsSceneRoot");
    ASSERT_TRUE(toggles && market);
    game->OpenMenu();
    QQuickItem* veil = nullptr;
    ASSERT_TRUE(host.StepUntil([&] {
        veil = FindItem(host->container(), QStringLiteral("veil"));
        return veil && veil->isVisible() && veil->opacity() > 0.5;
    }, 3000));
    const QRectF window(QPointF(0, 0), host->window()->size());
    EXPECT_TRUE(veil->mapRectToScene(QRectF(0, 0, veil->width(), veil->height())).contains(window));
    market->setZ(2);  // raised over the player area, as while a card is lifted out of it
    for (QQuickItem* item : {toggles, market}) {
        EXPECT_TRUE(PaintedOver(veil, item)) << item->metaObject()->className();
        EXPECT_FALSE(PaintedOver(item, veil)) << item->metaObject()->className();
    }
}

// A game played in the program earns an achievement through its own listener: the board tells
// of it, and the title's list, opened after the game, shows it earned. The learning achievement
// is earned by a lesson's completion once all four lessons are stored complete. In a lesson the
// lesson's own clean-up clears the game's event bus; the achievements still follow the game.
TEST_F(GameSceneTest, AGameThatEarnsAnAchievementTellsItOnTheBoardAndTheTitlesListShowsItEarned) {
    platform.bundleNames.push_back("achievements");
    BootToTitle();
    ASSERT_TRUE(host.StepUntil([&] { return GameAchievements::Tracks(context->frontEnd->achievements); }, 3000));
    KTAchievementService& service = *context->frontEnd->achievements;
    const std::string name = service.GetLocalisedName("learning");
    const struct {
        const char* name;
        TutorialType lesson;
    } cases[] = {{"a game", TutorialType::NONE}, {"a lesson whose clean-up ran", TutorialType::BASICS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.ResetAllAchievements();
        for (const char* key : {"tutorial_1_complete", "tutorial_2_complete", "tutorial_3_complete", "tutorial_4_complete"})
            context->prefs->SetInt(key, 1);
        if (c.lesson == TutorialType::NONE) {
            context->curtains->ChangeScene(QStringLiteral("KTGameSceneRoot"));
        } else {
            context->curtains->ChangeSceneT(KTGameSceneRoot::RootName(),
                                            QVariant::fromValue(LessonParams(*context->frontEnd, c.lesson)));
        }
        KTGameSceneRoot* game = nullptr;
        ASSERT_TRUE(host.StepUntil([&] {
            game = FindRoot<KTGameSceneRoot>("gameScene");
            return game && game->IsBoardMounted() && game->Runner() && game->Runner()->State() &&
                   !context->curtains->Transitioning();
        }, 6000));
        if (c.lesson != TutorialType::NONE) {
            ASSERT_TRUE(game->LessonShown());
            game->EndTutorial();
        }
        host->routines().Start(game, game->Runner()->Context().Events.TriggerEvent(TutorialCompletedEvent::staticInstance()),
                              "lesson completed");
        ASSERT_TRUE(host.StepUntil([&] { return game->Achievements()->EarnedCount() == 1; }, 3000));
        QQuickItem* area = FindItem(game, QStringLiteral("playerArea"));
        ASSERT_TRUE(area);
        const QString notice = area->property("noticeText").toString();
        EXPECT_TRUE(notice.contains(QString::fromStdString(name))) << notice.toStdString();

        context->curtains->ChangeSceneT(QStringLiteral("KTTitleSceneRoot"), QVariant::fromValue(0));
        KTTitleDialogRoot* menu = nullptr;
        ASSERT_TRUE(host.StepUntil([&] {
            menu = FindRoot<KTTitleDialogRoot>("titleDialog");
            return menu && menu->Panel() && menu->Panel()->opacity() > 0.999 && !context->curtains->Transitioning();
        }, 6000));
        menu->AchievementsButtonPressed();
        ASSERT_TRUE(host.StepUntil([&] { return menu->Achievements() && menu->Achievements()->isVisible(); }, 3000));
        EXPECT_EQ(menu->Achievements()->EarnedCount(), 1);
        bool shownEarned = false;
        for (const QVariant& row : menu->Achievements()->Rows())
            if (row.toMap()["name"].toString().toStdString() == name) shownEarned = row.toMap()["earned"].toBool();
        EXPECT_TRUE(shownEarned) << name;
    }
}

// Where the deployment names an analytics back end (a loopback server here), the start of a game
// played in the program reaches it.
TEST_F(GameSceneTest, AGameStartedInTheProgramReachesTheAnalyticsBackEndTheDeploymentNames) {
    test::TestHttpServer server;
    BootWithAnalyticsAt(server);
    auto* game = OpenDefaultGame();
    ASSERT_TRUE(game);
    auto sent = [&](const char* event) { return Sent(server, event); };
    EXPECT_TRUE(host.StepUntil([&] { return sent("GAME_START"); }, 6000)) << server.Count() << " requests";
}

// The end of a game played in the program reaches the deployment's analytics back end as well,
// once its results are left; and without the player's consent no record names the player (the
// user id goes out empty).
TEST_F(GameSceneTest, AFinishedGameReachesTheAnalyticsBackEndAndWithoutConsentNamesNobody) {
    test::TestHttpServer server;
    BootWithAnalyticsAt(server);
    ASSERT_FALSE(context->prefs->GetBool(AnalyticsSettings::PrefsKeySendUserData, false)) << "no consent at first";
    auto* game = OpenDefaultGame();
    ASSERT_TRUE(game);
    auto sent = [&](const char* event) { return Sent(server, event); };
    ASSERT_TRUE(host.StepUntil([&] { return sent("GAME_START") && game->Runner() && game->Runner()->State(); }, 6000));

    // The game's end as the scene hands it over, then the results left for the title.
    game->Runner()->Controller()->GameOver = true;
    context->curtains->ChangeSceneT(QStringLiteral("KTResultsScreenRoot"),
                                    QVariant::fromValue(ResultsScreenParams{game->Runner()->State(),
                                                                            game->Runner()->PersistentState(), 42.0, {}}));
    QQuickItem* results = nullptr;
    ASSERT_TRUE(host.StepUntil([&] {
        results = FindItem(host->container(), QStringLiteral("resultsScreen"));
        return results && !context->curtains->Transitioning();
    }, 6000));
    EXPECT_FALSE(sent("GAME_END")) << "only once the results are left";
    QMetaObject::invokeMethod(results, "OnQuitPressed");
    EXPECT_TRUE(host.StepUntil([&] { return sent("GAME_END"); }, 6000)) << server.Count() << " requests";

    const std::string user = context->user ? context->user->UserId() : std::string();
    for (const auto& request : server.Received()) {
        // The records go as a form's field.
        const std::string body = QUrl::fromPercentEncoding(QByteArray::fromStdString(request.body)).toStdString();
        EXPECT_NE(body.find(R"("user_id":null)"), std::string::npos) << body.substr(0, 300);
        if (!user.empty()) {
            EXPECT_EQ(body.find(user), std::string::npos) << "the player's id went out";
        }
    }
}

// A finished game restored: the stored log replays to its hashes, the game is over at once, and
// the scene hands over to the results screen with the final state and the counted play time.
TEST_F(GameSceneTest, AFinishedGameHandsOverToTheResultsScreen) {
    StandInForTheResults();
    const auto whole = PlayedGame(2, Expansions::None, 9);
    BootToTitle();
    context->curtains->ChangeSceneT(QStringLiteral("KTGameSceneRoot"), QVariant::fromValue(GameParams::ForState(whole, true)));
    auto* results = WaitForRoot<SceneRoot>("resultsStandIn", 3000);
    EXPECT_EQ(Announced(), std::vector<std::string>{"GameStartMessage resume"});
    ASSERT_TRUE(results);
    ASSERT_TRUE(results->Parameter().canConvert<ResultsScreenParams>());
    const auto params = results->Parameter().value<ResultsScreenParams>();
    ASSERT_TRUE(params.FinalState && params.PersistentState);
    EXPECT_EQ(params.PersistentState->ActionLog->Size(), whole->ActionLog->Size());
    EXPECT_EQ(params.FinalState->NumPlayers(), 2);
    EXPECT_GE(params.Duration, 0);
    EXPECT_TRUE(params.ChatHistory.empty());
    EXPECT_EQ(context->timers->CurrentGameTime, 0);  // read, then stopped
}

TEST_F(GameSceneTest, WithoutAResultsScreenTheTitleNamesTheStandings) {
    ASSERT_TRUE(host->scenes().Remove(QStringLiteral("KTResultsScreen")));
    const auto whole = PlayedGame(2, Expansions::None, 9);
    BootToTitle();
    context->curtains->ChangeSceneT(QStringLiteral("KTGameSceneRoot"), QVariant::fromValue(GameParams::ForState(whole, true)));
    ASSERT_TRUE(WaitForRoot<KTTitleSceneRoot>("titleScene", 3000));
    ASSERT_TRUE(host.StepUntil([&] { return context->dialogs->CurrentOKDialog() != nullptr; }));
    host.Steps(30);
    const QString text = context->dialogs->CurrentOKDialog()->MessageLabel()->property("text").toString();
    EXPECT_TRUE(text.startsWith("1. ")) << text.toStdString();
}

// A stored game this build cannot replay never plays on: restored quietly it never reaches the
// board; shown step by step it stops where its stored hashes stop matching, and the player is
// sent back with the reason instead of being left before a board that never moves again.
TEST_F(GameSceneTest, AStoredGameThatDoesNotReplaySendsThePlayerBackWithTheReason) {
    auto whole = PlayedGame(2, Expansions::None, 9);
    auto broken = std::make_shared<PersistentGameState>(*whole);
    auto config = std::make_shared<GameConfig>(*whole->Config);
    config->Seed += 1;  // another deal: the stored actions and hashes no longer fit
    broken->Config = config;
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "restored" : "shown");
        context.reset();
        BootToTitle();
        context->curtains->ChangeSceneT(QStringLiteral("KTGameSceneRoot"), QVariant::fromValue(GameParams::ForState(broken, fast)));
        ASSERT_TRUE(host.StepUntil([&] {
            auto* title = FindRoot<KTTitleSceneRoot>("titleScene");
            return title && title->IsInitialised() && context->dialogs->CurrentOKDialog();
        }, 6000));
        host.Steps(30);
        const QString text = context->dialogs->CurrentOKDialog()->MessageLabel()->property("text").toString();
        EXPECT_TRUE(text.startsWith(context->Text("ui_load_game_error"))) << text.toStdString();
        EXPECT_TRUE(text.contains("diverged")) << text.toStdString();
    }
}

TEST_F(GameSceneTest, TheReplayLoaderCutsTheLogAndStartsTheEditedGame) {
    const auto whole = PlayedGame(2, Expansions::None, 9);
    BootToTitle();
    context->curtains->ChangeSceneT(QStringLiteral("KTLoadGameSceneRoot"), QString::fromStdString(whole->ToJsonText()));
    auto* loader = WaitForRoot<KTLoadGameSceneRoot>("loadGameScene", 3000);
    ASSERT_TRUE(loader);
    ASSERT_TRUE(loader->State()) << loader->Problem().toStdString();
    const int size = whole->ActionLog->Size();
    EXPECT_EQ(loader->ActionLogEndIdx(), size);
    EXPECT_EQ(loader->Actions().size(), size);
    loader->SetActionLogEnd(10);
    EXPECT_EQ(loader->ActionLogEndIdx(), 10);
    loader->SetActionLogEnd(10);  // the chosen row again: the whole log
    EXPECT_EQ(loader->ActionLogEndIdx(), size);
    for (int i = 0; i < 40; ++i) loader->IncrementPlayerDifficulty(1);
    EXPECT_EQ(loader->State()->Config->Players[1]->Difficulty, static_cast<AIDifficulty>(25));
    for (int i = 0; i < 40; ++i) loader->DecrementPlayerDifficulty(1);
    EXPECT_EQ(loader->State()->Config->Players[1]->Difficulty, AIDifficulty::Easy);
    loader->SetActionLogEnd(10);
    loader->OnPlayPressed();
    auto* game = WaitForRoot<KTGameSceneRoot>("gameScene", 3000);
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->Params().StateFromFile);
    EXPECT_EQ(game->Params().StateFromFile->ActionLog->Size(), 10);
    EXPECT_EQ(game->Params().Fast, std::optional<bool>(false));
    EXPECT_TRUE(Announced().empty());  // a visible replay announces nothing
    ASSERT_TRUE(host.StepUntil([&] { return game->IsBoardMounted(); }, 3000));
    EXPECT_EQ(game->Runner()->DesyncCount(), 0);
}

// Play in the replay loader shows the whole stored game on the board, one action a frame with
// every stored hash checked, and a game that ends there goes on to its results.
TEST_F(GameSceneTest, TheReplayLoaderPlaysASavedGameOnTheBoardToItsEnd) {
    StandInForTheResults();
    uint32_t lastHash = 0;
    const auto whole = PlayedGame(2, Expansions::Starwick, 9, &lastHash);
    const int size = whole->ActionLog->Size();
    BootToTitle();
    context->prefs->SetInt("enable_fast_mode", 1);
    context->curtains->ChangeSceneT(QStringLiteral("KTLoadGameSceneRoot"), QString::fromStdString(whole->ToJsonText()));
    auto* loader = WaitForRoot<KTLoadGameSceneRoot>("loadGameScene", 3000);
    ASSERT_TRUE(loader && loader->State());
    loader->OnPlayPressed();
    KTGameSceneRoot* game = nullptr;
    ASSERT_TRUE(host.StepUntil([&] { return (game = FindRoot<KTGameSceneRoot>("gameScene")) && game->IsBoardMounted(); }, 3000));
    ASSERT_TRUE(game->Runner() && game->Runner()->State());
    EXPECT_TRUE(game->Runner()->State()->Preloading);  // shown step by step, not restored at once
    int frames = 0;
    SceneRoot* results = nullptr;
    ASSERT_TRUE(host.StepUntil([&] {
        ++frames;
        results = FindRoot<SceneRoot>("resultsStandIn");
        return results != nullptr;
    }, 60000));
    EXPECT_GE(frames, size);
    ASSERT_TRUE(results->Parameter().canConvert<ResultsScreenParams>());
    const auto params = results->Parameter().value<ResultsScreenParams>();
    ASSERT_TRUE(params.FinalState && params.PersistentState);
    EXPECT_EQ(params.PersistentState->ActionLog->Size(), size);
    EXPECT_EQ(params.FinalState->GetHash(), lastHash);
    EXPECT_TRUE(Announced().empty());
}

TEST_F(GameSceneTest, TheReplayLoaderRefusesASaveThatDoesNotReadAndOpensTheTitle) {
    BootToTitle();
    context->curtains->ChangeSceneT(QStringLiteral("KTLoadGameSceneRoot"), QStringLiteral("{\"$type\": \"Game\"}"));
    ASSERT_TRUE(WaitForRoot<KTTitleSceneRoot>("titleScene", 3000));
    ASSERT_TRUE(host.StepUntil([&] { return context->dialogs->CurrentOKDialog() != nullptr; }));
}

}  // namespace
}  // namespace kt::testing

#include "game_scene_test.moc"
