// Values between the front door's types and the host's numbers: days and seconds from
// 1 January 1960, with the module's missing value where there is none.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "host/calendar.h"
#include "kloc/status.h"

namespace kloc::api {

inline constexpr std::int64_t HOST_EPOCH_DAYS_FROM_1970 = refhost::EPOCH_1960_FROM_1970;
using refhost::SECONDS_PER_DAY;
inline constexpr std::int64_t MICROSECONDS_PER_SECOND = 1000000;

inline double missing_host_value() { return std::bit_cast<double>(MISSING_VALUE_BITS); }

// In doubles, so that every day count has a value: exact within 2^53 days (far beyond the
// host's calendar), where the integer difference would overflow near INT64_MAX.
inline double host_date_from_days(std::int64_t days_from_1970) {
    return static_cast<double>(days_from_1970) - static_cast<double>(HOST_EPOCH_DAYS_FROM_1970);
}

// Whole seconds and the fraction added apart, so that whole seconds stay exact.
inline double host_seconds_from_microseconds(std::int64_t us, std::int64_t epoch_days) {
    std::int64_t seconds = us / MICROSECONDS_PER_SECOND;
    std::int64_t fraction = us % MICROSECONDS_PER_SECOND;
    if (fraction < 0) {
        fraction += MICROSECONDS_PER_SECOND;
        --seconds;
    }
    return static_cast<double>(seconds - epoch_days * SECONDS_PER_DAY) +
           static_cast<double>(fraction) / MICROSECONDS_PER_SECOND;
}

inline double host_datetime_from_microseconds(std::int64_t us_from_1970) {
    return host_seconds_from_microseconds(us_from_1970, HOST_EPOCH_DAYS_FROM_1970);
}

inline double host_time_from_microseconds(std::int64_t us) { return host_seconds_from_microseconds(us, 0); }

// Host seconds (from `epoch_days`) as microseconds from 1970, rounded to the nearest.
inline std::int64_t microseconds_from_host_seconds(double seconds, std::int64_t epoch_days) {
    const double whole = std::floor(seconds);
    const auto us = static_cast<std::int64_t>(std::llround((seconds - whole) * MICROSECONDS_PER_SECOND));
    return (static_cast<std::int64_t>(whole) + epoch_days * SECONDS_PER_DAY) * MICROSECONDS_PER_SECOND + us;
}

inline std::int64_t days_from_host_date(double date) {
    return static_cast<std::int64_t>(std::floor(date)) + HOST_EPOCH_DAYS_FROM_1970;
}

// The host's calendar: 1582-01-01 to 20000-12-31, as host values a read may give.
inline bool host_value_read(double value) { return std::isfinite(value); }

}  // namespace kloc::api
