#pragma once
// The clock of the game controller. Nothing that affects a game reads it: it only names games and
// save files (creation time) and seeds configurations made without a seed. Every read goes
// through the process-wide clock below, which tests replace with a fixed one.

#include <cstdint>
#include <memory>
#include <string>

namespace kt {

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

class IClock {
public:
    virtual ~IClock() = default;
    virtual LocalDateTime LocalNow() const = 0;
    // The current UTC time in 100-nanosecond ticks since 1 January of year 1.
    virtual int64_t UtcTicks() const = 0;
};

class SystemClock final : public IClock {
public:
    LocalDateTime LocalNow() const override;
    int64_t UtcTicks() const override;
};

// Always answers the same instant (tests, tools).
class FixedClock final : public IClock {
public:
    FixedClock(LocalDateTime local, int64_t utcTicks) : _local(local), _ticks(utcTicks) {}
    LocalDateTime LocalNow() const override { return _local; }
    int64_t UtcTicks() const override { return _ticks; }
    void Set(LocalDateTime local, int64_t utcTicks) {
        _local = local;
        _ticks = utcTicks;
    }

private:
    LocalDateTime _local;
    int64_t _ticks;
};

// The process-wide clock: the system clock unless replaced.
class GameClock {
public:
    static const IClock& Get();
    static void Set(std::shared_ptr<const IClock> clock);
    static void Reset();  // back to the system clock
};

// Replaces the process-wide clock while it lives.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<const IClock> clock) { GameClock::Set(std::move(clock)); }
    ~ScopedClock() { GameClock::Reset(); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

// "yyyy-MMMM-dd-H-mm-ss.fff" with English month names: "2024-March-05-9-07-03.042".
std::string FormatTimestamp(const LocalDateTime& t);

}  // namespace kt
