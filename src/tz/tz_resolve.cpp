/*
 * Turns a zone text into an offset, abbreviation and daylight shift by trying three table searches
 * in a fixed order. The basis and instant are checked first, so a bad one fails even for a text
 * that would not use it. Only a named zone depends on the instant, through in_daylight and the
 * zone's rule. Results leave through one writer, called once a match is accepted, which is why a
 * failure changes no output.
 */
#include "tz/tz_resolve.h"

#include <algorithm>
#include <cstring>

#include "frame/host_bridge.h"
#include "kloc/status.h"
#include "tz/tz_instant.h"
#include "tz/tz_rules.h"
#include "tz/tz_search.h"

namespace kloc {
namespace {

struct country_bytes {
    char code[2];
};

// The locale's country from the host's locale record; "US" when there is none.
country_bytes locale_country(void* locale) {
    const std::uint8_t* record = nullptr;
    if (host_locale_record(locale, &record) == 0 && record != nullptr) {
        return {{static_cast<char>(record[7]), static_cast<char>(record[8])}};
    }
    return {{'U', 'S'}};
}

std::int32_t capacity_of(const tz_answer& answer) { return std::max(answer.capacity, std::int32_t{0}); }

// Does not check the capacity: callers must pass an abbrev_len that already fits the buffer.
void give(const tz_answer& answer, const char* abbrev, std::int32_t abbrev_len, double offset, double dst_shift) {
    if (answer.abbrev != nullptr) {
        if (abbrev_len > 0) std::memcpy(answer.abbrev, abbrev, static_cast<std::size_t>(abbrev_len));
        if (answer.abbrev_len != nullptr) *answer.abbrev_len = abbrev_len;
    }
    if (answer.offset != nullptr) *answer.offset = offset;
    if (answer.dst_shift != nullptr) *answer.dst_shift = dst_shift;
}

bool in_daylight(const tz_entry& zone, double instant, std::int32_t basis) {
    switch (basis) {
        case TZ_FORCE_STANDARD: return false;
        // A zone without a daylight abbreviation stays on standard time even when daylight is
        // forced.
        case TZ_FORCE_DAYLIGHT: return zone.dst_len > 0;
        default: return tz_rule_in_effect(instant, zone, basis) != 0;
    }
}

}  // namespace

std::int32_t tz_resolve(void* locale, const char* text, std::int32_t length, double instant, std::int32_t basis,
                        const tz_answer& answer) {
    if (!tz_basis_is_valid(basis)) return KLOC_FAILED;
    if (is_missing(instant)) {
        // The clock must match the basis, since the rule adds the standard offset for every basis
        // but TZ_LOCAL.
        instant = basis == TZ_LOCAL ? host_now_local() : host_now_utc(nullptr);
    } else if (!is_valid_instant(instant)) {
        return KLOC_FAILED;
    }

    if (const tz_entry* zone = tz_find_name(text, length)) {
        const bool daylight = in_daylight(*zone, instant, basis);
        // Given in standard time too: -18000 and -14400 make 3600 all year.
        const double shift = zone->dst_len > 0 ? zone->dst_offset - zone->std_offset : 0;
        if (daylight) {
            give(answer, zone->dst_abbr, std::min(zone->dst_len, capacity_of(answer)), zone->dst_offset, shift);
        } else {
            give(answer, zone->std_abbr, std::min(zone->std_len, capacity_of(answer)), zone->std_offset, shift);
        }
        return daylight ? 1 : 0;
    }

    if (length > 0) {
        const country_bytes country = locale_country(locale);
        const tz_abbrev_hit hit = tz_find_abbrev(text, length, country.code);
        if (hit.entry != nullptr) {
            const tz_entry& zone = *hit.entry;
            const char* abbrev = hit.daylight ? zone.dst_abbr : zone.std_abbr;
            const std::int32_t abbrev_len = hit.daylight ? zone.dst_len : zone.std_len;
            // A matched abbreviation is given whole or not at all.
            if (answer.abbrev == nullptr || abbrev_len <= capacity_of(answer)) {
                // A daylight abbreviation selects the daylight offset, yet the shift and the
                // result stay 0.
                give(answer, abbrev, abbrev_len, hit.daylight ? zone.dst_offset : zone.std_offset, 0);
                return 0;
            }
        }
    }

    // Also reached when a matched abbreviation did not fit the buffer.
    if (const tz_entry* generic = tz_find_generic(text, length)) {
        give(answer, generic->std_abbr, std::min(generic->std_len, capacity_of(answer)), generic->std_offset, 0);
        return 0;
    }
    return KLOC_FAILED;
}

}  // namespace kloc
