/*
 * Plays the soak's computer-only games one after another on a board in a window and reports on
 * them. After Start, one frame hook drives everything: each Frame call starts a game, watches the
 * running one, or ends it, and the board and runner of a game live in _game from StartGame to
 * EndGame. Results gather in _totals, frame times and memory samples beside them, and Finish
 * prints them once and emits finished. With the headless check on, a finished board game is played
 * again without a board and the two results are compared. RunVisualSoakProgram builds the window
 * and the board's services around this and turns the outcome into an exit status.
 */
#include "debug/visual/soak_scene_root.h"

#include <unistd.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "controller/game_controller.h"
#include "engine/log.h"
#include "rules/game_state.h"
#include "ui/board/area/area_types.h"
#include "ui/delegate/tools/board_view_kit.h"
#include "ui/host/host.h"
#include "ui/host/termination.h"
#include "ui/kit/theme/theme.h"

namespace kt {

// ---- options ------------------------------------------------------------------------------------

VisualSoakOptions ParseVisualSoakArgs(const std::vector<std::string>& given,
                                      const std::string& defaultBundles) {
    const std::vector<std::string> args = SplitOptionValues(given);
    VisualSoakOptions o;
    std::vector<std::string> rest;
    // The whole text must be the number: for "12x" stod reads 2 of 3 characters, so used differs
    // from the size and the value is refused. A failed stod leaves used at 0, which equals the
    // size of an empty string, hence the separate empty test. stod also reads "nan" and "inf"; NaN
    // would slip through both range comparisons, so isfinite stops it here.
    auto number = [](const std::string& option, const std::string& v, double low, double high) {
        std::size_t used = 0;
        double n = 0;
        try {
            n = std::stod(v, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (v.empty() || used != v.size() || !std::isfinite(n))
            throw SetupError(option + ": \"" + v + "\" is not a number");
        // Both bounds are allowed values: --timescale 0.01 and 1000 pass.
        if (n < low || n > high) {
            std::ostringstream range;
            range << option << ": " << v << " is outside " << low << " to " << high;
            throw SetupError(range.str());
        }
        return n;
    };
    std::size_t i = 0;
    // The value after the option at i (i moves onto it).
    const auto value = [&]() -> const std::string& {
        if (i + 1 >= args.size()) throw SetupError(args[i] + " needs a value");
        // Moving i onto the value makes the loop's own ++i step past it, so a value is not read
        // again as an option.
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        // The reference stays on the option's name while value() moves i, so the error texts built
        // from it name the option and not its value.
        const std::string& a = args[i];
        if (a == "--visual") continue;  // the flag kt-soak hands over with
        if (a == "--timescale") o.TimeScale = number(a, value(), 0.01, 1000);
        else if (a == "--fast-mode") o.FastMode = true;
        else if (a == "--fast-mode-scale") o.FastModeScale = number(a, value(), 1, 100);
        else if (a == "--size") {
            const std::string v = value();
            const auto x = v.find('x');
            const auto dimension = [&](const std::string& part) {
                return static_cast<int>(number(a, part, 200, 8192));
            };
            // The check must come before the split: without an x, x + 1 would wrap to 0 and "900"
            // would be read as 900x900. With "1920x1080" x is 4, and the parts are "1920" and
            // "1080". Only the first x splits, so "800x600x2" fails on "600x2" in number.
            if (x == std::string::npos) throw SetupError(a + ": expected WxH, got \"" + v + "\"");
            o.WindowSize = QSize(dimension(v.substr(0, x)), dimension(v.substr(x + 1)));
        } else if (a == "--screenshots") o.Screenshots = QString::fromStdString(value());
        else if (a == "--shot-round") o.ShotRound = static_cast<int32_t>(number(a, value(), 1, 100));
        else if (a == "--ticks-per-frame") o.TicksPerFrame = static_cast<int32_t>(number(a, value(), 1, 64));
        else if (a == "--check-headless") o.CheckHeadless = true;
        else if (a == "--stall-seconds") o.StallSeconds = number(a, value(), 1, 86400);
        else if (a == "--pause") o.PauseSeconds = number(a, value(), 0, 60);
        else if (a == "--frame-stats") o.FrameStats = true;
        else if (a == "--memory") o.Memory = true;
        else if (a == "--help" || a == "-h") o.Help = true;
        else rest.push_back(a);
    }
    // Help returns before the remaining arguments are parsed, so it is shown even when a kt-soak
    // option is wrong. The Soak part then keeps its defaults.
    if (o.Help) return o;
    // What the loop above did not take goes on in its given order, so kt-soak's options keep their
    // values right behind them.
    o.Soak = ParseSoakArgs(rest, defaultBundles);
    if (o.Soak.Jobs > 1 || o.Soak.Processes)
        throw SetupError("--jobs: the board shows one game at a time");
    if (o.Soak.ReloadEachRound)
        throw SetupError("--reload-each-round: the board does not reload its games at round ends");
    return o;
}

std::string VisualSoakUsage() {
    return "kt-soak-visual (kt-soak --visual): plays the soak's computer-only games on the board in\n"
           "a window, each to its result; the games, their seeds and their list lines are those of\n"
           "kt-soak with the same options.\n"
           "usage: kt-soak-visual [visual options] [kt-soak options]\n"
           "  --timescale X          the board's time runs X times faster (default 1)\n"
           "  --fast-mode            the board's fast mode (fast-scaled tweens, no fixed pauses)\n"
           "  --fast-mode-scale X    the fast-scaled tweens' time scale (default 2)\n"
           "  --size WxH             the window (default 1920x1080; taller than wide: the phone)\n"
           "  --screenshots DIR      a picture of the first game at the first turn of a round\n"
           "  --shot-round N         that round (default 2)\n"
           "  --ticks-per-frame N    the game's routines run N times a drawn frame (default 1)\n"
           "  --check-headless       play every game headless too and compare hash and standings\n"
           "  --stall-seconds S      a game without a new action for S real seconds fails as one\n"
           "                         that waits for ever (default 120)\n"
           "  --pause S              scaled seconds between two games (default 0)\n"
           "  --frame-stats          print the frame times of the run at its end\n"
           "  --memory               print the resident memory at each round of the first game\n"
           "The last lines are kt-soak's (with \"hash mismatches: M\" before them when checking);\n"
           "the exit status is non-zero when kt-soak's would be, when any game differs from its\n"
           "headless run, or when the window closed before the end.\n"
           "kt-soak's options:\n" +
           SoakUsage();
}

// ---- frame times --------------------------------------------------------------------------------

double FrameTimes::MedianFps() const {
    // Works on a copy, because Report needs Intervals in the order the frames came to leave out
    // the warm-up. For an even count the upper of the two middle values is taken: 16, 16, 17 and
    // 40 ms give 17 ms, about 58.8 frames a second. No frames, or a median of 0, gives 0 instead
    // of a division by zero.
    if (Intervals.empty()) return 0;
    std::vector<double> sorted = Intervals;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                     sorted.end());
    const double median = sorted[sorted.size() / 2];
    return median > 0 ? 1000.0 / median : 0;
}

std::string FrameTimes::Report(std::size_t warmUp) const {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2);
    if (Intervals.empty()) return "frames 0\n";
    std::vector<double> sorted = Intervals;
    std::sort(sorted.begin(), sorted.end());
    // At least one interval is left after the warm-up, so max_element never gets an empty range:
    // with 30 frames and a warm-up of 100, skip is 29 and only the last frame counts. The median,
    // the p90 and the plain worst frame still include the warm-up; the main thread's figures below
    // leave it out.
    const std::size_t skip = std::min(warmUp, Intervals.size() - 1);
    const double worstAfter =
        *std::max_element(Intervals.begin() + static_cast<std::ptrdiff_t>(skip), Intervals.end());
    const double median = sorted[sorted.size() / 2];
    // The p90 index is size * 9 / 10 rounded down: 20 frames give index 18, the second slowest,
    // and 10 frames give index 9, the slowest.
    out << "frames " << Intervals.size() << "\nmedian_frame_ms " << median << "\nmedian_fps "
        << (median > 0 ? 1000.0 / median : 0) << "\np90_frame_ms "
        << sorted[std::min(sorted.size() - 1, sorted.size() * 9 / 10)] << "\nworst_frame_ms "
        << sorted.back() << "\nworst_frame_ms_after_warm_up " << worstAfter << "\n";
    // MainThread holds CPU time and not elapsed time, so a frame that waited for the display can
    // have a long interval and a small value here.
    if (MainThread.size() > skip) {
        std::vector<double> main(MainThread.begin() + static_cast<std::ptrdiff_t>(skip), MainThread.end());
        std::sort(main.begin(), main.end());
        const auto over16 = std::count_if(main.begin(), main.end(), [](double ms) { return ms > 16.0; });
        out << "main_thread_median_ms " << main[main.size() / 2] << "\nmain_thread_p99_ms "
            << main[std::min(main.size() - 1, main.size() * 99 / 100)] << "\nmain_thread_worst_ms "
            << main.back() << "\nmain_thread_frames_over_16_ms " << over16 << "\n";
    }
    return out.str();
}

// ---- the root -----------------------------------------------------------------------------------

SoakUISceneRoot::Game::Game() = default;

// Sets up all that outlasts a single game: catalogues, saves, exception services and the sequence
// of drawn games. A failure here throws, and RunVisualSoakProgram reports it and ends with status
// 2 before the window is shown.
SoakUISceneRoot::SoakUISceneRoot(const Board& board, VisualSoakOptions options, std::ostream& out,
                                 QObject* parent)
    : QObject(parent), _board(board), _options(std::move(options)), _out(out) {
    _fastMode.inEffect = _options.FastMode;
    _fastMode.timeScale = _options.FastModeScale;
    const SoakOptions& soak = _options.Soak;
    _catalogues = std::make_unique<CardCatalogues>(soak.Bundles);
    // Only sets named in the options have to be built; with random sets the draw below is handed
    // the built ones to choose from.
    if (!soak.Game.Sets.Random) _catalogues->RequireBuilt(soak.Game.Sets.Sets);
    _saves = MakeSoakSaveGameUtils(soak.DataFolder, &_catalogues->Kinds());
    RemoveUnfinishedSaves(_saves->SoakSavesDataPath());
    // The service reads its time from _gameTime, which moves only when StartGame adds 10, so
    // errors within one game all carry the same time.
    _exceptions = std::make_unique<ExceptionService>(std::vector<std::shared_ptr<IExceptionLogger>>{},
                                                     [this] { return _gameTime; });
    _exceptions->Initialize(true);
    if (_options.CheckHeadless) {
        // The headless twins report to a service of their own: an error of one is never
        // counted against the game on the board.
        _headlessExceptions = std::make_unique<ExceptionService>(std::vector<std::shared_ptr<IExceptionLogger>>{},
                                                                 [this] { return _gameTime; });
        _headlessExceptions->Initialize(true);
        _headless = std::make_unique<SoakGCRunner>(*_catalogues, *_saves, *_headlessExceptions);
    }
    // Without a given seed one comes from TimeValue(). Start prints whichever is used, so that the
    // same games can be asked for again.
    _seed = soak.Game.Seed.value_or(TimeValue());
    // One sequence serves the whole run and StartGame takes exactly one draw for each game, so a
    // game's draw depends on its place in the order.
    _draws.emplace(soak.Game, _seed, _catalogues->BuiltSets(), soak.GameSeed);
}

SoakUISceneRoot::~SoakUISceneRoot() {
    // The hook calls into this object, so it has to go first. Finish sets _hook to 0 when it has
    // removed it already.
    if (_hook) _board.host->frames().RemoveHook(_hook);
    // The game's routine and board go before the services they use.
    if (_game && _game->job) _board.host->scheduler().Stop(_game->job);
    _game.reset();
}

// Calling it again does nothing, so there is never a second hook or a second frameSwapped
// connection.
void SoakUISceneRoot::Start() {
    if (_started) return;
    _started = true;
    const QSize size = _options.WindowSize;
    _out << "soak: " << _options.Soak.Games << " games, seed " << _seed << ", on the board at "
         << size.width() << "x" << size.height() << ", time scale " << _options.TimeScale
         << (_options.FastMode ? ", fast mode" : "")
         << (_options.TicksPerFrame > 1 ? ", " + std::to_string(_options.TicksPerFrame) + " ticks a frame" : "")
         << (_options.CheckHeadless ? ", checked against headless games" : "") << "\n"
         << std::flush;
    _startTime = std::chrono::steady_clock::now();
    _hook = _board.host->frames().AddHook(FrameDriver::Phase::Update, [this] { Frame(); });
    if (QQuickWindow* window = _board.host->window())
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            // Having `this` as the connection's context makes the slot run on this object's
            // thread, even if the signal comes from a render thread. The clock therefore measures
            // the main thread's CPU time, and _frames needs no lock.
            const auto now = std::chrono::steady_clock::now();
            timespec thread{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
            const double threadMs = static_cast<double>(thread.tv_sec) * 1e3 + static_cast<double>(thread.tv_nsec) / 1e6;
            // A swap without a game only moves the starting point, so a pause between games does
            // not count as one long frame. The two lists grow together, so an index means the same
            // frame in both.
            if (_lastSwap && _game) {
                _frames.Intervals.push_back(
                    std::chrono::duration<double, std::milli>(now - *_lastSwap).count());
                _frames.MainThread.push_back(threadMs - _lastSwapThreadMs);
            }
            _lastSwap = now;
            _lastSwapThreadMs = threadMs;
        });
    // The frame times are those of a window drawing every frame, as when something moves.
    if (_options.FrameStats) _board.host->frames().SetDrawContinuously(true);
}

// One step of the run for each drawn frame: with no game it waits out the pause, then finishes or
// starts the next game; with a game it checks on it or, once its routine has stopped running, ends
// it.
void SoakUISceneRoot::Frame() {
    if (_done) return;
    _exceptions->Tick();
    if (!_game) {
        // The pause is measured on the host's scaled time, so a --pause of 10 at a time scale of 5
        // lasts about 2 real seconds.
        if (_board.host->time().time() < _pauseUntil) return;
        if (_nextIndex >= _options.Soak.Games) {
            Finish();
            return;
        }
        StartGame();
        return;
    }
    // The extra ticks come after the frame's own, before the watch looks at the game.
    for (int32_t k = 1; k < _options.TicksPerFrame && _game->job->Running(); ++k)
        _board.host->scheduler().Tick();
    if (_game->job->Running()) {
        // Watch comes first, and a failure skips the other two: EndGame empties _game, and a
        // reference to the game would then point at nothing.
        if (std::optional<std::string> failure = Watch(*_game)) {
            EndGame(failure);
        } else {
            MaybeShoot(*_game);
            SampleMemory(*_game);
        }
        return;
    }
    EndGame(std::nullopt);
}

void SoakUISceneRoot::StartGame() {
    Game& g = _game.emplace();
    // From here on _nextIndex is one past the running game: it is 1 during the first game, which
    // SampleMemory relies on.
    g.index = _nextIndex++;
    g.drawn = _draws->Next();
    _gameTime += 10;  // an error is not taken for a repeat of one in an earlier game
    // Only a window taller than wide is a phone; a square one gets the desktop board.
    // BoardWindowOptions uses the same rule for the window's variant, and the two must stay in
    // step.
    const bool phone = _options.WindowSize.height() > _options.WindowSize.width();
    const BoardPlatform platform = phone ? BoardPlatform::Phone : BoardPlatform::Desktop;
    if (_board.makeBoard)
        g.delegate = _board.makeBoard(*_board.loader, platform);
    else if (phone)
        g.delegate = std::make_unique<UIMobileDelegate>(*_board.loader, platform);
    else
        g.delegate = std::make_unique<UIDelegate>(*_board.loader, platform);
    g.delegate->SetBoardLayers(_board.canvas, _board.canvas);
    BoardServices services;
    services.cards = _board.cards;
    services.time = &_board.host->time();
    services.screen = &_board.host->screen();
    services.fastMode = &_fastMode;
    services.routines = &_board.host->scheduler();  // the market fly-ins run beside the game
    g.delegate->SetBoardServices(services);
    g.runner = std::make_unique<SoakGCRunner>(*_catalogues, *_saves, *_exceptions, g.delegate.get());
    // The stall clock starts with the game, so time spent between games is not held against it.
    g.lastAction = Now();
    // The routine leaves its outcome in g.result and plays on g's runner and delegate, so _game
    // must stay in place until the job has ended or been stopped.
    g.job = _board.host->scheduler().Start(
        g.runner->PlayOnBoard(g.drawn, g.index, _options.Soak, g.result),
        "visual soak game " + std::to_string(g.index));
}

// Gives the reason to fail the running game, or nothing while it may go on. An exception from the
// bounds check becomes such a reason, so it ends this one game and not the whole run.
std::optional<std::string> SoakUISceneRoot::Watch(Game& g) {
    try {
        g.runner->CheckGameBounds();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    const double now = Now();
    const GameController* controller = g.runner->Controller();
    // The count is -1 until there is a controller, so its creation, from -1 to 0 actions, already
    // counts as progress.
    const int32_t actions = controller ? controller->ActionLog().Size() : -1;
    // Any change restarts the clock, a smaller count as well as a larger one.
    if (actions != g.actionsSeen) {
        g.actionsSeen = actions;
        g.lastAction = now;
        return std::nullopt;
    }
    // Idle time comes from Now() and not from the host's scaled time, so a higher --timescale does
    // not make the limit come sooner. At the default of 120, exactly 120 s still passes and
    // anything over it fails.
    const double idle = now - g.lastAction;
    if (idle <= _options.StallSeconds) return std::nullopt;
    std::ostringstream why;
    why << "the game waited " << std::fixed << std::setprecision(0) << idle
        << " s without a new action (after " << actions << " actions";
    if (const auto& state = g.runner->State()) why << ", in round " << state->Turn.RoundNum;
    why << "): a wait that never ends";
    return why.str();
}

// Ends the game on the board for one of three reasons: a failure handed in by Watch or Abort, a
// routine that failed by itself, or a normal end. All three go through FinishGame and are counted
// in the totals.
void SoakUISceneRoot::EndGame(const std::optional<std::string>& failure) {
    Game& g = *_game;
    if (failure) {
        // The routine is stopped before the failure is recorded, so it cannot go on playing or
        // write to the result afterwards.
        _board.host->scheduler().Stop(g.job);
        g.runner->FailOnBoard(g.result, *failure);
    } else if (g.job->Status() == RoutineJobStatus::Failed) {
        g.runner->FailOnBoard(g.result, "the game's routine failed: " + g.job->Error());
    }
    // The result and the draw are taken out of the game here, because g is no longer valid after
    // the reset below and both are still needed for the report and the comparison.
    const SoakGameResult r = g.runner->FinishGame(std::move(g.result), _options.Soak);
    const DrawnGame drawn = g.drawn;
    // The runner (and its freed game) before the board it was shown on.
    g.runner.reset();
    g.delegate.reset();
    _game.reset();
    ReleaseBoardLeftovers();
    _totals.Add(r);
    _totals.Pools.Max(r.Pools);
    if (_options.Soak.OnGame) _options.Soak.OnGame(r);
    _out << SoakGameReport(r, _options.Soak.List) << std::flush;
    // A game cut short by Abort is not compared: it would differ from a twin played to its end,
    // and the program is closing. A game that Watch failed is still compared.
    if (_options.CheckHeadless && !_aborted) CompareWithHeadless(r, drawn);
    _pauseUntil = _board.host->time().time() + _options.PauseSeconds;
}

void SoakUISceneRoot::ReleaseBoardLeftovers() {
    // A game's board leaves its script objects to a later collection and the components only it
    // used in the engine's cache, and the allocator keeps the pages the board freed: a long run
    // grew by a few megabytes a game. They go here, between games, before the next board.
    QQmlEngine& engine = _board.host->engine();
    // The order matters: objects still waiting for collection keep their components in use, so the
    // cache is trimmed after them, and the allocator gives pages back last, when both have been
    // freed.
    engine.collectGarbage();
    engine.trimComponentCache();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Plays the same draw under the same index without a board, in one call that returns when the game
// is over, so the window does not update meanwhile. A game adds at most one mismatch, however many
// of the compared values differ.
void SoakUISceneRoot::CompareWithHeadless(const SoakGameResult& shown, const DrawnGame& drawn) {
    const SoakGameResult h = _headless->PlayGame(drawn, shown.Index, _options.Soak);
    const bool same = h.Finished == shown.Finished && h.FinalHash == shown.FinalHash &&
                      h.Standings == shown.Standings && h.Rounds == shown.Rounds &&
                      h.Actions == shown.Actions && h.Ending == shown.Ending;
    if (same) return;
    ++_mismatches;
    _out << "mismatch in game " << shown.Index << ":\n  on the board: " << SoakListLine(shown)
         << "\n  headless:     " << SoakListLine(h) << "\n"
         << std::flush;
}

namespace {
// The process's resident memory in MiB (0 where /proc cannot tell).
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two fields of statm are the total and the resident size, both in pages. With pages
    // of 4096 bytes, 51200 resident pages are 200 MiB.
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
}  // namespace

void SoakUISceneRoot::SampleMemory(Game& g) {
    // _nextIndex has already moved past the running game, so above 1 means a later game than the
    // first.
    if (!_options.Memory || _nextIndex > 1) return;
    const auto& state = g.runner->State();
    if (!state || !g.delegate->IsMounted()) return;
    const int32_t round = state->Turn.RoundNum;
    // Called every frame, but only the first frame of a round with the board mounted takes a
    // sample.
    if (!_roundMemory.empty() && _roundMemory.back().first == round) return;
    _roundMemory.emplace_back(round, ResidentMiB());
    _out << "memory round " << round << " rss_mib " << std::fixed << std::setprecision(1)
         << _roundMemory.back().second << "\n" << std::flush;
}

void SoakUISceneRoot::MaybeShoot(Game& g) {
    if (_shot || _options.Screenshots.isEmpty() || !_board.host->window()) return;
    const auto& state = g.runner->State();
    if (!state || !g.delegate->IsMounted() || state->Turn.RoundNum < _options.ShotRound) return;
    // A few frames into the round, so that the board shows its first turn.
    if (_shotCountdown < 0) _shotCountdown = 20;
    // The first frame that gets here sets 20 and counts down to 19 at once, so the picture is
    // taken on the twentieth such frame.
    if (--_shotCountdown > 0) return;
    // Set before the picture is written, so a folder that cannot be written to gives one message
    // and not one every frame.
    _shot = true;
    const QSize size = _options.WindowSize;
    QDir().mkpath(_options.Screenshots);
    const QString path = QDir(_options.Screenshots)
                             .filePath(QStringLiteral("visual-soak-%1x%2-round-%3.png")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(state->Turn.RoundNum));
    const QImage picture = _board.host->window()->grabWindow();
    if (picture.isNull() || !picture.save(path))
        _out << "screenshot: could not write " << path.toStdString() << "\n";
    else
        _out << "screenshot: " << path.toStdString() << "\n";
}

// Seconds from an arbitrary starting point, so only differences mean anything. A clock handed in
// with the board replaces the real one for the stall check, but not for the frame times or the
// run's total seconds.
double SoakUISceneRoot::Now() const {
    if (_board.clock) return _board.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// _aborted must be set before EndGame, which reads it to leave out the headless comparison. The
// running game is recorded as failed with this reason, and Finish still prints the totals of the
// games played so far.
void SoakUISceneRoot::Abort(const std::string& reason) {
    if (_done) return;
    _aborted = true;
    _out << "stopped: " << reason << "\n";
    if (_game) EndGame(reason);
    Finish();
}

// Runs once, whether the last game ended or the run was aborted. The mismatch line is written
// before the totals, as the usage text promises.
void SoakUISceneRoot::Finish() {
    if (_done) return;
    _done = true;
    _totals.Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _startTime).count();
    if (_options.CheckHeadless) _out << "hash mismatches: " << _mismatches << "\n";
    PrintSoakTotals(_options.Soak, _totals, _out);
    if (_options.FrameStats) _out << _frames.Report();
    if (_options.Memory && !_roundMemory.empty()) {
        // Past the first rounds (the board's pictures come in then), how much a round adds.
        const std::size_t from = std::min<std::size_t>(3, _roundMemory.size() - 1);
        // The slope starts at the fourth sample, or at the last one when there are fewer. With 300
        // MiB in round 4 and 312 MiB in round 10 it is 12 / 6 = 2.00 MiB a round. If both ends are
        // the same round, it prints 0 instead of dividing by zero.
        const auto& [firstRound, firstMiB] = _roundMemory[from];
        const auto& [lastRound, lastMiB] = _roundMemory.back();
        double peak = 0;
        for (const auto& [round, mib] : _roundMemory) peak = std::max(peak, mib);
        _out << std::fixed << std::setprecision(2) << "memory_rounds " << _roundMemory.size()
             << "\nmemory_peak_mib " << peak << "\nmemory_mib_a_round_after_round_" << firstRound << " "
             << (lastRound > firstRound ? (lastMiB - firstMiB) / (lastRound - firstRound) : 0.0) << "\n";
    }
    _out << std::flush;
    if (_hook) {
        _board.host->frames().RemoveHook(_hook);
        // Cleared so that the destructor does not remove the hook a second time.
        _hook = 0;
    }
    emit finished();
}

// ---- the program --------------------------------------------------------------------------------

HostOptions BoardWindowOptions(QSize size, const QString& title) {
    HostOptions options;
    options.gamepads = false;
    options.windowSize = size;
    options.title = title;
    options.variant = size.height() > size.width() ? PlatformVariant::Phone : PlatformVariant::Desktop;
    return options;
}

void InstallTheme(QGuiApplication& app, QuickHost& host, Theme& theme) {
    theme.Apply(app);
    // The engine keeps only a pointer to the theme and does not own it, so the theme must outlive
    // the engine.
    host.engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
}

// The exit status is 2 for bad options or a failed set-up, 0 for help or a passed soak, and 1 for
// a soak that did not pass.
int RunVisualSoakProgram(int argc, char** argv, const std::vector<std::string>& args,
                         const std::string& name, const std::string& sourceDir,
                         const std::string& defaultBundles) {
    VisualSoakOptions options;
    // Options are parsed before the application object exists, so help and option errors need no
    // display.
    try {
        options = ParseVisualSoakArgs(args, defaultBundles);
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
        return 2;
    }
    if (options.Help) {
        std::cout << VisualSoakUsage();
        return 0;
    }
    // Errors reach the exception service and the statistics; the console stays quiet.
    Log::SetConsoleLevel(LogLevel::Error);
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterBoardAreaTypes();
    Theme theme;  // outlives the host's engine
    QuickHost host(BoardWindowOptions(options.WindowSize, QStringLiteral("Kessa Tarn soak")));
    InstallTheme(app, host, theme);
    host.time().setTimeScale(options.TimeScale);
    // Declared after the host and before the root, so that they are destroyed in the reverse
    // order: the root, which holds pointers into the kit and the host, goes first.
    std::unique_ptr<board_tools::BoardViewKit> kit;
    std::unique_ptr<SoakUISceneRoot> root;
    try {
        kit = std::make_unique<board_tools::BoardViewKit>(host, theme, sourceDir);
        SoakUISceneRoot::Board board;
        board.host = &host;
        board.loader = kit->loader.get();
        board.canvas = kit->canvas;
        board.cards = &kit->cards;
        root = std::make_unique<SoakUISceneRoot>(board, options, std::cout);
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
        return 2;
    }
    const auto termination = TerminationSignals::QuitApplicationOnSignal();
    // Queued, so that the quit is handled by the event loop: a direct call made before exec() runs
    // would have no effect.
    QObject::connect(root.get(), &SoakUISceneRoot::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    host.Show();
    root->Start();
    app.exec();
    // The window closed, or the program was asked to end: the running game stops here.
    if (!root->Done()) root->Abort("the window closed, or the program was asked to end, before the soak ended");
    // Read after a possible Abort, so that an interrupted run gives its final verdict, and before
    // the root is destroyed.
    const bool passed = root->Passed();
    root.reset();
    return passed ? 0 : 1;
}

}  // namespace kt
