// The terminal loop of the text-mode front end, played from string streams: whole games, the end
// of input, saving and loading, bad input.

#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "debug/debug_front_end.h"
#include "debug/tests/debug_test_support.h"
#include "engine/log.h"

namespace kt::test {
namespace {

class DebugFrontEndTest : public DataFolderTest {
protected:
    DebugFrontEndOptions Options(int32_t seed) const {
        DebugFrontEndOptions o;
        o.Game.Seed = seed;
        o.DataFolder = Data();
        o.Bundles = Bundles();
        return o;
    }
    // Plays the commands; returns the exit status and leaves the output in `output`.
    int Play(const DebugFrontEndOptions& o, const std::string& commands) {
        ScopedLogCapture quiet;
        std::istringstream in(commands);
        std::ostringstream out;
        const int rc = RunDebugFrontEnd(o, in, out);
        output = out.str();
        return rc;
    }
    static std::string Repeat(const std::string& command, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += command + "\n";
        return s;
    }
    // The values printed by every `hash` command, in order.
    std::vector<std::string> Hashes() const {
        std::vector<std::string> out;
        const std::regex re("hash (\\d+) actions (\\d+)");
        for (auto it = std::sregex_iterator(output.begin(), output.end(), re);
             it != std::sregex_iterator(); ++it)
            out.push_back((*it)[1].str() + "/" + (*it)[2].str());
        return out;
    }
    std::string output;
};

TEST_F(DebugFrontEndTest, ScriptedFourSeatGamePlaysToItsResult) {
    // One human seat against three computer seats; the human plays by hand at first (push,
    // invoke, pass), then lets the opponent choose every later move.
    const std::string script = "help\nboard\npush\ncard 1\npass\nhpass\n" + Repeat("auto", 3000);
    ASSERT_EQ(Play(Options(20240611), script), 0) << output.substr(output.size() - 2000);
    EXPECT_NE(output.find("new game: 4 seats, seed 20240611"), std::string::npos);
    EXPECT_NE(output.find("(You) You"), std::string::npos);
    EXPECT_NE(output.find("played #0: PlantingPushStartMarker:0"), std::string::npos);
    const auto standings = output.find("final standings:");
    ASSERT_NE(standings, std::string::npos);
    const std::string tail = output.substr(standings);
    for (const char* place : {"\n  1. ", "(seat 1)", "(seat 2)", "(seat 3)", "(seat 4)", " VP"})
        EXPECT_NE(tail.find(place), std::string::npos) << place;
    EXPECT_TRUE(tail.ends_with("game over\n")) << tail;
}

TEST_F(DebugFrontEndTest, EndOfInputEndsCleanlyAndBadCommandsAreReported) {
    EXPECT_EQ(Play(Options(5), "frobnicate\nadv 9 1\ntarn 7 1\ncard 1 99\nyes\nload\n"), 0);
    EXPECT_NE(output.find("unknown command \"frobnicate\""), std::string::npos);
    EXPECT_NE(output.find("no such line"), std::string::npos);
    EXPECT_NE(output.find("no question is open"), std::string::npos);
    EXPECT_NE(output.find("choose a save first"), std::string::npos);
    EXPECT_NE(output.find("end of input"), std::string::npos);
    EXPECT_EQ(output.find("game over"), std::string::npos);
}

TEST_F(DebugFrontEndTest, SavedGameLoadsAsTheSameGameInASecondSession) {
    ASSERT_EQ(Play(Options(77), "push\nauto\nauto\nhash\nsave\n"), 0);
    const std::smatch m = [&] {
        std::smatch r;
        std::regex_search(output, r, std::regex("saved (\\S+\\.kt)"));
        return r;
    }();
    ASSERT_FALSE(m.empty()) << output;
    const std::filesystem::path file = m[1].str();
    // The file lies in the local saves folder inside the data folder.
    EXPECT_EQ(file.parent_path(), (Data() / "Game" / "Saves").lexically_normal());
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto saved = Hashes();
    ASSERT_EQ(saved.size(), 1u);

    DebugFrontEndOptions load = Options(1);
    load.LoadFile = file;
    ASSERT_EQ(Play(load, "hash\n" + Repeat("auto", 3000)), 0);
    ASSERT_FALSE(Hashes().empty());
    EXPECT_EQ(Hashes()[0], saved[0]);
    EXPECT_NE(output.find("game over"), std::string::npos);
}

TEST_F(DebugFrontEndTest, SavePanelLoadReplacesTheRunningGame) {
    // Save, play on, then load the save from the panel: the game is back where it was saved.
    ASSERT_EQ(Play(Options(31), "push\nhash\nsave\nauto\nauto\nauto\nhash\nsaves\nselect 1\nload\nhash\n"), 0);
    const auto hashes = Hashes();
    ASSERT_EQ(hashes.size(), 3u) << output;
    EXPECT_NE(hashes[1], hashes[0]);
    EXPECT_EQ(hashes[2], hashes[0]);
    EXPECT_NE(output.find("loaded "), std::string::npos);
}

TEST_F(DebugFrontEndTest, BrokenSaveFileIsAClearError) {
    const auto file = Data() / "broken.kt";
    {
        std::ofstream(file) << "{\"not\": \"a save\"";
    }
    DebugFrontEndOptions o = Options(1);
    o.LoadFile = file;
    EXPECT_EQ(Play(o, "hash\n"), 2);
    EXPECT_TRUE(output.starts_with("error: ")) << output;
    EXPECT_NE(output.find("broken.kt"), std::string::npos) << output;
}

TEST(DebugFrontEndArgs, OptionsAndTheirErrors) {
    const auto o = ParseDebugFrontEndArgs({"--seats", "3", "--humans=2", "--seed", "9", "--data", "/tmp/x"}, "b");
    EXPECT_EQ(o.Game.Seats, 3);
    EXPECT_EQ(o.Humans, 2);
    EXPECT_EQ(o.Game.Seed, 9);
    EXPECT_EQ(o.DataFolder, "/tmp/x");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{{{"--seats", "5"}, "2 to 4 seats"},
                                           {{"--humans", "3", "--seats", "2"}, "human seats"},
                                           {{"--level", "Hard"}, "not built yet"},
                                           {{"--level", "Wizard"}, "unknown computer level"},
                                           {{"--sets", "ashfold"}, "unknown card set"},
                                           {{"--leaders", "maybe"}, "on, off or random"},
                                           {{"--seed"}, "needs a value"},
                                           {{"--bogus"}, "unknown option"}}) {
        try {
            ParseDebugFrontEndArgs(c.args, "b");
            ADD_FAILURE() << c.message;
        } catch (const SetupError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace kt::test
