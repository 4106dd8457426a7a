/*
 * Plays matches between two computer-opponent levels, tallies who wins, and reads the command line
 * that sets such a match up. Arguments become checked options, the options become a list of games
 * handed out to worker threads, and the outcomes are then folded into one result that can be
 * printed. Each game builds its own state and controller; the workers share the read-only
 * component repository, a counter that deals out game numbers, and a slot for the first failure.
 * The limits are checked both when arguments are parsed and when a match starts, so options filled
 * in by code meet them too.
 */
#include "debug/versus.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

#include "controller/game_controller.h"
#include "setup/game_setup.h"
#include "opponent/computer_opponent.h"
#include "rules/game_state.h"
#include "rules/game_state_factory.h"
#include "rules/game_end.h"
#include "rules/player.h"
#include "rules/contracts/null_ui_delegate.h"

namespace kt {

namespace {

// A capped game keeps the default winner of -1, so it is tallied as a draw as well as a capped
// game.
struct Outcome {
    int32_t winner = -1;  // seat, or -1 for a draw
    bool capped = false;
    int32_t rounds = 0;
};

// Runs one game to its end or to the round cap and compares the two seats' BlueVPTokens. An error
// raised inside the game's routine is rethrown to the caller.
Outcome PlayOne(AIDifficulty seat0, AIDifficulty seat1, int32_t seed, int32_t maxRounds,
                const std::shared_ptr<const ComponentRepository>& base) {
    PlayerConfigs players;
    const AIDifficulty levels[] = {seat0, seat1};
    for (int32_t i = 0; i < 2; ++i)
        players.push_back(std::make_shared<GamePlayerConfig>(
            i, ePlayerType::AI, "Seat" + std::to_string(i), levels[i], std::optional<std::string>(),
            false));
    auto config = std::make_shared<GameConfig>(
        players, eGameType::Local, seed, eVPScalar::Standard, 1, Expansions::None,
        Expansions::None, Expansions::None, std::make_shared<SoakConfig>(false, false, false));
    config->GameID = "versus-" + std::to_string(seed);
    auto persistent =
        std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>());
    GameStateFactory factory(base);
    std::shared_ptr<GameState> state = factory.CreateGameState(config, persistent->SaveVersion);
    GameController controller(state, persistent, nullptr, nullptr, nullptr);
    controller.SetComputerOpponent(&ComputerOpponent::Instance());
    state->Preloading = true;
    RunRoutineImmediate(controller.PreloadGame(NullUIDelegate::staticInstance(), HashLoadMode::check));
    state->Preloading = false;

    // Stepped, so the round cap is looked at between frames; the look-ahead's own copies run
    // headless inside each step.
    Outcome out;
    Routine game = controller.RunGame();
    while (!game.ResumeTree()) {
        // The cap is tested only after a step that leaves the game unfinished. With maxRounds 150,
        // round 150 is still played and the game stops once the counter is seen at 151 or more.
        if (state->Turn.RoundNum > maxRounds) {
            out.capped = true;
            break;
        }
        // Polls without sleeping, so a waiting game keeps its thread busy until the next step may
        // run.
        while (!game.WaitIsOver()) {
        }
    }
    if (!out.capped) {
        if (auto e = game.Error()) std::rethrow_exception(e);
        const int32_t a = state->Players[0].BlueVPTokens();
        const int32_t b = state->Players[1].BlueVPTokens();
        out.winner = a > b ? 0 : b > a ? 1 : -1;
    }
    out.rounds = state->Turn.RoundNum;
    // A capped game is still suspended partway through RunGame, so its routine is dropped before
    // the controller is freed.
    game = Routine();
    controller.Free();
    return out;
}

}  // namespace

VersusResult PlayVersus(const VersusOptions& options,
                        const std::shared_ptr<const ComponentRepository>& base) {
    VersusResult r;
    r.A = options.A;
    r.B = options.B;
    const auto start = std::chrono::steady_clock::now();
    // Each game is a function of its seed and seating alone, so the games may run on several
    // threads; the outcomes are counted in game order afterwards, whatever finished first.
    CheckVersusOptions(options);
    const int32_t games = options.Games;
    // One slot per game, sized before any worker starts. Each worker writes only the slots whose
    // numbers it drew, so the writes need no lock, and they are read only after the joins.
    std::vector<Outcome> outcomes(static_cast<std::size_t>(games));
    std::atomic<int32_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        // The atomic increment gives each game number to exactly one worker, and a slow game holds
        // up no other worker.
        for (int32_t i = next++; i < games; i = next++) {
            // Each seed is played from both sides: A sits first in even games, second in odd ones.
            const auto seed = static_cast<int32_t>(static_cast<int64_t>(options.Seed) + i / 2);
            try {
                outcomes[static_cast<std::size_t>(i)] =
                    i % 2 == 1 ? PlayOne(options.B, options.A, seed, options.MaxRounds, base)
                               : PlayOne(options.A, options.B, seed, options.MaxRounds, base);
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is kept
                // here and only the first one survives. Moving the counter to the end stops new
                // games from being drawn; games already running still finish.
                const std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
                next = games;
            }
        }
    };
    const int32_t jobs = std::min(options.Jobs, games);
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works too: 4 jobs start 3 threads.
    for (int32_t j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    // Rethrown only after the joins, since destroying a thread that is still joinable terminates
    // the program.
    if (failure) std::rethrow_exception(failure);
    for (int32_t i = 0; i < games; ++i) {
        const Outcome& o = outcomes[static_cast<std::size_t>(i)];
        const bool swapped = i % 2 == 1;
        ++r.Games;
        r.Rounds += o.rounds;
        if (o.capped) ++r.Capped;
        if (o.winner < 0) {
            ++r.Draws;
        } else if ((o.winner == 0) != swapped) {
            ++r.WinsA;
        } else {
            ++r.WinsB;
        }
    }
    r.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

std::string ToString(const VersusResult& r) {
    // A result without games gives 0 percent instead of dividing by zero.
    const auto pct = [&](int32_t n) { return r.Games ? 100.0 * n / r.Games : 0.0; };
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "%s vs %s: %d games, %s wins %.1f%%, %s wins %.1f%%, draws %.1f%% (capped %d), "
                  "mean %.1f rounds",
                  std::string(ToString(r.A)).c_str(), std::string(ToString(r.B)).c_str(), r.Games,
                  std::string(ToString(r.A)).c_str(), pct(r.WinsA),
                  std::string(ToString(r.B)).c_str(), pct(r.WinsB), pct(r.Draws), r.Capped,
                  r.MeanRounds());
    return buf;
}

// Sends each number back through ParseNumber as text, so the limits and their error messages match
// those of the command line.
void CheckVersusOptions(const VersusOptions& o) {
    const auto range = [](const char* option, int32_t v, int32_t low, int32_t high) {
        ParseNumber(option, std::to_string(v), low, high);
    };
    range("--games", o.Games, 1, kMaxSoakGames);
    range("--max-rounds", o.MaxRounds, 1, kMaxRounds);
    range("--jobs", o.Jobs, 1, kMaxJobs);
    // Game i plays the seed Seed + i/2.
    const int64_t last = static_cast<int64_t>(o.Seed) + (o.Games - 1) / 2;
    // The sum is made in 64 bits so that it cannot wrap before this test. Seed 2147483647 passes
    // with 2 games, which both play it, but fails with 3, as game 2 would need the next seed.
    if (last > INT32_MAX)
        throw SetupError("--seed: " + std::to_string(o.Seed) + " with " + std::to_string(o.Games) +
                         " games runs past the largest seed " + std::to_string(INT32_MAX) +
                         " (game i plays seed S + i/2)");
}

VersusArgs ParseVersusArgs(const std::vector<std::string>& given) {
    const std::vector<std::string> args = SplitOptionValues(given);
    VersusArgs v;
    bool versus = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps the loop's index past the value, so the value is not read as an option next. Call
        // it at most once per option.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw SetupError(a + " needs a value");
            return args[++i];
        };
        VersusOptions& o = v.Options;
        if (a == "--help" || a == "-h") v.Help = true;
        else if (a == "--versus") {
            std::tie(o.A, o.B) = ParseVersus(value());
            versus = true;
        } else if (a == "--table") v.Table = true;
        else if (a == "--games") o.Games = ParseNumber(a, value(), 1, kMaxSoakGames);
        else if (a == "--seed") o.Seed = ParseNumber(a, value(), INT32_MIN, INT32_MAX);
        else if (a == "--max-rounds") o.MaxRounds = ParseNumber(a, value(), 1, kMaxRounds);
        else if (a == "--jobs") o.Jobs = ParseNumber(a, value(), 1, kMaxJobs);
        else if (a == "--bundles") v.Bundles = value();
        else throw SetupError("unknown option \"" + a + "\" (--help lists the options)");
    }
    // Help skips the checks below, but a malformed or unknown option has already thrown in the
    // loop, even beside --help.
    if (v.Help) return v;
    if (!v.Table && !versus) throw SetupError("--versus A,B or --table is needed");
    // Seed and game count are checked together only here, because the two options may come in
    // either order.
    CheckVersusOptions(v.Options);
    return v;
}

std::string VersusUsage() {
    return "kt-versus [options]\n"
           "  --versus A,B       the two levels (AIDifficulty names), e.g. Master,Novice\n"
           "  --table            every pair of Easy, Novice, Apprentice, Adept, Expert and Master\n"
           "  --games N          games per match, 1 to " + std::to_string(kMaxSoakGames) +
           " (default 200)\n"
           "  --seed S           the first seed (default 1); game i plays seed S + i/2\n"
           "  --max-rounds R     a game past R rounds stops and counts as a draw, 1 to " +
           std::to_string(kMaxRounds) + " (default 150)\n"
           "  --jobs J           games played at once on J threads, 1 to " +
           std::to_string(kMaxJobs) + " (default 1)\n"
           "  --bundles DIR      the card bundles\n";
}

// Splits at the first comma, so any later comma stays in the second level's name and goes to
// ParseLevel with it.
std::pair<AIDifficulty, AIDifficulty> ParseVersus(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        throw SetupError("--versus: two levels are needed, as LEVEL_A,LEVEL_B");
    return {ParseLevel(text.substr(0, comma)), ParseLevel(text.substr(comma + 1))};
}

}  // namespace kt
