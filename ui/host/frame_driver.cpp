#include "ui/host/frame_driver.h"

#include <QQuickWindow>

#include <algorithm>
#include <chrono>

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
    _time->Advance(unscaledDelta);
    RunPhase(Phase::Input);
    RunPhase(Phase::Load);
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Routines);
    _scheduler->Tick();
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

void FrameDriver::Attach(QQuickWindow* window) {
    if (_animatingConnection) disconnect(_animatingConnection);
    _animatingConnection = {};
    _window = window;
    _lastClock = -1;
    if (!window) {
        _pacer.stop();
        return;
    }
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

void FrameDriver::OnAfterAnimating() {
    const double now = _clock();
    double delta = _lastClock < 0 ? 0.0 : now - _lastClock;
    _lastClock = now;
    if (_fixedDelta > 0) delta = _fixedDelta;
    Step(delta);
    RequestNextFrame();
}

void FrameDriver::RequestNextFrame() {
    if (!_window) return;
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
