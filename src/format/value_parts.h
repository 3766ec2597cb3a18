// The value being formatted, as the engine derives it and every directive reads it.
// The calendar facts of the date are asked of the host once per call, on first use.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "frame/calendar_facts.h"
#include "frame/missing_value.h"
#include "kloc/status.h"

namespace kloc {

struct calendar_facts {
    double julian;            // year * 1000 + day of the year; 0 without a date
    double year, month, day;  // missing without a date
};

class value_parts {
public:
    value_parts(void* locale, double date, double hour, double minute, double second, std::int32_t flags);

    void* locale() const { return locale_; }
    double date() const { return date_; }
    double hour() const { return hour_; }
    double minute() const { return minute_; }
    double second() const { return second_; }
    // 0 .. 12 (0 when the hour is missing); computed where a directive asks for it.
    double hour12() const {
        if (is_missing(hour_)) return 0;
        return hour_ <= 12 ? hour_ : std::fmod(hour_, 12.0);
    }
    std::int32_t decimals() const { return decimals_; }  // fraction digits of seconds, 0 .. 31
    bool unrounded() const { return unrounded_; }        // the caller has not rounded to `decimals`

    // 0 Sunday .. 6 Saturday; -1 without a date.
    std::int32_t weekday();
    const calendar_facts& calendar();

private:
    void* locale_;
    double date_, hour_, minute_, second_;
    std::int32_t decimals_;
    bool unrounded_;
    bool weekday_known_ = false;
    bool calendar_known_ = false;
    std::int32_t weekday_ = -1;
    calendar_facts calendar_{};
};

}  // namespace kloc
