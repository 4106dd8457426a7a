#pragma once
// The host's clock for everything on screen.
//
// One `Time` belongs to one host. The frame driver advances it once per frame with the real time
// that passed (or, in tests, a fixed step), and everything that moves reads it: tweens, timed
// waits, the frame-rate service. Nothing here reads a wall clock, so a test that steps the
// driver by hand sees exact timelines.
//
//   unscaled delta   the real seconds of the frame, clamped to `maximumDeltaTime`
//   delta            unscaled delta × time scale (0 while time stands still)
//   smooth delta     a running average of delta, for motion that must not jitter when one frame
//                    is late
//   time, unscaled time, frame count   the sums since the host started

#include <cstdint>

namespace kt {

class Time {
public:
    static constexpr double kDefaultMaximumDeltaTime = 0.3;

    // One frame that took `unscaledDelta` seconds of real time. A negative or non-finite step
    // counts as 0.
    void Advance(double unscaledDelta);
    // One frame after a rest of `unscaledGap` seconds in which nothing moved: the clocks move on
    // by the whole gap (no cut: nothing jumps across a rest), the frame's deltas are the gap cut
    // as a frame's are, and the smoothed delta keeps the frame time of the frames before the
    // rest (what starts moving now starts smoothly).
    void AdvanceAfterRest(double unscaledGap);

    double deltaTime() const { return _delta; }
    double unscaledDeltaTime() const { return _unscaledDelta; }
    // Smoothed over the real frame times, then scaled: a change of time scale acts at once.
    double smoothDeltaTime() const;
    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    int64_t frameCount() const { return _frameCount; }

    double timeScale() const { return _timeScale; }
    // A negative or non-finite scale is refused (logged); 0 stops scaled time.
    void setTimeScale(double scale);

    // The longest a single frame may count for; a longer frame (a stall, a breakpoint) is cut
    // to it so that nothing jumps.
    double maximumDeltaTime() const { return _maximumDelta; }
    void setMaximumDeltaTime(double seconds);

private:
    double _delta = 0;
    double _unscaledDelta = 0;
    double _smoothUnscaled = 0;
    double _time = 0;
    double _unscaledTime = 0;
    double _timeScale = 1;
    double _maximumDelta = kDefaultMaximumDeltaTime;
    int64_t _frameCount = 0;
};

}  // namespace kt
