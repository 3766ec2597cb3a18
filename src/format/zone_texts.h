// The texts of the zone directive Z: the abbreviation of the zone in force and its
// numeric offset, both at the instant of the value being formatted, asked of the
// module's time-zone operations for the caller's locale handle.
#pragma once

#include <cstdint>

namespace kloc {

// Room for an abbreviation; every abbreviation of the zone tables fits.
inline constexpr std::int32_t ZONE_ABBREV_CAPACITY = 6;
// Sign, two hour digits, two minute digits.
inline constexpr std::int32_t ZONE_OFFSET_LENGTH = 5;

struct zone_text {
    char bytes[ZONE_ABBREV_CAPACITY];
    std::int32_t length = 0;
};

// The instant of a value's parts, in seconds from 1 January 1960 local time. A missing
// date counts as day 0; a missing hour, minute or second makes the instant missing,
// which the zone operations read as the host's current local time.
double zone_instant(double date, double hour, double minute, double second);

// The abbreviation in force at `instant`: the recorded one for a zone without daylight
// saving, else the one its name resolves to at the instant. Empty when no zone is set
// or the zone operations find none that fits.
zone_text zone_abbreviation(void* locale, double instant);

// The offset in force at `instant` as '+' or '-', hours and minutes ("-0500"); the
// seconds of the offset are dropped. Without a zone, the host's default offset.
zone_text zone_offset(void* locale, double instant);

}  // namespace kloc
