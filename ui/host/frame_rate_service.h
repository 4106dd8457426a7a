#pragma once
// The frame rate, chosen every frame.
//
// On phones and tablets the host saves battery by asking for few frames while nothing moves,
// and more while the player touches the screen or an animation that must look smooth runs.
// The rate comes from the performance mode (0 battery saving, 1 balanced, 2 high performance,
// stored in "fps_performance_mode") and the highest priority that a registered object or tween
// asks for:
//
//   priority    battery   balanced   high
//   High           30        60       60
//   Medium         30        45       60
//   Low            20        30       60
//   None           10        15       30
//
// A change of rate upsets the smoothed frame time the tweens follow, so after each change the
// tweens follow the raw frame time, and a frame may count for at most 1.5 frames of the new
// rate, until two frames in a row show the smoothed time within 5 ms of the raw one.
// On the desktop the service leaves the rate to the display (one frame per refresh).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/routine.h"
#include "engine/scheduler.h"

namespace kt {

class FrameDriver;
class IPlayerPrefs;
class InputSystem;
class RoutineRunner;
class Tween;
class TweenRunner;

enum class FrameRatePriority : int32_t { None = 0, Low = 1, Medium = 2, High = 3 };

class FrameRateService {
public:
    static constexpr const char* kPrefsKey = "fps_performance_mode";
    static constexpr int kDefaultMode = 1;

    // Everything is the host's (not owned) and must outlive the service.
    FrameRateService(RoutineRunner& runner, IPlayerPrefs& prefs, FrameDriver& frames,
                     TweenRunner& tweens, const InputSystem& input, bool desktop);

    // Reads the stored mode (a stored mode outside 0..2 is logged and the default used), sets
    // the first rate (Low) and has the tweens follow the smoothed frame time.
    void Initialize();

    int performanceMode() const { return _performanceMode; }
    // Throws std::out_of_range "Performance mode must be between 0 and 2 inclusive." for a
    // value outside 0..2 (the mode stays); else stores it. It acts at the next change of rate.
    void setPerformanceMode(int mode);

    // -1 on the desktop (the display's rate), else the mode's rate for the priority.
    int GetFrameRate(FrameRatePriority priority) const;

    void PushObject(const void* target, FrameRatePriority priority);
    void PopObject(const void* target);
    // Registers a tween until it stops being active. Registering one twice is a caller error
    // (std::logic_error).
    void PushTween(const std::shared_ptr<Tween>& tween, FrameRatePriority priority);

    // The per-frame decision.
    void Tick();
    void SetFrameRate(FrameRatePriority priority);

    bool FixingSmoothTime() const { return _fixTimeJob && _fixTimeJob->Running(); }

private:
    void AddPriority(FrameRatePriority priority);
    void RemovePriority(FrameRatePriority priority);
    Routine FixSmoothTime();

    RoutineRunner* _runner;
    IPlayerPrefs* _playerPrefs;
    FrameDriver* _frames;
    TweenRunner* _tweens;
    const InputSystem* _input;
    bool _desktop;
    int _performanceMode = kDefaultMode;
    std::map<const void*, FrameRatePriority> _activeObjects;
    // Kept in registration order, so pruning never depends on addresses.
    std::vector<std::pair<std::weak_ptr<Tween>, FrameRatePriority>> _activeTweens;
    std::vector<FrameRatePriority> _priorities;  // descending
    RoutineJobPtr _fixTimeJob;
};

// Registers `tween` with the service (when there is one) and returns it, for use where a tween
// is built.
template <class T>
std::shared_ptr<T> SetFrameRatePriority(std::shared_ptr<T> tween, FrameRateService* service,
                                        FrameRatePriority priority) {
    if (service) service->PushTween(tween, priority);
    return tween;
}

}  // namespace kt
