// The host's calendar operations against the ones they replaced (kept below as they
// were, but for their names and the call counting): the same doubles, bit for bit, for
// every day of the host's range and beyond it, every year/day-of-year and month/day/year
// combination around it, fractions of both signs, zeros of both signs, the missing
// value and other NaNs, the infinities and huge values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "frame/host_bridge.h"
#include "host/calendar.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

// ---- The former operations, unchanged but for their names. ----
using namespace refhost;

double former_missing() { return std::bit_cast<double>(MISSING_VALUE_BITS); }
// Infinities count as missing along with every NaN, so the operations below work on finite values
// once this test has passed.
bool former_is_missing(double v) { return !std::isfinite(v); }

// Below this bound a double converts to a 64-bit integer without overflow, and whole numbers are
// represented exactly.
constexpr double FORMER_WHOLE_SECONDS_LIMIT = 0x1p40;

bool former_whole_seconds(double v, std::int64_t* seconds) {
    // The comparison is written in the negative so that a NaN, for which every comparison is
    // false, is turned away before the cast.
    if (!(std::fabs(v) < FORMER_WHOLE_SECONDS_LIMIT)) return false;
    *seconds = static_cast<std::int64_t>(v);
    // Converting back detects a fraction: 2.5 becomes 2 and no longer matches. The output has been
    // written by then, so callers may use it only when the result is true.
    return static_cast<double>(*seconds) == v;
}

// Division in C++ rounds toward zero, so a negative remainder takes one more off the quotient. For
// -1 second and 86400 this gives day -1 instead of 0. The divisor must be positive.
constexpr std::int64_t former_floor_div(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
// The result lies in 0 to b - 1 for a positive b: -1 modulo 86400 is 86399, the last second of the
// day before.
constexpr std::int64_t former_floor_mod(std::int64_t a, std::int64_t b) { return a % b + (a % b < 0 ? b : 0); }

double former_datetime_to_date(double datetime) {
    if (former_is_missing(datetime)) return former_missing();
    std::int64_t s = 0;
    // Zero is sent to the floating-point path on purpose. The integer path would turn -0.0 into
    // +0.0, while floor keeps the sign, and the comparison here is by bits.
    if (former_whole_seconds(datetime, &s) && s != 0) {
        return static_cast<double>(former_floor_div(s, SECONDS_PER_DAY));
    }
    return std::floor(datetime / SECONDS_PER_DAY);
}

double former_hour(double v) {
    if (former_is_missing(v)) return former_missing();
    std::int64_t s = 0;
    // Before day 0 the hour still counts from midnight: -1 second becomes 86399 within its day,
    // which is hour 23.
    if (former_whole_seconds(v, &s)) return static_cast<double>(former_floor_mod(s, SECONDS_PER_DAY) / 3600);
    // Fractions and large values take the same steps in doubles: -0.5 lies in day -1, leaving
    // 86399.5 seconds and hour 23.
    const double of_day = v - std::floor(v / SECONDS_PER_DAY) * SECONDS_PER_DAY;
    return std::floor(of_day / 3600.0);
}

double former_minute(double v) {
    if (former_is_missing(v)) return former_missing();
    std::int64_t s = 0;
    // The remainder within the hour is enough, as days are whole numbers of hours: 3725 leaves 125
    // seconds, which is minute 2.
    if (former_whole_seconds(v, &s)) return static_cast<double>(former_floor_mod(s, 3600) / 60);
    const double in_hour = v - std::floor(v / 3600.0) * 3600.0;
    return std::floor(in_hour / 60.0);
}

double former_second(double v) {
    if (former_is_missing(v)) return former_missing();
    std::int64_t s = 0;
    if (former_whole_seconds(v, &s)) return static_cast<double>(former_floor_mod(s, 60));
    // Unlike the hour and the minute, the second keeps its fraction: 3725.25 gives 5.25.
    return v - std::floor(v / 60.0) * 60.0;
}

// The upper bound is the start of the last day, so that day with any fraction added is already out
// of range.
bool former_host_date_in_range(double date) {
    return date >= static_cast<double>(host_date_from_civil(HOST_FIRST_YEAR, 1, 1)) &&
           date <= static_cast<double>(host_date_from_civil(HOST_LAST_YEAR, 12, 31));
}

double former_weekday(double date) {
    // No calendar range applies to weekdays, but a bound is needed so that the floored value fits
    // the 64-bit cast below.
    if (former_is_missing(date) || std::fabs(date) > 1e15) return former_missing();
    return host_weekday_of(static_cast<std::int64_t>(std::floor(date)));
}

double former_date_to_julian(double date) {
    // The range is tested before the floor is taken, so half a day before the first date is
    // missing, and so is half a day after the last one.
    if (former_is_missing(date) || !former_host_date_in_range(date)) return former_missing();
    return static_cast<double>(julian_of_host_date(static_cast<std::int64_t>(std::floor(date))));
}

// All three outputs are set to missing at the start, so each early return leaves a complete
// missing result and never a partial date.
void former_julian_to_ymd(double* year, double* month, double* day, double julian) {
    *year = *month = *day = former_missing();
    if (former_is_missing(julian) || std::fabs(julian) > 1e12) return;
    const auto j = static_cast<std::int64_t>(julian);
    // The number holds the year times 1000 plus the day of the year: 2000366 splits into year 2000
    // and day 366.
    const std::int64_t y = j / 1000;
    const auto doy = static_cast<int>(j % 1000);
    // The comparison with the converted value rejects fractions. Negative numbers drop out through
    // the year, since -2016001 gives year -2016.
    if (static_cast<double>(j) != julian || y < HOST_FIRST_YEAR || y > HOST_LAST_YEAR || doy < 1) return;
    const bool leap = is_leap_year(y);
    // Day 366 exists only in leap years, so 2000366 is 31 December while 1999366 stays missing.
    if (doy > 365 + (leap ? 1 : 0)) return;
    const month_day md = month_day_of_year(leap, doy);
    *year = static_cast<double>(y);
    *month = md.month;
    *day = md.day;
}

double former_mdy_to_date(double month, double day, double year, std::int64_t cutoff) {
    if (former_is_missing(month) || former_is_missing(day) || former_is_missing(year)) return former_missing();
    // Fractions are refused rather than cut off, which also makes the integer casts further down
    // exact.
    if (month != std::floor(month) || day != std::floor(day) || year != std::floor(year)) return former_missing();
    if (year >= 0 && year <= 99) {
        // This rounds the cutoff down to a whole century, for negative cutoffs too: 1940 gives
        // 1900, and -150 gives (-150 - 99) / 100 * 100 = -200.
        const std::int64_t century = (cutoff >= 0 ? cutoff : cutoff - 99) / 100 * 100;
        std::int64_t full = century + static_cast<std::int64_t>(year);
        // The full year is the one in the hundred years starting at the cutoff. With cutoff 1940,
        // year 40 stays 1940, while 39 gives 1939, which is too early and moves to 2039.
        if (full < cutoff) full += 100;
        year = static_cast<double>(full);
    }
    // The range is checked after the two-digit year is expanded, so an unusual cutoff can itself
    // push a year out of range and make the date missing.
    if (year < HOST_FIRST_YEAR || year > HOST_LAST_YEAR || month < 1 || month > 12 || day < 1) {
        return former_missing();
    }
    const auto y = static_cast<std::int64_t>(year);
    const int m = static_cast<int>(month);
    if (day > days_in_month(y, m)) return former_missing();
    return static_cast<double>(host_date_from_civil(y, m, static_cast<int>(day)));
}
// ---- End of the former operations. ----

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

constexpr double INF = std::numeric_limits<double>::infinity();

// Values that no calendar range holds, or that sit on an edge of a fast path.
std::vector<double> special_values() {
    std::vector<double> v = {0.0,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::bit_cast<double>(MISSING_VALUE_BITS),
                             std::bit_cast<double>(std::uint64_t{0x7FF0000000000001}),  // a signalling NaN
                             INF,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             1e300,
                             1e15,
                             std::nextafter(1e15, INF),
                             std::nextafter(1e15, 0.0),
                             1e15 - 0.5,
                             1e12,
                             1e12 + 0.5,
                             0x1p40,
                             0x1p40 - 1,
                             0x1p40 - 0.5,
                             0x1p40 + 1,
                             0x1p52,
                             0x1p52 + 1,
                             0x1p53,
                             0x1p53 + 2,
                             0x1p63,
                             0x1p64,
                             0.5,
                             0.999999999,
                             1e-300};
    // The count is taken before anything is appended, so the loop mirrors only the listed values
    // and ends. Negating them also supplies -0.0, -infinity and NaNs with the sign bit set.
    const std::size_t count = v.size();
    for (std::size_t i = 0; i < count; ++i) v.push_back(-v[i]);
    return v;
}

// Every whole value from `first` to `last`; every `stride`-th one also with fractions of
// either sign.
std::vector<double> whole_and_fractions(std::int64_t first, std::int64_t last, std::int64_t stride = 1) {
    std::vector<double> v;
    for (std::int64_t n = first; n <= last; ++n) {
        const auto x = static_cast<double>(n);
        v.push_back(x);
        // Whole values are all kept, but fractions only at multiples of the stride, which limits
        // the size of the list. With stride 17, sixteen of seventeen whole numbers go in without
        // them.
        if (n % stride != 0) continue;
        for (const double fraction : {0.25, 0.5, 0.9999999, -0.25, -1e-9}) v.push_back(x + fraction);
    }
    return v;
}

class host_calendar_equivalence : public host_fixture {};

TEST_F(host_calendar_equivalence, dates_to_julian_dates_and_weekdays) {
    const double first = static_cast<double>(host_date_from_civil(HOST_FIRST_YEAR, 1, 1));
    const double last = static_cast<double>(host_date_from_civil(HOST_LAST_YEAR, 12, 31));
    std::vector<double> dates = whole_and_fractions(static_cast<std::int64_t>(first) - 800,
                                                    static_cast<std::int64_t>(last) + 800, 17);
    for (const double d : special_values()) dates.push_back(d);
    for (const double d : {first, last}) {
        // The closest doubles on either side of both bounds show whether a range check includes
        // exactly the same values as before.
        dates.push_back(std::nextafter(d, -INF));
        dates.push_back(std::nextafter(d, INF));
        for (const double fraction : {-1.5, -0.5, 0.5, 1.5}) dates.push_back(d + fraction);
    }
    for (const double date : dates) {
        // Bits are compared because == would accept 0.0 for -0.0 and would reject two identical
        // NaNs. The assertion leaves the test at the first difference, so a mistake does not print
        // millions of lines.
        ASSERT_EQ(bits(host_date_to_julian(date)), bits(former_date_to_julian(date))) << date;
        ASSERT_EQ(bits(host_weekday(date)), bits(former_weekday(date))) << date;
    }
    // Weekdays far outside the range, out to where the answer becomes missing.
    std::mt19937_64 random(13);
    // The interval reaches a little beyond 1e15 on both sides, so answers on either side of that
    // limit occur. The generator has a fixed seed, so a given library draws the same values on
    // each run.
    std::uniform_real_distribution<double> far(-1.1e15, 1.1e15);
    for (int i = 0; i < 200000; ++i) {
        // Even rounds test huge whole numbers. Odd rounds divide by a million, which leaves values
        // up to about 1.1e9 with room for a fraction.
        const double date = i % 2 == 0 ? std::floor(far(random)) : far(random) / 1e6;
        ASSERT_EQ(bits(host_weekday(date)), bits(former_weekday(date))) << date;
    }
}

TEST_F(host_calendar_equivalence, julian_dates_to_year_month_and_day) {
    const auto check = [&](double julian) {
        // The zeros reveal an output that the host's operation fails to write: the former one
        // stores either the missing value or a valid date, whose month and day are never 0.
        double y = 0, m = 0, d = 0, fy = 0, fm = 0, fd = 0;
        host_julian_to_ymd(&y, &m, &d, julian);
        former_julian_to_ymd(&fy, &fm, &fd, julian);
        ASSERT_TRUE(bits(y) == bits(fy) && bits(m) == bits(fm) && bits(d) == bits(fd))
            << julian << ": " << y << "-" << m << "-" << d << " against " << fy << "-" << fm << "-" << fd;
    };
    // Every day number 0 to 999 of every year around the range, whole and not.
    for (std::int64_t year = HOST_FIRST_YEAR - 3; year <= HOST_LAST_YEAR + 3; ++year) {
        // All remainders of a division by 1000 are tried, so day 0 and the numbers past 365 or 366
        // are covered as well as the valid days.
        for (int doy = 0; doy <= 999; ++doy) {
            const auto julian = static_cast<double>(year * 1000 + doy);
            check(julian);
            // Fractions are tried at every 61st day and from day 364 on, where the end of the year
            // makes the outcome change.
            if (doy % 61 == 0 || doy >= 364) {
                for (const double off : {0.5, -0.5, 1e-6}) check(julian + off);
            }
        }
    }
    for (const double v : special_values()) check(v);
    for (const double v : {1581999.0, 1582000.0, 1582001.0, 20000365.0, 20000366.0, 20000367.0, 1999366.0,
                           2000366.0, 2100366.0, -2016001.0, -0.0}) {
        check(v);
        check(std::nextafter(v, -INF));
        check(std::nextafter(v, INF));
    }
}

TEST_F(host_calendar_equivalence, month_day_and_year_to_dates) {
    // Whole numbers around every bound, with fractions; two-digit years under several
    // cutoffs, including ones that push them outside the range either way.
    const std::vector<double> months = {-1, -0.0, 0, 0.5, 1, 1.5, 2, 2.25, 3, 6, 11, 12, 12.5, 13, 14};
    std::vector<double> days;
    for (int d = -1; d <= 33; ++d) days.push_back(d);
    for (const double d : {-0.0, 0.5, 28.5, 29.5, 30.9999, 31.5}) days.push_back(d);
    std::vector<double> specials = special_values();
    for (const int cutoff : {1940, 1582, 1481, 1920, 1999, 2000, 19950, 19901, 0, -1, -150, 50}) {
        // The host keeps the cutoff as a setting while the former operation takes it as an
        // argument, so both must be given the same number before check runs.
        host.set_year_cutoff(cutoff);
        const auto check = [&](double m, double d, double y) {
            ASSERT_EQ(bits(host_mdy_to_date(m, d, y)), bits(former_mdy_to_date(m, d, y, cutoff)))
                << m << "/" << d << "/" << y << " cutoff " << cutoff;
        };
        std::vector<double> years;
        // These years go past both ends of 0 to 99, the span in which a year is expanded with the
        // cutoff.
        for (int y = -3; y <= 102; ++y) years.push_back(y);
        for (const double y : {-0.0, 0.5, 99.5, -0.5, 1581.0, 1582.0, 1582.5, 1600.0, 1700.0, 1900.0, 2000.0,
                               2016.0, 2015.0, 19999.0, 20000.0, 20000.5, 20001.0, 20100.0}) {
            years.push_back(y);
        }
        for (const double y : years) {
            for (const double m : months) {
                for (const double d : days) check(m, d, y);
            }
        }
        // Each special value is put in one position at a time beside valid partners, so that its
        // own check decides the result, and then in all three at once.
        for (const double s : specials) {
            check(s, 1, 2000);
            check(1, s, 2000);
            check(1, 1, s);
            check(s, s, s);
        }
    }
    host.set_year_cutoff(1940);
    // Every day of every month of every year around the range, and the day after.
    for (int y = static_cast<int>(HOST_FIRST_YEAR) - 2; y <= HOST_LAST_YEAR + 2; ++y) {
        for (int m = 1; m <= 12; ++m) {
            // Day 32 is beyond every month, and the loop also passes the 29th to 31st of the
            // shorter months, including 29 February in common years.
            for (int d = 1; d <= 32; ++d) {
                ASSERT_EQ(bits(host_mdy_to_date(m, d, y)), bits(former_mdy_to_date(m, d, y, 1940)))
                    << m << "/" << d << "/" << y;
            }
        }
    }
}

TEST_F(host_calendar_equivalence, seconds_to_date_hour_minute_and_second) {
    // An assertion in this lambda returns from the lambda only, so the loops go on with the next
    // value after a failure.
    const auto check = [&](double v) {
        ASSERT_EQ(bits(host_datetime_to_date(v)), bits(former_datetime_to_date(v))) << v;
        ASSERT_EQ(bits(host_hour(v)), bits(former_hour(v))) << v;
        ASSERT_EQ(bits(host_minute(v)), bits(former_minute(v))) << v;
        ASSERT_EQ(bits(host_second(v)), bits(former_second(v))) << v;
    };
    // Every second of the two days around day 0 and of the last day of the range.
    for (const double v : whole_and_fractions(-86400, 86400)) check(v);
    const double last_day = static_cast<double>(host_date_from_civil(HOST_LAST_YEAR, 12, 31)) * 86400;
    // A step of 7 shares no factor with 60, so every second of the minute still turns up while
    // only a seventh of the day is computed.
    for (std::int64_t s = 0; s < 86400; s += 7) {
        check(last_day + static_cast<double>(s));
        // The mirrored values carry half a second, which sends the former operations along their
        // floating-point path for negative input.
        check(-last_day - static_cast<double>(s) - 0.5);
    }
    for (const double v : special_values()) check(v);
    // The edges of the integer path and of the conversion to a 64-bit integer.
    const double shift = static_cast<double>(WHOLE_SECONDS_SHIFT);
    for (const double edge : {0x1p40, shift, 0x1p41, 0x1p52, 0x1p53, 0x1p63}) {
        // Starting just below the edge, this visits 64 neighbouring doubles downward. The counter
        // k is a double only because it shares a declaration with v.
        for (double v = std::nextafter(edge, 0.0), k = 0; k < 64; ++k, v = std::nextafter(v, 0.0)) {
            check(v);
            check(-v);
        }
        // The upward walk begins with the edge itself, which the downward one leaves out.
        for (double v = edge, k = 0; k < 64; ++k, v = std::nextafter(v, INF)) {
            check(v);
            check(-v);
        }
    }
    // Random whole and fractional seconds of every size up to beyond the integer path.
    std::mt19937_64 random(7);
    // The range extends to four times the former limit of 2 to the power 40, so whole numbers fall
    // on both sides of it.
    std::uniform_int_distribution<std::int64_t> whole(-(std::int64_t{1} << 42), std::int64_t{1} << 42);
    std::uniform_real_distribution<double> exponent(-20, 60);
    for (int i = 0; i < 500000; ++i) {
        check(static_cast<double>(whole(random)));
        // Drawing the exponent instead of the value gives each power of two the same share, from
        // about a millionth of a second up to 2 to the power 60. A uniform draw would hardly ever
        // produce small values.
        const double magnitude = std::exp2(exponent(random));
        check(i % 2 == 0 ? magnitude : -magnitude);
    }
}

}  // namespace
}  // namespace kloc::testing
