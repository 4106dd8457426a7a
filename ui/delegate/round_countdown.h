#pragma once
// The online turn countdown: the seconds a local player has left for a turn, shown under the
// local seat's HUD during their last 30 seconds.
//
// DoNetCountdown(seconds) counts whole seconds on the board's clock. Each second it shows the
// count; below 30 it ticks (ClockTick), and at 21 and 9 it prompts (TimerPrompt). The widget
// comes up when the count first drops below 30 (at 29 for any longer turn), popping up enlarged
// and settling back onto the HUD. A Bump (any input of the player's own) makes the next second
// add 10 instead of taking one away, never above the starting value; several bumps within one
// second count once. A bump that lifts the count above 30 hides the widget again. The count
// ends at 0 (CountdownExpired) or at AbortNetCountdown, which the running count sees at its next
// tick; either way the widget hides.
//
// The widget is any item: it is shown and hidden through its `visible` and `opacity`, and is
// given `seconds` (the count) and `fill` (the time left against the 30 shown seconds) as
// properties. Without an item, or without a clock, the count runs all the same (a clockless
// second takes one frame).

#include "engine/routine.h"

#include <QPointer>
#include <QQuickItem>

#include <cstdint>

namespace kt {

class IAudioService;
class Time;

class RoundCountdown {
public:
    static constexpr int32_t kVisibleSeconds = 30;
    static constexpr int32_t kBumpSeconds = 10;
    // The prompts sound at 70 % and 30 % of the shown seconds.
    static constexpr int32_t kFirstPrompt = 21;
    static constexpr int32_t kSecondPrompt = 9;
    // The pop-up: scaled up over 0.8 s, held, and back over 1 s from 1.5 s after it came up.
    static constexpr double kPopScale = 2.6;
    static constexpr double kPopUp = 0.8;
    static constexpr double kPopHold = 1.5;
    static constexpr double kPopBack = 1.0;
    static constexpr double kFadeIn = 0.5;

    void SetView(QQuickItem* view);
    void SetClock(const Time* time) { _time = time; }
    void SetAudio(IAudioService* audio) { _audio = audio; }

    Routine DoNetCountdown(int32_t seconds);
    void AbortNetCountdown() { _counting = false; }
    // Ends a count at once, its routine included (when it is dropped rather than left to its
    // next tick), and hides the widget.
    void Stop();
    void Bump() { _bumped = true; }

    bool CountdownRunning() const { return _counting; }
    bool CountdownExpired() const { return _currentTime <= 0; }
    bool Bumped() const { return _bumped; }
    bool Shown() const { return _shown; }
    // The whole seconds the widget shows (the count of the running second).
    int32_t Seconds() const { return _seconds; }
    double CurrentTime() const { return _currentTime; }
    double TotalTime() const { return _totalTime; }

private:
    void ShowTimer();
    void HideTimer();
    void Frame(double delta);
    void WriteView();

    QPointer<QQuickItem> _view;
    const Time* _time = nullptr;
    IAudioService* _audio = nullptr;
    bool _counting = false;
    double _totalTime = 0;
    // Starts full: a countdown that never ran has not expired.
    double _currentTime = 1;
    double _visibleTime = kVisibleSeconds;
    bool _bumped = false;
    bool _shown = false;
    double _shownFor = 0;
    int32_t _seconds = 0;
    // Each running count has its own serial: an older one still waiting for its tick ends
    // without touching the widget when a newer one has started.
    uint64_t _serial = 0;
};

}  // namespace kt
