/*
 * Turns what is happening on screen into a target frame rate and steadies tween timing whenever
 * that rate changes. Pushing and popping keep a list of wanted priorities; Tick picks one priority
 * from the pointer, that list or the tween runner, and SetFrameRate looks up its rate and, if it
 * differs from the driver's, applies it and restarts the settling routine. Initialize has to run
 * first for the stored mode to count.
 */
#include "ui/host/frame_rate_service.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "ui/host/frame_driver.h"
#include "ui/host/input.h"
#include "ui/host/tween.h"
#include "engine/waits.h"
#include "foundation/player_prefs.h"
#include "foundation/routine_runner.h"

namespace kt {

namespace {
// [mode][priority]: battery saving, balanced, high performance; None, Low, Medium, High.
constexpr int kProfiles[3][4] = {
    {10, 20, 30, 30},
    {15, 30, 45, 60},
    {30, 60, 60, 60},
};
constexpr double kStableBand = 0.005;
constexpr int kStableFramesNeeded = 2;
constexpr double kSettledMaximumDelta = 0.3;
}  // namespace

FrameRateService::FrameRateService(RoutineRunner& runner, IPlayerPrefs& prefs,
                                   FrameDriver& frames, TweenRunner& tweens,
                                   const InputSystem& input, bool desktop)
    : _runner(&runner), _playerPrefs(&prefs), _frames(&frames), _tweens(&tweens), _input(&input),
      _desktop(desktop) {}

void FrameRateService::Initialize() {
    const int stored = _playerPrefs->GetInt(kPrefsKey, kDefaultMode);
    try {
        setPerformanceMode(stored);
    } catch (const std::out_of_range&) {
        Log::Error("FrameRate Service: stored performance mode " + std::to_string(stored) +
                   " is out of range; using " + std::to_string(kDefaultMode));
        // Besides setting the mode, this overwrites the bad stored value, so the next start reads
        // a valid one.
        setPerformanceMode(kDefaultMode);
    }
    // Goes straight to the driver, so the first rate starts no settling routine.
    _frames->SetTargetFrameRate(GetFrameRate(FrameRatePriority::Low));
    _tweens->SetUseSmoothDeltaTime(true);
}

void FrameRateService::setPerformanceMode(int mode) {
    if (mode < 0 || mode > 2) {
        throw std::out_of_range("Performance mode must be between 0 and 2 inclusive.");
    }
    _performanceMode = mode;
    Log::Info("FrameRate Service: Setting performance mode: " + std::to_string(mode));
    _playerPrefs->SetInt(kPrefsKey, mode);
}

int FrameRateService::GetFrameRate(FrameRatePriority priority) const {
    if (_desktop) return -1;
    return kProfiles[_performanceMode][static_cast<int>(priority)];
}

void FrameRateService::AddPriority(FrameRatePriority priority) {
    _priorities.push_back(priority);
    // Highest first, because Tick reads only the front: adding High to Medium, Low gives High,
    // Medium, Low. Equal priorities stay as separate entries, one per registration.
    std::stable_sort(_priorities.begin(), _priorities.end(),
                     [](FrameRatePriority a, FrameRatePriority b) { return a > b; });
    Tick();
}

void FrameRateService::RemovePriority(FrameRatePriority priority) {
    // Takes out a single entry, so another registration with the same priority keeps its claim.
    auto it = std::find(_priorities.begin(), _priorities.end(), priority);
    if (it != _priorities.end()) _priorities.erase(it);
}

void FrameRateService::PushObject(const void* target, FrameRatePriority priority) {
    // A target that is already registered keeps its first priority. The pointer serves only as a
    // key and is never dereferenced here.
    if (!target || _activeObjects.count(target)) return;
    _activeObjects.emplace(target, priority);
    AddPriority(priority);
}

void FrameRateService::PopObject(const void* target) {
    auto it = _activeObjects.find(target);
    if (it == _activeObjects.end()) return;
    // The priority is read through the iterator, so this must come before the erase. The rate
    // itself falls at a later Tick.
    RemovePriority(it->second);
    _activeObjects.erase(it);
}

void FrameRateService::PushTween(const std::shared_ptr<Tween>& tween, FrameRatePriority priority) {
    if (!tween) return;
    for (const auto& [t, p] : _activeTweens) {
        if (t.lock() == tween) throw std::logic_error("this tween is already registered");
    }
    _activeTweens.emplace_back(tween, priority);
    AddPriority(priority);
}

void FrameRateService::Tick() {
    if (_desktop) return;
    FrameRatePriority priority;
    if (_input->PointerHeld()) {
        priority = FrameRatePriority::High;
    } else if (!_activeObjects.empty() || !_activeTweens.empty()) {
        // Finished or destroyed tweens leave here, each taking its priority along before the front
        // is read. While the pointer is held this branch is skipped, so they wait in the list.
        std::erase_if(_activeTweens, [this](const auto& entry) {
            const auto t = entry.first.lock();
            if (t && t->IsActive()) return false;
            RemovePriority(entry.second);
            return true;
        });
        priority = _priorities.empty() ? FrameRatePriority::None : _priorities.front();
    } else {
        priority = _tweens->AnyPlaying() ? FrameRatePriority::Low : FrameRatePriority::None;
    }
    SetFrameRate(priority);
}

void FrameRateService::SetFrameRate(FrameRatePriority priority) {
    const int rate = GetFrameRate(priority);
    // Different priorities can share a rate: in battery saving, Medium and High are both 30, so
    // moving between them disturbs nothing.
    if (rate == _frames->TargetFrameRate()) return;
    _frames->SetTargetFrameRate(rate);
    // Two settling routines would undo each other's settings; the old one could restore smoothed
    // time too early.
    if (_fixTimeJob) _runner->Stop(_fixTimeJob);
    _fixTimeJob = _runner->Run(FixSmoothTime(), "FixSmoothTime");
}

Routine FrameRateService::FixSmoothTime() {
    Time& time = _frames->time();
    _tweens->SetUseSmoothDeltaTime(false);
    const int rate = _frames->TargetFrameRate();
    // At 30 frames a second the cap is 0.05 s, at 60 it is 0.025 s.
    if (rate > 0) time.setMaximumDeltaTime(1.5 / rate);
    co_await WaitForFrames(2);
    int stable = 0;
    while (stable < kStableFramesNeeded) {
        // The in-band frames must be consecutive: one good frame followed by a bad one starts the
        // count again from zero.
        stable = 0;
        co_await NextFrame{};
        for (int i = 0; i < kStableFramesNeeded; ++i) {
            const double smooth = time.smoothDeltaTime();
            const double raw = time.deltaTime();
            if (smooth > raw + kStableBand || smooth < raw - kStableBand) break;
            ++stable;
            co_await NextFrame{};
        }
    }
    time.setMaximumDeltaTime(kSettledMaximumDelta);
    _tweens->SetUseSmoothDeltaTime(true);
}

}  // namespace kt
