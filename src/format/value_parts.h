// The value being formatted, as the engine derives it once per call and every
// directive reads it.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "kloc/status.h"

namespace kloc {

// A double whose exponent bits are all ones (a NaN or an infinity) is missing.
inline bool is_missing(double v) {
    return (std::bit_cast<std::uint64_t>(v) & 0x7FF0000000000000ull) == 0x7FF0000000000000ull;
}
inline double missing_value() { return std::bit_cast<double>(MISSING_VALUE_BITS); }

// v truncated toward zero into 32 bits; values beyond the range saturate, a missing
// value gives 0 (a plain conversion would be undefined for both).
inline std::int32_t truncate_to_int32(double v) {
    if (is_missing(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(v);
}

struct value_parts {
    void* locale;
    double date;               // missing for a time alone
    double hour;               // hour of day, or whole elapsed hours of a time
    double minute;
    double second;             // with fraction
    std::int32_t weekday;      // 0 Sunday .. 6 Saturday; -1 without a date
    double julian;             // year * 1000 + day of the year; 0 without a date
    double year, month, day;   // missing without a date
    double hour12;             // 0 .. 12 (0 when the hour is missing)
    std::int32_t decimals;     // fraction digits of seconds, 0 .. 31
    bool unrounded;            // the caller has not rounded the value to `decimals`
};

}  // namespace kloc
