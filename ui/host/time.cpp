/*
 * Turns each frame's real length into the scaled and unscaled deltas and adds them to the running
 * clocks, with one path for ordinary frames and one for the first frame after a rest.
 */
#include "ui/host/time.h"

#include <cmath>
#include <string>

#include "engine/log.h"

namespace kt {

namespace {
// Weight of the newest frame in the smoothed delta: about the last ten frames count.
constexpr double kSmoothing = 0.2;
}  // namespace

void Time::Advance(double unscaledDelta) {
    // A NaN would slip through both comparisons and then stay in the sums for good.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) unscaledDelta = 0;
    if (unscaledDelta > _maximumDelta) unscaledDelta = _maximumDelta;
    _unscaledDelta = unscaledDelta;
    _delta = unscaledDelta * _timeScale;
    // The first frame seeds the average, which would otherwise climb from 0. Later ones move it a
    // fifth of the way: 0.1 followed by 0.2 gives 0.12.
    _smoothUnscaled = _frameCount == 0 ? unscaledDelta
                                       : _smoothUnscaled + (unscaledDelta - _smoothUnscaled) * kSmoothing;
    _time += _delta;
    _unscaledTime += _unscaledDelta;
    ++_frameCount;
}

void Time::AdvanceAfterRest(double unscaledGap) {
    if (!std::isfinite(unscaledGap) || unscaledGap < 0) unscaledGap = 0;
    _unscaledDelta = unscaledGap > _maximumDelta ? _maximumDelta : unscaledGap;
    _delta = _unscaledDelta * _timeScale;
    // After a 10 s rest the clock gains 10 s at scale 1, while the delta is 0.3.
    _time += unscaledGap * _timeScale;
    _unscaledTime += unscaledGap;
    ++_frameCount;
}

void Time::setTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::Error("Time: refusing time scale " + std::to_string(scale));
        return;
    }
    _timeScale = scale;
}

double Time::smoothDeltaTime() const { return _smoothUnscaled * _timeScale; }

void Time::setMaximumDeltaTime(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::Error("Time: refusing maximum frame time " + std::to_string(seconds));
        return;
    }
    _maximumDelta = seconds;
}

}  // namespace kt
