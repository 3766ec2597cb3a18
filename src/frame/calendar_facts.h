// The calendar facts every part of the module shares: the length of a day, the range of
// dates and datetimes the host accepts, and the conversions of a host real to 32 bits.
#pragma once

#include <cstdint>

#include "frame/missing_value.h"

namespace kloc {

inline constexpr std::int32_t SECONDS_PER_DAY = 86400;

// Host dates count days from 1 January 1960; datetimes count seconds from its midnight.
// Accepted: 1 January 1582 up to, not including, 27 December 20000.
inline constexpr std::int32_t FIRST_DATE = -138061;
inline constexpr std::int32_t END_DATE = 6589336;
inline constexpr double FIRST_DATETIME = static_cast<double>(std::int64_t{FIRST_DATE} * SECONDS_PER_DAY);
inline constexpr double END_DATETIME = static_cast<double>(std::int64_t{END_DATE} * SECONDS_PER_DAY);

static_assert(FIRST_DATETIME == -11928470400.0 && END_DATETIME == 569318630400.0);

// value truncated toward zero into 32 bits. True with *out set when the result fits;
// false, leaving *out alone, when value is missing or the result would not fit.
constexpr bool truncate_to_int32(double value, std::int32_t* out) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return false;  // also false for NaN
    *out = static_cast<std::int32_t>(value);
    return true;
}

// value truncated toward zero into 32 bits, saturating at the ends of the range; a missing
// value gives 0.
constexpr std::int32_t truncate_to_int32_saturating(double value) {
    if (is_missing(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(value);
}

// Gregorian leap year.
constexpr bool is_leap_year(std::int32_t year) { return year % 4 == 0 && (year % 400 == 0 || year % 100 != 0); }

// The host's Julian form of a date: year * 1000 + day of the year (1 on 1 January).
// True with year and day set when `julian` is such a number for a year from 1 to
// 2^31 - 1; false (outputs untouched) otherwise, the missing value included.
constexpr bool split_julian(double julian, std::int32_t* year, std::int32_t* day_of_year) {
    if (!(julian >= 1001.0 && julian < 2147483648000.0)) return false;
    const auto whole = static_cast<std::int64_t>(julian);
    if (static_cast<double>(whole) != julian) return false;
    // Positive here: divided as an unsigned number, without the corrections for a sign.
    const auto positive = static_cast<std::uint64_t>(whole);
    const auto y = static_cast<std::int32_t>(positive / 1000);
    const auto d = static_cast<std::int32_t>(positive % 1000);
    if (d < 1 || d > 366 || (d == 366 && !is_leap_year(y))) return false;
    *year = y;
    *day_of_year = d;
    return true;
}

}  // namespace kloc
