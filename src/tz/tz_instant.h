// Instants of the zone operations: host datetimes in seconds from 1 January 1960.
#pragma once

#include <bit>
#include <cstdint>

#include "frame/host_bridge.h"
#include "kloc/status.h"

namespace kloc {

inline constexpr double FIRST_VALID_INSTANT = -11928470400.0;  // 1 January 1582 00:00:00
inline constexpr double END_OF_VALID_INSTANTS = 569318630400.0;  // 27 December 20000 00:00:00
inline constexpr double SECONDS_PER_DAY = 86400.0;

// A double whose exponent bits are all ones: the host's missing values, and infinities.
constexpr bool is_missing(double value) {
    return (std::bit_cast<std::uint64_t>(value) & 0x7FF0000000000000ull) == 0x7FF0000000000000ull;
}

inline constexpr double MISSING_VALUE = std::bit_cast<double>(MISSING_VALUE_BITS);

constexpr bool is_valid_instant(double value) {
    return value >= FIRST_VALID_INSTANT && value < END_OF_VALID_INSTANTS;
}

// The offset the host applies when no zone is set, in seconds east of UTC.
inline double host_default_offset() {
    double offset = 0;
    host_now_utc(&offset);
    return offset;
}

}  // namespace kloc
