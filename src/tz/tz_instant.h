// Instants of the zone operations: host datetimes in seconds from 1 January 1960.
#pragma once

#include <bit>
#include <cstdint>

#include "frame/calendar_facts.h"
#include "frame/host_bridge.h"
#include "frame/missing_value.h"
#include "kloc/status.h"

namespace kloc {

constexpr bool is_valid_instant(double value) { return value >= FIRST_DATETIME && value < END_DATETIME; }

// The offset the host applies when no zone is set, in seconds east of UTC.
inline double host_default_offset() {
    double offset = 0;
    host_now_utc(&offset);
    return offset;
}

}  // namespace kloc
