// Slots 20 and 21: an offset written as signed hours and minutes, and the host's current
// local datetime in parts.
#include <cmath>
#include <cstdint>

#include "frame/calendar_facts.h"
#include "frame/host_bridge.h"
#include "frame/slot_functions.h"
#include "kloc/status.h"
#include "tz/tz_instant.h"

using namespace kloc;

namespace {

// Two hour digits hold offsets below 100 hours.
constexpr double OFFSET_TEXT_LIMIT = 100 * 3600.0;
constexpr std::int32_t HOURS_TEXT = 3;            // "+hh"
constexpr std::int32_t HOURS_MINUTES_TEXT = 6;    // "+hh:mm"

void put_two_digits(char* at, std::int32_t value) {
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
}

// Writes "+hh" or "+hh:mm" (width 3 or 6); seconds are truncated towards zero and
// dropped. A missing offset, or one of 100 hours or more, shows "**" for its digits.
void write_utc_offset(double seconds, char* buffer, std::int32_t width) {
    const bool shown = std::fabs(seconds) < OFFSET_TEXT_LIMIT;  // false for NaN too
    const auto whole = shown ? static_cast<std::int32_t>(seconds) : 0;
    buffer[0] = (shown ? whole < 0 : seconds < 0) ? '-' : '+';
    const std::int32_t magnitude = whole < 0 ? -whole : whole;
    if (shown) {
        put_two_digits(buffer + 1, magnitude / 3600);
    } else {
        buffer[1] = buffer[2] = '*';
    }
    if (width < HOURS_MINUTES_TEXT) return;
    buffer[3] = ':';
    if (shown) {
        put_two_digits(buffer + 4, magnitude % 3600 / 60);
    } else {
        buffer[4] = buffer[5] = '*';
    }
}

// A host value truncated to a 32-bit integer; 0 when it is missing or out of range.
std::int32_t truncated(double value) {
    std::int32_t whole = 0;
    return truncate_to_int32(value, &whole) ? whole : 0;
}

}  // namespace

extern "C" std::int32_t kloc_format_utc_offset(double seconds, char* buffer, std::int32_t capacity,
                                               std::int32_t* length_out) {
    std::int32_t length = 0;
    if (buffer != nullptr && capacity >= HOURS_TEXT) {
        length = capacity >= HOURS_MINUTES_TEXT ? HOURS_MINUTES_TEXT : HOURS_TEXT;
        write_utc_offset(seconds, buffer, length);
    }
    if (length_out != nullptr) *length_out = length;
    return KLOC_OK;
}

extern "C" std::int32_t kloc_now_parts(void*, double* datetime, std::int32_t* year, std::int32_t* month,
                                       std::int32_t* day, std::int32_t* hour, std::int32_t* minute,
                                       double* second) {
    const double now = host_now_local();
    if (datetime != nullptr) *datetime = now;
    if (year != nullptr || month != nullptr || day != nullptr) {
        double y = MISSING_VALUE;
        double m = MISSING_VALUE;
        double d = MISSING_VALUE;
        host_julian_to_ymd(&y, &m, &d, std::trunc(host_date_to_julian(host_datetime_to_date(now))));
        if (year != nullptr) *year = truncated(y);
        if (month != nullptr) *month = truncated(m);
        if (day != nullptr) *day = truncated(d);
    }
    if (hour != nullptr) *hour = truncated(host_hour(now));
    if (minute != nullptr) *minute = truncated(host_minute(now));
    if (second != nullptr) *second = std::trunc(host_second(now));
    return KLOC_OK;
}
