// Daylight-saving rules, evaluated with the host's calendar in the instant's year.
#include "tz/tz_rules.h"

#include <cmath>

#include "frame/calendar_facts.h"
#include "frame/host_bridge.h"
#include "tz/tz_instant.h"

namespace kloc {
namespace {

// A weekday is reached from any day in at most seven one-day steps.
constexpr int MAX_WEEKDAY_PROBES = 7;

// One end of a daylight period.
struct transition {
    std::int32_t month;
    std::int32_t day;
    std::int32_t weekday;
    std::int32_t time;
};

bool weekday_in_range(std::int32_t weekday) { return weekday >= 1 && weekday <= 7; }

// The last day of the month: the day before the first of the next month.
double last_day_of_month(std::int32_t month, double year) {
    const double next = month == 12 ? host_mdy_to_date(1, 1, year + 1) : host_mdy_to_date(month + 1, 1, year);
    return is_missing(next) ? MISSING_VALUE : next - 1;
}

// Steps from a day of weekday w to the next day (that one included) of weekday v, at
// position v - w + 6: (v - w) mod 7.
constexpr std::int8_t STEPS_TO_WEEKDAY[13] = {1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6};

// The first of up to seven days from `day` on, one day a step forward (`forward`) or
// back, on which the host's weekday is `weekday`; the missing value when none is. The
// host's weekdays run in a cycle of seven, so once it names a weekday of 1 to 7 for the
// first day, the day sought is that many steps on; after any other answer (which names
// no weekday) the following days are probed one by one.
double day_of_weekday(double day, bool forward, std::int32_t weekday) {
    const double first = host_weekday(day);
    if (first >= 1 && first <= 7) {
        const auto known = static_cast<std::int32_t>(first);
        if (known == first) {
            const std::int32_t steps = forward ? STEPS_TO_WEEKDAY[weekday - known + 6]
                                               : STEPS_TO_WEEKDAY[known - weekday + 6];
            return forward ? day + steps : day - steps;
        }
    }
    const double step = forward ? 1 : -1;
    for (int probe = 1; probe < MAX_WEEKDAY_PROBES; ++probe) {
        day += step;
        if (host_weekday(day) == weekday) return day;
    }
    return MISSING_VALUE;
}

// The date of the transition in `year`, or the missing value when the host has no such
// day (a year at the edge of its calendar) or no day within seven has the weekday.
double transition_day(std::int32_t kind, const transition& t, double year) {
    if (t.month < 1 || t.month > 12) return MISSING_VALUE;
    if (kind == DST_FIXED_DATE) return host_mdy_to_date(t.month, std::fabs(static_cast<double>(t.day)), year);

    double day = 0;
    bool forward = false;
    if (kind == DST_WEEKDAY_BEFORE) {
        day = host_mdy_to_date(t.month, t.day, year);
    } else if (t.day > 0) {
        day = host_mdy_to_date(t.month, t.day, year);
        forward = true;
    } else {
        day = last_day_of_month(t.month, year);
    }
    return is_missing(day) ? MISSING_VALUE : day_of_weekday(day, forward, t.weekday);
}

// The calendar year of an instant, or the missing value. The host's Julian form is the
// year times 1000 plus the day of the year, so the year is read from it directly; a
// form that is no such number goes to the host.
double calendar_year(double instant) {
    const double julian = host_date_to_julian(host_datetime_to_date(instant));
    if (is_missing(julian)) return MISSING_VALUE;
    const double whole = std::trunc(julian);
    std::int32_t year_of = 0;
    std::int32_t day_of_year = 0;
    if (split_julian(whole, &year_of, &day_of_year)) return year_of;
    double year = MISSING_VALUE;
    double month = MISSING_VALUE;
    double day = MISSING_VALUE;
    host_julian_to_ymd(&year, &month, &day, whole);
    return year;
}

// True when start (in start_year) <= instant < end (in end_year). The end is sought
// only when the start has passed; a transition the host cannot place holds nothing.
bool in_window(double instant, std::int32_t kind, const transition& start, double start_year,
               const transition& end, double end_year) {
    const double start_day = transition_day(kind, start, start_year);
    if (is_missing(start_day) || instant < start_day * SECONDS_PER_DAY + start.time) return false;
    const double end_day = transition_day(kind, end, end_year);
    return !is_missing(end_day) && instant < end_day * SECONDS_PER_DAY + end.time;
}

}  // namespace

std::int32_t tz_rule_in_effect(double instant, const tz_entry& entry, std::int32_t basis) {
    const dst_rule& rule = entry.rule;
    if (rule.kind < DST_FIXED_DATE || rule.kind > DST_WEEKDAY_BEFORE) return 0;
    if (rule.kind != DST_FIXED_DATE && !(weekday_in_range(rule.start_weekday) && weekday_in_range(rule.end_weekday))) {
        return 0;
    }
    if (basis != TZ_LOCAL) instant += entry.std_offset;
    const double year = calendar_year(instant);
    if (is_missing(year)) return 0;

    const transition start{rule.start_month, rule.start_day, rule.start_weekday, rule.start_time};
    const transition end{rule.end_month, rule.end_day, rule.end_weekday, rule.end_time};
    const double end_year = rule.start_month < rule.end_month ? year : year + 1;
    if (in_window(instant, rule.kind, start, year, end, end_year)) return 1;
    // Over the new year: the period that began in the previous year may still run.
    if (rule.start_month > rule.end_month && in_window(instant, rule.kind, start, year - 1, end, year)) return 1;
    return 0;
}

}  // namespace kloc
