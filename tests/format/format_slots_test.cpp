// Slots 1 to 3: pattern choice, ranges, rounding, decimals words, and any input at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "format_test_support.h"
#include "kloc/item_catalog.h"

namespace kloc::testing {
namespace {

// Calls go through the fixture's helpers, which also check that nothing is written past the field;
// bytes still '~' afterwards show that a refused call left the field alone.
class format_slots : public format_fixture {
protected:
    const double monday = day_of(2016, 6, 27);
};

TEST_F(format_slots, date_range_is_checked_after_the_pattern_is_chosen) {
    // Day 0 is 1960-01-01, so the first accepted day, 1582-01-01, is -138061. The last is 6589335,
    // and the list below starts one day beyond each end.
    EXPECT_EQ(date(-138061, "%Y-%m-%d").text(), "1582-01-01");
    EXPECT_EQ(date(6589335, "%Y").status, KLOC_OK);
    // Several NaN bit patterns are listed because ordered comparisons with a NaN are false: a
    // check that only asks whether the value lies below the first or above the last day would let
    // them through.
    const double outside[] = {-138062, 6589336, 1e300, -1e300, missing_value(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(), std::bit_cast<double>(0x7FF0000000000001ull),
                              std::bit_cast<double>(0xFFF8DEADBEEF0000ull)};
    for (double value : outside) {
        const formatted r = date(value, "%Y", 8);
        EXPECT_EQ(r.status, KLOC_OUT_OF_RANGE) << value;
        EXPECT_EQ(r.field, "~~~~~~~~");
        EXPECT_EQ(r.width, 8);
    }
    // A pattern item that cannot be fetched fails first.
    EXPECT_EQ(date_item(missing_value(), 200).status, KLOC_FAILED);
}

TEST_F(format_slots, date_pattern_sources) {
    EXPECT_EQ(date_item(monday, ITEM_DATE_FORMAT).text(), "06/27/2016");
    // With a null pattern, an item number of 0 or less means no pattern: the call succeeds with a
    // blank field and a width of 0. An item the host cannot supply, such as 189, is an error and
    // leaves field and width as they were.
    const formatted none = date_item(monday, 0, 6);
    EXPECT_EQ(none.status, KLOC_OK);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.field, "      ");
    EXPECT_EQ(date_item(monday, -5, 3).field, "   ");
    const formatted missing_item = date_item(monday, 189, 6);
    EXPECT_EQ(missing_item.status, KLOC_FAILED);
    EXPECT_EQ(missing_item.width, 6);
    EXPECT_EQ(missing_item.field, "~~~~~~");
}

TEST_F(format_slots, date_list_takes_the_first_item_that_fits_the_width) {
    // Widths in en_US: 32 -> 29, 31 -> 18, 30 -> 12, 29 -> 8.
    const std::vector<std::int32_t> list = {32, 31, 30, 29, 0};
    // List order sets the preference. At width 12, items 32 and 31 need 29 and 18 and are passed
    // over, then 30 needs exactly 12. At width 7 the closing 0 is reached with nothing chosen,
    // which is a failure and not a blank field.
    EXPECT_EQ(date_list(monday, list, 12).text(), "Jun 27, 2016");
    EXPECT_EQ(date_list(monday, list, 20).text(), "June 27, 2016");
    EXPECT_EQ(date_list(monday, list, 8).text(), "06/27/16");
    EXPECT_EQ(date_list(monday, list, 7).status, KLOC_FAILED);
    EXPECT_EQ(date_list(monday, {0}, 40).status, KLOC_FAILED);
    // The comparison is signed: a right-aligned (negative) width fits no item.
    EXPECT_EQ(date_list(monday, list, -40).status, KLOC_FAILED);
    // A listed item the host cannot supply fails at once, even after one that would fit.
    EXPECT_EQ(date_list(monday, {31, 250, 29, 0}, 12).status, KLOC_FAILED);
    // Item 29 needs 8 and is taken, so the search ends before it gets to 250.
    EXPECT_EQ(date_list(monday, {31, 29, 250, 0}, 12).text(), "06/27/16");
}

TEST_F(format_slots, datetime_items_and_the_zone_bit) {
    const double value = instant_of(2016, 6, 27, 13, 45, 10);
    EXPECT_EQ(call_slot(value, nullptr, ITEM_DATETIME_FORMAT).text(), "06/27/2016 13:45:10");
    EXPECT_EQ(call_slot(value, nullptr, ITEM_DATETIME_AMPM_FORMAT).text(), "06/27/2016 01:45:10 PM");
    EXPECT_EQ(call_slot(value, nullptr, 0, 4).field, "    ");
    // -0x1001 has every bit set but 0x1000, which announces a decimals argument. None is passed
    // here, so with that bit set the slot would read an argument that does not exist.
    EXPECT_EQ(call_slot(value, nullptr, -0x1001, 4).field, "    ");  // negative, decimals bit clear
    EXPECT_EQ(call_slot(value, nullptr, 0x200 | ITEM_DATETIME_FORMAT).text(), "06/27/2016 13:45:10");
    EXPECT_EQ(call_slot(value, nullptr, 199).status, KLOC_FAILED);
    // The zone bit appends " %z": the offset of the zone in force.
    host.set_zone(locale, "ASIA/KOLKATA", "IST", 19800, false, 0);
    // 19800 seconds are 5 hours and 30 minutes, hence +0530.
    EXPECT_EQ(call_slot(value, nullptr, SELECTOR_ZONE_OFFSET | ITEM_DATETIME_FORMAT, 40).text(),
              "06/27/2016 13:45:10 +0530");
    // Slot 3 ignores the zone bit.
    EXPECT_EQ(call_slot(3725, nullptr, SELECTOR_ZONE_OFFSET | ITEM_TIME_FORMAT, 64, std::nullopt, true).text(),
              "01:02:05");
}

TEST_F(format_slots, datetime_and_time_ranges) {
    EXPECT_EQ(datetime(-11928470400.0, "%Y-%m-%d %T").text(), "1582-01-01 00:00:00");
    EXPECT_EQ(datetime(569318630399.0, "%Y").status, KLOC_OK);
    for (double v : {-11928470401.0, 569318630400.0, missing_value(), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(datetime(v, "%Y", 4).status, KLOC_OUT_OF_RANGE) << v;
    }
    for (double v : {-1.0, -1e-300, missing_value(), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(time(v, "%H", 4).status, KLOC_OUT_OF_RANGE) << v;
    }
    // An elapsed time's hours are written in full, beyond 2^31 too; a time whose hours
    // no longer fit 63 bits is refused rather than written with a cut number.
    EXPECT_EQ(time(1e13, "%H:%M:%S").text(), "2777777777:46:40");
    EXPECT_EQ(time(1e13, "%n").text(), "115740740");
    EXPECT_EQ(time(1e13, "%K").text(), "2777777777");
    EXPECT_EQ(time(0x1p62 * 3600, "%H").text(), "4611686018427387904");
    EXPECT_EQ(time(0x1p63 * 3600 - 0x1p22, "%H").text(), "9223372036854774784");
    for (double v : {0x1p63 * 3600, 1e300, std::numeric_limits<double>::max()}) {
        EXPECT_EQ(time(v, "%M", 4).status, KLOC_OUT_OF_RANGE) << v;
    }
}

// The fraction of a second is the double's exact value correctly rounded to the places
// asked for, carrying into the whole second when it rounds up to one.
TEST_F(format_slots, second_fractions_are_correctly_rounded) {
    struct fraction_case {
        double time;
        std::int32_t decimals;
        const char* expected;
    };
    const fraction_case cases[] = {
        {3 * 3600 + 5 * 60 + 7.4321, 6, "07.432100"},
        {3 * 3600 + 5 * 60 + 7.21, 6, "07.210000"},
        {7.21, 2, "07.21"},
        {7.125, 2, "07.13"},       // an exact half rounds up
        {0.1, 17, "00.10000000000000001"},  // the double nearest 0.1, to its 17th place
        {59.5, 1, "59.5"},
        {1e-20, 31, "00.0000000000000000000100000000000"},
    };
    for (const fraction_case& c : cases) {
        EXPECT_EQ(time(c.time, "%S", 64, c.decimals).text(), c.expected) << c.time << " to " << c.decimals;
    }
    // Unrounded by the caller, '%s' rounds the second; digits that round up carry.
    EXPECT_EQ(time(59.9999999, "%s", 64, DECIMALS_UNROUNDED | 3).text(), "60.000");
}

TEST_F(format_slots, rounding_before_splitting) {
    // 90061.5 is 25 h, 1 min and 1.5 s. Without a decimals word it is first rounded to 90062 whole
    // seconds; with DECIMALS_UNROUNDED the fraction is dropped. Hours run on past 24.
    EXPECT_EQ(time(90061.5, "%H:%M:%S").text(), "25:01:02");
    EXPECT_EQ(time(90061.4, "%H:%M:%S").text(), "25:01:01");
    EXPECT_EQ(time(90061.5, "%H:%M:%S", 64, DECIMALS_UNROUNDED).text(), "25:01:01");  // unrounded
    const double last = instant_of(2016, 12, 31, 23, 59, 59.996);
    // To 2 places 59.996 becomes 60.00, and the carry runs through minute, hour, day and year
    // because the whole value is rounded before it is split. Rounding the seconds after the split
    // would leave 60 in the old year.
    EXPECT_EQ(datetime(last, "%Y-%m-%d %T", 64, 2).text(), "2017-01-01 00:00:00");
    EXPECT_EQ(datetime(last, "%Y-%m-%d %H:%M:%S", 64, 2).text(), "2017-01-01 00:00:00.00");
    EXPECT_EQ(datetime(last, "%Y-%m-%d %H:%M:%S", 64, 3).text(), "2016-12-31 23:59:59.996");
    // With the unrounded bit, %S shows no fraction even though 3 decimals are asked for.
    EXPECT_EQ(datetime(last, "%S", 64, DECIMALS_UNROUNDED | 3).text(), "59");
}

TEST_F(format_slots, decimals_outside_0_to_31_are_refused) {
    const double value = instant_of(2016, 6, 27, 13, 45, 10);
    EXPECT_EQ(datetime(value, "%S", 8, 32).status, KLOC_DECIMALS_TOO_LARGE);
    // The unrounded bit does not lift the limit: the count of 40 is still checked.
    EXPECT_EQ(datetime(value, "%S", 8, DECIMALS_UNROUNDED | 40).status, KLOC_DECIMALS_TOO_LARGE);
    EXPECT_EQ(datetime(value, "%S", 8, -1).status, KLOC_DECIMALS_TOO_SMALL);
    EXPECT_EQ(time(5, "%S", 8, 0x7FFFFFFF).status, KLOC_DECIMALS_TOO_LARGE);
    EXPECT_EQ(time(5, "%S", 8, -2147483647 - 1).status, KLOC_DECIMALS_TOO_SMALL);
    const formatted r = time(5, "%S", 8, 0x2000);
    EXPECT_EQ(r.status, KLOC_DECIMALS_TOO_LARGE);
    EXPECT_EQ(r.field, "~~~~~~~~");
}

// Any pattern bytes, width and value: a known status, and never a byte past the field.
TEST_F(format_slots, arbitrary_input_never_writes_past_the_field) {
    std::mt19937 random(7);
    const std::string alphabet = "%%%%#0123456789+?aAbBcCdDeEfFhHiIjJkKlLmMnNoOpPqQsStTyYxXRz \xC3\xA9\x80\xFF";
    const double values[] = {0, -138061, 6589335.9, 1e9, -1e12, 569318630399.0, 0.5, 1e300,
                             missing_value(), std::numeric_limits<double>::infinity(),
                             std::bit_cast<double>(0x7FF4000000000001ull), -0.0, 5e-324};
    const std::int32_t widths[] = {0, 1, 2, 5, 6, 7, -1, -7, 13, 40, -40, 600, -600};
    const std::int32_t allowed[] = {KLOC_OK, KLOC_CUT, KLOC_BAD_DIRECTIVE, KLOC_OUT_OF_RANGE, KLOC_FAILED};
    for (int round = 0; round < 3000; ++round) {
        std::string pattern;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) pattern += alphabet[random() % alphabet.size()];
        const double value = values[random() % std::size(values)];
        const std::int32_t width = widths[random() % std::size(widths)];
        // Counts run from 0 to 39, so 32 to 39 reach the "too large" refusal, while "too small"
        // cannot occur and is not among the known statuses.
        const int decimals = static_cast<int>(random() % 40) | (random() % 2 ? DECIMALS_UNROUNDED : 0);
        // The check for stray writes sits in the helpers, whose finish() compares the guard bytes
        // after each call; the loop body adds only the status and the reported length.
        for (const formatted& r : {date(value, pattern, width), datetime(value, pattern, width, decimals),
                                   time(value, pattern, width, decimals)}) {
            bool known = std::find(std::begin(allowed), std::end(allowed), r.status) != std::end(allowed) ||
                         r.status == KLOC_DECIMALS_TOO_LARGE;
            EXPECT_TRUE(known) << r.status << " for '" << pattern << "'";
            if (r.status == KLOC_OK) {
                EXPECT_LE(r.width, std::abs(width));
            }
        }
    }
}

}  // namespace
}  // namespace kloc::testing
