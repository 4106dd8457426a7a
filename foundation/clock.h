#pragma once
// Clocks for services that measure real time (sessions, timers). Code that tests need to
// control reads time only through IClock; the real clock is bound in the application, a
// FakeClock in tests.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/routine_runner.h"

namespace kt {

// A UTC point in time with microsecond precision; spans year 1 to far beyond 9999.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

// The zero date-time: 0001-01-01T00:00:00Z, the value of a time never set.
inline constexpr UtcTime kZeroUtcTime =
    UtcTime(std::chrono::sys_days(std::chrono::year(1) / 1 / 1));

// A local date and time, to the millisecond.
struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Real time since start-up (IRealtimeClock: seconds, unaffected by any game time scale) and
// the current date and time.
class IClock : public IRealtimeClock {
public:
    // The current date and time, UTC.
    virtual UtcTime UtcNow() const = 0;
    // The current date and time in the local time zone.
    virtual LocalDateTime LocalNow() const = 0;
    // UtcNow in 100-nanosecond ticks since 1 January of year 1.
    int64_t UtcTicks() const { return (UtcNow() - kZeroUtcTime).count() * 10; }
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
    LocalDateTime LocalNow() const override;

private:
    std::chrono::steady_clock::time_point _start;
};

// Moves only when told; both readings advance together. Its local time zone is UTC.
class FakeClock final : public IClock {
public:
    explicit FakeClock(UtcTime start = UtcTime(std::chrono::sys_days(
                           std::chrono::year(2024) / 1 / 1)))
        : _utc(start) {}
    double RealtimeSinceStartup() const override { return _realtime; }
    UtcTime UtcNow() const override { return _utc; }
    LocalDateTime LocalNow() const override;
    void SetUtc(UtcTime t) { _utc = t; }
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

// The clock of what only names things (game ids, save names, unseeded configurations): the real
// clock unless a test replaces it, kept by the application's services (foundation/app_services.h;
// a test may bind services of its own). Nothing that affects a game reads it.
class GameClock {
public:
    static const IClock& Get();
    static void Set(std::shared_ptr<const IClock> clock);
    static void Reset();  // back to the real clock
};

// Replaces the current services' clock while it lives.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<const IClock> clock) { GameClock::Set(std::move(clock)); }
    ~ScopedClock() { GameClock::Reset(); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

// "yyyy-MMMM-dd-H-mm-ss.fff" with English month names: "2024-March-05-9-07-03.042".
std::string FormatTimestamp(const LocalDateTime& t);

// The UTC time of a local date and time read as UTC.
UtcTime ToUtcTime(const LocalDateTime& t);

// "2024-01-02T03:04:05.25Z": ISO 8601 in UTC, fraction of a second only when there is one.
std::string FormatIso8601(UtcTime t);
// Reads the form above, with or without a fraction, with "Z", an offset ("+01:00") or no zone
// (read as UTC). Throws std::invalid_argument for anything else.
UtcTime ParseIso8601(const std::string& text);

}  // namespace kt
