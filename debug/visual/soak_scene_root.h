#pragma once
// The visual soak: the soak runner's games played on the real board in a window, one after
// another, each to its result. Every game is the game the headless soak plays for the same seed
// and options (the same draws, the same configuration but for the realtime flag), so its final
// state hash and standings must be the headless ones; --check-headless plays each game headless
// too, right after it, and counts every difference as a mismatch.
//
// Each game gets a new board (delegate and scenes) and a new runner, as a reloaded soak scene
// would. The root is driven by the host's frames; a game that stops adding actions for
// StallSeconds of real time waits for ever and is stopped as failed, and so is one past the
// soak's bounds (an hour, the action cap). Abort ends the run at once, frames or not: the window
// closed or the program was asked to end.

// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "debug/soak_runner.h"
#include "ui/delegate/ui_delegate.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/ui_utils.h"

class QGuiApplication;

namespace kt {

class QuickHost;
class Theme;
struct HostOptions;
struct CardViewServices;
class IBoardSceneLoader;

struct VisualSoakOptions {
    SoakOptions Soak;
    // The host's time scale: every timed wait and tween of the board runs this much faster.
    double TimeScale = 1;
    // The board's fast mode (the fast-scaled tweens at FastModeScale, the fixed pauses dropped).
    bool FastMode = false;
    double FastModeScale = 2;
    QSize WindowSize{1920, 1080};
    // Pictures of the first game's board at the first turn of ShotRound go here (none: no
    // pictures).
    QString Screenshots;
    int32_t ShotRound = 2;
    bool CheckHeadless = false;
    // Real seconds a game may go without a new action before it counts as waiting for ever.
    double StallSeconds = 120;
    // The game's routines run this many times in each drawn frame (the board's time and tweens
    // move once a frame): the steps that only wait for the next frame pass that much sooner.
    int32_t TicksPerFrame = 1;
    // Scaled seconds between two games (the soak scene waits before it starts the next one).
    double PauseSeconds = 0;
    // Print the frame times of the run (median, worst) at its end.
    bool FrameStats = false;
    // Print the program's resident memory at the start of each round of the first game, and its
    // growth a round after the first rounds at the end.
    bool Memory = false;
    bool Help = false;
};

// The visual options, then everything else as kt-soak reads it. SetupError for a bad value, and
// for what a game on the board does not do (several jobs, reloading at round ends).
VisualSoakOptions ParseVisualSoakArgs(const std::vector<std::string>& args,
                                      const std::string& defaultBundles);
std::string VisualSoakUsage();

// Frame intervals in milliseconds, and what the benchmark reports of them.
struct FrameTimes {
    std::vector<double> Intervals;
    // The main thread's processor time between the same frames (the frame's own work and its
    // drawing calls, not the renderer's threads).
    std::vector<double> MainThread;
    // The first `warmUp` intervals are left out of the worst (shaders, first uploads).
    std::string Report(std::size_t warmUp = 30) const;
    double MedianFps() const;
};

// The window of the board's visual tools: no gamepads, the phone layouts when taller than wide.
HostOptions BoardWindowOptions(QSize size, const QString& title);
// The kit's theme on the application and in the host's QML context; the theme must outlive the
// host's engine, whose bindings read it to the end.
void InstallTheme(QGuiApplication& app, QuickHost& host, Theme& theme);

class SoakUISceneRoot : public QObject {
    Q_OBJECT
public:
    // What each game's board is made with; all must outlive the root.
    struct Board {
        QuickHost* host = nullptr;
        IBoardSceneLoader* loader = nullptr;
        QQuickItem* canvas = nullptr;
        const CardViewServices* cards = nullptr;
        // Real seconds, for the stall watch; none: a steady clock.
        std::function<double()> clock;
        // Makes each game's board; none: UIDelegate, or UIMobileDelegate for a window taller
        // than wide.
        std::function<std::unique_ptr<UIDelegate>(IBoardSceneLoader&, BoardPlatform)> makeBoard;
    };
    SoakUISceneRoot(const Board& board, VisualSoakOptions options, std::ostream& out,
                    QObject* parent = nullptr);
    ~SoakUISceneRoot() override;

    // Starts the run: from now on each frame moves it on.
    void Start();
    // Ends the run now: the running game is stopped and counted as failed with `reason`, and
    // the statistics are printed. Nothing happens once the run has ended.
    void Abort(const std::string& reason);

    bool Done() const { return _done; }
    // Whether every game ended well and matched its headless twin.
    bool Passed() const { return _done && _totals.Passed() && _mismatches == 0 && !_aborted; }
    const SoakTotals& Totals() const { return _totals; }
    int32_t Mismatches() const { return _mismatches; }
    const FrameTimes& Frames() const { return _frames; }
    // The running game's board; null between games.
    UIDelegate* CurrentBoard() const { return _game ? _game->delegate.get() : nullptr; }
    SoakGCRunner* CurrentRunner() const { return _game ? _game->runner.get() : nullptr; }

signals:
    void finished();

private:
    struct Game {
        Game();  // out of line: clang cannot default it while the root is incomplete
        std::unique_ptr<UIDelegate> delegate;
        std::unique_ptr<SoakGCRunner> runner;
        RoutineJobPtr job;
        DrawnGame drawn;
        int32_t index = 0;
        SoakGameResult result;
        int32_t actionsSeen = -1;
        double lastAction = 0;
    };
    void Frame();
    void StartGame();
    // Why the running game must be stopped, if it must.
    std::optional<std::string> Watch(Game& game);
    void EndGame(const std::optional<std::string>& failure);
    // Frees what the last game's board left behind (see there).
    void ReleaseBoardLeftovers();
    void CompareWithHeadless(const SoakGameResult& shown, const DrawnGame& drawn);
    void MaybeShoot(Game& game);
    void SampleMemory(Game& game);
    void Finish();
    double Now() const;

    Board _board;
    VisualSoakOptions _options;
    std::ostream& _out;
    FastMode _fastMode;
    std::unique_ptr<CardCatalogues> _catalogues;
    std::unique_ptr<SaveGameUtils> _saves;
    float _gameTime = 0;
    std::unique_ptr<ExceptionService> _exceptions;
    std::unique_ptr<ExceptionService> _headlessExceptions;
    std::unique_ptr<SoakGCRunner> _headless;
    int32_t _seed = 0;
    std::optional<SoakGameDraws> _draws;
    std::optional<Game> _game;
    int32_t _nextIndex = 0;
    double _pauseUntil = -1;
    bool _started = false;
    bool _done = false;
    bool _aborted = false;
    bool _shot = false;
    int _shotCountdown = -1;
    int _hook = 0;
    SoakTotals _totals;
    int32_t _mismatches = 0;
    std::chrono::steady_clock::time_point _startTime;
    FrameTimes _frames;
    std::optional<std::chrono::steady_clock::time_point> _lastSwap;
    double _lastSwapThreadMs = 0;
    // The resident memory at the start of each round of the first game (MiB), by round.
    std::vector<std::pair<int32_t, double>> _roundMemory;
};

// The whole program (kt-soak-visual, the playing benchmark): the application, the window, the
// board's kit and the root, run to the end. `args` are the program's options; the exit status
// is 0 when the run passed, 1 when it found something, 2 for bad options.
int RunVisualSoakProgram(int argc, char** argv, const std::vector<std::string>& args,
                         const std::string& name, const std::string& sourceDir,
                         const std::string& defaultBundles);

}  // namespace kt
