// The visual soak on the real board (offscreen, frames stepped by hand): a game ends as the
// headless soak's game of the same seed, a wait that never ends fails its game and the run goes
// on, and a run ended mid-game stops and frees its game.

#include <gtest/gtest.h>

// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "debug/visual/soak_scene_root.h"

#include <QGuiApplication>
#include <QQmlContext>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "controller/game_controller.h"
#include "engine/log.h"
#include "ui/board/area/area_types.h"
#include "ui/delegate/tools/board_view_kit.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/theme/theme.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

fs::path Bundles() {
    const char* env = std::getenv("KT_SOURCE_DIR");
    return fs::path(env && *env ? env : KT_SOURCE_DIR) / "assets/bundles";
}

// A board whose harvest phase never ends: the presentation wait that never lets go.
class StuckBoard final : public UIDelegate {
public:
    using UIDelegate::UIDelegate;
    Routine SetupHarvestPhase() override {
        struct Forever {
            bool keepWaiting() const { return true; }
        };
        co_await Forever{};
    }
};

class VisualSoakTest : public ::testing::Test {
protected:
    VisualSoakTest() {
        testing::EnsureApplication();
        RegisterBoardAreaTypes();
        _theme.Apply(*qGuiApp);
        _host = std::make_unique<testing::UiTestHost>();
        (*_host)->engine().rootContext()->setContextProperty(QStringLiteral("theme"), &_theme);
        _kit = std::make_unique<board_tools::BoardViewKit>(_host->host(), _theme, KT_SOURCE_DIR);
        _data = fs::temp_directory_path() /
                ("kt-visual-soak-test-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(getpid()));
        fs::remove_all(_data);
        _consoleLevel = Log::ConsoleLevel();
        Log::SetConsoleLevel(LogLevel::Error);
    }
    ~VisualSoakTest() override {
        _root.reset();
        Log::SetConsoleLevel(_consoleLevel);
        fs::remove_all(_data);
    }

    // Two seats of every set with leaders and amulets, the board's time 100 times faster.
    VisualSoakOptions Options(int32_t games, int32_t seed) const {
        VisualSoakOptions o;
        o.Soak = ParseSoakArgs({"--games", std::to_string(games), "--seats", "2", "--seed",
                                std::to_string(seed), "--sets", "starwick,briarmoor,skyloom",
                                "--leaders", "on", "--amulets", "on", "--list", "--data",
                                _data.string()},
                               Bundles().string());
        o.TimeScale = 100;
        o.FastMode = true;
        return o;
    }
    SoakUISceneRoot& Root(VisualSoakOptions o, std::function<std::unique_ptr<UIDelegate>(
                                                   IBoardSceneLoader&, BoardPlatform)> makeBoard = {}) {
        o.Soak.OnGame = [this](const SoakGameResult& r) { shown[r.Index] = r; };
        (*_host)->time().setTimeScale(o.TimeScale);
        SoakUISceneRoot::Board board;
        board.host = &_host->host();
        board.loader = _kit->loader.get();
        board.canvas = _kit->canvas;
        board.cards = &_kit->cards;
        board.clock = [this] { return now; };
        board.makeBoard = std::move(makeBoard);
        _root = std::make_unique<SoakUISceneRoot>(board, o, out);
        QObject::connect(_root.get(), &SoakUISceneRoot::finished, [this] { ++finishedSignals; });
        _root->Start();
        return *_root;
    }
    // Steps frames (a quarter of a second of the fake clock each) until `done`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 20'000) {
        return _host->StepUntil(
            [&] {
                now += 0.25;
                return done();
            },
            maxFrames);
    }

    void Steps(int frames) { _host->Steps(frames); }
    // The items on the board's canvas, all the way down.
    int CanvasItems() const {
        int n = 0;
        std::vector<QQuickItem*> todo{_kit->canvas};
        while (!todo.empty()) {
            QQuickItem* item = todo.back();
            todo.pop_back();
            for (QQuickItem* child : item->childItems()) {
                ++n;
                todo.push_back(child);
            }
        }
        return n;
    }

    std::ostringstream out;
    std::map<int32_t, SoakGameResult> shown;
    double now = 1000;
    int finishedSignals = 0;

private:
    Theme _theme;  // outlives the host's engine, whose bindings read it to the end
    std::unique_ptr<testing::UiTestHost> _host;
    std::unique_ptr<board_tools::BoardViewKit> _kit;
    std::unique_ptr<SoakUISceneRoot> _root;
    fs::path _data;
    LogLevel _consoleLevel = LogLevel::Warning;
};

// The milestone's check in small: the game on the board ends with the final hash, standings,
// rounds and actions of the headless soak's game of the same seed (played by RunSoak, the
// headless program's own path), and its board was mounted.
// A game whose routines tick several times a drawn frame is the same game.
class VisualSoakTicksTest : public VisualSoakTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(VisualSoakTicksTest, AGameOnTheBoardEndsAsTheHeadlessGameOfItsSeed) {
    VisualSoakOptions o = Options(1, 41);
    o.CheckHeadless = true;
    o.TicksPerFrame = GetParam();
    SoakUISceneRoot& root = Root(o);
    bool mounted = false;
    ASSERT_TRUE(StepUntil([&] {
        if (root.CurrentBoard() && root.CurrentBoard()->IsMounted()) mounted = true;
        return root.Done();
    })) << out.str();
    EXPECT_TRUE(mounted);
    EXPECT_TRUE(root.Passed()) << out.str();
    EXPECT_EQ(root.Mismatches(), 0);
    EXPECT_EQ(finishedSignals, 1);

    std::map<int32_t, SoakGameResult> headless;
    SoakOptions h = o.Soak;
    h.OnGame = [&headless](const SoakGameResult& r) { headless[r.Index] = r; };
    std::ostringstream headlessOut;
    RunSoak(h, headlessOut);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(headless.size(), 1u);
    const SoakGameResult& a = shown[0];
    const SoakGameResult& b = headless[0];
    EXPECT_TRUE(a.Finished);
    EXPECT_EQ(a.Seats, 2);
    EXPECT_EQ(a.FinalHash, b.FinalHash);
    EXPECT_EQ(a.Standings, b.Standings);
    EXPECT_EQ(a.Rounds, b.Rounds);
    EXPECT_EQ(a.Actions, b.Actions);
    // The same line as the headless --list, so that two runs can be compared with diff.
    EXPECT_NE(out.str().find(SoakListLine(b) + "\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("hash mismatches: 0\n"), std::string::npos);
    EXPECT_TRUE(out.str().ends_with("games: 1, errors: 0, desyncs: 0, leaks: 0\n")) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Ticks, VisualSoakTicksTest, ::testing::Values(1, 4));

// A presentation wait that never ends stops its game after the stall time of real seconds: the
// game fails with the reason, its card objects go back, and the next game is played.
TEST_F(VisualSoakTest, AWaitThatNeverEndsFailsItsGameAndTheRunGoesOn) {
    VisualSoakOptions o = Options(2, 7);
    o.StallSeconds = 30;
    const int itemsBefore = CanvasItems();
    SoakUISceneRoot& root = Root(o, [](IBoardSceneLoader& loader, BoardPlatform platform) {
        return std::make_unique<StuckBoard>(loader, platform);
    });
    ASSERT_TRUE(StepUntil([&] { return root.Done(); })) << out.str();
    EXPECT_FALSE(root.Passed());
    const SoakTotals& t = root.Totals();
    EXPECT_EQ(t.Games, 2);
    EXPECT_EQ(t.Finished, 0);
    EXPECT_EQ(t.Errors, 2);
    EXPECT_EQ(t.Leaks, 0);
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& [index, r] : shown) {
        EXPECT_FALSE(r.Finished) << "game " << index;
        EXPECT_GT(r.Actions, 0) << "game " << index;  // it stopped in its first harvest
        ASSERT_FALSE(r.ErrorTexts.empty()) << "game " << index;
        EXPECT_NE(r.ErrorTexts.front().find("a wait that never ends"), std::string::npos)
            << r.ErrorTexts.front();
    }
    EXPECT_TRUE(out.str().ends_with("games: 2, errors: 2, desyncs: 0, leaks: 0\n")) << out.str();
    // Each game's board went with it.
    Steps(2);  // deferred deletes
    EXPECT_EQ(CanvasItems(), itemsBefore);
}

// The window closing (or the program asked to end) mid-game: the game stops at once without
// frames, counts as failed, gives its card objects back, and the run prints its end once.
TEST_F(VisualSoakTest, ARunEndedMidGameStopsAndFreesItsGame) {
    const int itemsBefore = CanvasItems();
    SoakUISceneRoot& root = Root(Options(3, 5));
    ASSERT_TRUE(StepUntil([&] {
        return root.CurrentRunner() && root.CurrentRunner()->Controller() &&
               root.CurrentRunner()->Controller()->ActionLog().Size() > 10;
    })) << out.str();
    EXPECT_GT(CanvasItems(), itemsBefore + 100);  // the board is up
    root.Abort("the window was closed");
    EXPECT_TRUE(root.Done());
    EXPECT_FALSE(root.Passed());
    EXPECT_EQ(root.CurrentBoard(), nullptr);
    Steps(2);  // deferred deletes
    EXPECT_EQ(CanvasItems(), itemsBefore);
    EXPECT_EQ(root.Totals().Games, 1);
    EXPECT_EQ(root.Totals().Errors, 1);
    EXPECT_EQ(root.Totals().Leaks, 0);
    EXPECT_EQ(finishedSignals, 1);
    EXPECT_NE(out.str().find("stopped: the window was closed\n"), std::string::npos);
    root.Abort("again");
    Steps(5);
    EXPECT_EQ(finishedSignals, 1);
    EXPECT_EQ(out.str().find("again"), std::string::npos);
    EXPECT_EQ(root.Totals().Games, 1);
}

TEST(VisualSoakOptionsTest, OwnOptionsAndTheHeadlessOnes) {
    const std::string bundles = Bundles().string();
    const VisualSoakOptions o = ParseVisualSoakArgs(
        {"--visual", "--timescale=50", "--fast-mode", "--size", "1080x1920", "--games", "3",
         "--seats", "4", "--check-headless", "--stall-seconds", "5"},
        bundles);
    EXPECT_DOUBLE_EQ(o.TimeScale, 50);
    EXPECT_TRUE(o.FastMode);
    EXPECT_EQ(o.WindowSize, QSize(1080, 1920));
    EXPECT_EQ(o.Soak.Games, 3);
    EXPECT_EQ(o.Soak.Game.Seats, 4);
    EXPECT_TRUE(o.CheckHeadless);
    EXPECT_DOUBLE_EQ(o.StallSeconds, 5);

    const struct {
        std::vector<std::string> args;
        std::string error;
    } bad[] = {
        {{"--timescale", "fast"}, "--timescale: \"fast\" is not a number"},
        {{"--timescale", "0"}, "--timescale: 0 is outside"},
        {{"--timescale", "nan"}, "is not a number"},
        {{"--size", "1920"}, "--size: expected WxH"},
        {{"--size", "1920x-5"}, "--size: -5 is outside"},
        {{"--stall-seconds"}, "--stall-seconds needs a value"},
        {{"--ticks-per-frame", "0"}, "--ticks-per-frame: 0 is outside"},
        {{"--jobs", "2"}, "one game at a time"},
        {{"--reload-each-round"}, "does not reload"},
        {{"--bogus"}, "unknown option \"--bogus\""},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.args.front());
        try {
            ParseVisualSoakArgs(c.args, bundles);
            ADD_FAILURE() << "accepted";
        } catch (const SetupError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace kt
