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

value_parts value_parts::of_date(void* locale, double date) {
    const double none = MISSING_VALUE;
    return value_parts(locale, date, none, none, none, 0);
}

value_parts value_parts::of_time(void* locale, double time, std::int32_t flags) {
    value_parts parts(locale, time, flags);
    // A time has no date, and its hours run past 24: whole hours of the value (a
    // quotient of 2^52 and more is whole already).
    const double hours = std::fabs(time) / 3600;
    parts.hour_ = hours < 0x1p52 ? static_cast<double>(static_cast<std::int64_t>(hours)) : hours;
    parts.known_ = DATE | HOUR;
    return parts;
}

void value_parts::fetch(known_bit part) {
    known_ |= part;
    // Parts given whole, and a time's date and hour, are known from the start.
    switch (part) {
        case DATE: date_ = host_datetime_to_date(source_); break;
        case HOUR: hour_ = host_hour(source_); break;
        case MINUTE: minute_ = host_minute(source_); break;
        case SECOND: second_ = host_second(source_); break;
        default: break;
    }
}

std::int32_t value_parts::weekday() {
    if ((known_ & WEEKDAY) == 0) {
        known_ |= WEEKDAY;
        const double d = date();
        if (!is_missing(d)) weekday_ = truncate_to_int32_saturating(host_weekday(d)) - 1;
    }
    return weekday_;
}

double value_parts::julian() {
    if ((known_ & JULIAN) == 0) {
        known_ |= JULIAN;
        const double d = date();
        if (!is_missing(d)) julian_ = host_date_to_julian(d);
    }
    return julian_;
}

double value_parts::year() {
    if ((known_ & MONTH_DAY) != 0) return year_;
    // The Julian form holds the year: no split is needed when it is well formed.
    std::int32_t julian_year = 0;
    std::int32_t day_of_year = 0;
    if (!is_missing(date()) && split_julian(julian(), &julian_year, &day_of_year)) return julian_year;
    fetch_month_day();
    return year_;
}

const locale_item* value_parts::fetch_item(std::int32_t number) {
    const locale_item* record = nullptr;
    if (host_get_item(locale_, number, &record) != 0 || record == nullptr) return nullptr;
    kept_item_number_ = number;
    kept_item_ = record;
    return record;
}

void value_parts::fetch_month_day() {
    known_ |= MONTH_DAY;
    const double j = julian();
    if (!is_missing(date())) host_julian_to_ymd(&year_, &month_, &day_, j);
}

}  // namespace kloc
