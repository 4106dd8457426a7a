#pragma once
// The local date and time as the telemetry texts write it.

#include <cstdint>
#include <string>

#include "foundation/clock.h"

namespace kt {

struct LocalTimeParts {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int microsecond = 0;
    int offsetMinutes = 0;  // east of UTC is positive
};

// `now` in the machine's time zone.
LocalTimeParts ToLocalTime(UtcTime now);
// "yyyy-MM-ddTHH:mm:ss.ffffff"
std::string FormatLocalMicros(const LocalTimeParts& t);
// "yyyy-MM-ddTHH:mm:ss+hh:mm"
std::string FormatLocalWithOffset(const LocalTimeParts& t);

}  // namespace kt
