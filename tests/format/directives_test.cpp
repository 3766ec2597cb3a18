// What every directive writes, as tables of pattern and expected text.
#include <gtest/gtest.h>

#include "format/format_pattern.h"
#include "format_test_support.h"
#include "kloc/item_catalog.h"

namespace kloc::testing {
namespace {

// Checks the text each formatting directive produces, using tables that pair a pattern with its
// exact output. Each test builds a date, datetime or time value, sends it with every pattern
// through the fixture's call for that kind of value, and compares the returned text; one test
// calls the engine directly to pass a combination of missing values. Several tests first set or
// remove items of the host's locale. Such a change holds for the later calls of the same test, so
// the order of statements there matters.
struct pattern_case {
    const char* pattern;
    const char* expected;
};

class directives : public format_fixture {};

// Monday 27 June 2016, 13:45:10 (a datetime through slot 2).
TEST_F(directives, datetime_directives_write_their_datum) {
    const double value = instant_of(2016, 6, 27, 13, 45, 10);
    // A bar after a directive makes its padding visible: "%C|" gives "June" and five blanks before
    // the bar, while "%t|" shows that %t wrote nothing at all. Day 179 is the 152 days of January
    // to May in a leap year plus 27.
    const pattern_case cases[] = {
        {"%A %d %B %Y", "Monday 27 June 2016"},
        {"%a %b %y", "Mon Jun 16"},
        {"%?A %?B %?Y", "Mon Jun 16"},
        {"%J", "179"},
        {"%j", "179"},
        {"%Q|%q|%?Q", "2nd quarter|Q2|Q2"},
        {"%%", "%"},
        {"%#%", "%"},
        {"%5d", "27"},
        {"%05d", "27"},
        {"%D %e %E", "27 27 27"},
        {"%m %N %?M %O %o", "06 06 06  6  6"},
        {"%M", "45"},
        {"%H %h %K %k", "13 13 13 13"},
        {"%I %i %L %l", "01 01 01 01"},
        {"%P %p", "PM PM"},
        {"%T|%t|", "13:45:10||"},
        {"%S %s", "10 10"},
        {"%n", "0"},
        {"%x %X", "06/27/2016 13:45:10"},
        {"%C|%c|", "June     |June     |"},
        {"%F|%f|", "Monday   |Mon|"},
        {"%#d %#m %#J %#H", "27 6 179 13"},
        {"day %d of %B", "day 27 of June"},
        {"a?b #%d", "a?b #27"},
        {"%A   ", "Monday"},  // trailing blanks of the pattern produce nothing
    };
    for (const auto& c : cases) {
        const formatted r = datetime(value, c.pattern);
        EXPECT_EQ(r.status, KLOC_OK) << c.pattern;
        EXPECT_EQ(r.text(), c.expected) << c.pattern;
    }
}

// Day 5 and month 3 have one digit, so zero padding, blank padding and no padding give different
// texts, which the 27th could not show for the day. '#' drops leading zeros but leaves the blank
// of %E in place.
TEST_F(directives, single_digit_days_and_months_follow_the_pad_mode) {
    const double value = day_of(2016, 3, 5);
    const pattern_case cases[] = {
        {"%#d", "5"}, {"%d", "05"}, {"%E", " 5"}, {"%#E", " 5"}, {"%m", "03"}, {"%#m", "3"},
        {"%O", " 3"}, {"%J", "065"}, {"%#J", "65"}, {"%y", "16"}, {"%#y", "16"}, {"%Y", "2016"},
    };
    for (const auto& c : cases) {
        const formatted r = date(value, c.pattern);
        EXPECT_EQ(r.status, KLOC_OK) << c.pattern;
        EXPECT_EQ(r.text(), c.expected) << c.pattern;
    }
    // 2007 is needed here because its last two digits start with a zero: '#' reduces 07 to 7,
    // whereas 16 reads the same in both modes.
    EXPECT_EQ(date(day_of(2007, 1, 1), "%#y %y %Y").text(), "7 07 2007");
}

// A year of five digits keeps all of them, the week-based year too; '%y' its last two.
TEST_F(directives, years_of_five_digits_are_written_whole) {
    const pattern_case cases[] = {
        {"%Y", "10009"}, {"%G", "10009"}, {"%y", "09"}, {"%Y-%m-%d", "10009-01-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(date(day_of(10009, 1, 5), c.pattern).text(), c.expected) << c.pattern;
    // The last day with a four-digit year, the other side of the step to five digits. It is a
    // Friday, so its week still belongs to 9999 and %G agrees with %Y.
    EXPECT_EQ(date(day_of(9999, 12, 31), "%Y %G").text(), "9999 9999");
    EXPECT_EQ(date(day_of(19999, 12, 30), "%Y").text(), "19999");
}

TEST_F(directives, hash_selects_the_stand_alone_names) {
    // Offsets count from the first name of a run: day 1 is Monday because the run starts at
    // Sunday, month 5 is June, and quarter 1 is the second. They must match the date below, or the
    // changed names would never be shown.
    host.set_item(locale, ITEM_SA_DAY1 + 1, "MONDAY-SA");
    host.set_item(locale, ITEM_SA_ABDAY1 + 1, "MO");
    host.set_item(locale, ITEM_SA_MON01 + 5, "JUNE-SA");
    host.set_item(locale, ITEM_SA_ABMON01 + 5, "JN");
    host.set_item(locale, ITEM_SA_QTR1 + 1, "Q-TWO");
    host.set_item(locale, ITEM_SA_ABQTR1 + 1, "q2");
    const double value = day_of(2016, 6, 27);
    EXPECT_EQ(date(value, "%#A %#a %#B %#b %#Q %#q").text(), "MONDAY-SA MO JUNE-SA JN Q-TWO q2");
    // The ordinary names are unchanged, which proves that the two runs are read separately and
    // that '#' holds for its own directive only.
    EXPECT_EQ(date(value, "%A %a %B %b %Q %q").text(), "Monday Mon June Jun 2nd quarter Q2");
    // C always takes the full names of the pad mode's run; F pads to the run's longest.
    EXPECT_EQ(date(value, "%#C|").text(), "JUNE-SA  |");
    // MONDAY-SA fills its 9 bytes exactly, while MO gets one blank to reach the 3 bytes of the
    // longest short name.
    EXPECT_EQ(date(value, "%#F|%#f|").text(), "MONDAY-SA|MO |");
}

TEST_F(directives, padded_names_use_the_longest_name_of_the_run) {
    // The long name belongs to May but the date is in January: 7 bytes of "January" plus 11 blanks
    // make 18, so the width comes from the whole run and not from the name shown.
    host.set_item(locale, ITEM_MON01 + 4, "Mai-is-the-longest");
    EXPECT_EQ(date(day_of(2016, 1, 2), "%C|").text(), "January           |");
    // An empty name is padded to the longest of the others (Wednesday gone: 8 bytes).
    host.set_item(locale, ITEM_DAY1 + 3, "");
    EXPECT_EQ(date(day_of(2016, 6, 29), "%F|").text(), "        |");
}

TEST_F(directives, elapsed_hours_and_clock_edges) {
    // 360000 seconds are 100 hours, or 4 days and 4 hours. %H, %K and %T keep the whole count,
    // while %I, %L and %P use the 4 hours left after whole days.
    const pattern_case hundred_hours[] = {
        {"%H", "100"}, {"%K", "100"}, {"%n", "4"}, {"%I", "04"}, {"%L", "04"}, {"%P", "AM"}, {"%T", "100:00:00"},
    };
    for (const auto& c : hundred_hours) EXPECT_EQ(time(360000, c.pattern).text(), c.expected) << c.pattern;
    const pattern_case midnight[] = {
        {"%K", "24"}, {"%I", "12"}, {"%L", "00"}, {"%P", "AM"}, {"%H", "00"}, {"%#H", "0"}, {"%n", "0"},
    };
    for (const auto& c : midnight) EXPECT_EQ(time(0, c.pattern).text(), c.expected) << c.pattern;
    const pattern_case noon[] = {{"%I", "12"}, {"%L", "12"}, {"%P", "PM"}};
    for (const auto& c : noon) EXPECT_EQ(time(12 * 3600, c.pattern).text(), c.expected) << c.pattern;
    EXPECT_EQ(time(23 * 3600 + 59 * 60 + 59, "%I:%M:%S %p").text(), "11:59:59 PM");
    // 49 hours are 2 days and 1 hour, so %n must be the quotient; at 100 hours quotient and
    // remainder are both 4 and could not be told apart.
    EXPECT_EQ(time(49 * 3600, "%n %H %P").text(), "2 49 AM");
}

TEST_F(directives, missing_parts_write_the_marker) {
    // A date alone has no clock; a time alone has no calendar date.
    const pattern_case date_alone[] = {
        {"%H:%M", "**:**"}, {"%S", "**"}, {"%T", "**:**:**"}, {"%P", "**"}, {"%K", "**"}, {"%n", "**"},
        {"%I", "12"},       {"%L", "00"},
    };
    for (const auto& c : date_alone) EXPECT_EQ(date(day_of(2016, 6, 27), c.pattern).text(), c.expected) << c.pattern;
    const pattern_case time_alone[] = {
        {"%A", "**"}, {"%a", "**"}, {"%B", "**"}, {"%C", "**"}, {"%F", "**"}, {"%Q", "**"},
        {"%d", "**"}, {"%E", "**"}, {"%m", "**"}, {"%O", "**"}, {"%Y", "**"}, {"%y", "**"},
        {"%+Y", "**"}, {"%J", "000"},
    };
    // %J likewise writes three zeros instead of stars when there is no date.
    for (const auto& c : time_alone) EXPECT_EQ(time(3661, c.pattern).text(), c.expected) << c.pattern;
}

TEST_F(directives, names_the_host_cannot_supply_write_the_marker_or_the_designator_fallback) {
    // Only the first item of each run is removed. Monday and June have items of their own further
    // on, yet their full names go missing too, because a run is reached through its first item.
    host.remove_item(locale, ITEM_DAY1);
    host.remove_item(locale, ITEM_MON01);
    host.remove_item(locale, ITEM_QTR1);
    host.remove_item(locale, ITEM_AM);
    host.remove_item(locale, ITEM_PM);
    const double morning = instant_of(2016, 6, 27, 9, 0, 0);
    EXPECT_EQ(datetime(morning, "%A|%B|%C|%F|%Q|%P").text(), "**|**|**|**|**|AM");
    // Six hours later it is 15:00, so the fallback designator still depends on the hour.
    EXPECT_EQ(datetime(morning + 6 * 3600, "%P").text(), "PM");
    // Neighbours of a run are read from the first item's record, not fetched one by one.
    EXPECT_EQ(datetime(morning, "%a %b").text(), "Mon Jun");
}

TEST_F(directives, seconds_and_fraction_digits) {
    const double base = instant_of(2016, 6, 27, 13, 45, 0);
    // Rounded by the caller (decimals word 2): S carries the fraction, s does not.
    EXPECT_EQ(datetime(base + 5.25, "%S|%s|%T", 64, 2).text(), "05.25|05|13:45:05");
    // Unrounded (DECIMALS_UNROUNDED | 2): S truncates; s rounds here and carries the fraction.
    EXPECT_EQ(datetime(base + 5.25, "%S|%s", 64, DECIMALS_UNROUNDED | 2).text(), "05|05.25");
    // 5.996 separates the two ways: cut to whole seconds it is 05, rounded to two digits it is
    // 06.00, both within one text.
    EXPECT_EQ(datetime(base + 5.996, "%S|%s", 64, DECIMALS_UNROUNDED | 2).text(), "05|06.00");
    // Rounded to the next minute before the value is split.
    EXPECT_EQ(datetime(base + 59.996, "%M:%S", 64, 2).text(), "46:00.00");
    // The decimal point is the locale's.
    host.set_item(locale, ITEM_NUM_DECIMAL_POINT, ",");
    EXPECT_EQ(datetime(base + 5.5, "%S", 64, 1).text(), "05,5");
    // Without the item the separator falls back to a point; the comma set above does not linger.
    host.remove_item(locale, ITEM_NUM_DECIMAL_POINT);
    EXPECT_EQ(datetime(base + 5.5, "%S", 64, 1).text(), "05.5");
    // Thirty-one digits never run past the output.
    EXPECT_EQ(datetime(base + 5.5, "%S", 64, 31).text(), "05.5000000000000000000000000000000");
}

TEST_F(directives, fraction_digits_of_a_missing_second_are_stars) {
    char field[32];
    std::int32_t width = sizeof field;
    const double none = missing_value();
    // The date is present and the three other values are missing, yet two fraction digits are
    // requested. The width variable passes the field's size in and brings the text's length back.
    ASSERT_EQ(format_pattern(locale, day_of(2016, 6, 27), none, none, none, "%S", 2, field, &width, 2), KLOC_OK);
    // Two stars stand for the second and one for each fraction digit; the decimal point itself is
    // still written.
    EXPECT_EQ(text_of(field, width), "**.**");
}

TEST_F(directives, era_years_by_locid) {
    struct era_case {
        const char* locid;
        int year, month, day;
        const char* pattern;
        const char* expected;
    };
    // Thailand adds 543 (2016 gives 2559) and Taiwan subtracts 1911 (2016 gives 105), with earlier
    // years counted backwards from 1911 as 1, so 1900 gives 12. Japan's year restarts at 1 on the
    // exact day an era begins, hence the pairs of neighbouring days; a date before the first era
    // keeps its ordinary year.
    const era_case cases[] = {
        {"TH", 2016, 6, 27, "%+Y", "2559"},
        {"TH", 2016, 6, 27, "%+y", "59"},
        {"TW", 2016, 6, 27, "%+Y", "0105"},
        {"TW", 1911, 6, 27, "%+Y", "0001"},
        {"TW", 1900, 6, 27, "%+Y", "0012"},
        {"JP", 1989, 1, 7, "%+Y", "0064"},
        {"JP", 1989, 1, 8, "%+Y", "0001"},
        {"JP", 1926, 12, 25, "%+Y", "0001"},
        {"JP", 1912, 7, 29, "%+Y", "0045"},
        {"JP", 1868, 4, 5, "%+Y", "1868"},
        {"JP", 2019, 4, 30, "%+Y", "0031"},  // Heisei's last day
        {"JP", 2019, 5, 1, "%+Y", "0001"},   // Reiwa
        {"JP", 2026, 3, 14, "%+y", "08"},
        {"US", 2016, 6, 27, "%+Y", "2016"},
        {"TH", 2016, 6, 27, "%+Y %Y", "2559 2559"},   // the era flag holds to the end
        {"TH", 2016, 6, 27, "%Y %+Y %y", "2016 2559 59"},
        {"TH", 2016, 6, 27, "%+?Y|%#+y", "59|59"},
    };
    for (const auto& c : cases) {
        // Item 5 holds the locid that selects the era, so it is set again before each row.
        host.set_item(locale, 5, c.locid);
        EXPECT_EQ(date(day_of(c.year, c.month, c.day), c.pattern).text(), c.expected) << c.locid << " " << c.pattern;
    }
    host.remove_item(locale, 5);
    EXPECT_EQ(date(day_of(2016, 6, 27), "%+Y").text(), "2016");
    // The locid must match as a whole: a longer text that merely begins with TH gets the ordinary
    // year, as a missing item does.
    host.set_item(locale, 5, "THX");
    EXPECT_EQ(date(day_of(2016, 6, 27), "%+Y").text(), "2016");
}

}  // namespace
}  // namespace kloc::testing
