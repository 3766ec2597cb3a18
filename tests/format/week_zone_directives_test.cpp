// The week directives G, U, V, W and the zone directive Z in both forms, with the zone
// in force set in the reference host's context settings.
#include <gtest/gtest.h>

#include <string>

#include "format_test_support.h"
#include "kloc/item_catalog.h"

namespace kloc::testing {
namespace {

constexpr char WEEK_PATTERN[] = "%U %W %V %G %g %u %w";

struct week_case {
    int year, month, day;
    const char* expected;  // WEEK_PATTERN
    const char* what;
};

class week_directives : public format_fixture {};

TEST_F(week_directives, weeks_years_and_weekdays_of_turning_dates) {
    const week_case cases[] = {
        {2016, 6, 27, "26 26 26 2016 16 1 1", "Monday in mid-year"},
        {2016, 1, 1, "00 00 53 2015 15 5 5", "Friday 1 January: ISO week of the previous year"},
        {2023, 1, 1, "01 00 52 2022 22 7 0", "Sunday 1 January"},
        {2024, 1, 1, "00 01 01 2024 24 1 1", "Monday 1 January"},
        {2021, 1, 1, "00 00 53 2020 20 5 5", "Friday 1 January after a 53-week year"},
        {2020, 12, 31, "52 52 53 2020 20 4 4", "Thursday 31 December in week 53"},
        {2019, 12, 30, "52 52 01 2020 20 1 1", "Monday 30 December in week 1 of the next year"},
        {2010, 1, 3, "01 00 53 2009 09 7 0", "Sunday 3 January"},
        {2012, 12, 31, "53 53 01 2013 13 1 1", "Monday 31 December of a leap year"},
        {2000, 2, 29, "09 09 09 2000 00 2 2", "leap day"},
        {1582, 1, 1, "00 00 53 1581 81 5 5", "the first date of the range"},
        {9999, 12, 31, "52 52 52 9999 99 5 5", "the last date of the range"},
    };
    for (const auto& c : cases) {
        const double day = day_of(c.year, c.month, c.day);
        const formatted r = date(day, WEEK_PATTERN);
        EXPECT_EQ(r.status, KLOC_OK) << c.what;
        EXPECT_EQ(r.text(), c.expected) << c.what;
        // A datetime of the same day writes the same weeks.
        EXPECT_EQ(datetime(day * 86400 + 86399, WEEK_PATTERN).text(), c.expected) << c.what;
    }
}

TEST_F(week_directives, forms_and_pad_modes) {
    const double sunday = day_of(2010, 1, 3);
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"%?U %?W %?G", "7 0 09"},   // '?' chooses the alternate form, as the lower-case letter
        {"[%v][%?V]", "[][]"},       // V has no alternate form: nothing is written
        {"%#U %#W %#V %#g", "1 0 53 9"},
        {"%0U %5V %#G", "01 53 2009"},  // the year keeps four digits after '#'
        {"%+G", "2009"},                // no era conversion for the week-based year
    };
    for (const auto& c : cases) {
        const formatted r = date(sunday, c.pattern);
        EXPECT_EQ(r.status, KLOC_OK) << c.pattern;
        EXPECT_EQ(r.text(), c.expected) << c.pattern;
    }
    host.set_item(locale, item_number_of_key("LOCID"), "TH");
    EXPECT_EQ(date(sunday, "%+G %Y").text(), "2009 2553");
}

TEST_F(week_directives, a_time_alone_works_on_day_0) {
    // 1 January 1960 was a Friday, in ISO week 53 of 1959; without a date there is no
    // weekday to number.
    EXPECT_EQ(time(3725, "%U %W %V %G %g").text(), "00 00 53 1959 59");
    EXPECT_EQ(time(3725, "%u|%w").text(), "**|**");
}

// The zone in force, as a host records it in a context's settings.
struct zone_setting {
    const char* name;
    const char* abbrev;
    double offset;
    bool daylight;
    double dst_shift;
};

constexpr zone_setting NEW_YORK{"AMERICA/NEW_YORK", "EST", -18000, false, 3600};
constexpr zone_setting INDIANAPOLIS{"AMERICA/INDIANA/INDIANAPOLIS", "EST", -18000, false, 3600};
constexpr zone_setting TOKYO{"ASIA/TOKYO", "JST", 32400, false, 0};

struct zone_case {
    zone_setting zone;
    double instant;
    const char* expected;  // "%Z|%z"
    const char* what;
};

class zone_directives : public format_fixture {
protected:
    zone_directives() {
        // The host's default offset, used where no zone is set: -7 hours.
        host.fix_clock(instant_of(2016, 1, 15, 12, 0, 0), -25200);
    }
    void set(const zone_setting& z) {
        host.set_zone(locale, z.name, z.abbrev, z.offset, z.daylight, z.dst_shift);
    }
    void expect_cases(const zone_case* begin, const zone_case* end) {
        for (const zone_case* c = begin; c != end; ++c) {
            set(c->zone);
            const formatted r = datetime(c->instant, "%Z|%z");
            EXPECT_EQ(r.status, KLOC_OK) << c->what;
            EXPECT_EQ(r.text(), c->expected) << c->what;
        }
    }
};

TEST_F(zone_directives, no_zone_and_fixed_offsets) {
    const double winter = instant_of(2016, 1, 15, 12, 0, 0);
    const zone_case cases[] = {
        {{"", "", 0, false, 0}, winter, "|-0700", "no zone: no abbreviation, the host's default offset"},
        {{"XST", "XST", -18000, false, 0}, winter, "XST|-0500", "five hours west"},
        {{"ASIA/KOLKATA", "IST", 19800, false, 0}, winter, "IST|+0530", "half an hour"},
        {{"ASIA/KATHMANDU", "NPT", 20700, false, 0}, winter, "NPT|+0545", "three quarters"},
        {{"AUSTRALIA/DARWIN", "ACST", 34200, false, 0}, winter, "ACST|+0930", "east, with minutes"},
        {{"PACIFIC/MARQUESAS", "MART", -34200, false, 0}, winter, "MART|-0930", "west, with minutes"},
        {{"UTC", "UTC", 0, false, 0}, winter, "UTC|+0000", "zero is '+'"},
        {{"X", "X", -18059, false, 0}, winter, "X|-0500", "seconds of the offset are dropped"},
        {{"X", "X", -59.9, false, 0}, winter, "X|-0000", "under a minute west keeps its sign"},
        {{"ETC/GMT-3", "GMT+03", 10800, false, 0}, winter, "GMT+03|+0300", "a six-byte abbreviation fits"},
        {{"X", "ABCDEFG", 3600, false, 0}, winter, "|+0100", "an abbreviation past six bytes is left out"},
        {TOKYO, winter, "JST|+0900", "a zone without daylight saving: the record as it is"},
        {{"ASIA/TOKYO", "QQQ", 1800, false, 0}, winter, "QQQ|+0030", "no shift: the record, not the tables"},
    };
    expect_cases(std::begin(cases), std::end(cases));
}

TEST_F(zone_directives, daylight_zones_resolve_at_the_instant) {
    const zone_case cases[] = {
        {NEW_YORK, instant_of(2016, 1, 15, 12, 0, 0), "EST|-0500", "New York in January"},
        {NEW_YORK, instant_of(2016, 7, 15, 12, 0, 0), "EDT|-0400", "New York in July"},
        // Daylight time begins on 13 March 2016 at 02:00 local time.
        {NEW_YORK, instant_of(2016, 3, 13, 1, 59, 59), "EST|-0500", "the last second of standard time"},
        {NEW_YORK, instant_of(2016, 3, 13, 3, 0, 0), "EDT|-0400", "daylight time has begun"},
        {{"AMERICA/NEW_YORK", "EDT", -14400, true, 3600}, instant_of(2016, 1, 15, 12, 0, 0), "EST|-0500",
         "a record made in summer still resolves at the instant"},
        {{"america/new_york", "EST", -18000, false, 3600}, instant_of(2016, 7, 15, 12, 0, 0), "EDT|-0400",
         "the name in any case"},
        {{"AUSTRALIA/SYDNEY", "EST", 36000, false, 3600}, instant_of(2016, 1, 15, 12, 0, 0), "EDT|+1100",
         "southern summer"},
        {{"AUSTRALIA/SYDNEY", "EST", 36000, false, 3600}, instant_of(2016, 7, 15, 12, 0, 0), "EST|+1000",
         "southern winter"},
        // A name longer than 24 bytes is read whole: its abbreviation is written.
        {INDIANAPOLIS, instant_of(2016, 1, 15, 12, 0, 0), "EST|-0500", "Indianapolis in January"},
        {INDIANAPOLIS, instant_of(2016, 7, 15, 12, 0, 0), "EDT|-0400", "Indianapolis in July"},
        {{"AMERICA/ARGENTINA/COMODRIVADAVIA", "ART", -10800, false, 3600}, instant_of(2016, 7, 15, 12, 0, 0),
         "ART|-0300", "a 32-byte name"},
        // A shift recorded for a name that resolves to nothing: the recorded values.
        {{"NOWHERE/ATALL", "NWT", -3600, false, 3600}, instant_of(2016, 7, 15, 12, 0, 0), "NWT|-0100",
         "an unknown name"},
        // An abbreviation as the zone's name has no daylight shift of its own.
        {{"EDT", "EDT", -14400, true, 3600}, instant_of(2016, 1, 15, 12, 0, 0), "EDT|-0400", "an abbreviation"},
    };
    expect_cases(std::begin(cases), std::end(cases));
}

TEST_F(zone_directives, without_a_time_the_zone_is_taken_at_the_hosts_current_time) {
    set(NEW_YORK);
    const double january_day = day_of(2016, 1, 15);
    host.fix_clock(instant_of(2016, 7, 15, 16, 0, 0), -25200);
    EXPECT_EQ(date(january_day, "%Z %z").text(), "EDT -0400");
    // A time alone is placed on day 0, 1 January 1960, whatever the clock says.
    EXPECT_EQ(time(3725, "%Z %z").text(), "EST -0500");
    host.fix_clock(instant_of(2016, 12, 15, 17, 0, 0), -25200);
    EXPECT_EQ(date(january_day, "%Z %z").text(), "EST -0500");
    // A zone without daylight saving needs no instant.
    set(TOKYO);
    EXPECT_EQ(date(january_day, "%Z %z").text(), "JST +0900");
}

TEST_F(zone_directives, forms_and_modifiers) {
    set(NEW_YORK);
    const double july = instant_of(2016, 7, 15, 12, 0, 0);
    EXPECT_EQ(datetime(july, "%?Z %#z %0Z %5z").text(), "-0400 -0400 EDT -0400");
    EXPECT_EQ(datetime(july, "%X %Z (%z)").text(), "12:00:00 EDT (-0400)");
}

class zone_offset_fit : public zone_directives {
protected:
    const double july = instant_of(2016, 7, 15, 12, 0, 0);
};

TEST_F(zone_offset_fit, a_too_narrow_field_keeps_the_offset_whole_at_its_end) {
    set(NEW_YORK);
    const struct {
        std::int32_t width;
        const char* field;
    } cases[] = {
        {12, "07/15/ -0400"}, {-12, "07/15/ -0400"}, {7, "0 -0400"}, {6, " -0400"},
        {5, "07/15"},  // narrower than the tail: the text as it is
    };
    for (const auto& c : cases) {
        const formatted r = call_slot(july, nullptr, SELECTOR_ZONE_OFFSET | ITEM_DATETIME_FORMAT, c.width);
        EXPECT_EQ(r.status, KLOC_CUT) << c.width;
        EXPECT_EQ(r.field, c.field) << c.width;
        EXPECT_EQ(r.width, c.width) << c.width;
    }
    // Wide enough: the pattern, a blank and the offset.
    const formatted whole = call_slot(july, nullptr, SELECTOR_ZONE_OFFSET | ITEM_DATETIME_FORMAT, 25);
    EXPECT_EQ(whole.status, KLOC_OK);
    EXPECT_EQ(whole.text(), "07/15/2016 12:00:00 -0400");
}

TEST_F(zone_offset_fit, the_tail_is_the_last_offset_written_and_the_head_keeps_whole_characters) {
    set(NEW_YORK);
    const formatted twice = datetime(july, "%z and %z", 8);
    EXPECT_EQ(twice.status, KLOC_CUT);
    EXPECT_EQ(twice.field, "-0 -0400");
    host.set_encoding(refhost::encoding::utf8);
    // Three bytes of each ideograph: four bytes of room hold one of them and a blank.
    const formatted wide = datetime(july, "\xE6\x97\xA5\xE6\x97\xA5 %z", 10);
    EXPECT_EQ(wide.status, KLOC_CUT);
    EXPECT_EQ(wide.field, "\xE6\x97\xA5  -0400");
    // An abbreviation is not a tail: a field too narrow for it is fitted as text.
    const formatted named = datetime(july, "%x %Z", 12);
    EXPECT_EQ(named.status, KLOC_CUT);
    EXPECT_EQ(named.field, "07/15/2016 E");
}

}  // namespace
}  // namespace kloc::testing
