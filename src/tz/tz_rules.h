// Whether daylight time is in force under a zone's rule.
#pragma once

#include <cstdint>

#include "kloc/tz_types.h"

namespace kloc {

// 1 when daylight time is in force at `instant` under the entry's rule, else 0.
// TZ_LOCAL reads the instant as the zone's wall-clock time; any other basis as UTC, to
// which the standard offset is added, so both transition times are read on the
// standard-time scale. The start instant is daylight time, the end instant standard time.
// A rule that runs over the new year (start month after end month) is in force either in
// the period that starts in the instant's year or in the one that started the year before.
std::int32_t tz_rule_in_effect(double instant, const tz_entry& entry, std::int32_t basis);

}  // namespace kloc
