/*
 * Turns points in time into calendar fields and text and back, and picks the clock the game reads.
 * Formatting splits a UTC time into a whole day and a time of day; parsing walks the text once
 * through a small cursor that throws as soon as a character does not fit. The current clock is
 * looked up in the application's services on each request, with a single real clock as the
 * fallback.
 */
#include "foundation/clock.h"

#include "foundation/app_services.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace kt {

using namespace std::chrono;

namespace {


const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",
                                                 "May",     "June",     "July",      "August",
                                                 "September", "October", "November", "December"};

// floor rounds towards the past, so a time before 1970 still gets the day it falls in and a time
// of day that is not negative. Microseconds are cut, not rounded: 42999 gives 42 ms.
LocalDateTime BrokenDown(UtcTime t) {
    const auto day = floor<days>(t);
    const year_month_day ymd(day);
    const hh_mm_ss<microseconds> tod(t - day);
    return LocalDateTime{static_cast<int>(ymd.year()),         static_cast<int>(static_cast<unsigned>(ymd.month())),
                         static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(tod.hours().count()),
                         static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()),
                         static_cast<int>(tod.subseconds().count() / 1000)};
}

}  // namespace

LocalDateTime RealClock::LocalNow() const {
    // One reading feeds both the milliseconds and the whole seconds; two readings could fall on
    // either side of a second and not belong together.
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                         tm.tm_min,         tm.tm_sec,     static_cast<int>(ms)};
}

LocalDateTime FakeClock::LocalNow() const { return BrokenDown(_utc); }

UtcTime ToUtcTime(const LocalDateTime& t) {
    const sys_days day = year(t.year) / month(static_cast<unsigned>(t.month)) / std::chrono::day(static_cast<unsigned>(t.day));
    // The parts are added as durations without a range check, so hour 24 becomes midnight of the
    // next day.
    return UtcTime(day) + hours(t.hour) + minutes(t.minute) + seconds(t.second) + milliseconds(t.millisecond);
}

const IClock& GameClock::Get() {
    // Built on the first call, so its RealtimeSinceStartup counts from then. A reference that a
    // caller keeps does not follow a later Set.
    static const RealClock real;
    const IClock* replaced = AppServices::Current().ClockOverride();
    return replaced ? *replaced : real;
}

void GameClock::Set(std::shared_ptr<const IClock> clock) {
    AppServices::Current().SetClock(std::move(clock));
}

void GameClock::Reset() { Set(nullptr); }

std::string FormatTimestamp(const LocalDateTime& t) {
    // A month outside 1 to 12 is written as January, which keeps the index inside the table.
    const int m = t.month >= 1 && t.month <= 12 ? t.month : 1;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%s-%02d-%d-%02d-%02d.%03d", t.year, kMonthNames[m - 1],
                  t.day, t.hour, t.minute, t.second, t.millisecond);
    return buf;
}

std::string FormatIso8601(UtcTime t) {
    const auto day = floor<days>(t);
    const year_month_day ymd(day);
    const hh_mm_ss<microseconds> tod(t - day);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(tod.hours().count()), static_cast<int>(tod.minutes().count()),
                  static_cast<int>(tod.seconds().count()));
    std::string out = buf;
    // Six digits are written, then trailing zeros go: 250000 gives ".250000", then ".25". As us is
    // not 0, the loop meets another digit before the dot.
    if (auto us = tod.subseconds().count(); us != 0) {
        std::snprintf(buf, sizeof buf, ".%06d", static_cast<int>(us));
        std::string frac = buf;
        while (frac.back() == '0') frac.pop_back();
        out += frac;
    }
    return out + "Z";
}

namespace {
// Keeps a reference to the text, so the string must outlive the cursor.
class Cursor {
public:
    explicit Cursor(const std::string& s) : _s(s) {}
    // Takes exactly n digits, with no sign or space allowed; a shorter run throws.
    int Digits(int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) {
            if (_pos >= _s.size() || !std::isdigit(static_cast<unsigned char>(_s[_pos]))) Fail();
            v = v * 10 + (_s[_pos++] - '0');
        }
        return v;
    }
    void Expect(char c) {
        if (!Accept(c)) Fail();
    }
    bool Accept(char c) {
        if (_pos < _s.size() && _s[_pos] == c) {
            ++_pos;
            return true;
        }
        return false;
    }
    bool AtEnd() const { return _pos == _s.size(); }
    bool NextIsDigit() const {
        return _pos < _s.size() && std::isdigit(static_cast<unsigned char>(_s[_pos]));
    }
    [[noreturn]] void Fail() const {
        throw std::invalid_argument("not an ISO 8601 date-time: \"" + _s + "\"");
    }

private:
    const std::string& _s;
    std::size_t _pos = 0;
};
}  // namespace

UtcTime ParseIso8601(const std::string& text) {
    Cursor c(text);
    const int y = c.Digits(4);
    c.Expect('-');
    const int mo = c.Digits(2);
    c.Expect('-');
    const int d = c.Digits(2);
    c.Expect('T');
    const int h = c.Digits(2);
    c.Expect(':');
    const int mi = c.Digits(2);
    c.Expect(':');
    const int s = c.Digits(2);
    int64_t us = 0;
    if (c.Accept('.')) {
        int digits = 0;
        while (c.NextIsDigit()) {
            const int v = c.Digits(1);
            // Digits past the sixth are consumed but dropped.
            if (digits++ < 6) us = us * 10 + v;
        }
        if (digits == 0) c.Fail();
        // Scales a short fraction to microseconds: ".25" leaves 25 after two digits, and four
        // factors of 10 make 250000.
        for (; digits < 6; ++digits) us *= 10;
    }
    minutes offset{0};
    if (c.Accept('Z')) {
    } else if (const bool plus = c.Accept('+'); plus || c.Accept('-')) {
        const bool negative = !plus;
        const int oh = c.Digits(2);
        c.Expect(':');
        const int om = c.Digits(2);
        offset = minutes(oh * 60 + om) * (negative ? -1 : 1);
    }
    if (!c.AtEnd()) c.Fail();
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // Digits never yields a negative, so upper bounds suffice for the time. ok() refuses dates
    // such as 30 February.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) c.Fail();
    // Local time is UTC plus the offset, hence the subtraction: 12:00+01:00 becomes 11:00Z.
    return UtcTime(sys_days(ymd)) + hours(h) + minutes(mi) + seconds(s) + microseconds(us) - offset;
}

}  // namespace kt
