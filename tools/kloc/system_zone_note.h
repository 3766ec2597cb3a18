// The note the zone commands add where the system's tz database gives another offset than
// kloc's answer at the same instant: on standard error, or as a field of a batch result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/calendar.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {

// Host datetimes count seconds from 1960, the system's database from 1970.
inline constexpr std::int64_t HOST_TO_UNIX_SECONDS = refhost::EPOCH_1960_FROM_1970 * 86400;

// Seconds (not negative) as "hh:mm", with ":ss" when there are seconds left.
std::string clock_to_the_second(std::int64_t seconds);
// Seconds east of UTC as "+hh:mm" or "-hh:mm", with ":ss" when there are seconds left.
std::string offset_to_the_second(std::int64_t seconds);

// The note for kloc's offset of the zone NAME at `instant` (a host datetime, read as UTC
// under TZ_UTC and as the zone's wall-clock time under TZ_LOCAL), or none when the system
// agrees, does not have the zone, cannot say, or the basis is neither of those two.
std::optional<std::string> system_zone_note(std::string_view name, double instant, std::int32_t basis,
                                            double kloc_offset);

// Adds that note to the session's notes when they are on and NAME is one of kloc's zone
// names (not an abbreviation). A missing instant stands for the host's current UTC time.
void note_system_zone(session& s, std::string_view name, double instant, std::int32_t basis, double kloc_offset);

}  // namespace kloc::tool
