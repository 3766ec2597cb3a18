// Slots 16, 18, 19, 23 and 24: the zone in force for a locale handle. Where no zone is
// set the host's default offset stands in; where the zone keeps daylight saving its
// name is resolved at the instant.
#include <cstring>

#include "frame/slot_functions.h"
#include "kloc/status.h"
#include "tz/tz_active_zone.h"
#include "tz/tz_instant.h"
#include "tz/tz_resolve.h"

using namespace kloc;

namespace {

// Slots 18 and 19: copies a recorded text whole, or fails when it does not fit.
std::int32_t copy_active_text(const context_settings& zone, recorded_text recorded, char* buffer,
                              std::int32_t capacity, std::int32_t* length_out, double* offset_out) {
    if (!recorded.usable || recorded.length > capacity) return KLOC_FAILED;
    if (recorded.length != 0) {
        if (buffer == nullptr) return KLOC_FAILED;
        std::memcpy(buffer, recorded.text, static_cast<std::size_t>(recorded.length));
        if (offset_out != nullptr) *offset_out = zone.offset;
    } else if (offset_out != nullptr) {
        *offset_out = host_default_offset();
    }
    if (length_out != nullptr) *length_out = recorded.length;
    return KLOC_OK;
}

// The recorded zone name resolved at the instant; false when it resolves to nothing.
bool resolve_active_zone(void* locale, const context_settings& zone, double instant, std::int32_t basis,
                         const tz_answer& answer) {
    const recorded_text name = recorded_zone_name(zone);
    return name.usable && tz_resolve(locale, name.text, name.length, instant, basis, answer) >= 0;
}


}  // namespace

namespace kloc {

double active_zone_offset(const context_settings& zone) {
    return zone.abbrev_len != 0 ? zone.offset : host_default_offset();
}

double active_zone_offset_at(void* locale, const context_settings& zone, double instant, std::int32_t basis) {
    if (zone.abbrev_len == 0) return host_default_offset();
    if (zone.dst_shift == 0) return zone.offset;
    double offset = 0;
    tz_answer answer;
    answer.offset = &offset;
    return resolve_active_zone(locale, zone, instant, basis, answer) ? offset : zone.offset;
}

double active_zone_dst_shift(void* locale, const context_settings& zone, double instant, std::int32_t basis) {
    if (zone.dst_shift == 0) return 0;
    double shift = 0;
    tz_answer answer;
    answer.dst_shift = &shift;
    return resolve_active_zone(locale, zone, instant, basis, answer) ? shift : 0;
}

}  // namespace kloc

extern "C" double kloc_tz_active_offset(void* locale) {
    return active_zone_offset(context_settings_or_empty(locale));
}

extern "C" std::int32_t kloc_tz_active_name(void* locale, char* buffer, std::int32_t capacity,
                                            std::int32_t* length_out, double* offset_out) {
    const context_settings& zone = context_settings_or_empty(locale);
    return copy_active_text(zone, recorded_zone_name(zone), buffer, capacity, length_out, offset_out);
}

extern "C" std::int32_t kloc_tz_active_abbrev(void* locale, char* buffer, std::int32_t capacity,
                                              std::int32_t* length_out, double* offset_out) {
    const context_settings& zone = context_settings_or_empty(locale);
    return copy_active_text(zone, recorded_abbrev(zone), buffer, capacity, length_out, offset_out);
}

extern "C" double kloc_tz_active_offset_at(void* locale, double instant, std::int32_t basis) {
    return active_zone_offset_at(locale, context_settings_or_empty(locale), instant, basis);
}

extern "C" double kloc_tz_active_dst_shift(void* locale, double instant, std::int32_t basis) {
    return active_zone_dst_shift(locale, context_settings_or_empty(locale), instant, basis);
}
