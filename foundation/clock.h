#pragma once
// Clocks for services that measure real time (sessions, timers). Code that tests need to
// control reads time only through IClock; the real clock is bound in the application, a
// FakeClock in tests.

#include <chrono>
#include <cstdint>

#include "foundation/routine_runner.h"

namespace kt {

// A UTC point in time with microsecond precision; spans year 1 to far beyond 9999.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

// The zero date-time: 0001-01-01T00:00:00Z, the value of a time never set.
inline constexpr UtcTime kZeroUtcTime =
    UtcTime(std::chrono::sys_days(std::chrono::year(1) / 1 / 1));

// Real time since start-up (IRealtimeClock: seconds, unaffected by any game time scale) and
// the current date and time.
class IClock : public IRealtimeClock {
public:
    // The current date and time, UTC.
    virtual UtcTime UtcNow() const = 0;
};

// Steady time since construction, and the system's UTC time.
class RealClock final : public IClock {
public:
    RealClock() : _start(std::chrono::steady_clock::now()) {}
    double RealtimeSinceStartup() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }
    UtcTime UtcNow() const override {
        return std::chrono::time_point_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now());
    }

private:
    std::chrono::steady_clock::time_point _start;
};

// Moves only when told; both readings advance together.
class FakeClock final : public IClock {
public:
    explicit FakeClock(UtcTime start = UtcTime(std::chrono::sys_days(
                           std::chrono::year(2024) / 1 / 1)))
        : _utc(start) {}
    double RealtimeSinceStartup() const override { return _realtime; }
    UtcTime UtcNow() const override { return _utc; }
    void Advance(double seconds) {
        _realtime += seconds;
        _utc += std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::duration<double>(seconds));
    }

private:
    double _realtime = 0;
    UtcTime _utc;
};

}  // namespace kt

#include <string>

namespace kt {

// "2024-01-02T03:04:05.25Z": ISO 8601 in UTC, fraction of a second only when there is one.
std::string FormatIso8601(UtcTime t);
// Reads the form above, with or without a fraction, with "Z", an offset ("+01:00") or no zone
// (read as UTC). Throws std::invalid_argument for anything else.
UtcTime ParseIso8601(const std::string& text);

}  // namespace kt
