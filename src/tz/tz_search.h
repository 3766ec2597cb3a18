// Zone searches over the two tables. Each answers as a walk from the table's first entry
// would: the first entry whose text equals the caller's, compared case-insensitively
// (equal lengths first, then the host's case folding, or the host's own comparison in a
// multi-byte encoding). Nothing is trimmed.
#pragma once

#include <cstdint>

#include "kloc/tz_types.h"

namespace kloc {

// The first entry of tz_main_table named `text`, or null.
const tz_entry* tz_find_name(const char* text, std::int32_t length);

// The first entry of tz_generic_table named `text`, or null.
const tz_entry* tz_find_generic(const char* text, std::int32_t length);

// An abbreviation search hit: the entry (of either table), and whether the text matched
// its daylight abbreviation. `entry` is null when nothing matched.
struct tz_abbrev_hit {
    const tz_entry* entry;
    bool daylight;
};

// The entry whose abbreviation is `text`, found by four passes, the first hit winning:
//  1. a main entry without daylight saving whose standard abbreviation matches, of the country;
//  2. a main entry whose standard, or else daylight, abbreviation matches, of the country;
//  3. as 2 whatever the country;
//  4. a generic entry whose abbreviation matches.
// `country` is two bytes compared exactly; null or a first byte 0 wants no country, and
// then every entry qualifies. Entries without a country never qualify when one is wanted.
tz_abbrev_hit tz_find_abbrev(const char* text, std::int32_t length, const char* country);

}  // namespace kloc
