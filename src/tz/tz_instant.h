// Instants of the zone operations: host datetimes in seconds from 1 January 1960.
#pragma once

#include <bit>
#include <cstdint>

#include "frame/host_bridge.h"
#include "frame/missing_value.h"
#include "kloc/status.h"

namespace kloc {

inline constexpr double FIRST_VALID_INSTANT = -11928470400.0;  // 1 January 1582 00:00:00
inline constexpr double END_OF_VALID_INSTANTS = 569318630400.0;  // 27 December 20000 00:00:00
inline constexpr double SECONDS_PER_DAY = 86400.0;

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
