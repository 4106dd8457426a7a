/*
 * Splits a UTC time into local calendar fields and writes them as text, with microseconds or with
 * the zone offset.
 */
#include "telemetry/local_time.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kt {

LocalTimeParts ToLocalTime(UtcTime now) {
    using namespace std::chrono;
    // floor goes to the earlier second even before 1970, so the microseconds below are never
    // negative.
    const auto secs = floor<seconds>(now);
    const std::time_t tt = static_cast<std::time_t>(secs.time_since_epoch().count());
    std::tm tm{};
    localtime_r(&tt, &tm);
    LocalTimeParts t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.microsecond = static_cast<int>((now - secs).count());
    // tm_gmtoff is in seconds; it includes daylight saving time when that applies.
    t.offsetMinutes = static_cast<int>(tm.tm_gmtoff / 60);
    return t;
}

std::string FormatLocalMicros(const LocalTimeParts& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.microsecond);
    return buf;
}

std::string FormatLocalWithOffset(const LocalTimeParts& t) {
    char buf[48];
    // The sign is printed apart from the digits: -210 minutes become "-03:30", where a signed
    // division would put a minus into both numbers.
    const int off = std::abs(t.offsetMinutes);
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, t.offsetMinutes < 0 ? '-' : '+', off / 60,
                  off % 60);
    return buf;
}

}  // namespace kt
