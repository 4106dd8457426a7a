#pragma once
// The soak runner: plays games between computer players one after another, headless and as fast
// as the machine allows, to shake out rule-engine exceptions, games that never finish, pooled
// card objects that are not returned, and saves that do not restore. It counts finished games,
// rounds and wins per seat, shows the card-pool figures, counts every error that the exception
// service captures (through its registered viewer) and saves the game in which one happened.
//
// With reloading on, every round end saves the game, the game stops there, and the next
// controller is rebuilt from the save by replaying its log. The seats' own generators (which only the computer
// opponent draws from, and which no save holds) are carried over, so a reloaded game goes on
// exactly as the uninterrupted one and must end with the same state hash.
//
// Saves live below the persistent data folder, in "Soak/KT_Soak_Saves/<game id>/".

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/game_runner.h"
#include "engine/routine.h"
#include "foundation/anvil_random.h"
#include "controller/save_game_utils.h"
#include "setup/game_setup.h"
#include "social/achievement_service.h"
#include "rules/game_end.h"
#include "rules/indices.h"
#include "telemetry/exception_service.h"

namespace kt {

struct SoakGameResult;

struct SoakOptions {
    GameOptions Game;
    int32_t Games = 1;
    // Every game plays this seed instead of one drawn from the run's seed: with the seats, level,
    // sets, leaders and amulets of a --list line fixed, the soak plays that game alone.
    std::optional<int32_t> GameSeed;
    // The games before this one are drawn and not played: a run cut short goes on where it
    // stopped, its games numbered and drawn as they would have been.
    int32_t FirstGame = 0;
    bool ReloadEachRound = false;
    bool ReplayCheck = false;
    int32_t Jobs = 1;
    bool Processes = false;  // the jobs in processes of their own instead of threads
    int32_t MaxActions = 20'000;  // a game past this many log entries fails as one that never ends
    bool BailAfter1Hour = true;
    bool KeepSaves = false;  // keep the round-end saves of games that went well
    bool List = false;       // print one line per game
    bool Achievements = false;  // attach the achievement listener, the first seat standing in for the player
    std::filesystem::path DataFolder;
    std::filesystem::path Bundles;
    bool Help = false;
    // Called with each game's state once it has ended, before it is freed (a test keeps a copy
    // to plant a leak).
    std::function<void(GameState&)> AfterGame;
    // Called with each game's result as the soak reads it (in the order the workers report
    // them, not in game order), before its lines are printed; the soak itself keeps no result
    // per game.
    std::function<void(const SoakGameResult&)> OnGame;
};

// SetupError for a bad argument.
SoakOptions ParseSoakArgs(const std::vector<std::string>& args, const std::string& defaultBundles);
std::string SoakUsage();

// One game's card-pool figures: objects in use and object slots allocated.
struct PoolFigures : CardPoolFigures {
    PoolFigures() = default;
    explicit PoolFigures(const CardPoolFigures& f) : CardPoolFigures(f) {}
    // The larger of each figure.
    void Max(const PoolFigures& other);
    // "Cards: 0/64\nAdvs: 0/256\nTCs: 0/64\nAmus: 0/32"
    std::string Text() const;
};

struct SoakGameResult {
    int32_t Index = 0;
    int32_t Seed = 0;
    int32_t Seats = 0;
    // The rest of what was drawn for the game: with the seed and seats, all it takes to play it
    // again alone.
    AIDifficulty Level = AIDifficulty::Easy;
    Expansions Sets = Expansions::None;
    bool Leaders = false;
    bool Amulets = false;
    bool Finished = false;
    eGameEnding Ending = eGameEnding::None;  // how a finished game ended
    int32_t Rounds = 0;
    int32_t Reloads = 0;
    int32_t Actions = 0;
    uint32_t FinalHash = 0;
    uint32_t Winners = 0;  // bit per seat sharing first place
    // Per seat, in seat order: the place (1 for the first; tied seats share one) and the
    // victory points.
    struct Standing {
        int32_t Place = 0;
        int32_t Points = 0;
        bool operator==(const Standing&) const = default;
    };
    std::vector<Standing> Standings;
    int32_t Errors = 0;
    // Error lines written to the log on the game's thread while it was played, repeats
    // included (the exception service hands a repeat on once; this counts every one).
    int32_t LoggedErrors = 0;
    int32_t Desyncs = 0;
    bool Leak = false;
    int32_t Achievements = 0;  // earned in the game, when the listener is attached
    std::vector<std::string> ErrorTexts;
    std::string LeakText;
    PoolFigures Pools;  // after the game was freed

    // The result of game `index` before it is played: what was drawn for it.
    static SoakGameResult Drawn(const DrawnGame& game, int32_t index);
};

// Where a replay reads the stored game from. ThroughText writes the game as a save's text and
// reads it back first, so the replay also checks that the save form keeps everything a replay
// needs; InMemory replays a copy of the log's entries (the same action objects, which playing
// leaves as they are) with a copy of the configuration, checking only that the log replays.
enum class ReplaySource { ThroughText, InMemory };

class SoakGCRunner : public GameControllerRunner {
public:
    // board: the UI delegate the games of PlayOnBoard are shown on (none: headless only).
    SoakGCRunner(const CardCatalogues& catalogues, SaveGameUtils& saves,
                 ExceptionService& exceptions, IUIDelegate* board = nullptr);
    ~SoakGCRunner() override;

    // The base reload from the soak saves folder instead of dataPath.
    void ReloadGame(const std::string& stateToLoad, const std::string& dataPath) override;
    // The exception service's viewer: counts the error and saves the running game (a game that
    // fails with an error the service holds back as a repeat is saved all the same).
    virtual void OnException(const ExceptionService::LoggedException& e);

    // Plays one game headless to its end (through the round-end reloads), checks it and frees it.
    SoakGameResult PlayGame(const DrawnGame& game, int32_t index, const SoakOptions& options);
    // Plays one game on the runner's board, frame by frame: run the routine on the board's
    // scheduler. It ends when the game does, or when the game fails (the error is counted and
    // the game kept for study); `result` receives what the game's end shows. The caller watches
    // it with CheckGameBounds, may stop it (FailOnBoard says why) and then hands `result` to
    // FinishGame, which checks, counts and frees the game as PlayGame does.
    Routine PlayOnBoard(const DrawnGame& game, int32_t index, const SoakOptions& options,
                        SoakGameResult& result);
    // The running game failed outside its own routine (the caller stopped it): counted as an
    // error of the game, with this text, and the game kept for study.
    void FailOnBoard(SoakGameResult& result, const std::string& reason);
    SoakGameResult FinishGame(SoakGameResult result, const SoakOptions& options);
    // Throws when the running game is past the soak's bounds: the one-hour bail-out and the
    // actions of one game. Without `readClock` the bail-out is not looked at (the clock is read
    // only every kClockEverySteps routine steps of a headless game).
    void CheckGameBounds(bool readClock = true) const;
    static constexpr int64_t kClockEverySteps = 64;
    // Runs a routine to its end without frames, step by step, with the soak checks: the one-hour
    // bail-out and the bounds on the steps and actions of one game. Stops early (true) after a step at which
    // stopAfterStep answers true; the routine is then dropped where it waits.
    bool UnrollIteratorWithSoakSettings(Routine routine,
                                        const std::function<bool()>& stopAfterStep = nullptr);

    // Replays a finished game from its stored log; the number of stored hashes it did not
    // reproduce (and 1 when the replay does not reach the log's end).
    int32_t ReplayCheck(const PersistentGameState& played, ReplaySource source);

    bool BailAfter1Hour = true;
    // When set, every game (and every reload of it) gets an achievement listener over this
    // service; the achievements are reset before each game, so each game counts what it earns.
    AchievementService* Achievements = nullptr;
    // A game past these bounds never ends: it fails instead of filling the memory.
    int64_t MaxStepsPerGame = 5'000'000;
    int32_t MaxActionsPerGame = 20'000;
    // A game that reports error after error keeps at most this many saves and error texts.
    static constexpr int32_t kMaxKeptSavesPerGame = 3;
    static constexpr std::size_t kMaxErrorTextsPerGame = 50;
    // With the replay check, the games whose number is a multiple of this replay through the
    // save's text; the others replay from memory.
    static constexpr int32_t kTextReplayEvery = 32;

private:
    // The bookkeeping of one game, from its start to FinishGame.
    std::shared_ptr<PersistentGameState> BeginGame(const DrawnGame& game, int32_t index,
                                                   const SoakOptions& options, bool realtime,
                                                   SoakGameResult& r);
    // Reads the ended game into r (a game that stopped before its end throws).
    void ReadEndedGame(SoakGameResult& r, const SoakOptions& options);
    void NoteFailure(SoakGameResult& r);
    void KeepErrorText(std::string text);

    // Saves the running game into its folder of the soak saves, which the game keeps. A game that
    // reports error after error is kept a bounded number of times, once per log length, so a
    // failing game cannot fill the disk with copies of itself.
    void KeepForStudy();

    const CardCatalogues& _catalogues;
    SaveGameUtils& _saves;
    ExceptionService& _exceptions;
    std::chrono::steady_clock::time_point _lastUpdate;
    int32_t _errors = 0;
    std::vector<std::string> _errorTexts;
    std::size_t _gameTextsStart = 0;  // where the running game's error texts begin
    std::size_t _droppedTexts = 0;    // error texts of the running game past the bound
    int32_t _keptSaves = 0;           // saves KeepForStudy made of the running game
    int32_t _keptAtLogSize = -1;      // the log length of the last of them
    class ErrorLines;  // counts the error lines written on the game's thread
    struct GameBook {
        int32_t ErrorsBefore = 0;
        std::size_t TextsBefore = 0;
        int32_t DesyncsBefore = 0;
        std::string Folder;
        std::unique_ptr<ErrorLines> LoggedErrors;
        GameBook();
        GameBook(GameBook&&) noexcept;
        GameBook& operator=(GameBook&&) noexcept;
        ~GameBook();
    };
    GameBook _book;
};

// Replays a stored game from its log in a controller of its own; the number of stored hashes it
// did not reproduce (and 1 when the replay does not reach the log's end).
int32_t ReplayStoredGame(const CardCatalogues& catalogues, const PersistentGameState& played,
                         std::vector<std::string>* errorTexts = nullptr,
                         ReplaySource source = ReplaySource::ThroughText);

// The saved-game utilities of a soak: their soak saves folder lies inside dataFolder
// (SetupError otherwise).
// kinds: the action kinds the soak saves are read with (null: the base set's).
std::unique_ptr<SaveGameUtils> MakeSoakSaveGameUtils(const std::filesystem::path& dataFolder,
                                                     const ActionKindList* kinds = nullptr);
// SetupError, with the path and the system's reason, when a file cannot be written into the soak
// saves folder of dataFolder (the round-end reloads need it).
void RequireWritableSoakSaves(const std::filesystem::path& dataFolder);

// The games of a soak, drawn one after another from the one seed: every run of the same options
// and seed plays the same games in the same order, headless or on the board.
class SoakGameDraws {
public:
    // gameSeed: the seed of every game instead of the drawn ones (SoakOptions::GameSeed).
    SoakGameDraws(const GameOptions& options, int32_t seed, Expansions built,
                  std::optional<int32_t> gameSeed = std::nullopt)
        : _options(options), _master(seed), _built(built), _gameSeed(gameSeed) {}
    DrawnGame Next();

private:
    GameOptions _options;
    AnvilRandom _master;
    Expansions _built;
    std::optional<int32_t> _gameSeed;
};

// The line --list prints for a game: "game 3: seed S, 4 seats, level Easy, sets starwick,skyloom,
// leaders on, amulets off, 16 rounds, 295 actions, 0 reloads, final hash H, TokensTaken, places
// 1 2 2 3, points 24 20 20 15". Its seed, seats, level, sets, leaders and amulets, given as
// --game-seed, --seats, --level, --sets, --leaders and --amulets, play the game alone.
std::string SoakListLine(const SoakGameResult& r);
// What the soak prints for a game: its list line (with `list`), its errors and its leak report.
std::string SoakGameReport(const SoakGameResult& r, bool list);

struct SoakTotals {
    int32_t Games = 0;
    int64_t Achievements = 0;
    int32_t Errors = 0;
    int32_t LoggedErrors = 0;  // a run with any fails
    int32_t Desyncs = 0;
    int32_t Leaks = 0;
    int64_t Rounds = 0;
    // Whether the run found nothing wrong: no error, logged error, desync or leak.
    bool Passed() const { return Errors + LoggedErrors + Desyncs + Leaks == 0; }
    int32_t Finished = 0;
    std::array<int64_t, 4> Wins{};
    // Finished games by seat count (index 2 to 4), how they ended and the rounds they took.
    struct Endings {
        std::array<int32_t, 4> ByKind{};  // indexed by eGameEnding
        int64_t Rounds = 0;
        int32_t Games() const { return ByKind[1] + ByKind[2] + ByKind[3]; }
    };
    std::array<Endings, 5> BySeats{};
    PoolFigures Pools;  // the largest figures of any game after it was freed
    double Seconds = 0;
    int64_t PeakMemoryKiB = 0;
    // Counts the game in; nothing of it is kept.
    void Add(const SoakGameResult& r);
};

// The statistics of a soak that has ended, down to the closing line (see RunSoak).
void PrintSoakTotals(const SoakOptions& options, SoakTotals& totals, std::ostream& out);

// Plays options.Games games (in options.Jobs threads or processes) and prints the statistics, a
// line "logged errors: N during the games" when any was logged, and the closing line
// "games: N, errors: E, desyncs: D, leaks: L". Each game's lines (its list line, errors and leak
// report) are printed, in game order, as soon as every earlier game's are: a run that dies
// leaves the lines of the games before. A worker process that dies is reported as an error of
// the game it was playing, whose list line says how to play it again.
SoakTotals RunSoak(const SoakOptions& options, std::ostream& out);

}  // namespace kt
