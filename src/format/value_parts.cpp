#include "format/value_parts.h"

#include "frame/host_bridge.h"

namespace kloc {

namespace {
constexpr std::int32_t UNROUNDED_BIT = 0x1000;
constexpr std::int32_t MAX_DECIMALS = 31;
}  // namespace

value_parts::value_parts(void* locale, double date, double hour, double minute, double second, std::int32_t flags)
    : locale_(locale), date_(date), hour_(hour), minute_(minute), second_(second) {
    std::int32_t decimals = flags & ~UNROUNDED_BIT;
    if (decimals < 0) decimals = 0;
    if (decimals > MAX_DECIMALS) decimals = MAX_DECIMALS;
    decimals_ = decimals;
    unrounded_ = (flags & UNROUNDED_BIT) != 0;
}

std::int32_t value_parts::weekday() {
    if (!weekday_known_) {
        weekday_known_ = true;
        if (!is_missing(date_)) weekday_ = truncate_to_int32_saturating(host_weekday(date_)) - 1;
    }
    return weekday_;
}

const calendar_facts& value_parts::calendar() {
    if (!calendar_known_) {
        calendar_known_ = true;
        calendar_.julian = 0;
        calendar_.year = calendar_.month = calendar_.day = MISSING_VALUE;
        if (!is_missing(date_)) calendar_.julian = host_date_to_julian(date_);
        if (!is_missing(date_)) host_julian_to_ymd(&calendar_.year, &calendar_.month, &calendar_.day, calendar_.julian);
    }
    return calendar_;
}

}  // namespace kloc
