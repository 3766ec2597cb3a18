#include "format/zone_texts.h"

#include "format/value_parts.h"
#include "frame/calendar_facts.h"
#include "frame/slot_functions.h"
#include "kloc/records.h"
#include "kloc/status.h"
#include "numeric/text_utils.h"
#include "kloc/slots.h"

namespace kloc {
namespace {

std::int32_t clamped_length(std::int32_t length) {
    if (length < 0) return 0;
    return length > ZONE_ABBREV_CAPACITY ? ZONE_ABBREV_CAPACITY : length;
}

// A name buffer as long as the host's record of the zone name, so that every name the
// host can record is read whole: a shorter buffer would lose the abbreviation of the
// zones with long names (AMERICA/INDIANA/INDIANAPOLIS and the like).
constexpr std::int32_t ZONE_NAME_CAPACITY = sizeof(context_settings::zone_name);

}  // namespace

double zone_instant(double date, double hour, double minute, double second) {
    if (is_missing(hour) || is_missing(minute) || is_missing(second)) return MISSING_VALUE;
    const double day = is_missing(date) ? 0 : date;
    return day * SECONDS_PER_DAY + second + 60 * (hour * 60 + minute);
}

zone_text zone_abbreviation(void* locale, double instant) {
    zone_text text;
    std::int32_t length = 0;
    if (kloc_tz_active_dst_shift(locale, instant, TZ_LOCAL) == 0) {
        // No daylight saving in force for the zone: the abbreviation the host recorded.
        if (kloc_tz_active_abbrev(locale, text.bytes, ZONE_ABBREV_CAPACITY, &length, nullptr) == KLOC_OK) {
            text.length = clamped_length(length);
        }
        return text;
    }
    // Daylight saving: the name tells standard from daylight time at the instant. A name
    // that cannot be read leaves an empty one, which resolves to nothing.
    char name[ZONE_NAME_CAPACITY];
    std::int32_t name_length = 0;
    if (kloc_tz_active_name(locale, name, ZONE_NAME_CAPACITY, &name_length, nullptr) != KLOC_OK) name_length = 0;
    if (kloc_tz_lookup(locale, name, name_length, instant, text.bytes, ZONE_ABBREV_CAPACITY, &length, nullptr,
                       nullptr, TZ_LOCAL) >= 0) {
        text.length = clamped_length(length);
    }
    return text;
}

zone_text zone_offset(void* locale, double instant) {
    const double offset = kloc_tz_active_dst_shift(locale, instant, TZ_LOCAL) == 0
                              ? kloc_tz_active_offset(locale)
                              : kloc_tz_active_offset_at(locale, instant, TZ_LOCAL);
    const std::int64_t seconds = truncate_to_int32_saturating(offset);
    const std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
    zone_text text;
    text.bytes[0] = seconds < 0 ? '-' : '+';
    // Two digits each; an offset of 100 hours or more keeps its low hour digits.
    put_digits(static_cast<std::int32_t>(magnitude / 3600 % 100), text.bytes + 1, 2, '0');
    put_digits(static_cast<std::int32_t>(magnitude % 3600 / 60), text.bytes + 3, 2, '0');
    text.length = ZONE_OFFSET_LENGTH;
    return text;
}

}  // namespace kloc
