// The terminal loop of the text-mode front end, played from string streams: whole games, the end
// of input, saving and loading, bad input.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "config/json_io.h"
#include "controller/persistent_game_state.h"
#include "debug/debug_front_end.h"
#include "debug/tests/debug_test_support.h"
#include "engine/log.h"
#include "rules/game_end.h"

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

// Two human seats that never push nor buy: nobody takes a token, and the game ends at the round
// cap, which the standings say; a game that ends by its tokens says nothing of the kind.
TEST_F(DebugFrontEndTest, TheStandingsSayWhenTheRoundCapEndedTheGame) {
    DebugFrontEndOptions o = Options(7100);
    o.Game.Seats = 2;
    o.Humans = 2;
    ASSERT_EQ(Play(o, Repeat("pass\nhpass", 2 * kMaxRounds + 10)), 0)
        << output.substr(output.size() > 2000 ? output.size() - 2000 : 0);
    const auto standings = output.find("final standings:");
    ASSERT_NE(standings, std::string::npos) << output.substr(output.size() - 2000);
    EXPECT_NE(output.find("The game ended at the round cap of " + std::to_string(kMaxRounds) +
                              " rounds",
                          standings),
              std::string::npos)
        << output.substr(standings);

    ASSERT_EQ(Play(Options(20240611), Repeat("auto", 3000)), 0);
    ASSERT_NE(output.find("final standings:"), std::string::npos);
    EXPECT_EQ(output.find("The game ended"), std::string::npos);
}

TEST_F(DebugFrontEndTest, AutoOnTheHumanSeatPlaysEveryGameToItsEnd) {
    // Sessions that once stopped: a Pool of Visions whose answer kept nothing, and an
    // Advancement whose answer discarded none of the market, were invoked again and again (a
    // human's declined use is given back); an exchange the computer could not weigh ended the
    // game with an error.
    const auto all = Expansions::Starwick | Expansions::Briarmoor | Expansions::Skyloom;
    struct Case {
        int32_t seed;
        SetChoice sets;
        Switch openings;
    };
    const Case cases[] = {
        {7001, {false, all}, Switch::On},
        {830259, {false, all}, Switch::On},
        {92, {true, Expansions::None}, Switch::Random},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        DebugFrontEndOptions o = Options(c.seed);
        o.Game.Seats = 0;
        o.Game.Sets = c.sets;
        o.Game.Leaders = c.openings;
        o.Game.Amulets = c.openings;
        ASSERT_EQ(Play(o, Repeat("auto", 3000)), 0) << output.substr(output.size() - 2000);
        EXPECT_TRUE(output.ends_with("game over\n")) << output.substr(output.size() - 2000);
        EXPECT_EQ(output.find("auto failed"), std::string::npos);
        // The terminal gets ASCII only: the currencies' letters Ð and Ʌ were printed as they are.
        const auto wide = std::find_if(output.begin(), output.end(),
                                       [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
        EXPECT_EQ(wide, output.end()) << output.substr(
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(wide - output.begin() - 200, 0)), 400);
    }
}

TEST_F(DebugFrontEndTest, PressingAUsedAmuletIsRefusedBeforeItIsLogged) {
    // Seed 7001 with every set: after five moves of its own the human seat's third field line is
    // its amulet, already used. Pressed, it used to be logged again and again, changing nothing.
    const auto all = Expansions::Starwick | Expansions::Briarmoor | Expansions::Skyloom;
    DebugFrontEndOptions o = Options(7001);
    o.Game.Seats = 0;
    o.Game.Sets = {false, all};
    o.Game.Leaders = Switch::On;
    o.Game.Amulets = Switch::On;
    ASSERT_EQ(Play(o, Repeat("auto", 5) + "board\nhash\ncard 3\nhash\ncard 3\nhash\n"), 0);
    ASSERT_NE(output.find("3. Moon Stone: Used"), std::string::npos) << output;
    const auto hashes = Hashes();
    ASSERT_EQ(hashes.size(), 3u);
    EXPECT_EQ(hashes[1], hashes[0]);
    EXPECT_EQ(hashes[2], hashes[0]);
    EXPECT_FALSE(std::regex_search(output, std::regex("(played #\\d+|auto): EvokeAmuletAction")))
        << output;
    EXPECT_NE(output.find("card 3: nothing was played: Refused EvokeAmuletAction"), std::string::npos)
        << output;
}

// A pass of the other phase used to be logged as an entry that ended nothing, with an error line,
// as often as it was typed; a press that plays nothing says so.
TEST_F(DebugFrontEndTest, AWrongPhasePassIsRefusedBeforeItIsLoggedAndSaysSo) {
    DebugFrontEndOptions o = Options(5);
    o.Game.Seats = 2;
    ScopedLogCapture logged;
    ASSERT_EQ(Play(o, "hash\nhpass\nhpass\nhash\npass\npass\nhash\nhpass\nhash\n"), 0);
    const auto hashes = Hashes();
    ASSERT_EQ(hashes.size(), 4u) << output;
    EXPECT_EQ(hashes[1], hashes[0]) << "the harvest pass in the planting phase was logged";
    EXPECT_TRUE(hashes[2].ends_with("/1")) << "the planting pass was not logged once: " << hashes[2];
    EXPECT_NE(hashes[3], hashes[2]) << "the harvest pass in the harvest phase was refused";
    EXPECT_NE(output.find("hpass: nothing was played (hpass ends the harvest phase; pass ends the "
                          "planting): Refused HarvestPassAction:0"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("pass: nothing was played (pass ends the planting phase; hpass ends the "
                          "harvest): Refused PlantingPassAction:0"),
              std::string::npos)
        << output;
    EXPECT_EQ(logged.Count(LogLevel::Error), 0);
}

TEST_F(DebugFrontEndTest, ACardsQuestionShowsItsSetsTextsNotTheirKeys) {
    // Seed 16, Skyloom with amulets: the human seat spoils holding the Deepriver Crystal, whose
    // question is asked by the keys of the set's texts.
    DebugFrontEndOptions o = Options(16);
    o.Game.Seats = 2;
    o.Game.Sets = {false, Expansions::Skyloom};
    o.Game.Amulets = Switch::On;
    ASSERT_EQ(Play(o, Repeat("auto", 200)), 0);
    EXPECT_NE(output.find("== Deepriver Crystal ==\nYou have spoiled. Evoke your Deepriver Crystal"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("amulet_name_"), std::string::npos);
    EXPECT_EQ(output.find("ui_deepriver_crystal_msg"), std::string::npos);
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

    // The same save as an editor may write it, beginning with a UTF-8 byte-order mark.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    load.LoadFile = Data() / "marked.kt";
    std::ofstream(*load.LoadFile, std::ios::binary) << "\xEF\xBB\xBF" << text;
    ASSERT_EQ(Play(load, "hash\n"), 0) << output;
    ASSERT_EQ(Hashes().size(), 1u) << output;
    EXPECT_EQ(Hashes()[0], saved[0]);
}

TEST_F(DebugFrontEndTest, TheSeedPrintedWithoutASeedReplaysTheSameGame) {
    // Everything random: the seats, the level, the sets, leaders and amulets come from the one
    // clock read that the printed seed names.
    DebugFrontEndOptions o = Options(0);
    o.Game.Seed.reset();
    o.Game.Seats = 0;
    o.Game.Level.reset();
    o.Game.Sets.Random = true;
    o.Game.Leaders = Switch::Random;
    o.Game.Amulets = Switch::Random;
    ASSERT_EQ(Play(o, "hash\n"), 0) << output;
    std::smatch m;
    const std::string first = output;
    ASSERT_TRUE(std::regex_search(first, m, std::regex("new game: [^\n]*seed (-?\\d+)[^\n]*\n")))
        << first;
    const std::string line = m[0].str();
    const auto hashes = Hashes();
    ASSERT_EQ(hashes.size(), 1u) << first;

    o.Game.Seed = std::stoi(m[1].str());
    ASSERT_EQ(Play(o, "hash\n"), 0) << output;
    EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    EXPECT_EQ(Hashes(), hashes);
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

TEST_F(DebugFrontEndTest, ASaveThatCannotBeReadIsAClearError) {
    const auto broken = Data() / "broken.kt";
    std::ofstream(broken) << "{\"not\": \"a save\"";
    std::filesystem::create_directories(Data() / "folder.kt");
    const struct {
        std::filesystem::path file;
        const char* says;
    } cases[] = {
        {broken, "broken.kt"},
        {Data() / "missing.kt", "missing.kt: not found"},
        {Data() / "folder.kt", "folder.kt: not a file"},
    };
    for (const auto& c : cases) {
        DebugFrontEndOptions o = Options(1);
        o.LoadFile = c.file;
        EXPECT_EQ(Play(o, "hash\n"), 2);
        EXPECT_TRUE(output.starts_with("error: ")) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
}

TEST_F(DebugFrontEndTest, ALineOverTheLimitIsRefusedWholeAndEachCommandIsEchoedOnce) {
    DebugFrontEndOptions o = Options(5);
    o.Echo = true;
    const std::string endless = "hash" + std::string(kMaxCommandLine, 'x');
    ASSERT_EQ(Play(o, endless + "\nhash\nquit\n"), 0);
    EXPECT_NE(output.find("refused: a line longer than " + std::to_string(kMaxCommandLine)),
              std::string::npos);
    EXPECT_EQ(output.find("xxxx"), std::string::npos);
    EXPECT_EQ(Hashes().size(), 1u) << output;
    // The command "hash" is echoed once after its prompt, then answered.
    const std::regex echoed("> hash\n");
    EXPECT_EQ(std::distance(std::sregex_iterator(output.begin(), output.end(), echoed),
                            std::sregex_iterator()),
              1);
}

TEST(DebugFrontEndUsage, NamesEveryExitStatus) {
    const std::string usage = DebugFrontEndUsage();
    for (const char* status : {"exit status: 0 ", "; 1 ", "; 2 ", "; 3 "})
        EXPECT_NE(usage.find(status), std::string::npos) << status;
}

// The path of the last "saved ..." line of the output.
std::filesystem::path LastSaved(const std::string& output) {
    std::filesystem::path last;
    const std::regex re("saved (\\S+\\.kt)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), re); it != std::sregex_iterator(); ++it)
        last = (*it)[1].str();
    return last;
}

// The phase of the last prompt printed.
std::string LastPhase(const std::string& output) {
    std::string phase;
    const std::regex re(", (Planting|Harvest|Discard)\\]");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), re); it != std::sregex_iterator(); ++it)
        phase = (*it)[1].str();
    return phase;
}

TEST_F(DebugFrontEndTest, SessionsThatLoadMidGameSaveGamesThatLoadAsTheSameGame) {
    // A pass out of turn or out of phase does nothing, live and on replay; a pass or push while
    // the amulet or leader question is open is refused: each save is loaded in a new session at
    // the hash and in the phase it was saved at.
    struct Case {
        int32_t seed;
        int32_t seats;
        std::string script;
        bool openingChoices = false;  // Skyloom with its leaders and amulets
    };
    const Case cases[] = {
        {160, 3, "auto\ndone\npush\npass\npush\npass\nauto\ndone\ndone\nsave\nsaves\nselect 1\nload\nhpass\npass\n"},
        {7, 4, "pass\nhpass\nhpass\n"},
        {7, 4, "pass\nhpass\nhpass\nsave\nsaves\nselect 1\nload\n"},
        {7, 4, "pass\nhpass\npush\nhpass\n", true},
        {7, 4, "auto\npass\npush\nhpass\nsave\nsaves\nselect 1\nload\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        DebugFrontEndOptions o = Options(c.seed);
        o.Game.Seats = c.seats;
        if (c.openingChoices) {
            o.Game.Sets.Sets = Expansions::Skyloom;
            o.Game.Leaders = Switch::On;
            o.Game.Amulets = Switch::On;
        }
        ASSERT_EQ(Play(o, c.script + "hash\nsave\nquit\n"), 0) << output;
        const std::string phase = LastPhase(output);
        const auto saved = Hashes();
        const std::filesystem::path file = LastSaved(output);
        ASSERT_FALSE(saved.empty());
        ASSERT_FALSE(file.empty()) << output;

        DebugFrontEndOptions load = Options(1);
        load.LoadFile = file;
        ASSERT_EQ(Play(load, "hash\nquit\n"), 0) << output;
        ASSERT_EQ(Hashes().size(), 1u) << output;
        EXPECT_EQ(Hashes()[0], saved.back());
        EXPECT_EQ(LastPhase(output), phase);
        EXPECT_EQ(output.find("diverged"), std::string::npos) << output;
    }
}

TEST_F(DebugFrontEndTest, ASaveThatDoesNotReplaySaysWhereAndIsRefusedAtStart) {
    ASSERT_EQ(Play(Options(77), "push\nauto\nauto\nauto\nauto\nsave\n"), 0);
    const std::filesystem::path file = LastSaved(output);
    ASSERT_FALSE(file.empty()) << output;
    Json save = Json::parse(std::ifstream(file));
    Json& entries = save["ActionLog"]["_actions"]["$values"];
    ASSERT_GE(entries.size(), 3u);
    const std::size_t last = entries.size() - 1;
    entries[last]["ResultingHash"] = entries[last]["ResultingHash"].get<uint32_t>() ^ 0x1234u;
    // Sealed again, as a save whose replay no longer reproduces it (written by another build).
    PersistentGameState::Seal(save);
    const auto tampered = file.parent_path() / "tampered.kt";
    std::ofstream(tampered) << save.dump(2);

    DebugFrontEndOptions o = Options(1);
    o.LoadFile = tampered;
    EXPECT_EQ(Play(o, "hash\n"), 3);
    const std::string where = "diverged at entry " + std::to_string(last);
    EXPECT_NE(output.find(where), std::string::npos) << output;
    EXPECT_NE(output.find("the save is refused"), std::string::npos) << output;

    // Loaded from the panel it is refused the same way, and the running game goes on unchanged.
    ASSERT_EQ(Play(Options(2), "push\nhash\nsaves\nselect tampered\nload\nhash\n"), 0);
    EXPECT_NE(output.find("tampered.kt " + where), std::string::npos) << output;
    EXPECT_NE(output.find("the save is refused and this game goes on"), std::string::npos) << output;
    EXPECT_EQ(output.find("loaded "), std::string::npos) << output;
    const auto hashes = Hashes();
    ASSERT_EQ(hashes.size(), 2u) << output;
    EXPECT_EQ(hashes[1], hashes[0]);
}

TEST_F(DebugFrontEndTest, RefusedNumbersSayWhy) {
    ASSERT_EQ(Play(Options(5), "adv 9 1\nadv 1 99\nadv 1\nsoil 0\ntarn 3 1\ntarn 1 x\ncard x\ncard 9 1\n"
                               "save\nsaves\nselect 1\nselect 99\nload\n"),
              0);
    for (const char* why : {"adv: \"9\" is not a market level (1-3)", "adv: \"99\" is not a place of market level 1",
                            "adv: give two numbers", "soil: \"0\" is not a Fertile Soil slot (1-3)",
                            "tarn: \"3\" is not a Tarn card level (1-2)", "tarn: \"x\" is not a place",
                            "card: \"x\" is not a line number", "card: \"9\" is not a seat (1-4)",
                            "select: no save \"99\""})
        EXPECT_NE(output.find(why), std::string::npos) << why;
    // The refused choice does not leave the earlier one standing.
    EXPECT_NE(output.find("choose a save first"), std::string::npos) << output;
    EXPECT_EQ(output.find("loaded "), std::string::npos) << output;
}

TEST_F(DebugFrontEndTest, TheDataFolderIsABoundary) {
    try {
        ParseDebugFrontEndArgs({"--data", ""}, "b");
        ADD_FAILURE() << "an empty data folder was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("empty"), std::string::npos);
    }
    // Half-written saves of a killed session go at the next start; finished ones stay.
    const auto saves = Data() / "Game" / "Saves";
    std::filesystem::create_directories(saves / "sub");
    for (const char* name : {"a.kt.tmp", "sub/b.kt.tmp", "kept.kt", "notes.tmp"}) {
        std::ofstream(saves / name) << "{}";
        std::filesystem::last_write_time(saves / name, std::filesystem::file_time_type::clock::now() -
                                                               std::chrono::minutes(10));
    }
    ASSERT_EQ(Play(Options(5), "quit\n"), 0);
    EXPECT_FALSE(std::filesystem::exists(saves / "a.kt.tmp"));
    EXPECT_FALSE(std::filesystem::exists(saves / "sub/b.kt.tmp"));
    EXPECT_TRUE(std::filesystem::exists(saves / "kept.kt"));
    EXPECT_TRUE(std::filesystem::exists(saves / "notes.tmp"));

    // A saves folder that links out of the data folder is refused.
    const auto outside = Data().string() + "-outside";
    std::filesystem::create_directories(outside);
    std::filesystem::remove_all(saves);
    std::filesystem::create_directory_symlink(outside, saves);
    EXPECT_EQ(Play(Options(5), "save\n"), 2);
    EXPECT_NE(output.find("outside the data folder"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    std::filesystem::remove_all(outside);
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
                                           {{"--level", "Hard"},
                                            "--level: the computer level Hard has no player (the levels that "
                                            "play: Easy, Novice, Apprentice, Adept, Expert, Master, Tier26, "
                                            "Tier27, Tier28, Tier29, Tier30, Tier31, Tier32)"},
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
