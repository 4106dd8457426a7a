#include "foundation/clock.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace kt {

using namespace std::chrono;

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
    if (auto us = tod.subseconds().count(); us != 0) {
        std::snprintf(buf, sizeof buf, ".%06d", static_cast<int>(us));
        std::string frac = buf;
        while (frac.back() == '0') frac.pop_back();
        out += frac;
    }
    return out + "Z";
}

namespace {
class Cursor {
public:
    explicit Cursor(const std::string& s) : _s(s) {}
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
            if (digits++ < 6) us = us * 10 + v;
        }
        if (digits == 0) c.Fail();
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
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) c.Fail();
    return UtcTime(sys_days(ymd)) + hours(h) + minutes(mi) + seconds(s) + microseconds(us) - offset;
}

}  // namespace kt
