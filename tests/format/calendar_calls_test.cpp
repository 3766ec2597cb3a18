// The engine asks the host for each calendar part at most once a call, and only for
// the parts its directives show; the texts stay what they were. Also the scan that
// decides whether a pattern holds '%x' or '%X', wherever the pair falls.
#include <gtest/gtest.h>

#include <string>

#include "../tz/calendar_override.h"
#include "format_test_support.h"
#include "kloc/item_catalog.h"
#include "kloc/services.h"

namespace kloc::testing {
namespace {

// Calls of each calendar operation one formatting call makes.
struct calendar_calls {
    std::uint64_t date, julian, split, weekday, hour, minute, second;
};

struct calls_case {
    const char* name;
    int slot;  // 1 date, 2 datetime, 3 time
    const char* pattern;
    const char* text;
    calendar_calls calls;
};

class calendar_calls_test : public format_fixture {
protected:
    calendar_calls counted() const {
        return {host.calls(OP_DATETIME_TO_DATE), host.calls(OP_DATE_TO_JULIAN), host.calls(OP_JULIAN_TO_YMD),
                host.calls(OP_WEEKDAY),          host.calls(OP_HOUR),           host.calls(OP_MINUTE),
                host.calls(OP_SECOND)};
    }
};

TEST_F(calendar_calls_test, each_part_is_asked_once_and_only_when_shown) {
    const double monday = day_of(2016, 6, 27);
    const double afternoon = instant_of(2016, 6, 27, 13, 45, 10);
    const double time_of_day = 13 * 3600 + 45 * 60 + 10;
    const calls_case cases[] = {
        // The year comes from the Julian form: no split into month and day.
        {"year only", 2, "%Y", "2016", {1, 1, 0, 0, 0, 0, 0}},
        {"year twice and the day of the year", 2, "%Y %j %Y", "2016 179 2016", {1, 1, 0, 0, 0, 0, 0}},
        {"every part", 2, "%Y-%m-%d %H:%M:%S", "2016-06-27 13:45:10", {1, 1, 1, 0, 1, 1, 1}},
        {"names", 2, "%A %d %B %Y, %a", "Monday 27 June 2016, Mon", {1, 1, 1, 1, 0, 0, 0}},
        {"time only", 2, "%H:%M", "13:45", {0, 0, 0, 0, 1, 1, 0}},
        {"clock", 2, "%T %p", "13:45:10 PM", {0, 0, 0, 0, 1, 1, 1}},
        {"literal only", 2, "at noon %%", "at noon %", {0, 0, 0, 0, 0, 0, 0}},
        {"date slot year", 1, "%Y", "2016", {0, 1, 0, 0, 0, 0, 0}},
        {"date slot month", 1, "%m/%d", "06/27", {0, 1, 1, 0, 0, 0, 0}},
        {"date slot weekday", 1, "%u %w", "1 1", {0, 0, 0, 1, 0, 0, 0}},
        // Week directives reuse the Julian form and the weekday the value has asked for.
        {"week date", 2, "%G-W%V-%u %a", "2016-W26-1 Mon", {1, 1, 0, 1, 0, 0, 0}},
        {"date slot monday weeks", 1, "%W %g", "26 16", {0, 1, 0, 1, 0, 0, 0}},
        // A time's whole hours are its own: only minute and second are asked.
        {"time slot", 3, "%H:%M:%S", "13:45:10", {0, 0, 0, 0, 0, 1, 1}},
        {"time slot hour", 3, "%H", "13", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const calls_case& c : cases) {
        host.reset_calls();
        formatted r{};
        if (c.slot == 1) r = date(monday, c.pattern);
        if (c.slot == 2) r = datetime(afternoon, c.pattern);
        if (c.slot == 3) r = time(time_of_day, c.pattern);
        EXPECT_EQ(r.status, KLOC_OK) << c.name;
        EXPECT_EQ(r.text(), c.text) << c.name;
        const calendar_calls got = counted();
        EXPECT_EQ(got.date, c.calls.date) << c.name;
        EXPECT_EQ(got.julian, c.calls.julian) << c.name;
        EXPECT_EQ(got.split, c.calls.split) << c.name;
        EXPECT_EQ(got.weekday, c.calls.weekday) << c.name;
        EXPECT_EQ(got.hour, c.calls.hour) << c.name;
        EXPECT_EQ(got.minute, c.calls.minute) << c.name;
        EXPECT_EQ(got.second, c.calls.second) << c.name;
    }
}

TEST_F(calendar_calls_test, year_and_day_of_year_at_the_ends_of_the_range_and_of_years) {
    struct year_case {
        double date;
        const char* pattern;
        const char* text;
    };
    const year_case cases[] = {
        {-138061, "%Y %j %m/%d", "1582 001 01/01"},  // the first date the host accepts
        {-138061, "%Y", "1582"},
        {6589335, "%j %m/%d", "361 12/26"},          // the last one, in the leap year 20000
        {day_of(2016, 12, 31), "%Y %j %m/%d", "2016 366 12/31"},
        {day_of(2016, 12, 31), "%Y", "2016"},
        {day_of(2017, 1, 1), "%Y %j", "2017 001"},
        {day_of(1900, 12, 31), "%j %Y", "365 1900"},  // no leap day in 1900
        {day_of(2000, 2, 29), "%Y %j %m/%d", "2000 060 02/29"},
    };
    for (const year_case& c : cases) EXPECT_EQ(date(c.date, c.pattern).text(), c.text) << c.date << " " << c.pattern;
}

// '%x' and '%X' are found wherever they stand, in every position of an eight-byte
// word and in the bytes after the last whole word; an 'x' that is not the letter of a
// '%' pair is text.
TEST_F(calendar_calls_test, x_pairs_are_found_at_every_position) {
    host.set_item(locale, ITEM_DATE_FORMAT, "%d/%m/%Y");
    host.set_item(locale, ITEM_TIME_FORMAT, "%H:%M");
    const double afternoon = instant_of(2016, 6, 27, 13, 45, 10);
    for (std::size_t lead = 0; lead <= 20; ++lead) {
        const std::string before(lead, '-');
        EXPECT_EQ(datetime(afternoon, before + "%x").text(), before + "27/06/2016") << lead;
        EXPECT_EQ(datetime(afternoon, before + "%X!").text(), before + "13:45!") << lead;
        EXPECT_EQ(datetime(afternoon, before + "x%%X").text(), before + "x%X") << lead;
        EXPECT_EQ(datetime(afternoon, before + "%Y" + "%%x").text(), before + "2016%x") << lead;
    }
    // Bytes that differ from 'x' and 'X' in one bit only are no letter x.
    EXPECT_EQ(datetime(afternoon, "%%\x78\x58\xF8\xD8\x79\x70").text(), "%\x78\x58\xF8\xD8\x79\x70");
}

// Weekday answers of a host outside 1 .. 7, down to the lowest a 32-bit number holds and
// below it: every one of them is no weekday, so the weekday directives write a missing
// part (the week from Sunday too, which asks the weekday of 1 January) and the rest of the
// date is unchanged.
double g_weekday_answer = 0;
extern "C" double fixed_weekday(double) { return g_weekday_answer; }

TEST_F(calendar_calls_test, a_weekday_the_host_cannot_give_is_missing) {
    const double monday = day_of(2016, 6, 27);
    for (const double answer : {0.0, 0.5, -5.0, -2147483647.0, -2147483648.0, -3e9, -1e300}) {
        calendar_override calendar(host.handle());
        calendar.replace(OP_WEEKDAY, &fixed_weekday);
        g_weekday_answer = answer;
        EXPECT_EQ(date(monday, "%u %w %a %U %Y-%m-%d").text(), "** ** ** ** 2016-06-27") << answer;
    }
}

// A second the host answers below 0 (a host's odd answer) writes 0, its fraction too:
// the whole number is held at 0, and the fraction's digits come from no negative value.
double g_second_answer = 0;
extern "C" double fixed_second(double) { return g_second_answer; }

TEST_F(calendar_calls_test, a_negative_second_from_the_host_writes_zero) {
    for (const double answer : {-0.25, -7.7e15, -1e300}) {
        calendar_override calendar(host.handle());
        calendar.replace(OP_SECOND, &fixed_second);
        g_second_answer = answer;
        EXPECT_EQ(time(3725.5, "%H:%M:%S", 64, 3).text(), "01:02:00.000") << answer;
    }
}

}  // namespace
}  // namespace kloc::testing
