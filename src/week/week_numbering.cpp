#include "week/week_numbering.h"

#include "frame/calendar_facts.h"
#include "frame/host_bridge.h"
#include "kloc/status.h"

namespace kloc {
namespace {

struct julian_day {
    std::int32_t year;
    std::int32_t day_of_year;
};

// Host weekday (1 Sunday ... 7 Saturday) renumbered from Monday (1 Monday ... 7 Sunday).
constexpr std::int32_t monday_based(std::int32_t host_weekday) { return host_weekday == 1 ? 7 : host_weekday - 1; }

struct iso_week {
    std::int32_t year;
    std::int32_t week;
};

// ISO week of the day g (0 on 1 January) of `year`, whose host weekday is w. The
// remainders below are of positive operands (g >= 0, 1 <= w <= 7).
constexpr iso_week iso_week_of(std::int32_t year, std::int32_t g, std::int32_t w) {
    // The Thursday of a week decides its year. d div 7 counts the whole weeks from
    // 1 January to the Thursday of the date's week, so d is negative when that Thursday
    // falls in the previous year.
    std::int32_t d = g - ((g - w + 383) % 7) + 3;
    if (d < 0) {
        // Before the Monday of week 1: the last week of the previous year.
        year -= 1;
        const std::int32_t lp = is_leap_year(year) ? 1 : 0;
        d = g + lp - ((g - w + lp + 748) % 7) + 368;
    } else if (g >= 362) {
        // Only the last days of December can lie in week 1 of the next year: at or after
        // the Monday of that week.
        const std::int32_t lp = is_leap_year(year) ? 1 : 0;
        const std::int32_t e = (g - lp) - ((g - lp - w + 18) % 7) - 362;
        if (e >= 0) {
            year += 1;
            d = e;
        }
    }
    return {year, d / 7 + 1};
}

// A serial number of the date: 365 days a year, the months' lengths from March on, and
// the leap days before it. Only the difference of two serial numbers means anything.
std::int64_t day_serial(std::int32_t month, std::int32_t day, std::int32_t year) {
    const std::int64_t before_march = month <= 2 ? 0 : static_cast<std::int64_t>(0.4 * month + 2.3);
    const double z = month <= 2 ? static_cast<double>(year) - 1.0 : static_cast<double>(year);
    const std::int64_t leap_days = static_cast<std::int64_t>(z * 0.25) - static_cast<std::int64_t>(z / 100.0) +
                                   static_cast<std::int64_t>(z / 400.0);
    return 365 * static_cast<std::int64_t>(year) + 31 * (static_cast<std::int64_t>(month) - 1) + day - before_march +
           leap_days;
}

}  // namespace

week_convention week_convention_of(const char* text) {
    if (text == nullptr) return week_convention::unknown;
    switch (text[0]) {
        case 'U': return week_convention::sunday_weeks;
        case 'W': return week_convention::monday_weeks;
        case 'V': return week_convention::iso_weeks;
        default: return week_convention::unknown;
    }
}

std::int32_t date_to_week(double date, const char* convention, std::int32_t /*convention_length*/, double* year,
                          double* week, double* weekday) {
    return date_to_week(date, week_convention_of(convention), year, week, weekday);
}

std::int32_t date_to_week(double date, week_convention convention, double* year, double* week, double* weekday) {
    // The host's Julian form gives the calendar year and the day of the year at once.
    julian_day split{};
    const bool placed = split_julian(host_date_to_julian(date), &split.year, &split.day_of_year);
    // The weekday is asked only for a date that the host could place.
    const double host_day = placed ? host_weekday(date) : 0.0;
    if (!placed || !(host_day >= 1.0 && host_day < 8.0)) [[unlikely]] {
        *year = *week = *weekday = -1;
        return KLOC_OUT_OF_RANGE;
    }
    week_of_day(split.year, split.day_of_year, static_cast<std::int32_t>(host_day), convention, year, week, weekday);
    return KLOC_OK;
}

void week_of_day(std::int32_t calendar_year, std::int32_t day_of_year, std::int32_t w, week_convention convention,
                 double* year, double* week, double* weekday) {
    const std::int32_t g = day_of_year - 1;  // days after 1 January
    switch (convention) {
        case week_convention::sunday_weeks:
            *year = calendar_year;
            *week = (g - w + 8) / 7.0;
            *weekday = w;
            break;
        case week_convention::monday_weeks:
            *year = calendar_year;
            *week = (g - ((w + 5) % 7) + 7) / 7.0;
            *weekday = monday_based(w);
            break;
        case week_convention::iso_weeks: {
            const iso_week iso = iso_week_of(calendar_year, g, w);
            *year = iso.year;
            *week = iso.week;
            *weekday = monday_based(w);
            break;
        }
        case week_convention::unknown:
            *year = calendar_year;
            *week = *weekday = -1;
            break;
    }
}

void days_between(std::int32_t month1, std::int32_t day1, std::int32_t year1, std::int32_t month2, std::int32_t day2,
                  std::int32_t year2, std::int32_t* days) {
    *days = static_cast<std::int32_t>(day_serial(month2, day2, year2) - day_serial(month1, day1, year1));
}

bool date_to_mdy(double date, std::int32_t* month, std::int32_t* day, std::int32_t* year) {
    double y = 0;
    double m = 0;
    double d = 0;
    host_julian_to_ymd(&y, &m, &d, host_date_to_julian(date));
    std::int32_t whole_month = 0;
    std::int32_t whole_day = 0;
    std::int32_t whole_year = 0;
    if (!truncate_to_int32(m, &whole_month) || !truncate_to_int32(d, &whole_day) ||
        !truncate_to_int32(y, &whole_year)) {
        return false;
    }
    *month = whole_month;
    *day = whole_day;
    *year = whole_year;
    return true;
}

}  // namespace kloc
