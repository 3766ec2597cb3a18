#include "format/value_parts.h"

#include "format/format_pattern.h"
#include "frame/host_bridge.h"

namespace kloc {

value_parts::value_parts(void* locale, double date, double hour, double minute, double second, std::int32_t flags)
    : value_parts(locale, 0, flags) {
    date_ = date;
    hour_ = hour;
    minute_ = minute;
    second_ = second;
    known_ = DATE | HOUR | MINUTE | SECOND;
}

value_parts::value_parts(void* locale, double time, std::int32_t flags, time_of_day)
    : value_parts(locale, time, flags) {
    // A time has no date, and its hours run past 24: whole hours of the value (a
    // quotient of 2^52 and more is whole already).
    const double hours = std::fabs(time) / 3600;
    date_ = MISSING_VALUE;
    hour_ = hours < 0x1p52 ? static_cast<double>(static_cast<std::int64_t>(hours)) : hours;
    known_ = DATE | HOUR;
}

value_parts value_parts::of_time(void* locale, double time, std::int32_t flags) {
    return value_parts(locale, time, flags, time_of_day{});
}

void value_parts::fetch_month_day() {
    // The Julian form, when not yet known, is asked for out of line: the common path
    // (the year shown before the month or the day) then needs no frame of its own.
    if ((known_ & JULIAN) == 0) return fetch_julian_and_month_day();
    known_ |= MONTH_DAY;
    year_ = month_ = day_ = MISSING_VALUE;
    if (!is_missing(date_)) host_julian_to_ymd(&year_, &month_, &day_, julian_);
}

void value_parts::fetch_julian_and_month_day() {
    julian();  // the date is known from here on
    fetch_month_day();
}

}  // namespace kloc
