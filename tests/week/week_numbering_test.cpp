// Week numbering under 'U', 'W' and 'V', and day counting.
#include <clocale>
#include <ctime>
#include <locale.h>

#include "host/calendar.h"
#include "support/host_fixture.h"
#include "week/week_numbering.h"

namespace kloc::testing {
namespace {

using refhost::host_date_from_civil;

// Checks date_to_week and days_between, first on tables of edge dates and then day by day against
// strftime. Each week result is gathered by week_of into one record of status, year, week and
// weekday. Under 'U' and 'W' the week is a quotient in sevenths that callers truncate, under 'V' a
// whole number. An unknown convention keeps KLOC_OK and the calendar year but gives -1 for week
// and weekday, while a date outside the host's calendar gives KLOC_OUT_OF_RANGE and -1 throughout.
struct week_result {
    std::int32_t status;
    double year;
    double week;
    double weekday;
};

week_result week_of(double date, const char* convention, std::int32_t length = 1) {
    // The outputs start at 0, so a -1 seen by a test was written by the call.
    week_result r{};
    r.status = date_to_week(date, convention, length, &r.year, &r.week, &r.weekday);
    return r;
}

double day(std::int64_t y, int m, int d) { return static_cast<double>(host_date_from_civil(y, m, d)); }

class week_numbering : public host_fixture {};

struct week_case {
    const char* name;
    int y, m, d;
    const char* convention;
    double year, week, weekday;
};

TEST_F(week_numbering, edge_dates_under_each_convention) {
    // For 3 January 2010 under 'U' the week began that Sunday, day 2 of the year from 0, so the
    // week is (2 + 7) / 7 = 9/7. The first host day belongs to week 53 of 1581, a year that itself
    // lies before the host's calendar.
    const week_case cases[] = {
        {"Sun 2023-01-01 U", 2023, 1, 1, "U", 2023, 1.0, 1},
        {"Sun 2023-01-01 W", 2023, 1, 1, "W", 2023, 1 / 7.0, 7},
        {"Sun 2023-01-01 V", 2023, 1, 1, "V", 2022, 52, 7},
        {"Mon 2024-01-01 U", 2024, 1, 1, "U", 2024, 6 / 7.0, 2},
        {"Mon 2024-01-01 W", 2024, 1, 1, "W", 2024, 1.0, 1},
        {"Mon 2024-01-01 V", 2024, 1, 1, "V", 2024, 1, 1},
        {"Fri 2021-01-01 V", 2021, 1, 1, "V", 2020, 53, 5},
        {"Thu 2020-12-31 V", 2020, 12, 31, "V", 2020, 53, 4},
        {"Mon 2019-12-30 V", 2019, 12, 30, "V", 2020, 1, 1},
        {"Sun 2010-01-03 U", 2010, 1, 3, "U", 2010, 9 / 7.0, 1},
        {"Sun 2010-01-03 W", 2010, 1, 3, "W", 2010, 3 / 7.0, 7},
        {"Sun 2010-01-03 V", 2010, 1, 3, "V", 2009, 53, 7},
        {"Sat 2022-12-31 U", 2022, 12, 31, "U", 2022, 365 / 7.0, 7},
        {"Thu 2026-12-31 V", 2026, 12, 31, "V", 2026, 53, 4},
        {"Mon 2024-12-30 V", 2024, 12, 30, "V", 2025, 1, 1},
        {"first host day V", 1582, 1, 1, "V", 1581, 53, 5},
        {"last host day V", 20000, 12, 31, "V", 20000, 52, 7},
        {"only the first byte counts", 2023, 1, 1, "Vxyz", 2022, 52, 7},
        {"lower case is unknown", 2023, 1, 1, "v", 2023, -1, -1},
        {"unknown letter", 2023, 1, 1, "X", 2023, -1, -1},
    };
    for (const auto& c : cases) {
        const week_result r = week_of(day(c.y, c.m, c.d), c.convention);
        EXPECT_EQ(r.status, KLOC_OK) << c.name;
        EXPECT_EQ(r.year, c.year) << c.name;
        // The quotients are compared with a tolerance of a few units in the last place; years and
        // weekdays are whole and must match exactly.
        EXPECT_DOUBLE_EQ(r.week, c.week) << c.name;
        EXPECT_EQ(r.weekday, c.weekday) << c.name;
    }
}

TEST_F(week_numbering, sunday_and_monday_weeks_keep_the_fraction) {
    // Wednesday 10 January 2024: its week began on Sunday 7 (day 6 of the year, counted
    // from 0) or Monday 8 January (day 7); the quotient is (that day + 7) / 7.
    EXPECT_DOUBLE_EQ(week_of(day(2024, 1, 10), "U").week, 13 / 7.0);
    // Monday 8 January is day 7, so (7 + 7) / 7 gives a whole 2.
    EXPECT_DOUBLE_EQ(week_of(day(2024, 1, 10), "W").week, 2.0);
    // A fraction of the day is the same day.
    EXPECT_DOUBLE_EQ(week_of(day(2024, 1, 10) + 0.75, "U").week, 13 / 7.0);
}

TEST_F(week_numbering, a_date_the_host_cannot_place_leaves_every_output_at_minus_one) {
    // The two dates stand one day outside either end of the calendar; the huge values fit no
    // integer type.
    const double dates[] = {missing_value(), day(1581, 12, 31), day(20001, 1, 1), 1e300, -1e300};
    for (double date : dates) {
        // Reset for each date, so that the count below belongs to this date alone.
        host.reset_calls();
        const week_result r = week_of(date, "V");
        EXPECT_EQ(host.calls(OP_WEEKDAY), 0u) << "the weekday of a date the host cannot place is not asked";
        EXPECT_EQ(r.status, KLOC_OUT_OF_RANGE) << date;
        EXPECT_EQ(r.year, -1) << date;
        EXPECT_EQ(r.week, -1) << date;
        EXPECT_EQ(r.weekday, -1) << date;
    }
}

TEST_F(week_numbering, the_first_byte_names_the_convention_whatever_the_length) {
    // A single char with no terminator after it: a reader going past the first byte would leave
    // the object.
    const char v = 'V';
    for (const std::int32_t length : {0, -1, -2147483647 - 1}) {
        const week_result r = week_of(day(2023, 1, 1), &v, length);
        EXPECT_EQ(r.status, KLOC_OK) << length;
        EXPECT_EQ(r.year, 2022) << length;
        EXPECT_EQ(r.week, 52) << length;
        EXPECT_EQ(r.weekday, 7) << length;
    }
    // A null convention is treated like an unknown letter, not as an error.
    const week_result absent = week_of(day(2023, 1, 1), nullptr, 1);
    EXPECT_EQ(absent.status, KLOC_OK);
    EXPECT_EQ(absent.week, -1);
}

TEST_F(week_numbering, the_calendar_comes_from_the_host) {
    host.reset_calls();
    host.reset_used();
    week_of(day(2024, 1, 30), "V");
    EXPECT_EQ(host.calls(OP_DATE_TO_JULIAN), 1u);
    EXPECT_EQ(host.calls(OP_WEEKDAY), 1u);
    EXPECT_EQ(host.used(155), 1);
}

struct span_case {
    const char* name;
    int m1, d1, y1, m2, d2, y2;
    std::int32_t days;
};

// Runs without the host fixture, as days_between takes civil dates directly. Four hundred years
// are 400 * 365 days plus 97 leap days, 146097; 1960 to 30 January 2024 is 64 * 365 + 16 + 29 =
// 23405.
TEST(days_between, counts_whole_days_with_gregorian_leap_days) {
    const span_case cases[] = {
        {"same day", 5, 17, 2024, 5, 17, 2024, 0},
        {"Feb 28 to Mar 1, 2024", 2, 28, 2024, 3, 1, 2024, 2},
        {"Feb 28 to Mar 1, 2023", 2, 28, 2023, 3, 1, 2023, 1},
        {"Feb 28 to Mar 1, 1900", 2, 28, 1900, 3, 1, 1900, 1},
        {"Feb 28 to Mar 1, 2000", 2, 28, 2000, 3, 1, 2000, 2},
        {"over New Year", 12, 31, 2023, 1, 1, 2024, 1},
        {"a leap year", 1, 1, 2024, 1, 1, 2025, 366},
        {"four hundred years", 1, 1, 1600, 1, 1, 2000, 146097},
        {"1960 to 2024-01-30", 1, 1, 1960, 1, 30, 2024, 23405},
    };
    for (const auto& c : cases) {
        // A preset that no case expects, so that a call which writes nothing fails even where 0
        // days are due.
        std::int32_t days = -12345;
        days_between(c.m1, c.d1, c.y1, c.m2, c.d2, c.y2, &days);
        EXPECT_EQ(days, c.days) << c.name;
    }
}

// Reads two digits at `at` of a strftime result.
int two_digits(const char* text, int at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

// Years of an exhaustive check; each span is its own test so that each stays short
// under the sanitizers.
struct year_span {
    int first;
    int last;
};

// GoogleTest finds this by argument type and prints the years instead of the struct's raw bytes.
void PrintTo(const year_span& span, std::ostream* out) { *out << span.first << " to " << span.last; }

// Parameter names may hold only letters, digits and underscores and must be unique, hence
// 1583_to_2499.
std::string span_name(const ::testing::TestParamInfo<year_span>& info) {
    return std::to_string(info.param.first) + "_to_" + std::to_string(info.param.last);
}

// Every day from 1583 to 9999 against the C library: the truncated 'U' and 'W' weeks are
// %U and %W, 'V' is %V of year %G, and the weekdays are %w + 1 ('U') and %u ('W', 'V').
// Day counting is checked on the same days against the host's day count.
class week_numbering_against_c_library : public host_fixture, public ::testing::WithParamInterface<year_span> {};

TEST_P(week_numbering_against_c_library, every_day_agrees) {
    // A locale object of its own leaves the process locale alone, whatever it is set to.
    locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    ASSERT_NE(c_locale, static_cast<locale_t>(nullptr));
    const std::int64_t first = host_date_from_civil(GetParam().first, 1, 1);
    const std::int64_t last = host_date_from_civil(GetParam().last, 12, 31);
    int failures = 0;
    // Ten failures end the span, so that a systematic error does not print a line for each day.
    for (std::int64_t t = first; t <= last && failures < 10; ++t) {
        const refhost::civil_date c = refhost::civil_from_host_date(t);
        std::tm tm{};
        tm.tm_year = static_cast<int>(c.year - 1900);
        tm.tm_mon = c.month - 1;
        tm.tm_mday = c.day;
        // The host counts weekdays from 1 for Sunday and days of the year from 1, struct tm both
        // from 0. strftime derives the week numbers from these two fields, so a slip here would
        // shift the expected weeks.
        tm.tm_wday = refhost::host_weekday_of(t) - 1;
        tm.tm_yday = refhost::day_of_year(c.year, c.month, c.day) - 1;
        char text[32];
        // Seventeen characters fix the columns read below: %U at 0, %W at 3, %V at 6, %G at 9 to
        // 12, %u at 14 and %w at 16.
        ASSERT_EQ(strftime_l(text, sizeof text, "%U %W %V %G %u %w", &tm, c_locale), 17u);
        const int iso_year = two_digits(text, 9) * 100 + two_digits(text, 11);

        const auto date = static_cast<double>(t);
        const week_result u = week_of(date, "U");
        const week_result w = week_of(date, "W");
        const week_result v = week_of(date, "V");
        std::int32_t days = 0;
        // The earlier date goes first and the count is negated for days before 1960. Day 0 is 1
        // January 1960, so the result must equal t itself: 31 December 1959 counts 1 and becomes
        // -1.
        if (t >= 0) {
            days_between(1, 1, 1960, c.month, c.day, static_cast<std::int32_t>(c.year), &days);
        } else {
            days_between(c.month, c.day, static_cast<std::int32_t>(c.year), 1, 1, 1960, &days);
            days = -days;
        }
        // The 'U' and 'W' weeks are truncated before comparison; the 'V' week is compared as it
        // is, so a fraction there would fail.
        const bool agree = u.year == static_cast<double>(c.year) && static_cast<int>(u.week) == two_digits(text, 0) &&
                           u.weekday == text[16] - '0' + 1 && w.year == static_cast<double>(c.year) &&
                           static_cast<int>(w.week) == two_digits(text, 3) && w.weekday == text[14] - '0' &&
                           v.year == iso_year && v.week == two_digits(text, 6) && v.weekday == text[14] - '0' &&
                           days == t;
        if (!agree) {
            ++failures;
            ADD_FAILURE() << c.year << "-" << c.month << "-" << c.day << ": C library \"" << text << "\", U "
                          << u.week << "/" << u.weekday << ", W " << w.week << "/" << w.weekday << ", V " << v.year
                          << "-" << v.week << "/" << v.weekday << ", days " << days;
        }
    }
    freelocale(c_locale);
}

// The spans join without gap or overlap; a changed bound has to be matched in its neighbour.
INSTANTIATE_TEST_SUITE_P(years, week_numbering_against_c_library,
                         ::testing::Values(year_span{1583, 2499}, year_span{2500, 3999}, year_span{4000, 5499},
                                           year_span{5500, 6999}, year_span{7000, 8499}, year_span{8500, 9999}),
                         span_name);

}  // namespace
}  // namespace kloc::testing
