// The engine's frame: pre-expansion, modifiers, unrecognised directives, fitting,
// alignment, the null field, upper-casing and the bounds of the working areas.
#include <gtest/gtest.h>

#include <string>

#include "format/format_pattern.h"
#include "format_test_support.h"
#include "kloc/item_catalog.h"

namespace kloc::testing {
namespace {

class format_engine : public format_fixture {
protected:
    const double monday = day_of(2016, 6, 27);
    const double monday_afternoon = instant_of(2016, 6, 27, 13, 45, 10);
};

TEST_F(format_engine, unrecognised_directives_leave_field_and_width_alone) {
    const char* patterns[] = {
        "%R", "%12d", "%#x", "%#X", "%X%", "ab%", "%#", "%5", "%+", "%?", "%#5+?", "%00d", "% d",
        "%\xC3\xA9", "%1", "%d%!", "%r", "%?R", "%b%X%",
    };
    for (const char* pattern : patterns) {
        const formatted r = datetime(monday_afternoon, pattern, 16);
        EXPECT_EQ(r.status, KLOC_BAD_DIRECTIVE) << pattern;
        EXPECT_EQ(r.width, 16) << pattern;
        EXPECT_EQ(r.field, std::string(16, '~')) << pattern;
    }
}

TEST_F(format_engine, x_and_big_x_expand_once_and_only_in_their_own_case) {
    host.set_item(locale, ITEM_DATE_FORMAT, "%d/%m/%Y");
    EXPECT_EQ(date(monday, "%x").text(), "27/06/2016");
    EXPECT_EQ(datetime(monday_afternoon, "[%x %X]").text(), "[27/06/2016 13:45:10]");
    EXPECT_EQ(date(monday, "%%x").text(), "%x");  // the pair "%%" is kept, then 'x' is text
    // An inserted pattern is not expanded again: its own '%x' is unrecognised.
    host.set_item(locale, ITEM_DATE_FORMAT, "%x");
    EXPECT_EQ(date(monday, "%x").status, KLOC_BAD_DIRECTIVE);
    // A date pattern the host cannot supply inserts nothing.
    host.remove_item(locale, ITEM_DATE_FORMAT);
    EXPECT_EQ(date(monday, "<%x>").text(), "<>");
}

TEST_F(format_engine, empty_or_blank_patterns_give_a_blank_field) {
    for (const char* pattern : {"", " ", "      "}) {
        const formatted r = date(monday, pattern, 10);
        EXPECT_EQ(r.status, KLOC_OK);
        EXPECT_EQ(r.width, 0);
        EXPECT_EQ(r.field, std::string(10, ' '));
    }
}

TEST_F(format_engine, alignment_and_width_variable) {
    struct align_case {
        std::int32_t width;
        const char* field;
    };
    const align_case cases[] = {
        {10, "Monday    "}, {-10, "    Monday"}, {6, "Monday"}, {-6, "Monday"},
    };
    for (const auto& c : cases) {
        const formatted r = date(monday, "%A", c.width);
        EXPECT_EQ(r.status, KLOC_OK) << c.width;
        EXPECT_EQ(r.field, c.field) << c.width;
        EXPECT_EQ(r.width, 6) << c.width;
    }
}

TEST_F(format_engine, too_narrow_a_field_is_filled_and_reported_cut) {
    for (std::int32_t width : {0, 1, 5, -5}) {
        const formatted r = date(monday, "%A %B", width);
        EXPECT_EQ(r.status, KLOC_CUT) << width;
        EXPECT_EQ(r.width, width) << width;
        EXPECT_EQ(r.field, std::string("Monday June").substr(0, static_cast<std::size_t>(std::abs(width))));
    }
}

TEST_F(format_engine, null_field_gives_the_length_and_writes_nothing) {
    std::int32_t width = 3;
    EXPECT_EQ(kloc_format_date(locale, nullptr, &width, "%A %d %B %Y", 11, monday), 19);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(kloc_format_date(locale, nullptr, &width, "", 0, monday), 0);
    EXPECT_EQ(kloc_format_date(locale, nullptr, &width, "%R", 2, monday), KLOC_BAD_DIRECTIVE);
}

TEST_F(format_engine, null_width_and_the_lowest_width_are_bad_arguments) {
    char field[8];
    EXPECT_EQ(kloc_format_date(locale, field, nullptr, "%Y", 2, monday), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(kloc_format_datetime(locale, field, nullptr, "%Y", 2, monday_afternoon), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(kloc_format_time(locale, field, nullptr, "%H", 2, 60.0), KLOC_BAD_ARGUMENT);
    std::int32_t lowest = -2147483647 - 1;
    EXPECT_EQ(kloc_format_date(locale, nullptr, &lowest, "%Y", 2, monday), KLOC_BAD_ARGUMENT);
}

TEST_F(format_engine, upper_case_follows_the_hosts_current_locale_not_the_callers) {
    void* other = host.add_locale("xx_XX");
    host.set_upcase_output(locale, true);
    host.set_current_locale(other);
    EXPECT_EQ(date(monday, "%A %b", 12).field, "Monday Jun  ");
    host.set_current_locale(locale);
    EXPECT_EQ(date(monday, "%A %b", 12).field, "MONDAY JUN  ");
    EXPECT_EQ(date(monday, "%A %B", 8).field, "MONDAY J");  // cut text too
    EXPECT_EQ(date(monday, "%R", 4).field, "~~~~");        // an error upper-cases nothing
    host.set_upcase_output(locale, false);
    host.set_upcase_output(other, true);
    EXPECT_EQ(kloc_format_date(other, nullptr, nullptr, "%Y", 2, monday), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(date(monday, "%a").text(), "Mon");
    // A chain without any settings record reads as "no upper-casing".
    host.clear_settings_chain(locale);
    EXPECT_EQ(date(monday, "%a").text(), "Mon");
}

// The working areas hold 512 bytes; longer texts are cut at a character boundary and
// reported as cut, whatever the field's width.
TEST_F(format_engine, output_longer_than_the_working_area_is_cut_not_overrun) {
    std::string pattern;
    for (int i = 0; i < 100; ++i) pattern += "%A ";  // 100 x "Monday " = 700 bytes
    const formatted wide = date(monday, pattern, 1000);
    EXPECT_EQ(wide.status, KLOC_CUT);
    EXPECT_EQ(wide.width, 1000);
    std::string expected;
    while (expected.size() < 512) expected += "Monday ";
    EXPECT_EQ(wide.field, expected.substr(0, 512) + std::string(488, ' '));
    std::int32_t width = 0;
    EXPECT_EQ(kloc_format_date(locale, nullptr, &width, pattern.data(), static_cast<std::int32_t>(pattern.size()),
                               monday),
              699);  // the whole text's length, trailing blank trimmed from the pattern
}

TEST_F(format_engine, pattern_longer_than_the_working_area_is_cut_at_its_end) {
    const std::string literal(511, 'a');
    // The directive that straddles the end is dropped, not read past the area.
    const formatted r = date(monday, literal + "%Y", 600);
    EXPECT_EQ(r.status, KLOC_CUT);
    EXPECT_EQ(r.field, literal + std::string(89, ' '));
    const formatted longer = date(monday, std::string(100000, 'b'), 520);
    EXPECT_EQ(longer.status, KLOC_CUT);
    EXPECT_EQ(longer.field, std::string(512, 'b') + std::string(8, ' '));
    // Expanded %x texts count toward the area too.
    std::string many;
    for (int i = 0; i < 60; ++i) many += "%x";  // 60 x "06/27/2016" = 600 bytes
    const formatted expanded = date(monday, many, 700);
    EXPECT_EQ(expanded.status, KLOC_CUT);
    EXPECT_EQ(expanded.field.substr(0, 20), "06/27/201606/27/2016");
}

TEST_F(format_engine, exactly_512_bytes_fit) {
    const std::string pattern(510, 'c');
    const formatted r = date(monday, pattern + "%d", 512);
    EXPECT_EQ(r.status, KLOC_OK);
    EXPECT_EQ(r.width, 512);
    EXPECT_EQ(r.field, pattern + "27");
}

// Names and numbers that meet the working area's end: what fits is kept (a number cut
// to its leading digits), nothing is written past it.
TEST_F(format_engine, names_and_numbers_at_the_working_areas_end) {
    std::string names;
    for (int i = 0; i < 85; ++i) names += "%A";  // 85 x "Monday" = 510 bytes
    std::string mondays;
    for (int i = 0; i < 85; ++i) mondays += "Monday";
    struct case_row {
        std::string tail;
        std::string text;  // the area's 512 bytes or fewer
        std::int32_t status;
    };
    const case_row cases[] = {
        {"%#d", mondays + "27", KLOC_OK},
        {"a%#d", mondays + "a2", KLOC_CUT},
        {"a%#m", mondays + "a6", KLOC_OK},
        {"%d%d", mondays + "27", KLOC_CUT},
        {"a%d", mondays + "a2", KLOC_CUT},
        {"%A", mondays + "Mo", KLOC_CUT},
        {"a%a", mondays + "aM", KLOC_CUT},
    };
    for (const case_row& c : cases) {
        const formatted r = date(monday, names + c.tail, 600);
        EXPECT_EQ(r.status, c.status) << c.tail;
        EXPECT_EQ(r.field, c.text + std::string(600 - c.text.size(), ' ')) << c.tail;
    }
}

// Literal bytes that arrive once the area is full are left out of the field but still
// counted in the length a null field asks for, like names and numbers.
TEST_F(format_engine, bytes_past_the_working_areas_end_count_toward_the_length) {
    std::string names;
    for (int i = 0; i < 85; ++i) names += "%A";  // 510 bytes
    struct case_row {
        const char* tail;
        std::int32_t length;
    };
    const case_row cases[] = {
        {"ab", 512}, {"abc", 513}, {"abcdefgh", 518}, {"a%Ab", 518}, {"%Aab", 518}, {"%d-%d", 515},
    };
    for (const case_row& c : cases) {
        const std::string pattern = names + c.tail;
        std::int32_t width = 0;
        EXPECT_EQ(kloc_format_date(locale, nullptr, &width, pattern.data(), static_cast<std::int32_t>(pattern.size()),
                                   monday),
                  c.length)
            << c.tail;
        const formatted r = date(monday, pattern, 600);
        EXPECT_EQ(r.status, c.length > 512 ? KLOC_CUT : KLOC_OK) << c.tail;
        EXPECT_EQ(r.field.size(), 600u) << c.tail;
    }
}

}  // namespace
}  // namespace kloc::testing
