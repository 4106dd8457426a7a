#include "ui/host/frame_driver.h"

#include <QEvent>
#include <QQuickWindow>

#include <algorithm>
#include <chrono>
#include <utility>

namespace kt {

FrameDriver::FrameDriver(Time& time, RoutineScheduler& scheduler, QObject* parent)
    : QObject(parent), _time(&time), _scheduler(&scheduler) {
    const auto start = std::chrono::steady_clock::now();
    _clock = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    _pacer.setSingleShot(true);
    _pacer.setTimerType(Qt::PreciseTimer);
    connect(&_pacer, &QTimer::timeout, this, [this] {
        if (_window) _window->update();
    });
    _restStep.setSingleShot(true);
    _restStep.setInterval(kRestStepMs);
    connect(&_restStep, &QTimer::timeout, this, &FrameDriver::OnRestStep);
}

FrameDriver::~FrameDriver() { Attach(nullptr); }

int FrameDriver::AddHook(Phase phase, Hook hook) {
    const int token = _nextToken++;
    _hooks.push_back({token, phase, std::move(hook)});
    return token;
}

void FrameDriver::RemoveHook(int token) {
    for (auto& e : _hooks) {
        if (e.token == token) {
            e.removed = true;
            _hooksRemoved = true;
        }
    }
    if (!_inFrame && _hooksRemoved) {
        std::erase_if(_hooks, [](const Entry& e) { return e.removed; });
        _hooksRemoved = false;
    }
}

void FrameDriver::RunAtEndOfFrame(Hook callback) { _endOfFrame.push_back(std::move(callback)); }

void FrameDriver::RunPhase(Phase phase) {
    // Index loop: hooks added during the frame land past `n` and wait for the next frame.
    const std::size_t n = _hooks.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (_hooks[i].phase != phase || _hooks[i].removed) continue;
        Hook hook = _hooks[i].hook;  // a copy: the hook may remove itself
        hook();
    }
}

void FrameDriver::Step(double unscaledDelta) {
    if (_inFrame) return;  // a hook asked for a frame inside a frame: ignored
    _inFrame = true;
    if (std::exchange(_stepAfterRest, false)) {
        _time->AdvanceAfterRest(unscaledDelta);
    } else {
        _time->Advance(unscaledDelta);
    }
    RunPhase(Phase::Input);
    RunPhase(Phase::Load);
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Routines);
    const std::size_t jobs = _scheduler->RunningCount();
    _scheduler->Tick();
    // A routine that started or ended may start something that moves in the next frame.
    _jobsChanged = _scheduler->RunningCount() != jobs || jobs != _jobsAfterLastTick;
    _jobsAfterLastTick = _scheduler->RunningCount();
    RunPhase(Phase::Update);
    RunPhase(Phase::EndOfFrame);
    // Callbacks queued by end-of-frame callbacks run in the next frame.
    auto endOfFrame = std::move(_endOfFrame);
    _endOfFrame.clear();
    for (auto& cb : endOfFrame) cb();
    _inFrame = false;
    if (_hooksRemoved) {
        std::erase_if(_hooks, [](const Entry& e) { return e.removed; });
        _hooksRemoved = false;
    }
    emit frameFinished(_time->frameCount());
}

void FrameDriver::StepFrames(int frames, double delta) {
    for (int i = 0; i < frames; ++i) Step(delta);
}

int FrameDriver::AddDemand(std::function<bool()> needsFrame) {
    const int token = _nextToken++;
    _demands.emplace_back(token, std::move(needsFrame));
    return token;
}

void FrameDriver::RemoveDemand(int token) {
    std::erase_if(_demands, [token](const auto& d) { return d.first == token; });
}

void FrameDriver::RequestFrames(int frames) {
    _framesRequested = std::max(_framesRequested, frames);
    if (_window && _resting && !_inFrame) _window->update();
}

void FrameDriver::SetDrawContinuously(bool continuously) {
    _continuous = continuously;
    if (continuously) RequestFrames();
}

bool FrameDriver::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: case QEvent::Wheel: case QEvent::KeyPress: case QEvent::KeyRelease:
        case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd: case QEvent::TouchCancel:
        case QEvent::HoverEnter: case QEvent::HoverMove: case QEvent::HoverLeave:
        case QEvent::FocusIn: case QEvent::Resize: case QEvent::Expose:
            // What the player does is answered in the frames that follow, at once.
            RequestFrames(2);
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void FrameDriver::Attach(QQuickWindow* window) {
    if (_animatingConnection) disconnect(_animatingConnection);
    _animatingConnection = {};
    if (_window) _window->removeEventFilter(this);
    _window = window;
    _lastClock = -1;
    _resting = false;
    _restStep.stop();
    if (!window) {
        _pacer.stop();
        return;
    }
    window->installEventFilter(this);
    // Queued: the frame runs just after the window's own animation step, outside its render,
    // so that a frame may create, delete and grab items freely.
    _animatingConnection = connect(window, &QQuickWindow::afterAnimating, this,
                                   &FrameDriver::OnAfterAnimating, Qt::QueuedConnection);
    window->update();
}

void FrameDriver::SetClock(std::function<double()> secondsNow) {
    _clock = std::move(secondsNow);
    _lastClock = -1;
}

void FrameDriver::SetTargetFrameRate(int framesPerSecond) {
    _targetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond;
}

void FrameDriver::StepByClock() {
    const double now = _clock();
    double delta = _lastClock < 0 ? 0.0 : now - _lastClock;
    _lastClock = now;
    if (_fixedDelta > 0) delta = _fixedDelta;
    // The first step after a rest: the clocks catch up with the whole rest; nothing moves.
    _stepAfterRest = std::exchange(_resting, false);
    Step(delta);
}

bool FrameDriver::NeedsFrame() {
    bool needed = _continuous || _framesRequested > 0 || _jobsChanged;
    if (_framesRequested > 0) --_framesRequested;
    for (std::size_t i = 0; !needed && i < _demands.size(); ++i) needed = _demands[i].second();
    return needed;
}

void FrameDriver::OnAfterAnimating() {
    _restStep.stop();
    StepByClock();
    RequestNextFrame();
}

void FrameDriver::OnRestStep() {
    if (!_window) return;
    StepByClock();
    RequestNextFrame();
}

void FrameDriver::RequestNextFrame() {
    if (!_window) return;
    if (!NeedsFrame()) {
        // At rest: no frame; a step of our own now and then. A step that changes an item makes
        // the window draw, and that frame ends the rest.
        _resting = true;
        _restStep.start();
        return;
    }
    _restStep.stop();
    if (_targetFrameRate <= 0) {
        _window->update();
        return;
    }
    // Paced: the next frame is due one period after this one started.
    const double period = 1.0 / _targetFrameRate;
    const double spent = _clock() - _lastClock;
    const int waitMs = std::max(0, static_cast<int>((period - spent) * 1000.0));
    _pacer.start(waitMs);
}

}  // namespace kt
