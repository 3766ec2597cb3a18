// The reference host's calendar: proleptic Gregorian, day 0 = 1 January 1960.
// Civil-date conversions are O(1) arithmetic over 400-year eras.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kloc::refhost {

struct civil_date {
    std::int64_t year;
    int month;  // 1-12
    int day;    // 1-31
};

// Days from 1970-01-01 to the civil date.
constexpr std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;                                // [0, 399]
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // [0, 365]
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;       // [0, 146096]
    return era * 146097 + doe - 719468;
}

// Civil date of a day count from 1970-01-01.
constexpr civil_date civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

// Divisible by 4, and not by 100 unless by 400: once divisible by 4 and 25 (by 100),
// divisible by 400 exactly when divisible by 16. Holds for negative years too.
constexpr bool is_leap_year(std::int64_t y) { return (y & 3) == 0 && (y % 25 != 0 || (y & 15) == 0); }
static_assert(is_leap_year(2000) && is_leap_year(2016) && !is_leap_year(1900) && !is_leap_year(2015));
static_assert(is_leap_year(-400) && !is_leap_year(-100) && is_leap_year(-4));

constexpr int days_in_month(std::int64_t y, int m) {
    constexpr int DAYS_IN_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap_year(y) ? 29 : DAYS_IN_MONTH[m - 1];
}

// The host's days are 86,400 seconds each: a datetime is day * SECONDS_PER_DAY + clock.
inline constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Day 0 of the host's scale.
inline constexpr std::int64_t EPOCH_1960_FROM_1970 = days_from_civil(1960, 1, 1);
static_assert(EPOCH_1960_FROM_1970 == -3653);

inline constexpr std::int64_t HOST_FIRST_YEAR = 1582;
inline constexpr std::int64_t HOST_LAST_YEAR = 20000;

constexpr std::int64_t host_date_from_civil(std::int64_t y, int m, int d) {
    return days_from_civil(y, m, d) - EPOCH_1960_FROM_1970;
}
constexpr civil_date civil_from_host_date(std::int64_t date) { return civil_from_days(date + EPOCH_1960_FROM_1970); }

// 1 Sunday ... 7 Saturday; 1 January 1960 was a Friday.
constexpr int host_weekday_of(std::int64_t date) {
    constexpr int WEEKDAY_FROM_FRIDAY[7] = {6, 7, 1, 2, 3, 4, 5};
    std::int64_t r = date % 7;  // (-7, 7)
    if (r < 0) r += 7;
    return WEEKDAY_FROM_FRIDAY[r];
}
static_assert(host_weekday_of(0) == 6);

// Month and day of day `doy` (1 to 365, or 366 in a leap year) of a year: January and
// February directly, the rest by the 153-day cycles of the months from March on.
struct month_day {
    int month;
    int day;
};
constexpr month_day month_day_of_year(bool leap, int doy) {
    const int february_end = 59 + (leap ? 1 : 0);
    if (doy <= 31) return {1, doy};
    if (doy <= february_end) return {2, doy - 31};
    const int from_march = doy - february_end - 1;  // [0, 305]
    const int mp = (5 * from_march + 2) / 153;      // 0 March .. 9 December
    return {mp + 3, from_march - (153 * mp + 2) / 5 + 1};
}
static_assert(month_day_of_year(false, 60).month == 3 && month_day_of_year(false, 60).day == 1);
static_assert(month_day_of_year(true, 60).month == 2 && month_day_of_year(true, 60).day == 29);
static_assert(month_day_of_year(true, 366).month == 12 && month_day_of_year(true, 366).day == 31);

// Year·1000 + day of the year of a host date from 1 March of year 0 up to 2^29 days on
// (the host's range lies inside): the Euclidean affine steps of days-to-civil (Neri and
// Schneider) in 32-bit integers, as far as the day of the year counted from 1 March.
constexpr std::int64_t julian_of_host_date(std::int64_t date) {
    const auto n = static_cast<std::uint32_t>(date + EPOCH_1960_FROM_1970 + 719468);  // days from 0000-03-01
    const std::uint32_t n1 = 4 * n + 3;
    const std::uint32_t century = n1 / 146097;
    const std::uint32_t n2 = (n1 % 146097) | 3;  // 4 * (day of the century) + 3
    const std::uint64_t p2 = std::uint64_t{2939745} * n2;
    const auto year_of_century = static_cast<std::uint32_t>(p2 >> 32);
    const std::uint32_t day = static_cast<std::uint32_t>(p2) / 2939745 / 4;  // from 1 March, [0, 365]
    const std::int64_t march_year = 100 * std::int64_t{century} + year_of_century;
    if (day >= 306) return (march_year + 1) * 1000 + day - 305;  // January or February of the next year
    const bool leap = year_of_century % 4 == 0 && (year_of_century != 0 || century % 4 == 0);
    return march_year * 1000 + day + 60 + (leap ? 1 : 0);  // after the 59 or 60 days of January and February
}
static_assert(julian_of_host_date(0) == 1960001);
static_assert(julian_of_host_date(host_date_from_civil(2016, 12, 31)) == 2016366);
static_assert(julian_of_host_date(host_date_from_civil(2000, 3, 1)) == 2000061);
static_assert(julian_of_host_date(host_date_from_civil(1900, 3, 1)) == 1900060);
static_assert(julian_of_host_date(host_date_from_civil(20000, 12, 31)) == 20000366);

constexpr int day_of_year(std::int64_t y, int m, int d) {
    return static_cast<int>(days_from_civil(y, m, d) - days_from_civil(y, 1, 1)) + 1;
}

// Host date of a valid civil date of the host's range (HOST_FIRST_YEAR to
// HOST_LAST_YEAR, day within its month): the years counted from 1 March of year 0 in
// unsigned 32-bit steps, and the days before the month from a table.
inline constexpr std::uint32_t DAYS_BEFORE_MONTH_FROM_MARCH[13] = {0,   306, 337, 0,   31,  61, 92,
                                                                  122, 153, 184, 214, 245, 275};
// Days from 1 March of year 0 to day 0 of the host's scale.
inline constexpr std::uint32_t HOST_EPOCH_FROM_MARCH_0 = 719468 + EPOCH_1960_FROM_1970;
constexpr std::int64_t host_date_of_valid_civil(std::int64_t y, int m, int d) {
    const auto march_year = static_cast<std::uint32_t>(y) - (m <= 2 ? 1u : 0u);
    const std::uint32_t century = march_year / 100;
    const std::uint32_t days = 1461 * march_year / 4 - century + century / 4 + DAYS_BEFORE_MONTH_FROM_MARCH[m] +
                               static_cast<std::uint32_t>(d) - 1;
    return static_cast<std::int64_t>(days) - HOST_EPOCH_FROM_MARCH_0;
}
static_assert(host_date_of_valid_civil(1960, 1, 1) == 0);
static_assert(host_date_of_valid_civil(1582, 1, 1) == host_date_from_civil(1582, 1, 1));
static_assert(host_date_of_valid_civil(2000, 2, 29) == host_date_from_civil(2000, 2, 29));
static_assert(host_date_of_valid_civil(2000, 3, 1) == host_date_from_civil(2000, 3, 1));
static_assert(host_date_of_valid_civil(20000, 12, 31) == host_date_from_civil(20000, 12, 31));

// The most days a month has: February's in a leap year.
inline constexpr int MOST_DAYS_IN_MONTH[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Month and day of every day of the year (1 to 366), for common and leap years, as the
// doubles the host answers with.
struct month_day_doubles {
    double month;
    double day;
};
using month_day_table = std::array<month_day_doubles, 367>;
inline constexpr std::array<month_day_table, 2> MONTH_DAY_OF_YEAR = [] {
    std::array<month_day_table, 2> tables{};
    for (int leap = 0; leap < 2; ++leap) {
        for (int doy = 1; doy <= 365 + leap; ++doy) {
            const month_day md = month_day_of_year(leap != 0, doy);
            tables[static_cast<std::size_t>(leap)][static_cast<std::size_t>(doy)] = {
                static_cast<double>(md.month), static_cast<double>(md.day)};
        }
    }
    return tables;
}();
static_assert(MONTH_DAY_OF_YEAR[1][60].month == 2 && MONTH_DAY_OF_YEAR[1][60].day == 29);
static_assert(MONTH_DAY_OF_YEAR[0][365].month == 12 && MONTH_DAY_OF_YEAR[0][365].day == 31);

// Floor division of whole seconds by a unit that divides a day, for
// -WHOLE_SECONDS_SHIFT <= s < WHOLE_SECONDS_SHIFT (about 2^40.4): shifted by a whole
// number of days the dividend is never negative, so the division is an unsigned one by
// a constant.
inline constexpr std::uint64_t WHOLE_SECONDS_SHIFT_DAYS = std::uint64_t{1} << 24;
inline constexpr std::uint64_t WHOLE_SECONDS_SHIFT = WHOLE_SECONDS_SHIFT_DAYS * SECONDS_PER_DAY;
static_assert(WHOLE_SECONDS_SHIFT > (std::uint64_t{1} << 40) && WHOLE_SECONDS_SHIFT < (std::uint64_t{1} << 41));
static_assert((static_cast<std::uint64_t>(-1) + WHOLE_SECONDS_SHIFT) / SECONDS_PER_DAY - WHOLE_SECONDS_SHIFT_DAYS ==
              static_cast<std::uint64_t>(-1));

// A double truncated toward zero, as the processor's conversion does it: values that no
// 64-bit (32-bit) integer holds (NaNs, infinities, |v| >= 2^63 or 2^31) give its least
// value, where a C++ conversion would be undefined.
inline std::int64_t truncate_any(double v) {
#if defined(__SSE2__)
    return _mm_cvttsd_si64(_mm_set_sd(v));
#else
    return std::fabs(v) < 0x1p63 ? static_cast<std::int64_t>(v) : std::numeric_limits<std::int64_t>::min();
#endif
}
inline std::int32_t truncate_any_to_int32(double v) {
#if defined(__SSE2__)
    return _mm_cvttsd_si32(_mm_set_sd(v));
#else
    return std::fabs(v) < 0x1p31 ? static_cast<std::int32_t>(v) : std::numeric_limits<std::int32_t>::min();
#endif
}

// Weekday (1 Sunday ... 7 Saturday) of any whole host date with |date| <= 10^15, by an
// unsigned remainder after a shift by whole weeks.
inline constexpr std::uint64_t WEEKDAY_SHIFT = std::uint64_t{7} << 48;
static_assert(WEEKDAY_SHIFT > 1'000'000'000'000'000u);
inline constexpr double WEEKDAY_FROM_FRIDAY[7] = {6, 7, 1, 2, 3, 4, 5};
// x % 7 for x < 2^61: the quotient is the high half of x times ceil(2^64 / 7), which
// exceeds 2^64 / 7 by 5 / 7; the excess x * 5 / 7 / 2^64 stays below 1/7 for such x,
// so the quotient needs none of the general division's corrections.
inline constexpr std::uint64_t SEVENTH_CEILING = 0x2492492492492493u;
static_assert(SEVENTH_CEILING * 7 == 5);  // 7 * SEVENTH_CEILING = 2^64 + 5
constexpr std::uint64_t remainder_by_7(std::uint64_t x) {
    const auto quotient = static_cast<std::uint64_t>((static_cast<unsigned __int128>(x) * SEVENTH_CEILING) >> 64);
    return x - 7 * quotient;
}
static_assert(WEEKDAY_SHIFT + 1'000'000'000'000'000u < (std::uint64_t{1} << 61));
static_assert(remainder_by_7(WEEKDAY_SHIFT + 1'000'000'000'000'000u) == (WEEKDAY_SHIFT + 1'000'000'000'000'000u) % 7);
static_assert(remainder_by_7((std::uint64_t{1} << 61) - 1) == ((std::uint64_t{1} << 61) - 1) % 7);
constexpr double host_weekday_of_near(std::int64_t date) {
    return WEEKDAY_FROM_FRIDAY[remainder_by_7(static_cast<std::uint64_t>(date) + WEEKDAY_SHIFT)];
}
static_assert(host_weekday_of_near(0) == 6 && host_weekday_of_near(-1) == 5);
static_assert(host_weekday_of_near(-1'000'000'000'000'000) == host_weekday_of(-1'000'000'000'000'000));

}  // namespace kloc::refhost
