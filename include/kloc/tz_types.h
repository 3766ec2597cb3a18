// The zone data model: a daylight-saving rule, a zone table entry, and the helpers that
// build table rows at compile time. Public, with the tables, because the module and the
// kloc tool (`tz --list`) read the same tables. How an instant is read (the basis of
// slots 22 to 24) is in kloc/slots.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kloc/slots.h"

namespace kloc {

// Rule kinds.
inline constexpr std::int32_t DST_NONE = -1;           // no daylight saving
inline constexpr std::int32_t DST_FIXED_DATE = 1;      // the day of the month itself
inline constexpr std::int32_t DST_WEEKDAY = 2;         // the weekday on or after the day, or the
inline constexpr std::int32_t DST_WEEKDAY_ALIAS = 3;   //   month's last such weekday (2 and 3 alike)
inline constexpr std::int32_t DST_WEEKDAY_BEFORE = 4;  // the weekday on or before the day

// When daylight time is in force. Months 1-12, weekdays 1 Sunday to 7 Saturday, times in
// seconds after midnight of the day found (86400: midnight at the end of that day).
struct dst_rule {
    std::int32_t kind;
    std::int32_t start_month;
    std::int32_t start_day;  // kinds 2/3: from this day forwards, 0 or less: the month's last
    std::int32_t start_weekday;
    std::int32_t start_time;
    std::int32_t end_month;
    std::int32_t end_day;
    std::int32_t end_weekday;
    std::int32_t end_time;

    friend constexpr bool operator==(const dst_rule&, const dst_rule&) = default;
};

inline constexpr dst_rule NO_DST_RULE{DST_NONE, 0, 0, 0, 0, 0, 0, 0, 0};

// One zone. Texts are upper case and held with their lengths; absent texts are null
// with length 0. A table ends with an all-zero entry.
struct tz_entry {
    const char* name;
    std::int32_t name_len;
    const char* country;  // two letters, or null
    const char* std_abbr;
    std::int32_t std_len;
    std::int32_t std_offset;  // seconds east of UTC
    const char* dst_abbr;     // null when the zone keeps no daylight saving
    std::int32_t dst_len;
    std::int32_t dst_offset;
    dst_rule rule;
};

inline constexpr const char* NO_COUNTRY = nullptr;

// A rule with the letter that labels it in the zone listing.
struct named_dst_rule {
    char letter;
    dst_rule rule;
};

namespace tz_rows {

consteval std::int32_t length_of(const char* text) {
    return static_cast<std::int32_t>(std::string_view(text).size());
}

// A zone that keeps standard time all year.
consteval tz_entry zone(const char* name, const char* country, const char* std_abbr, std::int32_t std_offset) {
    return {name, length_of(name), country, std_abbr, length_of(std_abbr), std_offset,
            nullptr, 0, 0, NO_DST_RULE};
}

// A zone with daylight saving under `rule`.
consteval tz_entry zone(const char* name, const char* country, const char* std_abbr, std::int32_t std_offset,
                        const char* dst_abbr, std::int32_t dst_offset, dst_rule rule) {
    return {name, length_of(name), country, std_abbr, length_of(std_abbr), std_offset,
            dst_abbr, length_of(dst_abbr), dst_offset, rule};
}

}  // namespace tz_rows

// Entries of a table without its closing all-zero entry.
template <std::size_t N>
constexpr std::size_t tz_entry_count(const tz_entry (&)[N]) {
    return N - 1;
}

}  // namespace kloc
