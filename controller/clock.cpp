/*
 * Supplies the time through one replaceable process-wide clock and turns local times into text for
 * names. Reads go through GameClock::Get, which picks the installed clock or falls back to the
 * system one; a mutex guards that shared pointer.
 */
#include "controller/clock.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace kt {

namespace {

std::mutex g_clockMutex;
std::shared_ptr<const IClock> g_clock;

const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",
                                                 "May",     "June",     "July",      "August",
                                                 "September", "October", "November", "December"};

// Ticks between 1 January of year 1 and 1 January 1970.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

}  // namespace

LocalDateTime SystemClock::LocalNow() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Keeps the part below one second: 1709629623042 ms leaves 42.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C calendar counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                         tm.tm_min,         tm.tm_sec,     static_cast<int>(ms)};
}

int64_t SystemClock::UtcTicks() const {
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns, so one second adds 10,000,000 ticks.
    return kUnixEpochTicks + since / 100;
}

// The lock covers choosing the clock, not using it. Don't keep the reference across Set or Reset.
const IClock& GameClock::Get() {
    static const SystemClock system;
    std::lock_guard lock(g_clockMutex);
    return g_clock ? *g_clock : system;
}

void GameClock::Set(std::shared_ptr<const IClock> clock) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

void GameClock::Reset() { Set(nullptr); }

std::string FormatTimestamp(const LocalDateTime& t) {
    // A month outside 1..12 prints as January, which keeps the table index in range.
    const int month = t.month >= 1 && t.month <= 12 ? t.month : 1;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%s-%02d-%d-%02d-%02d.%03d", t.year, kMonthNames[month - 1],
                  t.day, t.hour, t.minute, t.second, t.millisecond);
    return buf;
}

}  // namespace kt
