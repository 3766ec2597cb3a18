/*
 * Converts between the texts a user types or reads and the host's numbers, which count days or
 * seconds from 1960-01-01. Both parsers try "." first, then a plain number, and only then walk an
 * ISO text with a cursor whose steps stop at the first mismatch; what fits none of these ends in a
 * usage_error. The writers go the other way: each tests for a missing value before doing
 * arithmetic, and those for dates and times also test the range before converting to integers. The
 * datetime writer builds on the date writer and on the clock text that plain times use too.
 */
#include "tools/kloc/values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "host/calendar.h"
#include "kloc/status.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {
namespace {

// Day numbers of the host's calendar: 1 January 1582 up to (not including) 1 January 20001.
const double FIRST_DAY = static_cast<double>(refhost::host_date_from_civil(refhost::HOST_FIRST_YEAR, 1, 1));
const double END_DAY = static_cast<double>(refhost::host_date_from_civil(refhost::HOST_LAST_YEAR + 1, 1, 1));
// Times beyond this are not written as a clock.
constexpr double LONGEST_CLOCK = 1e12;

double missing_value() { return std::bit_cast<double>(MISSING_VALUE_BITS); }

// The whole text as a finite number ("12", "-3.5", "1e3"), else false.
bool whole_text_number(std::string_view text, double* out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars takes no leading plus, so it is stepped over here.
    if (begin != end && *begin == '+') ++begin;
    // The first character is checked because from_chars would also read words such as "inf" and
    // "nan".
    if (begin == end || (*begin != '-' && *begin != '.' && (*begin < '0' || *begin > '9'))) return false;
    const auto [stop, error] = std::from_chars(begin, end, *out);
    // Stopping before the end means the text is no number: "2024-01-15" stops after 2024 and is
    // left to the ISO reader, while a bare "2024" is day or second 2024, not a year.
    return error == std::errc() && stop == end && std::isfinite(*out);
}

// A small cursor over an ISO text; every step checks what is left.
struct cursor {
    std::string_view text;
    // Never passes text.size(). A failed step may already have moved it, so callers give up on the
    // cursor instead of trying another form.
    std::size_t at = 0;

    bool done() const { return at == text.size(); }
    bool take(char c) {
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    // min_digits to max_digits decimal digits, and no further digit after them.
    bool digits(std::size_t min_digits, std::size_t max_digits, long* out) {
        long value = 0;
        std::size_t n = 0;
        while (at < text.size() && n < max_digits && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at++] - '0');
            ++n;
        }
        // A digit left over fails the step, so "123" is not taken as a two-digit field followed by
        // a 3.
        if (n < min_digits || (at < text.size() && text[at] >= '0' && text[at] <= '9')) return false;
        *out = value;
        return true;
    }
    // ".digits" as a fraction, or nothing; a point without digits fails.
    bool fraction(double* out) {
        *out = 0;
        if (!take('.')) return true;
        double scale = 0.1;
        std::size_t n = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++n, scale /= 10) {
            *out += (text[at] - '0') * scale;
        }
        return n > 0;
    }
};

// YYYY-MM-DD (a four- or five-digit year of the host's calendar) as a day number.
bool iso_day(cursor& c, double* day) {
    long year = 0, month = 0, mday = 0;
    if (!c.digits(4, 5, &year) || !c.take('-') || !c.digits(2, 2, &month) || !c.take('-') ||
        !c.digits(2, 2, &mday)) {
        return false;
    }
    // The month is tested before days_in_month is called with it.
    if (year < refhost::HOST_FIRST_YEAR || year > refhost::HOST_LAST_YEAR || month < 1 || month > 12 ||
        mday < 1 || mday > refhost::days_in_month(year, static_cast<int>(month))) {
        return false;
    }
    *day = static_cast<double>(refhost::host_date_from_civil(year, static_cast<int>(month), static_cast<int>(mday)));
    return true;
}

// HH:MM[:SS[.F]] within one day, as seconds.
bool iso_clock(cursor& c, double* seconds) {
    long hour = 0, minute = 0, second = 0;
    double fraction = 0;
    if (!c.digits(1, 2, &hour) || !c.take(':') || !c.digits(2, 2, &minute)) return false;
    // Seconds are optional, but once the second colon is taken they must follow: "9:05" gives
    // 32700, "9:05:" fails.
    if (c.take(':') && (!c.digits(2, 2, &second) || !c.fraction(&fraction))) return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    *seconds = static_cast<double>(hour * 3600 + minute * 60 + second) + fraction;
    return true;
}

// "HH:MM:SS" with a fraction of at most three digits when there is one.
std::string clock_text(double seconds) {
    // Expects seconds that are not negative. Rounding to whole milliseconds first lets a carry
    // reach every field: 59.9996 becomes 60000 ms and prints as 00:01:00. Hours run past 24, so
    // 90000 prints as 25:00:00.
    const auto millis = static_cast<long long>(std::llround(seconds * 1000));
    const long long whole = millis / 1000;
    char text[64];
    int n = std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    // 3661.25 leaves 250 ms, written ".250" and trimmed to ".25". The trimming ends at a nonzero
    // digit because a remainder of zero never gets here.
    if (millis % 1000 != 0) {
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ".%03lld", millis % 1000);
        while (text[n - 1] == '0') text[--n] = '\0';
    }
    return text;
}

}  // namespace

bool is_missing(double value) {
    // Looks only at the exponent bits, so infinities and every NaN count as missing, whatever
    // their sign or payload.
    return (std::bit_cast<std::uint64_t>(value) & 0x7FF0000000000000ull) == 0x7FF0000000000000ull;
}

double parse_date_value(const std::string& text, const std::string& what) {
    if (text == ".") return missing_value();
    double value = 0;
    // A number is not checked against the calendar; iso_date reports one beyond it as "out of
    // range".
    if (whole_text_number(text, &value)) return value;
    cursor c{text};
    if (iso_day(c, &value) && c.done()) return value;
    throw usage_error(what + " must be a date YYYY-MM-DD (years 1582 to 20000), a number of days from 1960-01-01 "
                             "or '.', not " + quote_input(text));
}

double parse_datetime_value(const std::string& text, const std::string& what) {
    if (text == ".") return missing_value();
    double value = 0;
    if (whole_text_number(text, &value)) return value;
    cursor c{text};
    double day = 0;
    double clock = 0;
    bool ok = iso_day(c, &day);
    // A date alone means midnight. With anything after it, a 'T' or blank and a full clock are
    // required: 1960-01-02T00:01 is 1 day and 60 seconds, 86460.
    if (ok && !c.done()) ok = (c.take('T') || c.take(' ')) && iso_clock(c, &clock);
    if (ok && c.done()) return day * refhost::SECONDS_PER_DAY + clock;
    throw usage_error(what + " must be a datetime YYYY-MM-DD[THH:MM[:SS[.F]]], a number of seconds from "
                             "1960-01-01 or '.', not " + quote_input(text));
}

std::string iso_date(double date) {
    if (is_missing(date)) return "missing";
    const double day = std::floor(date);
    // Tested while still a double, since converting one that does not fit std::int64_t is
    // undefined.
    if (day < FIRST_DAY || day >= END_DAY) return "out of range";
    const refhost::civil_date c = refhost::civil_from_host_date(static_cast<std::int64_t>(day));
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(c.year), c.month, c.day);
    return text;
}

std::string iso_datetime(double datetime) {
    if (is_missing(datetime)) return "missing";
    // Milliseconds decide the day, so that 23:59:59.9996 becomes the next midnight.
    const double rounded = std::round(datetime * 1000) / 1000;
    // Rounding down keeps the remainder from being negative, as clock_text needs: -1 gives day -1
    // and 86399 seconds, 1959-12-31T23:59:59.
    const double day = std::floor(rounded / refhost::SECONDS_PER_DAY);
    if (day < FIRST_DAY || day >= END_DAY) return "out of range";
    return iso_date(day) + "T" + clock_text(rounded - day * refhost::SECONDS_PER_DAY);
}

std::string iso_time(double seconds) {
    if (is_missing(seconds)) return "missing";
    // The limit also keeps the milliseconds in clock_text well within a long long.
    if (std::fabs(seconds) >= LONGEST_CLOCK) return "out of range";
    return seconds < 0 ? "-" + clock_text(-seconds) : clock_text(seconds);
}

std::string host_number(double value) {
    if (is_missing(value)) return ".";
    char text[32];
    // Without a format, to_chars picks the shorter of fixed and scientific notation, so 100000
    // becomes "1e+05". It writes no terminating NUL; result.ptr marks the end.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace kloc::tool
