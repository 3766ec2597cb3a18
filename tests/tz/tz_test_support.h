// Helpers of the zone tests: instants from civil dates, and the plain first-to-last
// walks that the indexed searches must agree with.
#pragma once

#include <cstdint>
#include <string>

#include "host/calendar.h"
#include "kloc/tz_generic_table.h"
#include "kloc/tz_main_table.h"
#include "numeric/text_utils.h"
#include "tz/tz_search.h"

namespace kloc::testing {

// A host datetime (seconds from 1 January 1960) from a civil date and time.
constexpr double at(std::int64_t year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return static_cast<double>(refhost::host_date_from_civil(year, month, day) * 86400 + hour * 3600 +
                               minute * 60 + second);
}

inline std::string text(const char* data, std::int32_t length) {
    return data == nullptr ? std::string() : std::string(data, static_cast<std::size_t>(length));
}

inline bool equal(const char* a, std::int32_t a_len, const std::string& b) {
    return equal_nocase(a, a_len, b.data(), static_cast<std::int32_t>(b.size())) != 0;
}

// The first entry of `table` named `name`, walking from the first entry.
inline const tz_entry* walk_names(const tz_entry* table, const std::string& name) {
    for (const tz_entry* e = table; e->name != nullptr; ++e) {
        if (equal(e->name, e->name_len, name)) return e;
    }
    return nullptr;
}

inline bool country_qualifies(const tz_entry& e, const char* country) {
    if (country == nullptr || country[0] == '\0') return true;
    return e.country != nullptr && e.country[0] == country[0] && e.country[1] == country[1];
}

// The four abbreviation passes, each a walk from the first entry.
inline tz_abbrev_hit walk_abbrevs(const std::string& abbrev, const char* country) {
    if (abbrev.empty()) return {nullptr, false};
    for (const tz_entry* e = tz_main_table; e->std_abbr != nullptr; ++e) {
        if (e->dst_len == 0 && country_qualifies(*e, country) && equal(e->std_abbr, e->std_len, abbrev)) {
            return {e, false};
        }
    }
    for (const tz_entry* e = tz_main_table; e->std_abbr != nullptr; ++e) {
        if (!country_qualifies(*e, country)) continue;
        if (equal(e->std_abbr, e->std_len, abbrev)) return {e, false};
        if (e->dst_len > 0 && equal(e->dst_abbr, e->dst_len, abbrev)) return {e, true};
    }
    for (const tz_entry* e = tz_main_table; e->std_abbr != nullptr; ++e) {
        if (equal(e->std_abbr, e->std_len, abbrev)) return {e, false};
        if (e->dst_len > 0 && equal(e->dst_abbr, e->dst_len, abbrev)) return {e, true};
    }
    for (const tz_entry* e = tz_generic_table; e->std_abbr != nullptr; ++e) {
        if (equal(e->std_abbr, e->std_len, abbrev)) return {e, false};
    }
    return {nullptr, false};
}

}  // namespace kloc::testing
