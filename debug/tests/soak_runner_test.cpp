// The soak runner: round-end reloads that end as the uninterrupted games, leaks, errors through
// the exception service, and where the saves go.

#include "debug/soak_runner.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "controller/game_controller.h"
#include "debug/tests/debug_test_support.h"
#include "debug/tests/human_game.h"
#include "engine/log.h"
#include "rules/game_state.h"
#include "rules/game_state_factory.h"
#include "rules/save_versions.h"

namespace kt::test {
namespace {

namespace fs = std::filesystem;

class SoakTest : public DataFolderTest {
protected:
    SoakOptions Options(int32_t games, int32_t seed) const {
        SoakOptions o;
        o.Games = games;
        o.Game.Seed = seed;
        o.Game.Seats = 0;  // random
        o.DataFolder = Data();
        o.Bundles = Bundles();
        return o;
    }
    // Runs the soak; `output` holds what it printed and `played` each game's result, in game
    // order.
    SoakTotals Soak(SoakOptions o) {
        std::map<int32_t, SoakGameResult> byIndex;
        o.OnGame = [&byIndex](const SoakGameResult& r) { byIndex[r.Index] = r; };
        std::ostringstream out;
        SoakTotals t = RunSoak(o, out);
        output = out.str();
        played.clear();
        for (auto& game : byIndex) played.push_back(std::move(game.second));
        return t;
    }
    // The lines of `output` that begin with `prefix`.
    std::string LinesOf(const std::string& prefix) const {
        std::istringstream in(output);
        std::string kept;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) kept += line + "\n";
        return kept;
    }
    fs::path SoakSaves() const { return Data() / "Soak" / "KT_Soak_Saves"; }
    std::string output;
    std::vector<SoakGameResult> played;
};

TEST_F(SoakTest, ReloadAtEveryRoundEndEndsWithTheSameFinalHashes) {
    SoakOptions plain = Options(6, 11);
    plain.ReplayCheck = true;
    Soak(plain);
    const std::vector<SoakGameResult> first = played;
    EXPECT_TRUE(output.ends_with("games: 6, errors: 0, desyncs: 0, leaks: 0\n")) << output;
    EXPECT_NE(output.find("games per second"), std::string::npos);
    EXPECT_NE(output.find("rounds per game: "), std::string::npos);
    EXPECT_NE(output.find("Cards: 0/"), std::string::npos);

    SoakOptions reloading = Options(6, 11);
    reloading.ReloadEachRound = true;
    Soak(reloading);
    const std::vector<SoakGameResult> second = played;
    EXPECT_TRUE(output.ends_with("games: 6, errors: 0, desyncs: 0, leaks: 0\n")) << output;
    ASSERT_EQ(first.size(), 6u);
    ASSERT_EQ(second.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        const SoakGameResult& a = first[i];
        const SoakGameResult& b = second[i];
        EXPECT_TRUE(a.Finished && b.Finished);
        EXPECT_EQ(a.Reloads, 0);
        EXPECT_GE(b.Reloads, a.Rounds - 2);  // every round end but the last
        EXPECT_EQ(b.Actions, a.Actions);
        EXPECT_EQ(b.FinalHash, a.FinalHash);
        EXPECT_EQ(b.Winners, a.Winners);
    }
    // The round-end saves lay inside the data folder and went with their games.
    ASSERT_TRUE(fs::is_directory(SoakSaves()));
    EXPECT_TRUE(fs::is_empty(SoakSaves()));
}

// Games with every set, leaders and amulets that once went wrong. Each plays to its end alone
// and reloaded at every round end, with no error and the same final hash:
// - four seats: a seat once stayed in a harvest that a turn restart had ended;
// - two seats: a Burrow Wyrm on a card kept from the turn before asked nothing, so the
//   next Wyrm read the answer of a later hook as its own on replay and let its card be discarded
//   (its answer then named a card outside the field).
TEST_F(SoakTest, GamesThatOnceWentWrongEndAndReloadAlike) {
    CardCatalogues catalogues(Bundles());
    auto saves = MakeSoakSaveGameUtils(Data());
    ExceptionService exceptions({}, [] { return 0.0f; });
    exceptions.Initialize();
    const auto all = Expansions::Starwick | Expansions::Briarmoor | Expansions::Skyloom;
    const DrawnGame games[] = {
        {4, 1854337051, AIDifficulty::Tier29, all, true, true},
        {2, 738660114, AIDifficulty::Easy, all, true, true},
    };
    for (const DrawnGame& game : games) {
        std::vector<SoakGameResult> results;
        for (bool reload : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(game.Seed) +
                         (reload ? ", reloaded at every round end" : ", alone"));
            SoakOptions o;
            o.ReplayCheck = true;
            o.ReloadEachRound = reload;
            SoakGCRunner runner(catalogues, *saves, exceptions);
            results.push_back(runner.PlayGame(game, 0, o));
            const SoakGameResult& r = results.back();
            EXPECT_TRUE(r.Finished);
            EXPECT_EQ(r.Errors, 0) << (r.ErrorTexts.empty() ? std::string() : r.ErrorTexts.front());
            EXPECT_EQ(r.Desyncs, 0);
            EXPECT_FALSE(r.Leak);
        }
        EXPECT_EQ(results[0].Actions, results[1].Actions);
        EXPECT_EQ(results[0].FinalHash, results[1].FinalHash);
    }
}

// Games of the easiest level that once bought nothing for more than a hundred rounds and ran on
// to the round cap. Each now ends well before it, by its tokens:
// - every free slot was on a card near spoiling, and the seat bought nothing that added no Decay;
// - every TurnVP Advancement that fitted brought Decay to a card near spoiling;
// - a card on deck with Decay 4 of its own and an empty field: the seat never pushed again;
// - decks of Decay cards (Skyloom's): every seat pushed until it spoiled, turn after turn, and
//   never harvested again.
TEST_F(SoakTest, EasyGamesThatOnceStoppedBuyingEndByTheirTokens) {
    CardCatalogues catalogues(Bundles());
    auto saves = MakeSoakSaveGameUtils(Data());
    ExceptionService exceptions({}, [] { return 0.0f; });
    exceptions.Initialize();
    const Expansions sky = Expansions::Skyloom;
    const DrawnGame games[] = {
        {2, 334024759, AIDifficulty::Easy, Expansions::None, false, false},
        {2, 345737435, AIDifficulty::Easy, Expansions::None, false, false},
        {2, 1868284200, AIDifficulty::Easy, Expansions::None, false, false},
        {2, 1308055153, AIDifficulty::Easy, Expansions::None, false, false},
        {2, 1745806946, AIDifficulty::Easy, Expansions::None, false, false},
        {2, 1726260115, AIDifficulty::Easy, Expansions::None, false, false},
        {4, 990562221, AIDifficulty::Easy, sky, false, true},
        {4, 780199232, AIDifficulty::Easy, sky, true, true},
        {3, 360776798, AIDifficulty::Easy, sky, false, true},
        {2, 88824983, AIDifficulty::Easy, sky, true, true},
        {4, 1900619067, AIDifficulty::Easy, Expansions::Briarmoor | sky, false, false},
        {3, 1270242138, AIDifficulty::Easy, Expansions::Starwick | sky, true, true},
    };
    for (const DrawnGame& game : games) {
        SCOPED_TRACE("seed " + std::to_string(game.Seed));
        SoakOptions o;
        o.ReplayCheck = true;
        SoakGCRunner runner(catalogues, *saves, exceptions);
        const SoakGameResult r = runner.PlayGame(game, 0, o);
        EXPECT_TRUE(r.Finished);
        EXPECT_EQ(r.Errors, 0) << (r.ErrorTexts.empty() ? std::string() : r.ErrorTexts.front());
        EXPECT_EQ(r.Desyncs, 0);
        EXPECT_EQ(r.Ending, eGameEnding::TokensTaken);
        EXPECT_LT(r.Rounds, 120);
    }
}

// A game of the save version before the easiest level's mend plays as its computer seats played
// it then: the first of those games still runs on to the round cap at that version, and ends by
// its tokens at the current one.
TEST_F(SoakTest, AnEasyGameOfAnOlderVersionStillPlaysAsItsComputerPlayedIt) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    DrawnGame drawn;
    drawn.Seats = 2;
    drawn.Seed = 334024759;
    for (const int32_t version : {30, save_versions::kCurrent}) {
        SCOPED_TRACE("version " + std::to_string(version));
        eGameEnding ending = eGameEnding::None;
        PlayComputerGame(catalogues, drawn, version, &ending);
        EXPECT_EQ(ending, version == 30 ? eGameEnding::RoundCap : eGameEnding::TokensTaken);
    }
}

// Games of the look-ahead levels that once bought nothing for the second half of the game and
// ran on to the round cap: the careful judgement of placements turned away every Advancement
// the seats could afford, so each harvest listed the pass alone. The first four still do at
// save version 31; from 32 the seats weigh every placement the rules allow (but one that leaves
// its card alone near spoiling), and each game ends by its tokens.
TEST_F(SoakTest, LookaheadGamesThatOnceStoppedBuyingEndByTheirTokens) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    const Expansions sky = Expansions::Skyloom;
    struct Case {
        DrawnGame game;
        bool cappedAtVersion31;
    };
    const Case cases[] = {
        {{2, 349315390, AIDifficulty::Tier30, Expansions::None, false, false}, true},
        {{3, 2013577876, AIDifficulty::Tier32, Expansions::Starwick | sky, false, true}, true},
        {{3, 1390405048, AIDifficulty::Tier30, sky, false, false}, true},
        {{3, 10650111, AIDifficulty::Apprentice, sky, false, true}, true},
        // Two that the same listing without its Decay bound took to the cap instead: a card
        // alone past spoiling stood on deck before an empty field, turn after turn.
        {{2, 1875153424, AIDifficulty::Apprentice, Expansions::Starwick | sky, true, true}, false},
        {{2, 825643278, AIDifficulty::Tier32, Expansions::Starwick | sky, false, true}, false},
    };
    for (const Case& c : cases) {
        for (const int32_t version : {31, save_versions::kCurrent}) {
            SCOPED_TRACE("seed " + std::to_string(c.game.Seed) + ", version " +
                         std::to_string(version));
            eGameEnding ending = eGameEnding::None;
            PlayComputerGame(catalogues, c.game, version, &ending);
            EXPECT_EQ(ending, version == 31 && c.cappedAtVersion31 ? eGameEnding::RoundCap
                                                                   : eGameEnding::TokensTaken);
        }
    }
}

// A four-seat Tier30 game that the wider listing of version 32 took to the round cap (it ended
// by its tokens at 90 rounds at 31): the copies of the look-ahead listed it too, bought what adds
// Decay in their harvests, and so judged a push at spoilage 3 better than the pass. The seats
// spoiled a harvest in two, and bought nothing for 150 rounds. From version 33 the copies leave
// that listing to the game.
TEST_F(SoakTest, LookaheadCopiesThatBoughtWhatSpoilsNoLongerTakeTheirSeatsToTheCap) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    const DrawnGame game{4, 579783913, AIDifficulty::Tier30, Expansions::Starwick | Expansions::Briarmoor,
                         true, false};
    for (const int32_t version : {32, save_versions::kCurrent}) {
        SCOPED_TRACE("version " + std::to_string(version));
        eGameEnding ending = eGameEnding::None;
        PlayComputerGame(catalogues, game, version, &ending);
        EXPECT_EQ(ending, version == 32 ? eGameEnding::RoundCap : eGameEnding::TokensTaken);
    }
}

// A replay from memory and one through the save's text judge a log alike: a finished game
// replays without a desync either way, a stored hash that was tampered with is found either
// way, and replaying leaves the played game's log where it was.
TEST_F(SoakTest, ReplaysFromMemoryAndThroughTextFindTheSameDesyncs) {
    CardCatalogues catalogues(Bundles());
    auto saves = MakeSoakSaveGameUtils(Data());
    ExceptionService exceptions({}, [] { return 0.0f; });
    exceptions.Initialize();
    SoakGCRunner runner(catalogues, *saves, exceptions);
    const DrawnGame game{3, 4646, AIDifficulty::Easy, Expansions::Starwick, true, true};
    ASSERT_TRUE(runner.PlayGame(game, 1, SoakOptions{}).Finished);
    const PersistentGameState& played = *runner.PersistentState();
    const GameActionLog& log = *played.ActionLog;
    const int32_t size = log.Size();
    const int32_t position = log.Position();
    ASSERT_GT(size, 10);

    // The same game with one stored hash changed in the middle of its log.
    PersistentGameState tampered(played.Config->Clone(), log.CopyOfFirst(size));
    tampered.SaveVersion = played.SaveVersion;
    auto& entries = tampered.ActionLog->Entries();
    const auto hashed = std::find_if(entries.begin() + size / 2, entries.end(),
                                     [](const auto& e) { return e->ResultingHash != 0; });
    ASSERT_NE(hashed, entries.end());
    (*hashed)->ResultingHash ^= 1;

    for (ReplaySource source : {ReplaySource::InMemory, ReplaySource::ThroughText}) {
        SCOPED_TRACE(source == ReplaySource::InMemory ? "from memory" : "through text");
        EXPECT_EQ(ReplayStoredGame(catalogues, played, nullptr, source), 0);
        EXPECT_EQ(log.Size(), size);
        EXPECT_EQ(log.Position(), position);
        std::vector<std::string> texts;
        EXPECT_GE(ReplayStoredGame(catalogues, tampered, &texts, source), 1);
    }
}

// The workers' results are folded as they come, whatever order the workers finish in: the
// games and the lines listing them are those of one job, in game order.
TEST_F(SoakTest, ThreadsAndProcessesPlayTheGamesOfOneJob) {
    SoakOptions one = Options(6, 23);
    one.List = true;
    Soak(one);
    const std::vector<SoakGameResult> alone = played;
    const std::string listed = LinesOf("game ");
    ASSERT_EQ(alone.size(), 6u);
    // Each seat's place and points, the winners in first place.
    for (const SoakGameResult& r : alone) {
        ASSERT_EQ(r.Standings.size(), static_cast<std::size_t>(r.Seats)) << "game " << r.Index;
        for (std::size_t s = 0; s < r.Standings.size(); ++s)
            EXPECT_EQ(r.Standings[s].Place == 1, (r.Winners >> s & 1u) != 0) << "game " << r.Index;
        EXPECT_NE(listed.find(SoakListLine(r) + "\n"), std::string::npos) << listed;
    }
    EXPECT_NE(listed.find(", places 1"), std::string::npos) << listed;
    for (bool processes : {false, true}) {
        SCOPED_TRACE(processes ? "processes" : "threads");
        SoakOptions o = one;
        o.Jobs = 3;
        o.Processes = processes;
        Soak(o);
        EXPECT_TRUE(output.ends_with("games: 6, errors: 0, desyncs: 0, leaks: 0\n")) << output;
        EXPECT_EQ(LinesOf("game "), listed);
        ASSERT_EQ(played.size(), alone.size());
        for (std::size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(played[i].FinalHash, alone[i].FinalHash) << "game " << i;
            EXPECT_EQ(played[i].Actions, alone[i].Actions) << "game " << i;
            EXPECT_EQ(played[i].Standings, alone[i].Standings) << "game " << i;
        }
    }
}

// A run that dies leaves what it printed: each game's lines are printed once every earlier
// game's are, not kept to the end, whether the games run in one job, threads or processes.
TEST_F(SoakTest, EachGamesLinesArePrintedAsSoonAsEveryEarlierGamesAre) {
    struct Case {
        const char* name;
        int32_t jobs;
        bool processes;
    };
    for (const Case& c : {Case{"one job", 1, false}, Case{"threads", 3, false}, Case{"processes", 3, true}}) {
        SCOPED_TRACE(c.name);
        SoakOptions o = Options(7, 29);
        o.List = true;
        o.Jobs = c.jobs;
        o.Processes = c.processes;
        std::ostringstream out;
        std::set<int32_t> reported;
        int32_t checked = 0;
        // Called as each result is read, before its own lines are printed (on the thread that
        // prints, under its lock).
        o.OnGame = [&](const SoakGameResult& r) {
            int32_t prefix = 0;
            while (reported.count(prefix)) ++prefix;
            const std::string printed = out.str();
            for (int32_t g = 0; g < prefix; ++g) {
                EXPECT_NE(printed.find("game " + std::to_string(g) + ": seed"), std::string::npos)
                    << "game " << g << " was reported before game " << r.Index << " and is not printed";
                ++checked;
            }
            reported.insert(r.Index);
        };
        const SoakTotals t = RunSoak(o, out);
        EXPECT_EQ(t.Games, 7);
        EXPECT_GT(checked, 0);
    }
}

// A worker process that dies is counted as an error of the game it was playing, and that game's
// list line names what it takes to play it again; the games of the others go on.
TEST_F(SoakTest, AWorkerThatDiesFailsTheGameItWasPlaying) {
    SoakOptions o = Options(4, 31);
    o.List = true;
    Soak(o);
    const std::vector<SoakGameResult> alone = played;
    ASSERT_EQ(alone.size(), 4u);

    o.Jobs = 2;
    o.Processes = true;
    // Game 1 (worker 1's first) ends, and its worker dies before reporting it.
    o.AfterGame = [](GameState& gs) {
        if (gs.Config->GameID && gs.Config->GameID->ends_with("-g1")) raise(SIGKILL);
    };
    const SoakTotals t = Soak(o);
    EXPECT_EQ(t.Games, 3);  // worker 1's second game, 3, was never played
    EXPECT_EQ(t.Errors, 1);
    EXPECT_TRUE(output.ends_with("games: 3, errors: 1, desyncs: 0, leaks: 0\n")) << output;
    const std::string dead = SoakListLine(alone[1]);
    const std::string drawn = dead.substr(0, dead.find(", level "));
    const auto line = output.find(drawn);
    ASSERT_NE(line, std::string::npos) << output;
    EXPECT_NE(output.find("level Easy, sets base, leaders off, amulets off, 0 rounds", line),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("(unfinished)", line), std::string::npos) << output;
    EXPECT_NE(output.find("error in game 1: worker 1 killed by signal 9"), std::string::npos) << output;
    EXPECT_EQ(LinesOf("game 0:"), SoakListLine(alone[0]) + "\n");
    EXPECT_EQ(LinesOf("game 2:"), SoakListLine(alone[2]) + "\n");
    EXPECT_EQ(LinesOf("game 3:"), "");
    EXPECT_LT(output.find("game 0:"), output.find("game 1:"));
    EXPECT_LT(output.find("game 1:"), output.find("game 2:"));
}

// The values of a list line, given as options, play its game alone: seed, seats, level, sets,
// leaders and amulets all drawn at random in the run.
TEST_F(SoakTest, AListLinesValuesPlayItsGameAlone) {
    SoakOptions o = Options(5, 37);
    o.List = true;
    o.Game.Sets = ParseSets("random");
    o.Game.Leaders = o.Game.Amulets = Switch::Random;
    Soak(o);
    const std::string listed = LinesOf("game ");
    ASSERT_EQ(played.size(), 5u);
    const std::regex drawn(
        "game (\\d+): seed (\\d+), (\\d) seats, level (\\w+), sets ([a-z,]+), leaders (on|off), "
        "amulets (on|off), (.*)");
    std::istringstream lines(listed);
    int32_t replayed = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, drawn)) << line;
        SoakOptions alone = ParseSoakArgs({"--game-seed", m[2], "--seats", m[3], "--level", m[4],
                                           "--sets", m[5], "--leaders", m[6], "--amulets", m[7],
                                           "--list", "--data", Data().string(), "--assets",
                                           Bundles().string()},
                                          "bundles");
        Soak(alone);
        EXPECT_EQ(LinesOf("game "), "game 0" + line.substr(line.find(':')) + "\n") << line;
        ++replayed;
    }
    EXPECT_EQ(replayed, 5);
}

// A run cut short goes on where it stopped: the games from --first-game on are drawn, numbered
// and played as in the whole run, on one thread or several, and nothing earlier is played.
TEST_F(SoakTest, ARunFromALaterGamePlaysThatRunsLaterGames) {
    SoakOptions whole = Options(5, 41);
    whole.List = true;
    whole.Game.Sets = ParseSets("random");
    Soak(whole);
    const std::string later = LinesOf("game 3:") + LinesOf("game 4:");
    ASSERT_EQ(played.size(), 5u);
    for (const int32_t jobs : {1, 2}) {
        SCOPED_TRACE(std::to_string(jobs) + " jobs");
        SoakOptions rest = whole;
        rest.FirstGame = 3;
        rest.Jobs = jobs;
        const SoakTotals t = Soak(rest);
        EXPECT_EQ(t.Games, 2);
        EXPECT_EQ(LinesOf("game "), later);
        EXPECT_TRUE(output.ends_with("games: 2, errors: 0, desyncs: 0, leaks: 0\n")) << output;
    }
}

TEST_F(SoakTest, CardStillTakenAfterAGameIsALeak) {
    // A look-ahead copy that nobody frees holds objects of its game's pools after the game.
    std::vector<std::unique_ptr<GameState>> kept;
    SoakOptions o = Options(3, 5);
    o.AfterGame = [&kept](GameState& gs) { kept.push_back(gs.Clone()); };
    const SoakTotals t = Soak(o);
    EXPECT_EQ(t.Leaks, 1);
    EXPECT_EQ(t.Games, 1);  // the soak stops at the leak
    EXPECT_NE(output.find("LEAK DETECTED after game 0\nCards: "), std::string::npos) << output;
    EXPECT_TRUE(output.ends_with("leaks: 1\n"));
    for (auto& copy : kept) copy->Free();

    // Another game's state is no part of this soak's games.
    CardCatalogues catalogues(Bundles());
    std::shared_ptr<GameState> other = GameStateFactory(catalogues.Base())
                                           .CreateGameState(MakeGameConfig(DrawnGame{}, 0, nullptr),
                                                            PersistentGameState::CurrentSaveVersion);
    EXPECT_EQ(Soak(Options(2, 5)).Leaks, 0) << output;
    other->Free();
}

TEST_F(SoakTest, ErrorsReachTheRunnerThroughItsExceptionViewer) {
    CardCatalogues catalogues(Bundles());
    auto saves = MakeSoakSaveGameUtils(Data());
    ExceptionService exceptions({}, [] { return 0.0f; });
    exceptions.Initialize();
    SoakGCRunner runner(catalogues, *saves, exceptions);
    // A level without a player: the first computer move fails.
    DrawnGame game;
    game.Level = AIDifficulty::Medium;
    const SoakGameResult r = runner.PlayGame(game, 0, SoakOptions{});
    EXPECT_FALSE(r.Finished);
    EXPECT_EQ(r.Errors, 1);
    ASSERT_EQ(r.ErrorTexts.size(), 1u);
    EXPECT_NE(r.ErrorTexts[0].find("AI set to Medium"), std::string::npos) << r.ErrorTexts[0];
    EXPECT_FALSE(r.Leak);  // the failed game was freed all the same
    // The failed game was saved for study, in its own folder of the soak saves.
    std::vector<fs::path> saved;
    for (const auto& f : fs::recursive_directory_iterator(Data()))
        if (f.path().extension() == ".kt") saved.push_back(f.path());
    ASSERT_FALSE(saved.empty());
    for (const fs::path& f : saved) {
        EXPECT_EQ(f.parent_path().parent_path(), SoakSaves()) << f;
        EXPECT_TRUE(f.parent_path().filename().string().ends_with("-g0")) << f;
    }

    // Logged errors count too, except the "IsNormalized" ones.
    Log::Error("a logged failure");
    Log::Error("Quaternion IsNormalized check");
    const SoakGameResult next = runner.PlayGame(DrawnGame{}, 1, SoakOptions{});
    EXPECT_TRUE(next.Finished);
    EXPECT_EQ(next.Errors, 1);

    // With a file in the saves folder's place the failed game's save is not kept, and the run
    // says so.
    fs::remove_all(SoakSaves());
    std::ofstream(SoakSaves()) << "in the way";
    const SoakGameResult unsaved = runner.PlayGame(game, 2, SoakOptions{});
    EXPECT_FALSE(unsaved.Finished);
    EXPECT_NE(std::find_if(unsaved.ErrorTexts.begin(), unsaved.ErrorTexts.end(),
                           [](const std::string& t) {
                               return t.find("the save of the failed game could not be written") !=
                                      std::string::npos;
                           }),
              unsaved.ErrorTexts.end());
}

TEST_F(SoakTest, AnErrorLoggedDuringTheGamesFailsTheRun) {
    // The same line at the end of every game: the exception service hands a repeat on once, and
    // the last game's line after its last drain; the run counts every one all the same.
    for (const bool processes : {false, true}) {
        SCOPED_TRACE(processes ? "two processes" : "one job");
        SoakOptions o = Options(2, 41);
        o.Jobs = processes ? 2 : 1;
        o.Processes = processes;
        o.AfterGame = [](GameState&) { Log::Error("the same failure"); };
        ScopedLogCapture quiet;
        const SoakTotals t = Soak(o);
        EXPECT_EQ(t.LoggedErrors, 2);
        EXPECT_FALSE(t.Passed());
        EXPECT_NE(output.find("logged errors: 2 during the games\n"), std::string::npos) << output;
    }
    const SoakTotals clean = Soak(Options(1, 41));
    EXPECT_EQ(clean.LoggedErrors, 0);
    EXPECT_TRUE(clean.Passed());
    EXPECT_EQ(output.find("logged errors"), std::string::npos) << output;
}

TEST_F(SoakTest, EveryFailedGameKeepsItsSaveThoughItsErrorRepeats) {
    CardCatalogues catalogues(Bundles());
    auto saves = MakeSoakSaveGameUtils(Data());
    ExceptionService exceptions({}, [] { return 0.0f; });  // no time passes: repeats are held back
    exceptions.Initialize();
    SoakGCRunner runner(catalogues, *saves, exceptions);
    DrawnGame game;
    game.Level = AIDifficulty::Medium;  // the first computer move fails, the same way each time
    for (int32_t i = 0; i < 3; ++i) {
        const SoakGameResult r = runner.PlayGame(game, i, SoakOptions{});
        EXPECT_FALSE(r.Finished);
        EXPECT_EQ(r.Errors, 1);
    }
    int kept = 0;
    for (const auto& f : fs::recursive_directory_iterator(Data()))
        kept += f.path().extension() == ".kt" ? 1 : 0;
    EXPECT_EQ(kept, 3);
}

TEST_F(SoakTest, AGameThatReportsErrorAfterErrorIsKeptABoundedNumberOfTimes) {
    CardCatalogues catalogues(Bundles());
    auto saves = MakeSoakSaveGameUtils(Data());
    float now = 0.0f;  // each error a second after the last: none is held back as a repeat
    ExceptionService exceptions({}, [&now] { return now += 1.0f; });
    exceptions.Initialize();
    SoakGCRunner runner(catalogues, *saves, exceptions);
    SoakOptions o;
    // Errors reported while the game still stands, all at one log length.
    o.AfterGame = [&exceptions](GameState&) {
        for (int i = 0; i < 200; ++i) {
            Log::Error("failure number " + std::to_string(i));
            exceptions.Tick();
        }
    };
    const SoakGameResult r = runner.PlayGame(DrawnGame{}, 0, o);
    EXPECT_EQ(r.Errors, 200);
    ASSERT_EQ(r.ErrorTexts.size(), SoakGCRunner::kMaxErrorTextsPerGame + 1);
    EXPECT_EQ(r.ErrorTexts.back(), "... and 150 more errors");
    int kept = 0;
    for (const auto& f : fs::recursive_directory_iterator(Data()))
        kept += f.path().extension() == ".kt" ? 1 : 0;
    EXPECT_EQ(kept, 1);  // one save per log length, not one per error
}

TEST_F(SoakTest, StatisticsCountTheEndingsPerSeatCount) {
    SoakOptions o = Options(8, 3);
    const SoakTotals t = Soak(o);
    EXPECT_NE(output.find("endings of the finished games (ended normally / dead position / round "
                          "cap, mean rounds):\n"),
              std::string::npos)
        << output;
    int32_t counted = 0;
    for (std::size_t seats = 2; seats <= 4; ++seats) {
        const SoakTotals::Endings& e = t.BySeats[seats];
        counted += e.Games();
        if (e.Games() > 0) {
            EXPECT_NE(output.find("  " + std::to_string(seats) + " seats: "), std::string::npos);
        }
    }
    EXPECT_EQ(counted, t.Finished);
    EXPECT_EQ(static_cast<int32_t>(played.size()), t.Games);
    for (const SoakGameResult& r : played)
        if (r.Finished) {
            EXPECT_NE(r.Ending, eGameEnding::None);
        }
}

TEST_F(SoakTest, ReloadingIntoASavesFolderThatCannotBeWrittenIsAnError) {
    // The saves folder's place is taken by a file: nothing can be saved, so nothing reloaded.
    fs::create_directories(SoakSaves().parent_path());
    std::ofstream(SoakSaves()) << "in the way";
    SoakOptions o = Options(1, 3);
    o.ReloadEachRound = true;
    try {
        Soak(o);
        ADD_FAILURE() << "the soak ran without its saves: " << output;
    } catch (const SetupError& e) {
        EXPECT_NE(std::string(e.what()).find(SoakSaves().string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("cannot be written"), std::string::npos) << e.what();
    }
}

// The write probe goes through a temporary file as a save does; it is named
// "write-test-<pid>.tmp" (it once was "write-test-<pid>.tmp.tmp"). Here a folder stands in its
// place, so the probe fails and says which file it could not write.
TEST_F(SoakTest, TheWriteProbeNamesTheFileItCouldNotWrite) {
    const std::string probe = "write-test-" + std::to_string(getpid()) + ".tmp";
    fs::create_directories(SoakSaves() / probe / "in the way");
    try {
        RequireWritableSoakSaves(Data());
        ADD_FAILURE() << "the probe wrote over a folder";
    } catch (const SetupError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot create " + (SoakSaves() / probe).string() + ":"),
                  std::string::npos)
            << e.what();
    }
    fs::remove_all(SoakSaves() / probe);
    RequireWritableSoakSaves(Data());
    EXPECT_TRUE(fs::is_empty(SoakSaves())) << "the probe left a file behind";
}

TEST(SoakSaves, FolderLiesInsideTheDataFolder) {
    const fs::path data = fs::temp_directory_path() / ("kt-soak-saves-" + std::to_string(getpid()));
    auto saves = MakeSoakSaveGameUtils(data);
    EXPECT_TRUE(IsInside(saves->SoakSavesDataPath(), data));
    EXPECT_TRUE(IsInside(saves->LocalSavesDataPath(), data));
    EXPECT_FALSE(IsInside(data / ".." / "elsewhere", data));
    EXPECT_THROW(DataSubfolder(data, "../outside"), SetupError);
    fs::remove_all(data);
}

TEST(SoakArgs, OptionsAndTheirErrors) {
    const SoakOptions o = ParseSoakArgs({"--games=7", "--jobs", "3", "--reload-each-round",
                                         "--replay-check", "--seats", "random", "--level", "Easy",
                                         "--max-actions", "2000"},
                                        "bundles");
    EXPECT_EQ(o.Games, 7);
    EXPECT_EQ(o.MaxActions, 2000);
    EXPECT_EQ(o.Jobs, 3);
    EXPECT_TRUE(o.ReloadEachRound && o.ReplayCheck);
    EXPECT_EQ(o.Game.Seats, 0);
    for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--games", "0"}, "outside 1"},
             {{"--max-actions", "5"}, "outside 100"},
             {{"--jobs", "x"}, "not a number"},
             {{"--level", "Medium"}, "the computer level Medium has no player (the levels that play: Easy, Novice"},
             {{"--amulets", "yes"}, "on, off or random"},
             {{"--games", "3", "--first-game", "3"}, "--first-game: 3 leaves no game of the 3 to play"}}) {
        try {
            ParseSoakArgs(args, "bundles");
            ADD_FAILURE() << message;
        } catch (const SetupError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // A set whose bundle the build lacks is refused by name before any game starts.
    const fs::path partial = fs::temp_directory_path() / ("kt-soak-partial-" + std::to_string(getpid()));
    fs::create_directories(partial / "data");
    for (const auto& entry : fs::directory_iterator(kt::test::Bundles()))
        if (entry.path().filename() != "briarmoor")
            fs::create_directory_symlink(fs::absolute(entry.path()), partial / entry.path().filename());
    SoakOptions sets;
    sets.Game.Sets = ParseSets("starwick,briarmoor");
    sets.Bundles = partial;
    sets.DataFolder = partial / "data";
    std::ostringstream out;
    EXPECT_THROW(
        {
            try {
                RunSoak(sets, out);
            } catch (const SetupError& e) {
                EXPECT_NE(std::string(e.what()).find("briarmoor is not built yet"), std::string::npos)
                    << e.what();
                throw;
            }
        },
        SetupError);
    fs::remove_all(partial);
}

}  // namespace
}  // namespace kt::test
