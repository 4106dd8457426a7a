/*
 * Runs a turn countdown as a routine that waits frame by frame for each second and writes the
 * result to a Qt item. Two counts move side by side: the loop's whole seconds, which decide the
 * sounds and when the item comes and goes, and _currentTime, which shrinks by frame deltas and
 * drives the fill. They are brought back together when the item appears, after a bump and at zero.
 * Each wait is followed by a serial check, so a superseded or stopped routine leaves without
 * touching shared state.
 */
#include "ui/delegate/round_countdown.h"

#include "audio/kt_sfx_event.h"
#include "ui/host/time.h"

#include <algorithm>
#include <cmath>

namespace kt {

namespace {

void Play(IAudioService* audio, KTSFXEvent event) {
    if (audio) audio->TriggerEventValue(static_cast<int32_t>(event), 0.f, nullptr);
}

// Goes from 0 at t = 0 to 1 at t = 1 but overshoots on the way: t = 0.5 gives about 1.088, so the
// pop-up passes its held scale before settling on it.
double OutBack(double t) {
    constexpr double c1 = 1.70158;
    constexpr double c3 = c1 + 1;
    const double u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

double OutSine(double t) { return std::sin(t * 3.14159265358979323846 / 2); }

}  // namespace

void RoundCountdown::SetView(QQuickItem* view) {
    _view = view;
    if (!_view) return;
    // Hidden until a count comes below the shown seconds.
    _view->setVisible(_shown);
    _view->setOpacity(_shown ? 1.0 : 0.0);
    WriteView();
}

Routine RoundCountdown::DoNetCountdown(int32_t seconds) {
    const uint64_t serial = ++_serial;
    _counting = true;
    _totalTime = _currentTime = seconds;
    _visibleTime = kVisibleSeconds;
    _bumped = false;
    int32_t i = seconds;
    while (_counting && i > 0) {
        if (_visibleTime > i && !_shown) {
            ShowTimer();
            _currentTime = i;
        }
        _seconds = i;
        WriteView();
        if (i < kVisibleSeconds) Play(_audio, KTSFXEvent::ClockTick);
        if (i == kFirstPrompt || i == kSecondPrompt) Play(_audio, KTSFXEvent::TimerPrompt);
        if (_time) {
            const double until = _time->time() + 1.0;
            double last = _time->time();
            do {
                co_await NextFrame{};
                if (serial != _serial) co_return;
                Frame(_time->time() - last);
                last = _time->time();
            } while (_time->time() < until - 1e-9);
        } else {
            co_await NextFrame{};
            if (serial != _serial) co_return;
        }
        if (_bumped) {
            // With a 30-second start, a bump at 25 gives min(30, 35) = 30, and the item stays up
            // because only a count above 30 hides it.
            i = std::min(seconds, i + kBumpSeconds);
            _currentTime = i;
            if (i > kVisibleSeconds && _shown) HideTimer();
        } else {
            --i;
        }
        _bumped = false;
    }
    // Run out, not stopped: no time is left, however the frames added up.
    if (_counting && i <= 0) _currentTime = 0;
    _counting = false;
    HideTimer();
}

void RoundCountdown::Stop() {
    ++_serial;
    _counting = false;
    _bumped = false;
    HideTimer();
}

void RoundCountdown::ShowTimer() {
    _shown = true;
    _shownFor = 0;
    if (!_view) return;
    _view->setVisible(true);
    _view->setOpacity(0.0);
    WriteView();
}

void RoundCountdown::HideTimer() {
    _shown = false;
    if (!_view) return;
    _view->setOpacity(0.0);
    _view->setVisible(false);
    _view->setScale(1.0);
}

void RoundCountdown::Frame(double delta) {
    // After an abort the routine still waits out its second; the time left stays frozen meanwhile.
    if (!_counting) return;
    _currentTime = std::max(0.0, _currentTime - delta);
    if (_shown) _shownFor += delta;
    WriteView();
}

void RoundCountdown::WriteView() {
    if (!_view) return;
    _view->setProperty("seconds", _seconds);
    // Clamped because the time left can exceed the shown seconds: 45 / 30 = 1.5 is written as 1.
    _view->setProperty("fill", std::clamp(_currentTime / _visibleTime, 0.0, 1.0));
    if (!_shown) return;
    _view->setOpacity(std::min(1.0, _shownFor / kFadeIn));
    // Up enlarged, held, then back onto the HUD.
    double scale = 1.0;
    if (_shownFor < kPopUp)
        scale = 1.0 + (kPopScale - 1.0) * OutBack(_shownFor / kPopUp);
    else if (_shownFor < kPopHold)
        scale = kPopScale;
    else if (_shownFor < kPopHold + kPopBack)
        scale = kPopScale + (1.0 - kPopScale) * OutSine((_shownFor - kPopHold) / kPopBack);
    _view->setScale(scale);
}

}  // namespace kt
