/*
 * Plays computer-only games, checks them and sums up the results. RunSoak starts the workers on
 * the calling thread, on threads or in forked processes; each worker draws the same sequence of
 * games, plays its share through SoakGCRunner::PlayGame and reports in text lines. SoakFold reads
 * those lines the same way in all three cases, adds them to the totals and prints the games in
 * order. A game on the runner is bracketed by BeginGame, which notes where the running counters
 * stand, and FinishGame, which subtracts them, so the two have to be called in pairs.
 */
#include "debug/soak_runner.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

#include "controller/game_controller.h"
#include "engine/log.h"
#include "foundation/player_prefs.h"
#include "foundation/storage.h"
#include "opponent/ai.h"
#include "opponent/computer_opponent.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/game_state_factory.h"
#include "rules/player.h"
#include "rules/scoring.h"
#include "rules/tarn_card.h"
#include "social/achievement_catalogue.h"
#include "social/kt_achievement.h"

namespace kt {

namespace fs = std::filesystem;

// ---- options ------------------------------------------------------------------------------------

SoakOptions ParseSoakArgs(const std::vector<std::string>& given, const std::string& defaultBundles) {
    const std::vector<std::string> args = SplitOptionValues(given);
    SoakOptions o;
    std::optional<fs::path> bundles;
    std::optional<fs::path> data;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The game options get the first look at an argument; what ReadGameOption declines goes on
        // to the soak's own chain below, and what that does not know either is refused.
        if (ReadGameOption(args, i, o.Game)) continue;
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own ++i then steps past it: with "--games" at 0
        // and "5" at 1 it returns "5" and the loop goes on at 2. It must run once per option, and
        // not at all for a plain switch, or the next option would be swallowed.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw SetupError(a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") o.Help = true;
        else if (a == "--games") o.Games = ParseNumber(a, value(), 1, kMaxSoakGames);
        else if (a == "--game-seed") o.GameSeed = ParseNumber(a, value(), 0, INT32_MAX);
        else if (a == "--first-game") o.FirstGame = ParseNumber(a, value(), 0, kMaxSoakGames - 1);
        else if (a == "--jobs") o.Jobs = ParseNumber(a, value(), 1, kMaxJobs);
        else if (a == "--processes") o.Processes = true;
        else if (a == "--max-actions") o.MaxActions = ParseNumber(a, value(), 100, 1'000'000);
        else if (a == "--reload-each-round") o.ReloadEachRound = true;
        else if (a == "--replay-check") o.ReplayCheck = true;
        else if (a == "--keep-saves") o.KeepSaves = true;
        else if (a == "--no-bail") o.BailAfter1Hour = false;
        else if (a == "--list") o.List = true;
        else if (a == "--achievements") o.Achievements = true;
        else if (a == "--data") data = fs::path(value());
        else if (a == "--assets") bundles = fs::path(value());
        else throw SetupError("unknown option \"" + a + "\" (--help lists the options)");
    }
    // Game numbers start at 0, so with --games 10 the last valid --first-game is 9, which plays
    // one game. The test waits until the loop is over because the two options may come in either
    // order.
    if (o.FirstGame >= o.Games)
        throw SetupError("--first-game: " + std::to_string(o.FirstGame) +
                         " leaves no game of the " + std::to_string(o.Games) + " to play");
    // Both folders are settled after the loop as well; an option that was not given is passed on
    // as an empty optional, which leaves the choice to the resolver.
    o.DataFolder = ResolvePersistentDataFolder(data);
    o.Bundles = CardCatalogues::FindBundles(bundles, defaultBundles);
    return o;
}

std::string SoakUsage() {
    return "kt-soak: plays computer-only games headless and checks them.\n"
           "usage: kt-soak [options]\n"
           "  --games N              games to play (default 1)\n" +
           GameOptionsHelp() +
           "  --reload-each-round    save and reload the game at every round end\n"
           "  --replay-check         replay every finished game from its log, comparing hashes\n"
           "                         (game numbers that are multiples of " +
           std::to_string(SoakGCRunner::kTextReplayEvery) +
           " through the save's text,\n"
           "                         the others from memory)\n"
           "  --jobs J               games on J threads at once (default 1)\n"
           "  --processes            the jobs in processes of their own instead of threads\n"
           "  --max-actions N        a game longer than N actions fails (default 20000)\n"
           "  --list                 one line per game, printed as soon as every earlier game's is:\n"
           "                         seed, seats, level, sets, leaders, amulets, rounds, final\n"
           "                         hash, places and points by seat\n"
           "  --first-game K         play games K to N-1 of the N drawn (default 0): the games\n"
           "                         before K are drawn and not played, so a run cut short goes\n"
           "                         on where it stopped\n"
           "  --game-seed S          every game plays seed S instead of a seed drawn from --seed;\n"
           "                         to play one game of a --list alone, give its values:\n"
           "                         kt-soak --game-seed S --seats N --level L --sets SETS\n"
           "                         --leaders on|off --amulets on|off (and the run's\n"
           "                         --reload-each-round and --replay-check to check it alike)\n"
           "  --achievements         attach the achievement listener (the first seat standing in\n"
           "                         for the player) and count the achievements earned per game\n"
           "  --keep-saves           keep the round-end saves of games without errors\n"
           "  --no-bail              let a game run longer than an hour\n"
           "  --data DIR             the data folder (default: KT_DATA_DIR, XDG data home)\n"
           "  --assets DIR           the card bundle folder (default: KT_ASSETS_DIR, the build's)\n"
           "  --visual               play the games on the board in a window instead (hands the\n"
           "                         options over to kt-soak-visual; its --help lists its own)\n"
           "A worker of --processes that dies is counted as an error of the game it was playing.\n"
           "The last line reads \"games: N, errors: E, desyncs: D, leaks: L\"; the exit status is\n"
           "non-zero when E, D or L is, or when any error line was logged during the games (a line\n"
           "\"logged errors: N during the games\" says how many).\n";
}

// ---- pools --------------------------------------------------------------------------------------

void PoolFigures::Max(const PoolFigures& other) {
    // The maximum is taken figure by figure, so the four pairs may come from different games or
    // workers. In use 0 2 0 0 and 1 0 0 0 fold to 1 2 0 0.
    for (std::size_t i = 0; i < 4; ++i) {
        InUse[i] = std::max(InUse[i], other.InUse[i]);
        InMem[i] = std::max(InMem[i], other.InMem[i]);
    }
}

std::string PoolFigures::Text() const {
    // The order of the names is the order of the pool indices in InUse and InMem. The line breaks
    // suit the leak report; PrintSoakTotals turns them into spaces for its single line.
    static const char* kNames[] = {"Cards: ", "\nAdvs: ", "\nTCs: ", "\nAmus: "};
    std::string out;
    for (std::size_t i = 0; i < 4; ++i)
        out += kNames[i] + std::to_string(InUse[i]) + "/" + std::to_string(InMem[i]);
    return out;
}

// ---- the runner ---------------------------------------------------------------------------------

std::unique_ptr<SaveGameUtils> MakeSoakSaveGameUtils(const fs::path& dataFolder,
                                                     const ActionKindList* kinds) {
    auto saves =
        std::make_unique<SaveGameUtils>(DataSubfolder(dataFolder, "Soak").string(), nullptr, kinds);
    // FinishGame deletes game folders below this path with everything in them, so a path that
    // leads out of the data folder is refused before any game is played.
    if (!IsInside(saves->SoakSavesDataPath(), dataFolder))
        throw SetupError("the soak saves folder " + saves->SoakSavesDataPath() +
                         " lies outside the data folder " + dataFolder.string());
    return saves;
}

void RequireWritableSoakSaves(const fs::path& dataFolder) {
    const std::unique_ptr<SaveGameUtils> saves = MakeSoakSaveGameUtils(dataFolder);
    const fs::path folder = saves->SoakSavesDataPath();
    SaveGameUtils::EnsureDataPathExists(folder.string());
    // Written as every save is, through a temporary file: that one is "write-test-<pid>.tmp".
    const fs::path probe = folder / ("write-test-" + std::to_string(getpid()));
    // An empty string means success. The probe is an empty file whose name carries the process
    // number, so two runs that test the same folder at once do not use the same file.
    const std::string failure = WriteFileAtomically(probe, "");
    // The probe is removed before the failure is reported, so neither outcome leaves it behind.
    // After a failed write there may be nothing to remove, hence the ignored error.
    std::error_code ignored;
    fs::remove(probe, ignored);
    if (!failure.empty())
        throw SetupError("the soak saves folder " + folder.string() +
                         " cannot be written, so no game can be reloaded: " + failure);
}

SoakGCRunner::SoakGCRunner(const CardCatalogues& catalogues, SaveGameUtils& saves,
                           ExceptionService& exceptions, IUIDelegate* board)
    : GameControllerRunner(catalogues.Base(), Services{&saves,
                                                       nullptr,
                                                       &ComputerOpponent::Instance(),
                                                       board,
                                                       nullptr,
                                                       catalogues.Loader(),
                                                       {},
                                                       catalogues.Modules(), {}}),
      _catalogues(catalogues),
      _saves(saves),
      _exceptions(exceptions) {
    // The callback captures this and is registered under this runner and the number 0. The
    // destructor hands in the same pair, so the exception service has to outlive the runner.
    _exceptions.RegisterCallback(
        {this, 0, [this](const ExceptionService::LoggedException& e) { OnException(e); }});
}

SoakGCRunner::~SoakGCRunner() {
    _exceptions.DeregisterCallback({this, 0, [](const ExceptionService::LoggedException&) {}});
}

// The directory passed in is ignored in favour of the soak saves folder. PlayGame, whose saves lie
// in a folder of their own, calls the base version by its qualified name instead.
void SoakGCRunner::ReloadGame(const std::string& stateToLoad, const std::string&) {
    GameControllerRunner::ReloadGame(stateToLoad, _saves.SoakSavesDataPath());
}

// Reached through the callback registered in the constructor. An exception whose reason mentions
// IsNormalized is passed over altogether: no count, no text and no save. Any other raises _errors,
// from which FinishGame works out the errors of the game.
void SoakGCRunner::OnException(const ExceptionService::LoggedException& e) {
    if (e.Reason.find("IsNormalized") != std::string::npos) return;
    ++_errors;
    KeepErrorText(e.Name + (e.Reason.empty() ? std::string() : ": " + e.Reason));
    KeepForStudy();
}

void SoakGCRunner::KeepForStudy() {
    // In the game's own folder: saves of two games that fail alike never share a name.
    if (!Controller() || Controller()->IsFreed()) return;
    // The log size stands for the position in the game: several errors at the same action give one
    // save, and a further one is written once the log has changed, up to kMaxKeptSavesPerGame.
    // BeginGame sets _keptAtLogSize to -1, so an error before the first action, at size 0, is kept
    // too.
    const int32_t logSize = Controller()->ActionLog().Size();
    if (_keptSaves >= kMaxKeptSavesPerGame || logSize == _keptAtLogSize) return;
    ++_keptSaves;
    _keptAtLogSize = logSize;
    const auto& id = PersistentState()->Config->GameID;
    Controller()->SaveGame(id ? *id + "/" : std::string());
    // A failed game whose save is missing cannot be studied: the run says so.
    const GameContext::SaveRecord& saved = Controller()->Saves();
    if (saved.LastSave.empty())
        KeepErrorText("the save of the failed game could not be written to " + saved.LastSavePath);
}

// Drives a routine to its end without a frame loop. True means that stopAfterStep asked for a halt
// and the routine is unfinished; false means that it ended or was empty. An error inside the
// routine, a step or action count over its limit and a wait that does not end all leave as
// exceptions, which PlayGame turns into a failed game.
bool SoakGCRunner::UnrollIteratorWithSoakSettings(Routine routine,
                                                   const std::function<bool()>& stopAfterStep) {
    if (!routine) return false;
    int64_t steps = 0;
    while (!routine.ResumeTree()) {
        if (++steps > MaxStepsPerGame)
            throw std::runtime_error("Game has exceeded " + std::to_string(MaxStepsPerGame) + " steps");
        // The actions are checked at each step, the clock just at multiples of kClockEverySteps,
        // which keeps the reading of the time out of most steps.
        CheckGameBounds(steps % kClockEverySteps == 0);
        if (stopAfterStep && stopAfterStep()) return true;
        // Nothing else runs between steps, so a wait is polled in place. After 1 << 20 polls, that
        // is 1,048,576, it is taken for one that cannot end; without this bound the worker would
        // hang here, since the step count does not grow inside the wait.
        for (int i = 0; !routine.WaitIsOver(); ++i)
            if (i >= (1 << 20)) throw RoutineStalled("a soak game waits on something that never ends");
    }
    // The loop also ends when the routine failed, and the error then lies in the routine. Without
    // this rethrow a failed game would look like one that ended normally.
    if (auto e = routine.Error()) std::rethrow_exception(e);
    return false;
}

// Plays a stored game again from its configuration and log and returns the number of mismatches, 0
// when the replay agrees to the end. Texts are added to errorTexts, which may be null, just for a
// divergence that stops the replay; other mismatches show in the count alone.
int32_t ReplayStoredGame(const CardCatalogues& catalogues, const PersistentGameState& played,
                         std::vector<std::string>* errorTexts, ReplaySource source) {
    if (!played.Config || !played.ActionLog)
        throw std::invalid_argument("replay check: the stored game has no configuration or log");
    std::shared_ptr<PersistentGameState> stored;
    if (source == ReplaySource::ThroughText) {
        stored = PersistentGameState::FromJsonText(played.ToJsonText(), "replay check",
                                                   &catalogues.Kinds());
    } else {
        // The replay gets a clone of the configuration and a copy of the log, so moving through it
        // does not touch the game that was played. The versions have to be carried over by hand,
        // and SaveVersion is used below to create the state.
        stored = std::make_shared<PersistentGameState>(
            played.Config->Clone(), played.ActionLog->CopyOfFirst(played.ActionLog->Size()));
        stored->BuildVersion = played.BuildVersion;
        stored->SaveVersion = played.SaveVersion;
    }
    // This runner plays nothing itself. It supplies the expansions and the action kinds for the
    // separate controller below, and its services are empty but for the catalogue's loader and
    // modules.
    GameControllerRunner runner(catalogues.Base(),
                                GameControllerRunner::Services{nullptr,
                                                               nullptr,
                                                               nullptr,
                                                               nullptr,
                                                               nullptr,
                                                               catalogues.Loader(),
                                                               {},
                                                               catalogues.Modules(), {}});
    GameStateFactory factory(runner.AddExpansions(catalogues.Base(), *stored));
    std::shared_ptr<GameState> gs = factory.CreateGameState(stored->Config, stored->SaveVersion, true);
    GameController replay(gs, stored, nullptr, nullptr, nullptr);
    replay.SetKinds(runner.Kinds());
    // The flag covers exactly the replay of the log, and is cleared again whether PreloadGame
    // returns or reports a divergence.
    gs->Preloading = true;
    bool diverged = false;
    try {
        GameControllerRunner::PreloadGame(replay);
    } catch (const ReplayDivergedError& e) {
        if (errorTexts) errorTexts->push_back("replay check: " + e.Divergence.Text());
        diverged = true;
    }
    gs->Preloading = false;
    // A divergence counts as at least one desync but is not added to those already recorded: none
    // recorded and a divergence give 1, three recorded and a divergence give 3.
    int32_t desyncs = std::max<int32_t>(static_cast<int32_t>(replay.Desyncs().size()), diverged ? 1 : 0);
    // A diverged replay stopped part of the way through the log, so the test for the end would
    // count the same fault a second time.
    if (diverged) {
        replay.Free();
        return desyncs;
    }
    // The replay plays every entry but the closing game-over marker, which the game loop reads.
    const GameActionLog& log = replay.ActionLog();
    // For a log of 120 entries position 120 is the end, and so is 119 when the entry still to come
    // is the game-over marker. A replay that stops anywhere earlier adds one desync.
    const bool reachedEnd =
        log.Position() == log.Size() ||
        (log.Position() == log.Size() - 1 && log.Peek()->ClassName() == GameOverMarker::kClassName);
    if (!reachedEnd) ++desyncs;
    replay.Free();
    return desyncs;
}

// A divergence leaves its text among the runner's error texts, while the count goes back to the
// caller, who books it under desyncs. _errors stays as it was.
int32_t SoakGCRunner::ReplayCheck(const PersistentGameState& played, ReplaySource source) {
    return ReplayStoredGame(_catalogues, played, &_errorTexts, source);
}

// Counts the error lines written on this thread while it lives.
class SoakGCRunner::ErrorLines {
public:
    // The sink holds a pointer to this object, which is why copying is ruled out and the
    // destructor must take the sink away. _count is declared before _token, so it is already 0
    // when the sink is added.
    ErrorLines()
        : _token(Log::AddSink(
              [this](LogLevel level, std::string_view) {
                  if (level == LogLevel::Error) ++_count;
              },
              true, LogLevel::Error)) {}
    ~ErrorLines() { Log::RemoveSink(_token); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    int32_t Count() const { return _count; }

private:
    int32_t _count = 0;
    int _token;
};

// The special members are defined here, where ErrorLines is a complete type; the unique_ptr to it
// inside GameBook could not be destroyed where the class is just declared.
SoakGCRunner::GameBook::GameBook() = default;
SoakGCRunner::GameBook::GameBook(GameBook&&) noexcept = default;
SoakGCRunner::GameBook& SoakGCRunner::GameBook::operator=(GameBook&&) noexcept = default;
SoakGCRunner::GameBook::~GameBook() = default;

// Sets the runner up for one game and returns the state to run. The runner's counters and texts go
// on growing from game to game, so their present values are noted in _book and FinishGame takes
// the difference. It has to run on the thread that plays the game, because LoggedErrors counts the
// lines of the thread it was made on.
std::shared_ptr<PersistentGameState> SoakGCRunner::BeginGame(const DrawnGame& game, int32_t index,
                                                             const SoakOptions& options,
                                                             bool realtime, SoakGameResult& r) {
    _book = GameBook{};
    _book.LoggedErrors = std::make_unique<ErrorLines>();
    r = SoakGameResult::Drawn(game, index);
    BailAfter1Hour = options.BailAfter1Hour;
    MaxActionsPerGame = options.MaxActions;
    _book.ErrorsBefore = _errors;
    _book.TextsBefore = _errorTexts.size();
    // KeepErrorText measures the limit on texts per game from this point, so texts of earlier
    // games do not use it up.
    _gameTextsStart = _book.TextsBefore;
    _droppedTexts = 0;
    _keptSaves = 0;
    _keptAtLogSize = -1;
    _book.DesyncsBefore = DesyncCount();

    // The controller saves at every round end; the runner stops the game there and continues it
    // from the save, carrying the seats' generators over (which the controller's own reload
    // cannot do). A game on the board is a realtime soak game (it logs as a game on screen does).
    auto config = MakeGameConfig(
        game, 0, std::make_shared<SoakConfig>(realtime, options.ReloadEachRound, false));
    // The process number and the game index keep the folders of games played at the same time
    // apart, be it on threads or in processes. With no name set, process 4711 and game 12 it
    // becomes "game-p4711-g12". KeepForStudy saves under the same name, so one folder holds
    // everything of a game.
    config->GameID = config->GameID.value_or("game") + "-p" + std::to_string(getpid()) + "-g" +
                     std::to_string(index);
    _book.Folder = _saves.SoakSavesDataPath() + *config->GameID;
    // CheckGameBounds measures its hour from this moment, so the time spent on earlier games does
    // not count.
    _lastUpdate = std::chrono::steady_clock::now();
    return std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>());
}

// Fills the result from a game that has ended and runs the replay check if it was asked for. It
// needs the controller and the state still alive, so it comes before FinishGame; its exceptions
// are caught by the callers and become a failure of the game.
void SoakGCRunner::ReadEndedGame(SoakGameResult& r, const SoakOptions& options) {
    if (!Controller() || !Controller()->GameOver)
        throw std::runtime_error("the game stopped before its end");
    // A round-end save that failed leaves no save to continue from: the game was not
    // reloaded as asked.
    if (options.ReloadEachRound && Controller()->Saves().LastSave.empty())
        throw std::runtime_error("the round-end save into " + Controller()->Saves().LastSavePath +
                                 " failed; the game was not reloaded");
    GameState& gs = *State();
    r.Finished = true;
    r.Ending = Controller()->Ending;
    r.Rounds = gs.Turn.RoundNum;
    r.Actions = Controller()->ActionLog().Size();
    r.FinalHash = gs.GetHash();
    // The results are stored by seat, not in the order CalcResults gives them, so the list is
    // sized first and filled by PlayerIdx.
    r.Standings.assign(gs.Players.size(), {});
    for (const PlayerResult& p : Scoring::CalcResults(gs)) {
        // Winners has one bit per seat, so a shared first place fits: seats 0 and 2 together give
        // 1 | 4 = 5. PositionIdx starts at 0, the place shown at 1.
        if (p.PositionIdx == 0) r.Winners |= 1u << p.PlayerIdx;
        r.Standings[static_cast<std::size_t>(p.PlayerIdx)] = {p.PositionIdx + 1,
                                                              p.Player->BlueVPTokens()};
    }
    // Writing and reading the save's text is most of a replay's cost, and what it checks
    // beyond the log (the save form) every round-end reload checks too: one game in
    // kTextReplayEvery replays through the text, the others from memory.
    if (options.ReplayCheck)
        r.Desyncs += ReplayCheck(*PersistentState(), r.Index % kTextReplayEvery == 0
                                                         ? ReplaySource::ThroughText
                                                         : ReplaySource::InMemory);
    // A game that only the round cap ended stalled in a way nothing else caught: it is kept
    // for study like a failed one.
    if (r.Ending == eGameEnding::RoundCap) KeepForStudy();
}

// Works just inside a catch block, because it hands on the exception being handled at that moment.
// How far the game got is read if a controller and a state exist; a failure during the start may
// leave neither.
void SoakGCRunner::NoteFailure(SoakGameResult& r) {
    _exceptions.HandleException(std::current_exception());
    if (Controller() && State()) {
        r.Actions = Controller()->ActionLog().Size();
        r.Rounds = State()->Turn.RoundNum;
    }
}

// One game that fails over and over must not fill the memory and the output. Texts beyond
// kMaxErrorTextsPerGame are counted and dropped, and FinishGame adds one closing text with their
// number.
void SoakGCRunner::KeepErrorText(std::string text) {
    if (_errorTexts.size() - _gameTextsStart < kMaxErrorTextsPerGame)
        _errorTexts.push_back(std::move(text));
    else
        ++_droppedTexts;
}

void SoakGCRunner::CheckGameBounds(bool readClock) const {
    if (BailAfter1Hour && readClock && std::chrono::steady_clock::now() - _lastUpdate > std::chrono::hours(1))
        throw std::runtime_error("Game has exceeded 1 hour");
    // The limit itself is still allowed: with MaxActionsPerGame at 100 the game fails at 101
    // logged actions.
    if (Controller() && Controller()->ActionLog().Size() > MaxActionsPerGame)
        throw std::runtime_error("Game has exceeded " + std::to_string(MaxActionsPerGame) +
                                 " actions");
}

// Plays one game from start to end on the calling thread and returns its result; a std::exception
// or any other error in the game ends up in that result. With ReloadEachRound the game is cut at
// each round-end save, continued from that save and cut again, until the routine ends by itself.
SoakGameResult SoakGCRunner::PlayGame(const DrawnGame& game, int32_t index,
                                      const SoakOptions& options) {
    SoakGameResult r;
    auto state = BeginGame(game, index, options, false, r);
    std::function<bool()> roundEndSaved;
    int32_t reloadedAt = 0;  // the log size of the save last continued from
    // Left empty without the option, in which case the unroller does not ask it and the game runs
    // through in one piece.
    if (options.ReloadEachRound)
        roundEndSaved = [this, &reloadedAt] {
            if (!Controller() || Controller()->Saves().LastSave.empty()) return false;
            const GameActionLog& log = Controller()->ActionLog();
            // Straight after a reload the log has exactly the size of the save it came from.
            // Without this test the same save would stop the game again before a single new
            // action, and the loop would not end.
            if (log.Size() <= reloadedAt || log.Size() == 0) return false;
            // The save made at the end of the game is not reloaded: the routine has to run on to
            // its end, which ReadEndedGame asks for.
            if (log.Entries().back()->Action->ClassName() == GameOverMarker::kClassName) return false;
            // The name of a save ends in "#" and the log size, so "#57" matches a log of 57
            // entries and is the save of this very position. A save from earlier, such as "#40",
            // does not match, and neither does "#157", thanks to the "#" in the comparison.
            return Controller()->Saves().LastSave.ends_with("#" + std::to_string(log.Size()));
        };
    // The listeners of this game: one per controller, the first for the new game, one more for
    // each reload.
    std::vector<std::unique_ptr<KTAchievementEventListener>> listeners;
    const auto listen = [&] {
        if (!Achievements) return;
        listeners.push_back(std::make_unique<KTAchievementEventListener>(
            *Achievements, *State(), *Controller(), KTAchievementEventListener::Options{0, this}));
    };
    // The achievement states are shared by the games of this worker; reset here, they let each
    // game earn its achievements anew and be counted for itself.
    if (Achievements)
        for (const AchievementStateData& s : Achievements->GetAchievements()) s.currentState->Reset();
    try {
        UnrollIterator(Run(state, TutorialType::NONE, std::string(), nullptr));
        listen();
        bool stopped = UnrollIteratorWithSoakSettings(GameRoutine(), roundEndSaved);
        while (stopped) {
            // Holds the old state alive across the reload, since the generators of its seats are
            // copied into the new state afterwards.
            const std::shared_ptr<GameState> previous = State();
            reloadedAt = Controller()->ActionLog().Size();
            // A copy, not a reference: the record belongs to the controller that the reload is
            // about to replace.
            const GameContext::SaveRecord saved = Controller()->Saves();
            const int32_t mismatchesBefore = DesyncCount();
            GameControllerRunner::ReloadGame(saved.LastSave, saved.LastSavePath);
            if (const auto& d = Divergence()) {
                // When the divergence raised DesyncCount itself, FinishGame picks it up with the
                // difference; it is added here just when the count did not move, so it is counted
                // once either way.
                if (DesyncCount() == mismatchesBefore) ++r.Desyncs;
                throw std::runtime_error("the reload of " + saved.LastSave + ": " + d->Text());
            }
            // The seats' generators are no part of the save: the computer players go on with
            // theirs, as in the uninterrupted game.
            for (std::size_t s = 0; s < previous->Players.size(); ++s)
                State()->Players[s].Rand = previous->Players[s].Rand;
            ++r.Reloads;
            listen();
            stopped = UnrollIteratorWithSoakSettings(GameRoutine(), roundEndSaved);
        }
        ReadEndedGame(r, options);
    } catch (...) {
        NoteFailure(r);
    }
    // The listeners' counts are added up because a reloaded game has one listener per controller.
    // This comes before FinishGame, which frees the controller they were given.
    for (const auto& l : listeners) r.Achievements += l->EarnedCount();
    if (Achievements) Context().Events.RemoveHandlers();  // the bus is reset between soak games
    return FinishGame(std::move(r), options);
}

// The counterpart of PlayGame for a game on a board, as a coroutine that goes on with the frames.
// It keeps references to its arguments, so game, options and result must live until it has
// finished. It does not reload and does not close the game: the caller still has to pass the
// result to FinishGame.
Routine SoakGCRunner::PlayOnBoard(const DrawnGame& game, int32_t index, const SoakOptions& options,
                                  SoakGameResult& result) {
    auto state = BeginGame(game, index, options, true, result);
    try {
        // Mounted by the base runner on the board it was given, then the loop, frame by frame.
        co_await Run(state, TutorialType::NONE, std::string(), nullptr);
        co_await GameRoutine();
        ReadEndedGame(result, options);
    } catch (...) {
        NoteFailure(result);
    }
}

// For a failure noticed from outside the game's routine. The reason is thrown and caught on the
// spot, because NoteFailure needs an exception that is being handled.
void SoakGCRunner::FailOnBoard(SoakGameResult& result, const std::string& reason) {
    try {
        throw std::runtime_error(reason);
    } catch (...) {
        NoteFailure(result);
    }
}

// Closes the game and works out its share of the counters. The order counts: the exception service
// ticks first so that errors it still hands on belong to this game, AfterGame sees the state
// before it is freed, and the pools are read after the controller has been freed.
SoakGameResult SoakGCRunner::FinishGame(SoakGameResult r, const SoakOptions& options) {
    _exceptions.Tick();
    // A failure whose error repeats an earlier one reaches no viewer: its game is kept here.
    if (!r.Finished && _errors == _book.ErrorsBefore) KeepForStudy();
    if (options.AfterGame && State()) options.AfterGame(*State());
    // Every pooled card object goes back: what is still taken afterwards is a leak.
    if (Controller() && !Controller()->IsFreed()) Controller()->Free();
    // Read after Free, so an error reported while freeing is still part of this game.
    r.Errors = _errors - _book.ErrorsBefore;
    // The exception service hands on no error identical to one it handed on before until a
    // different one passes: a game that failed counts once whatever it reported.
    if (!r.Finished && r.Errors == 0) {
        r.Errors = 1;
        _errorTexts.push_back("the game failed with an error identical to an earlier one");
    }
    if (_droppedTexts > 0)
        _errorTexts.push_back("... and " + std::to_string(_droppedTexts) + " more errors");
    // _errorTexts holds the texts of all games of this runner; those from TextsBefore on belong to
    // this one.
    r.ErrorTexts.assign(_errorTexts.begin() + static_cast<std::ptrdiff_t>(_book.TextsBefore),
                        _errorTexts.end());
    // Added to what the replay check and the reloads have already booked in r.Desyncs, which
    // DesyncCount does not contain.
    r.Desyncs += DesyncCount() - _book.DesyncsBefore;
    // A look-ahead copy that nobody freed still holds objects of the game's pools.
    const PoolFigures pools = State() ? PoolFigures(State()->Indices.PoolFigures()) : PoolFigures();
    r.Pools = pools;
    if (!pools.Empty()) {
        r.Leak = true;
        r.LeakText = "LEAK DETECTED after game " + std::to_string(r.Index) + "\n" + pools.Text();
    }
    std::error_code ignored;
    r.LoggedErrors = _book.LoggedErrors ? _book.LoggedErrors->Count() : 0;
    // The folder goes when nothing in it needs a look. An error, a logged error line, an ending by
    // round cap or --keep-saves leaves it in place. A removal that fails is ignored.
    if (!options.KeepSaves && r.Errors == 0 && r.LoggedErrors == 0 &&
        r.Ending != eGameEnding::RoundCap && !_book.Folder.empty())
        fs::remove_all(_book.Folder, ignored);
    // Drops the error line counter and with it its log sink, so lines written between games are
    // not counted for any of them.
    _book = GameBook{};
    return r;
}

// ---- the soak -----------------------------------------------------------------------------------

SoakGameResult SoakGameResult::Drawn(const DrawnGame& game, int32_t index) {
    // Copies just what was drawn; the rest keeps its defaults. The worker's start line and
    // BeginGame both use it, so a game that dies before its result can still be named with its
    // seed and settings.
    SoakGameResult r;
    r.Index = index;
    r.Seed = game.Seed;
    r.Seats = game.Seats;
    r.Level = game.Level;
    r.Sets = game.Sets;
    r.Leaders = game.Leaders;
    r.Amulets = game.Amulets;
    return r;
}

// Errors, desyncs, leaks and achievements count for any game, but rounds, endings and wins just
// for finished ones, so the averages are not bent by games that broke off.
void SoakTotals::Add(const SoakGameResult& r) {
    ++Games;
    Achievements += r.Achievements;
    Errors += r.Errors;
    LoggedErrors += r.LoggedErrors;
    Desyncs += r.Desyncs;
    Leaks += r.Leak ? 1 : 0;
    if (r.Finished) {
        ++Finished;
        Rounds += r.Rounds;
        // BySeats is indexed by the seat count itself, so a count outside 2 to 4 is left out here
        // instead of reaching past the entries meant for it.
        if (r.Seats >= 2 && r.Seats <= 4) {
            Endings& e = BySeats[static_cast<std::size_t>(r.Seats)];
            ++e.ByKind[static_cast<std::size_t>(r.Ending)];
            e.Rounds += r.Rounds;
        }
        // Reads the bits that ReadEndedGame set: Winners 5 adds a win to seat 0 and one to seat 2.
        for (int s = 0; s < 4; ++s)
            if (r.Winners & (1u << s)) ++Wins[static_cast<std::size_t>(s)];
    }
}

DrawnGame SoakGameDraws::Next() {
    GameOptions g = _options;
    // The seed is drawn from the master generator even when a fixed one replaces it, so the draws
    // that DrawGame makes next start from the same point in both cases.
    g.Seed = _master.Range(0, INT32_MAX);
    if (_gameSeed) g.Seed = *_gameSeed;
    return DrawGame(g, _master, _built);
}

// Places and points follow the seats, not the ranking: "places 2 1" means that the second seat
// won. Both are missing for a game that failed before its standings were read.
std::string SoakListLine(const SoakGameResult& r) {
    std::ostringstream out;
    out << "game " << r.Index << ": seed " << r.Seed << ", " << r.Seats << " seats, level "
        << ToString(r.Level) << ", sets " << SetNames(r.Sets) << ", leaders "
        << (r.Leaders ? "on" : "off") << ", amulets " << (r.Amulets ? "on" : "off") << ", "
        << r.Rounds
        << " rounds, " << r.Actions << " actions, " << r.Reloads << " reloads, final hash "
        << r.FinalHash
        << (r.Finished ? ", " + std::string(ToString(r.Ending)) : std::string(" (unfinished)"));
    if (!r.Standings.empty()) {
        out << ", places";
        for (const SoakGameResult::Standing& s : r.Standings) out << ' ' << s.Place;
        out << ", points";
        for (const SoakGameResult::Standing& s : r.Standings) out << ' ' << s.Points;
    }
    return out.str();
}

// Without --list a game with no error text and no leak gives an empty string. SoakFold keeps that
// one too, since it marks the game as done and lets later ones print.
std::string SoakGameReport(const SoakGameResult& r, bool list) {
    std::ostringstream out;
    if (list) out << SoakListLine(r) << "\n";
    for (const std::string& e : r.ErrorTexts) out << "error in game " << r.Index << ": " << e << "\n";
    if (r.Leak) out << r.LeakText << "\n";
    return out.str();
}

namespace {

// One line per event, so that a worker process can report through a pipe.

// "G": the worker starts a game; what was drawn for it, so that a worker that dies is known to
// have died in it.
std::string EncodeStart(const SoakGameResult& r) {
    std::ostringstream out;
    // SoakFold::Line reads these fields back by position, so the order here and there must change
    // together. The enums travel as numbers, the flags as 0 or 1.
    out << "G " << r.Index << ' ' << r.Seed << ' ' << r.Seats << ' ' << static_cast<int32_t>(r.Level)
        << ' ' << static_cast<int32_t>(r.Sets) << ' ' << r.Leaders << ' ' << r.Amulets << "\n";
    return out.str();
}

// "R" and what follows it: the game's result.
std::string Encode(const SoakGameResult& r) {
    // The "R" line comes first because SoakFold accepts the "S", "E" and "L" lines just after it.
    // Its fields are read back by position as well.
    std::ostringstream out;
    out << "R " << r.Index << ' ' << r.Finished << ' ' << static_cast<int32_t>(r.Ending) << ' '
        << r.Rounds << ' ' << r.Reloads << ' ' << r.Actions << ' ' << r.FinalHash << ' '
        << r.Winners << ' ' << r.Errors << ' ' << r.Desyncs << ' ' << r.Leak << ' '
        << r.Achievements << ' ' << r.LoggedErrors << "\n";
    // A line break ends an event, so breaks inside a text travel as the character 0x1f, and
    // Restore turns them back.
    auto oneLine = [](std::string s) {
        for (char& c : s)
            if (c == '\n') c = '\x1f';
        return s;
    };
    // Place and points alternate by seat: "S 2 14 1 18" says that the first seat came second with
    // 14 points and the second seat won with 18.
    if (!r.Standings.empty()) {
        out << "S";
        for (const SoakGameResult::Standing& st : r.Standings) out << ' ' << st.Place << ' ' << st.Points;
        out << "\n";
    }
    for (const std::string& e : r.ErrorTexts) out << "E " << oneLine(e) << "\n";
    if (r.Leak) out << "L " << oneLine(r.LeakText) << "\n";
    return out.str();
}

// Sent once, after the worker's last game, and holds the highest figures of its games. In SoakFold
// the line also closes a game that is still open.
std::string EncodePools(const PoolFigures& p) {
    std::ostringstream out;
    out << "P";
    for (std::size_t i = 0; i < 4; ++i) out << ' ' << p.InUse[i] << ' ' << p.InMem[i];
    out << "\n";
    return out.str();
}

// Folds the workers' lines into the totals as they arrive, and prints each game's lines (its
// list line, error texts and leak report) as soon as every earlier game's are printed; nothing
// is kept per game but what still waits for an earlier game. Worker k plays the games k,
// k + workers, ...: once it has ended, the games of its share it never reported were not played,
// and the games after them print on. A worker that fails or dies while a game is open fails
// that game; a failure outside any game is printed at once.
class SoakFold {
public:
    SoakFold(const SoakOptions& options, SoakTotals& totals, std::size_t workers, std::ostream& out)
        : _options(options), _totals(totals), _workers(workers), _out(out) {}

    // A piece of worker k's output; a line cut between two pieces is read once it is whole.
    void Feed(std::size_t k, std::string_view text) {
        Worker& w = _workers[k];
        w.Partial.append(text);
        std::size_t start = 0;
        for (std::size_t end; (end = w.Partial.find('\n', start)) != std::string::npos;
             start = end + 1)
            Line(w, std::string_view(w.Partial).substr(start, end - start));
        // The views handed to Line point into Partial, so the lines read are cut off after the
        // loop and not one at a time. What remains is the start of a line still to be completed.
        w.Partial.erase(0, start);
    }
    // Worker k has no more to say. A game it started and did not finish failed with the
    // worker's failure, or with `death` (why the worker ended, when it ended abnormally).
    void End(std::size_t k, const std::string& death = {}) {
        Worker& w = _workers[k];
        // A worker that died while writing may leave a last line without its line break; it is
        // read as it stands.
        if (!w.Partial.empty()) Line(w, std::exchange(w.Partial, std::string()));
        // A game that was started and has no result takes the blame for the worker's end. If its
        // result has arrived, the game is closed as it was reported and the death counts as a
        // failure of the run.
        if (w.Open && !w.Result) {
            SoakGameResult& r = *w.Open;
            if (!death.empty()) r.ErrorTexts.push_back(death);
            if (r.ErrorTexts.empty()) r.ErrorTexts.push_back("the worker ended before the game did");
            r.Errors = std::max(r.Errors, 1);
            Finish(w);
        } else {
            Finish(w);
            if (!death.empty()) Fail(death);
        }
        // Set before PrintReady, which then steps over the games this worker will no longer play.
        // Otherwise the later games of other workers would wait until Flush.
        w.Ended = true;
        PrintReady();
    }
    // The failures outside any game.
    int32_t Failures() const { return _failures; }
    // Whatever still waits (nothing once every worker has ended), in game order.
    void Flush() {
        for (auto& ready : _ready) _out << ready.second;
        _ready.clear();
        _out.flush();
    }

private:
    struct Worker {
        std::string Partial;                 // a line not yet whole
        std::optional<SoakGameResult> Open;  // the game started and not yet read to its end
        bool Result = false;                 // its result is being read
        bool Ended = false;
    };

    static std::string Restore(std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c == '\x1f') c = '\n';
        return out;
    }

    void Fail(const std::string& failure) {
        ++_failures;
        _out << "error: " << failure << "\n" << std::flush;
    }

    // Reads one event without its line break. The first character names the kind and the fields
    // start at the third. A line that does not fit the worker's state, such as a result without an
    // open game, is passed over.
    void Line(Worker& w, std::string_view line) {
        if (line.rfind("X ", 0) == 0) {
            // The worker's failure: of its open game, or of the run.
            if (w.Open && !w.Result) {
                // The text is kept with the game, which stays open; End closes it as failed once
                // the worker is through.
                w.Open->ErrorTexts.emplace_back(line.substr(2));
                w.Open->Errors = std::max(w.Open->Errors, 1);
            } else {
                Fail(std::string(line.substr(2)));
            }
            return;
        }
        if (line.size() < 2) return;
        std::istringstream in{std::string(line.substr(2))};
        if (line[0] == 'G') {
            // The lines of a game have no closing mark of their own, so the start of the next one
            // closes it.
            Finish(w);
            SoakGameResult& r = w.Open.emplace();
            int32_t level = 0;
            int32_t sets = 0;
            in >> r.Index >> r.Seed >> r.Seats >> level >> sets >> r.Leaders >> r.Amulets;
            // A number outside the known levels becomes Easy and unknown set bits are masked off,
            // so a damaged line cannot produce an enum value that the code does not know.
            r.Level = level >= 0 && level <= kMaxAIDifficulty ? static_cast<AIDifficulty>(level)
                                                               : AIDifficulty::Easy;
            r.Sets = static_cast<Expansions>(sets) & static_cast<Expansions>(kAllExpansionBits);
        } else if (line[0] == 'R' && w.Open) {
            SoakGameResult& r = *w.Open;
            // From here on the "S", "E" and "L" lines are accepted. Result is set just with a game
            // open and Finish clears both together, so those branches may use Open without asking.
            w.Result = true;
            // The index has to be read to reach the fields behind it but is not used: the one from
            // the "G" line stands.
            int32_t index = 0;
            int32_t ending = 0;
            in >> index >> r.Finished >> ending >> r.Rounds >> r.Reloads >> r.Actions >>
                r.FinalHash >> r.Winners >> r.Errors >> r.Desyncs >> r.Leak >> r.Achievements >>
                r.LoggedErrors;
            r.Ending = ending >= 0 && ending <= 3 ? static_cast<eGameEnding>(ending) : eGameEnding::None;
        } else if (line[0] == 'S' && w.Result) {
            // Reads pairs until the stream runs dry; a place without its points is dropped.
            for (SoakGameResult::Standing st; in >> st.Place >> st.Points;)
                w.Open->Standings.push_back(st);
        } else if (line[0] == 'E' && w.Result) {
            w.Open->ErrorTexts.push_back(Restore(line.substr(2)));
        } else if (line[0] == 'L' && w.Result) {
            w.Open->LeakText = Restore(line.substr(2));
        } else if (line[0] == 'P') {
            Finish(w);
            PoolFigures p;
            for (std::size_t i = 0; i < 4; ++i) in >> p.InUse[i] >> p.InMem[i];
            _totals.Pools.Max(p);
        }
    }

    // The game's result is read whole (a game without one fails): into the totals, and its
    // lines printed once every earlier game's are.
    void Finish(Worker& w) {
        // With no game open there is nothing to close, so the callers need not check first.
        if (!w.Open) return;
        SoakGameResult& r = *w.Open;
        if (!w.Result && r.ErrorTexts.empty())
            r.ErrorTexts.push_back("the worker reported no result of the game");
        // A game without a result has at least one error, whatever its texts say; a higher count
        // set before is kept.
        if (!w.Result) r.Errors = std::max(r.Errors, 1);
        _totals.Add(r);
        // Called as the results arrive, not in game order. With workers on threads this happens
        // under their common lock, so OnGame holds up the others while it runs.
        if (_options.OnGame) _options.OnGame(r);
        _ready[r.Index] = SoakGameReport(r, _options.List);
        w.Open.reset();
        w.Result = false;
        PrintReady();
    }

    // Prints the games whose every earlier game has printed or will never be played.
    void PrintReady() {
        bool printed = false;
        // With two workers and _next at 3, the finished game 4 waits for game 3, which belongs to
        // worker 3 % 2 = 1. It prints when game 3 reports, or when worker 1 has ended without it.
        // The bound on Games stops the loop once all workers have ended.
        for (;;) {
            if (const auto it = _ready.find(_next); it != _ready.end()) {
                _out << it->second;
                printed = true;
                _ready.erase(it);
            } else if (_next >= _options.Games ||
                       !_workers[static_cast<std::size_t>(_next) % _workers.size()].Ended) {
                break;
            }
            ++_next;
        }
        if (printed) _out.flush();
    }

    const SoakOptions& _options;
    SoakTotals& _totals;
    std::vector<Worker> _workers;
    std::ostream& _out;
    std::map<int32_t, std::string> _ready;  // by game index: printed once the earlier are
    // The initialiser reads _options, which works because that member is declared, and so
    // initialised, before this one.
    int32_t _next = _options.FirstGame;     // the first game not printed
    int32_t _failures = 0;
};

// Plays the games shard, shard + jobs, ... of the sequence; stops after a leak (every later game
// would report it again).
void Worker(const SoakOptions& options, SoakGameDraws games, int32_t shard, int32_t jobs,
            const std::function<void(const std::string&)>& emit) {
    // The objects below build on one another: saves uses the kinds of the catalogues, and the
    // runner uses both and the exception service. Declared in this order they are destroyed in
    // reverse, so the runner can still take its callback back from a living service.
    CardCatalogues catalogues(options.Bundles);
    std::unique_ptr<SaveGameUtils> saves = MakeSoakSaveGameUtils(options.DataFolder, &catalogues.Kinds());
    // Game time advances by ten seconds a game: an error is not taken for a repeat of one in an
    // earlier game.
    float gameTime = 0;
    ExceptionService exceptions({}, [&gameTime] { return gameTime; });
    exceptions.Initialize(true);  // this worker's games only
    SoakGCRunner runner(catalogues, *saves, exceptions);
    PoolFigures pools;
    // The achievements of a soak live in memory only: nothing of the player's is touched.
    NullStorage memoryOnly;
    LocalStoragePlayerPrefs prefs(&memoryOnly);
    std::unique_ptr<KTAchievementService> achievements;
    if (options.Achievements) {
        achievements = std::make_unique<KTAchievementService>(
            AchievementService::Config{nullptr, FolderAchievementRepoLoader((options.Bundles / kAchievementsBundle).string()), {}},
            prefs);
        // Run to its end at once, because no loop is there to carry it on. If the bundle does not
        // load the worker stops before its first game, instead of reporting zero achievements.
        RunRoutineImmediate(achievements->LoadRoutine());
        if (!achievements->IsReady()) throw SetupError("the achievements bundle did not load");
        runner.Achievements = achievements.get();
    }
    for (int32_t i = 0; i < options.Games; ++i) {
        // Drawn for each number, even for games that are skipped: the draws come from one
        // generator, so leaving one out would shift all later games. With 3 jobs, shard 1 plays 1,
        // 4, 7 and so on; with --first-game 5 it begins at 7.
        const DrawnGame game = games.Next();
        if (i < options.FirstGame || i % jobs != shard) continue;
        gameTime += 10;
        // Sent before the game starts, so that a crash within it can be pinned on this game.
        emit(EncodeStart(SoakGameResult::Drawn(game, i)));
        const SoakGameResult r = runner.PlayGame(game, i, options);
        pools.Max(r.Pools);
        emit(Encode(r));
        if (r.Leak) break;
    }
    emit(EncodePools(pools));
}

// The number of workers RunWorkers runs.
int32_t WorkerCount(const SoakOptions& options) {
    // No more workers than games to play, and at least one. With 10 games, --first-game 8 and 4
    // jobs it is 2, and games 8 and 9 go to shards 0 and 1. RunSoak sizes the fold with the same
    // function, because the owner of a game is found by the remainder of its number.
    return std::max(std::min<int32_t>(options.Jobs, options.Games - options.FirstGame), 1);
}

// Why a worker process ended, from its wait status; empty when it ended well.
std::string WorkerDeath(std::size_t k, int status) {
    std::string why;
    // A signal is reported by number and name, a non-zero exit by its status. Worker processes end
    // with 3 when their pipe could not be written and with 4 after an exception they reported.
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = strsignal(signal);
        why = "killed by signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : "");
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status);
    }
    return why.empty() ? why : "worker " + std::to_string(k) + " " + why;
}

void RunWorkers(const SoakOptions& options, const SoakGameDraws& games, SoakFold& fold) {
    const int32_t jobs = WorkerCount(options);
    if (jobs <= 1) {
        // A single worker needs no thread or process. An exception from it is not turned into an
        // "X" line but goes on to the caller of RunWorkers.
        Worker(options, games, 0, 1, [&](const std::string& s) { fold.Feed(0, s); });
        fold.End(0);
        return;
    }
    if (!options.Processes) {
        // Every game owns what it changes, so the workers share nothing but the read-only list.
        // Their lines are folded one worker at a time.
        std::mutex folding;
        {
            // Leaving this scope joins the threads. The mutex is declared outside it and so
            // outlives them all.
            std::vector<std::jthread> threads;
            for (int32_t k = 0; k < jobs; ++k)
                threads.emplace_back([&options, &games, &fold, &folding, k, jobs] {
                    const auto shard = static_cast<std::size_t>(k);
                    const auto feed = [&](const std::string& s) {
                        const std::lock_guard<std::mutex> lock(folding);
                        fold.Feed(shard, s);
                    };
                    try {
                        // An exception that left the thread's function would end the whole
                        // program, so it is sent as an "X" line and fails the open game or the
                        // run.
                        Worker(options, games, k, jobs, feed);
                    } catch (const std::exception& e) {
                        feed(std::string("X ") + e.what() + "\n");
                    }
                    // End changes the shared totals and may print, so it needs the lock just as
                    // Feed does. The lock inside feed has been released by then.
                    const std::lock_guard<std::mutex> lock(folding);
                    fold.End(shard);
                });
        }  // every worker has ended
        return;
    }
    std::vector<int> fds;
    std::vector<pid_t> pids;
    // Text still in the buffers would be copied into each child by fork and could come out more
    // than once.
    std::cout.flush();
    std::cerr.flush();
    for (int32_t k = 0; k < jobs; ++k) {
        int fd[2];
        if (pipe(fd) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
        if (pid == 0) {
            // The child does not read from any pipe, so it closes its own read end and those of
            // the earlier workers, which it inherited.
            close(fd[0]);
            for (int other : fds) close(other);
            int status = 0;
            auto write_all = [&](const std::string& s) {
                const char* p = s.data();
                std::size_t left = s.size();
                // write may take just a part of the text, so the rest is sent again from where it
                // stopped. On failure the remaining text is dropped and the status tells the
                // parent.
                while (left > 0) {
                    const ssize_t n = write(fd[1], p, left);
                    if (n <= 0) {
                        status = 3;
                        return;
                    }
                    p += n;
                    left -= static_cast<std::size_t>(n);
                }
            };
            try {
                Worker(options, games, k, jobs, write_all);
            } catch (const std::exception& e) {
                write_all(std::string("X ") + e.what() + "\n");
                status = 4;
            }
            close(fd[1]);
            // Ends the child without running the exit handlers and static destructors it inherited
            // from the parent, and without returning into the parent's loop.
            _exit(status);
        }
        // As long as the parent held this end open, its read would not see the end of the pipe
        // after the child had gone. Closing it now also keeps it from the children forked next.
        close(fd[1]);
        fds.push_back(fd[0]);
        pids.push_back(pid);
    }
    std::vector<pollfd> polls;
    // Position k means the same worker in polls, fds, pids and the fold, so entries are not
    // removed when a worker ends.
    for (int fd : fds) polls.push_back({fd, POLLIN, 0});
    std::size_t open = fds.size();
    char buffer[65536];
    while (open > 0) {
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        for (std::size_t k = 0; k < polls.size(); ++k) {
            // poll skips negative descriptors, which is how ended workers stay in the list. A
            // hang-up may come with data still in the pipe, so it too leads to a read, and the end
            // is taken from read returning 0.
            if (polls[k].fd < 0 || !(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(polls[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                fold.Feed(k, std::string_view(buffer, static_cast<std::size_t>(n)));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // The worker closed its end: it has ended, or is ending; its status tells how.
            close(polls[k].fd);
            polls[k].fd = -1;
            --open;
            int status = 0;
            // Repeated when a signal interrupts it. Waiting also collects the child, and just
            // children that were waited for appear in the RUSAGE_CHILDREN figures of
            // PrintSoakTotals.
            while (waitpid(pids[k], &status, 0) < 0 && errno == EINTR) {
            }
            fold.End(k, WorkerDeath(k, status));
        }
    }
}

}  // namespace

void PrintSoakTotals(const SoakOptions& options, SoakTotals& totals, std::ostream& out) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    totals.PeakMemoryKiB = usage.ru_maxrss;
    // For children the system gives the peak of the largest one, not their sum, so the figure
    // printed is that of the biggest single process.
    if (options.Jobs > 1 && options.Processes && getrusage(RUSAGE_CHILDREN, &usage) == 0)
        totals.PeakMemoryKiB = std::max<int64_t>(totals.PeakMemoryKiB, usage.ru_maxrss);

    out << std::fixed << std::setprecision(2);
    out << "played " << totals.Games << " games in " << totals.Seconds << " s: "
        << (totals.Seconds > 0 ? totals.Games / totals.Seconds : 0.0) << " games per second\n";
    if (options.Achievements)
        out << "achievements earned per game: "
            << (totals.Games > 0 ? static_cast<double>(totals.Achievements) / totals.Games : 0.0) << " ("
            << totals.Achievements << " in all)\n";
    out << "rounds per game: "
        << (totals.Finished > 0 ? static_cast<double>(totals.Rounds) / totals.Finished : 0.0)
        << " average over " << totals.Finished << " finished games\n";
    out << "endings of the finished games (ended normally / dead position / round cap, mean "
           "rounds):\n";
    for (std::size_t seats = 2; seats <= 4; ++seats) {
        const SoakTotals::Endings& e = totals.BySeats[seats];
        // Skips seat counts that were not played and keeps the division below from a zero.
        if (e.Games() == 0) continue;
        // The entries 1 to 3 are in the order of the heading above: ended normally, dead position,
        // round cap.
        out << "  " << seats << " seats: " << e.ByKind[1] << " / " << e.ByKind[2] << " / "
            << e.ByKind[3] << ", " << static_cast<double>(e.Rounds) / e.Games() << " rounds\n";
    }
    out << "wins per seat (a shared first place counts for each):";
    for (std::size_t s = 0; s < 4; ++s) out << " seat " << s + 1 << ": " << totals.Wins[s];
    out << "\n";
    std::string pools = totals.Pools.Text();
    for (char& c : pools)
        if (c == '\n') c = ' ';
    out << "card pools after the last game (in use/allocated): " << pools
        << " (leaders share the Advancement pool)\n";
    out << "peak memory: " << totals.PeakMemoryKiB / 1024.0 << " MiB\n";
    if (totals.LoggedErrors > 0)
        out << "logged errors: " << totals.LoggedErrors << " during the games\n";
    out << "games: " << totals.Games << ", errors: " << totals.Errors << ", desyncs: " << totals.Desyncs
        << ", leaks: " << totals.Leaks << "\n";
}

SoakTotals RunSoak(const SoakOptions& options, std::ostream& out) {
    CardCatalogues catalogues(options.Bundles);
    // Named sets are checked once here, before any worker starts, so a bad choice stops the run
    // instead of failing in each worker. A random choice is left to the draws, which are given the
    // built sets.
    if (!options.Game.Sets.Random) catalogues.RequireBuilt(options.Game.Sets.Sets);
    // Done while no worker is running yet, so no unfinished file of this run can be among those
    // removed.
    RemoveUnfinishedSaves(MakeSoakSaveGameUtils(options.DataFolder)->SoakSavesDataPath());
    if (options.ReloadEachRound) RequireWritableSoakSaves(options.DataFolder);
    // Without a given seed the time supplies one. It is printed in the line below, so that the run
    // can be repeated with it.
    const int32_t seed = options.Game.Seed.value_or(TimeValue());
    const SoakGameDraws games(options.Game, seed, catalogues.BuiltSets(), options.GameSeed);
    out << "soak: " << options.Games << " games, seed " << seed << ", " << options.Jobs
        << (options.Jobs == 1 ? " job" : options.Processes ? " processes" : " threads")
        << (options.ReloadEachRound ? ", reloading at every round end" : "")
        << (options.ReplayCheck ? ", replay check" : "") << "\n"
        << std::flush;

    const auto start = std::chrono::steady_clock::now();
    SoakTotals totals;
    // Keeps references to options and totals, both of which live until the end of this function.
    SoakFold fold(options, totals, static_cast<std::size_t>(WorkerCount(options)), out);
    RunWorkers(options, games, fold);
    totals.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fold.Flush();
    // Failures outside any game are in no game's result, so they are added here, before the totals
    // are printed and returned.
    totals.Errors += fold.Failures();

    PrintSoakTotals(options, totals, out);
    return totals;
}

}  // namespace kt
