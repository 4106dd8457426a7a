#pragma once
// The frame loop of one host.
//
// A frame is one call of Step: it advances the host's Time, then runs the frame's phases in a
// fixed order, each hook of a phase in the order it was added:
//
//   Input       input devices are read (gamepads polled, just-pressed edges latched)
//   Load        scene creation gets its slice of the frame
//   Tweens      every running tween moves by this frame's delta
//   Routines    the routine scheduler ticks once (so a routine waiting on a tween that ended in
//               this frame resumes in this frame)
//   Update      per-frame services (frame rate, screenshots, ...)
//   EndOfFrame  one-shot callbacks queued with RunAtEndOfFrame, then the frameFinished signal
//
// Two ways to drive it:
//   * by hand (tests, benchmarks, headless tools): Step(delta) with any delta; no window needed.
//   * attached to a window: after each QQuickWindow::afterAnimating (the GUI thread, with the
//     basic render loop; the step is queued so it runs outside the window's render) the driver
//     steps by the real time since the last frame, read from its clock
//     (injectable; a fixed delta may replace it for reproducible runs), and asks for the next
//     frame, paced by the target frame rate, while something needs one: a demand (a running
//     tween, a scene being created), a routine started or ended since the last frame, frames
//     asked for with RequestFrames (input does), or every frame when told to draw continuously.
//
// At rest (nothing needs a frame) the window draws nothing: the driver steps on its own every
// kRestStepMs instead, without drawing, so that routines polling for something (an answer
// queued, a message, a gamepad button) still notice it. A step that changes an item makes the
// window draw, and its frame steps the driver again. Each step after a rest moves the clocks on
// by the whole rest (Time::AdvanceAfterRest), so a timed wait ends on time however long the rest
// lasted, and leaves the smoothed frame time alone, so what starts moving starts smoothly.

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ui/host/time.h"
#include "engine/scheduler.h"

namespace kt {

class FrameDriver : public QObject {
    Q_OBJECT
public:
    enum class Phase { Input = 0, Load, Tweens, Routines, Update, EndOfFrame };
    using Hook = std::function<void()>;

    // `time` and `scheduler` (not owned) must outlive the driver.
    FrameDriver(Time& time, RoutineScheduler& scheduler, QObject* parent = nullptr);
    ~FrameDriver() override;

    // Adds a hook to a phase; returns a token for RemoveHook. Hooks may be added and removed
    // while a frame runs: a hook added during a frame first runs in the next one.
    int AddHook(Phase phase, Hook hook);
    void RemoveHook(int token);
    // Runs `callback` once, at the end of the current frame (of the next one when called
    // between frames).
    void RunAtEndOfFrame(Hook callback);

    // One frame of `unscaledDelta` real seconds.
    void Step(double unscaledDelta);
    // `frames` frames of `delta` each.
    void StepFrames(int frames, double delta);
    bool InFrame() const { return _inFrame; }

    // A question asked after each attached frame: true while the next frame is needed. Returns
    // a token for RemoveDemand.
    int AddDemand(std::function<bool()> needsFrame);
    void RemoveDemand(int token);
    // The attached driver draws at least the next `frames` frames.
    void RequestFrames(int frames = 1);
    // Every frame is drawn, at rest too (benchmarks of the renderer, captures of motion).
    void SetDrawContinuously(bool continuously);
    // True while the attached driver rests: it asks the window for no frames.
    bool Resting() const { return _resting; }
    static constexpr int kRestStepMs = 50;

    // Drives the frames of `window` from now on (null detaches).
    void Attach(QQuickWindow* window);
    QQuickWindow* Window() const { return _window; }
    // The clock the attached driver reads, in seconds; the default is a steady clock.
    void SetClock(std::function<double()> secondsNow);
    // With a positive value the attached driver steps by this many seconds per frame instead of
    // the clock's reading (screenshot runs, benchmarks with reproducible motion).
    void SetFixedDelta(double seconds) { _fixedDelta = seconds; }

    // Frames per second the attached driver asks for; -1 follows the display (one frame per
    // refresh). Positive values pace the frames with a timer.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond);

    Time& time() const { return *_time; }
    RoutineScheduler& scheduler() const { return *_scheduler; }

signals:
    void frameFinished(qint64 frameCount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAfterAnimating();
    void OnRestStep();
    void StepByClock();
    bool NeedsFrame();
    void RequestNextFrame();
    void RunPhase(Phase phase);

    struct Entry {
        int token;
        Phase phase;
        Hook hook;
        bool removed = false;
    };
    Time* _time;
    RoutineScheduler* _scheduler;
    std::vector<Entry> _hooks;
    std::vector<Hook> _endOfFrame;
    int _nextToken = 1;
    bool _inFrame = false;
    bool _hooksRemoved = false;

    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _animatingConnection;
    std::function<double()> _clock;
    double _lastClock = -1;
    double _fixedDelta = 0;
    int _targetFrameRate = -1;
    QTimer _pacer;
    QTimer _restStep;
    std::vector<std::pair<int, std::function<bool()>>> _demands;
    int _framesRequested = 0;
    bool _continuous = false;
    bool _resting = false;
    bool _stepAfterRest = false;
    bool _jobsChanged = false;
    std::size_t _jobsAfterLastTick = 0;
};

}  // namespace kt
