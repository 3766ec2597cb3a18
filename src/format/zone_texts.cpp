#include "format/zone_texts.h"

#include <cstring>

#include "frame/calendar_facts.h"
#include "frame/context_settings.h"
#include "kloc/slots.h"
#include "numeric/text_utils.h"
#include "tz/tz_active_zone.h"
#include "tz/tz_resolve.h"

namespace kloc {
namespace {

std::int32_t clamped_length(std::int32_t length) {
    if (length < 0) return 0;
    return length > ZONE_ABBREV_CAPACITY ? ZONE_ABBREV_CAPACITY : length;
}

}  // namespace

double zone_instant(double date, double hour, double minute, double second) {
    if (is_missing(hour) || is_missing(minute) || is_missing(second)) return MISSING_VALUE;
    const double day = is_missing(date) ? 0 : date;
    return day * SECONDS_PER_DAY + second + 60 * (hour * 60 + minute);
}

zone_text zone_abbreviation(void* locale, double instant) {
    const context_settings& zone = context_settings_or_empty(locale);
    zone_text text;
    if (active_zone_dst_shift(locale, zone, instant, TZ_LOCAL) == 0) {
        // No daylight saving in force for the zone: the abbreviation the host recorded,
        // when it is whole and fits.
        const recorded_text abbrev = recorded_abbrev(zone);
        if (abbrev.usable && abbrev.length <= ZONE_ABBREV_CAPACITY) {
            std::memcpy(text.bytes, abbrev.text, static_cast<std::size_t>(abbrev.length));
            text.length = clamped_length(abbrev.length);
        }
        return text;
    }
    // Daylight saving: the name tells standard from daylight time at the instant. A name
    // that cannot be read counts as empty, which resolves to nothing.
    const recorded_text name = recorded_zone_name(zone);
    std::int32_t length = 0;
    tz_answer answer;
    answer.abbrev = text.bytes;
    answer.capacity = ZONE_ABBREV_CAPACITY;
    answer.abbrev_len = &length;
    if (tz_resolve(locale, name.text, name.usable ? name.length : 0, instant, TZ_LOCAL, answer) >= 0) {
        text.length = clamped_length(length);
    }
    return text;
}

zone_text zone_offset(void* locale, double instant) {
    const context_settings& zone = context_settings_or_empty(locale);
    const double offset = active_zone_dst_shift(locale, zone, instant, TZ_LOCAL) == 0
                              ? active_zone_offset(zone)
                              : active_zone_offset_at(locale, zone, instant, TZ_LOCAL);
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
