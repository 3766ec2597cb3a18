// The zone in force for a locale handle, as the host recorded it in the context settings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/context_settings.h"

namespace kloc {

// A text of the record, or `usable` false when its recorded length does not fit the
// field that holds it (a record the module will not read past).
struct recorded_text {
    const char* text;
    std::int32_t length;
    bool usable;
};

template <std::size_t N>
recorded_text recorded(const char (&field)[N], std::int32_t length) {
    return {field, length, length >= 0 && static_cast<std::size_t>(length) <= N};
}

inline recorded_text recorded_zone_name(const context_settings& zone) {
    return recorded(zone.zone_name, zone.zone_name_len);
}

inline recorded_text recorded_abbrev(const context_settings& zone) { return recorded(zone.abbrev, zone.abbrev_len); }

// The module's own way to the zone in force (the slots are thin wrappers of these);
// `zone` is the settings record of `locale`, found once by the caller.

// The offset of the zone when no instant is given: its recorded offset, or the host's
// default offset where no zone is set.
double active_zone_offset(const context_settings& zone);

// The offset in force at `instant` read by `basis`.
double active_zone_offset_at(void* locale, const context_settings& zone, double instant, std::int32_t basis);

// The daylight shift in force at `instant`: 0 for a zone without daylight saving, or
// when its name resolves to nothing.
double active_zone_dst_shift(void* locale, const context_settings& zone, double instant, std::int32_t basis);

}  // namespace kloc
