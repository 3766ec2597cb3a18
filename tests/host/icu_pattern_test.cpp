// ICU date patterns to '%' patterns, number pattern layouts, and marks fitted to their places.
#include <gtest/gtest.h>

#include <string>

#include "host/fitted_text.h"
#include "host/icu_number_layout.h"
#include "host/icu_pattern.h"

namespace kloc::testing {
namespace {

using refhost::converted_pattern;
using refhost::pattern_names;

// Name widths like English, with stand-alone runs of other widths so that a test sees
// which run a directive was measured by.
pattern_names english_like() {
    pattern_names names;
    names.widths.month_full = 9;        // September
    names.widths.month_abbrev = 3;      // Sep
    names.widths.sa_month_full = 10;
    names.widths.sa_month_abbrev = 4;
    names.widths.weekday_full = 9;      // Wednesday
    names.widths.weekday_abbrev = 3;    // Wed
    names.widths.sa_weekday_full = 11;
    names.widths.sa_weekday_abbrev = 5;
    names.widths.quarter_full = 11;     // 1st quarter
    names.widths.quarter_abbrev = 2;    // Q1
    names.widths.sa_quarter_full = 12;
    names.widths.sa_quarter_abbrev = 6;
    names.widths.designator = 2;        // AM
    names.era = "AD";
    return names;
}

struct conversion_case {
    const char* icu;
    const char* expected;
    std::int32_t width;
};

TEST(icu_pattern, converts_fields_by_the_table) {
    const conversion_case cases[] = {
        // Numeric dates: one letter is natural digits ('#'), two are padded.
        {"M/d/yy", "%#m/%#d/%y", 8},
        {"MM/dd/y", "%m/%d/%Y", 10},
        {"dd.MM.yy", "%d.%m.%y", 8},
        {"yyyy-MM-dd", "%Y-%m-%d", 10},
        {"u yyy", "%Y %Y", 9},
        // Names measured by their runs: format, then stand-alone ('#').
        {"EEEE, MMMM d, y", "%A, %B %#d, %Y", 29},
        {"EEE, MMM d, y", "%a, %b %#d, %Y", 17},
        {"cccc LLLL", "%#A %#B", 22},
        {"ccc LLL", "%#a %#b", 10},
        {"EEEEE MMMMM", "%a %b", 7},  // narrow names: the abbreviated ones
        {"QQQQ y", "%Q %Y", 16},
        {"QQQ y", "%q %Y", 7},
        {"Q", "%q", 2},
        {"qqqq qqq", "%#Q %#q", 19},
        {"eeee eee ee c", "%A %a %u %u", 17},
        // Times.
        {"h:mm:ss a", "%#I:%M:%S %p", 11},
        {"hh:mm a", "%I:%M %p", 8},
        {"HH:mm:ss", "%H:%M:%S", 8},
        {"H:mm", "%#H:%M", 5},
        {"KK:mm B", "%L:%M %p", 8},
        {"k:mm b", "%#K:%M %p", 8},
        {"m s", "%#M %#S", 5},
        // The fraction goes with '%S', and so does the mark before it.
        {"HH:mm:ss.SSS", "%H:%M:%S", 8},
        {"H:mm:ss,SS", "%#H:%M:%S", 8},
        {"ss SSS", "%S ", 3},
        // Zones: names become the abbreviation, numeric forms the offset.
        {"HH:mm:ss z", "%H:%M:%S %Z", 15},
        {"zzzz v VVVV", "%Z %Z %Z", 20},
        {"Z ZZZZZ O xxx X", "%z %z %z %z %z", 29},
        // Days of the year, weeks and week years.
        {"D DDD", "%#j %j", 7},
        {"w ww", "%#V %V", 5},
        {"Y YY YYYY", "%G %g %G", 12},
        // Fields without an equivalent are dropped; the era is literal text.
        {"d W", "%#d ", 3},
        {"F g A", "  ", 2},
        {"d MMM y G", "%#d %b %Y AD", 14},
        // Literal text: quoted, doubled apostrophes, '%' doubled, UTF-8 copied.
        {"d 'de' MMMM 'de' y", "%#d de %B de %Y", 23},
        {"'o''clock' h", "o'clock %#I", 10},
        {"''", "'", 1},
        {"h 'abc", "%#I abc", 6},  // an unclosed quote runs to the end
        {"'100%' y", "100%% %Y", 9},
        {"y\xE5\xB9\xB4M\xE6\x9C\x88" "d\xE6\x97\xA5", "%Y\xE5\xB9\xB4%#m\xE6\x9C\x88%#d\xE6\x97\xA5", 17},
        // Direction marks stay; no-break and thin spaces become blanks.
        {"d\xE2\x80\x8F/M\xE2\x80\x8F/y", "%#d\xE2\x80\x8F/%#m\xE2\x80\x8F/%Y", 16},
        {"h:mm\xE2\x80\xAF" "a", "%#I:%M %p", 8},
        {"d.\xC2\xA0MMMM", "%#d. %B", 13},
        {"", "", 0},
    };
    const pattern_names names = english_like();
    for (const conversion_case& c : cases) {
        const converted_pattern got = refhost::convert_icu_pattern(c.icu, names);
        EXPECT_EQ(got.text, c.expected) << "ICU pattern: " << c.icu;
        EXPECT_EQ(got.width, c.width) << "ICU pattern: " << c.icu;
    }
}

TEST(icu_pattern, cuts_only_between_whole_directives_and_characters) {
    const pattern_names names = english_like();
    // "%A, %B %#d" is exactly 10 bytes; one byte less drops the whole '%#d'.
    converted_pattern got = refhost::convert_icu_pattern("EEEE, MMMM d, y", names, 10);
    EXPECT_EQ(got.text, "%A, %B %#d");
    EXPECT_EQ(got.width, 23);
    got = refhost::convert_icu_pattern("EEEE, MMMM d, y", names, 9);
    EXPECT_EQ(got.text, "%A, %B ");
    EXPECT_EQ(got.width, 21);
    // A doubled '%' is never split into a lone '%'.
    got = refhost::convert_icu_pattern("'%%%'", names, 5);
    EXPECT_EQ(got.text, "%%%%");
    EXPECT_EQ(got.width, 2);
    // A UTF-8 character is never split.
    got = refhost::convert_icu_pattern("'\xE5\xB9\xB4\xE5\xB9\xB4'", names, 5);
    EXPECT_EQ(got.text, "\xE5\xB9\xB4");
    got = refhost::convert_icu_pattern("y", names, 1);
    EXPECT_EQ(got.text, "");
    EXPECT_EQ(got.width, 0);
}

TEST(icu_pattern, date_order_and_separator_of_short_date_patterns) {
    struct order_case {
        const char* icu;
        const char* order;
        char separator;
    };
    const order_case cases[] = {
        {"M/d/yy", "MDY", '/'},
        {"dd.MM.yy", "DMY", '.'},
        {"y-MM-dd", "YMD", '-'},
        {"y/MM/dd", "YMD", '/'},
        {"d\xE2\x80\x8F/M\xE2\x80\x8F/y", "DMY", '/'},  // direction marks passed over
        {"yy. M. d.", "YMD", '.'},
        {"d MMM y", "DMY", ' '},
        {"d\xC2\xA0MMM y", "DMY", ' '},
        {"y\xE5\xB9\xB4M\xE6\x9C\x88" "d\xE6\x97\xA5", "YMD", '\0'},  // no separator
        {"'d' y-M-d", "YMD", '-'},                                      // quoted letters are text
        {"MMM y", "", ' '},                                             // no day: no order
        {"d 'of'", "", '\0'},                                           // one field: no separator
        {"EEEE", "", '\0'},
    };
    for (const order_case& c : cases) {
        EXPECT_EQ(refhost::date_order(c.icu), c.order) << c.icu;
        EXPECT_EQ(refhost::date_separator(c.icu), c.separator) << c.icu;
    }
}

TEST(icu_number_layout, symbol_blank_and_sign_positions_from_patterns) {
    struct layout_case {
        const char* pattern;
        std::string_view symbol;
        refhost::sign_layout positive;
        refhost::sign_layout negative;
    };
    const std::string_view money = refhost::ICU_CURRENCY_SIGN;
    const layout_case cases[] = {
        {"\xC2\xA4#,##0.00", money, {1, 0, 1}, {1, 0, 1}},
        {"#,##0.00\xC2\xA0\xC2\xA4", money, {0, 1, 1}, {0, 1, 1}},
        {"\xC2\xA4#,##0.00;(\xC2\xA4#,##0.00)", money, {1, 0, 1}, {1, 0, 0}},
        {"\xC2\xA4 #,##0.00;\xC2\xA4 -#,##0.00", money, {1, 1, 1}, {1, 1, 4}},
        {"#,##0.00 \xC2\xA4;#,##0.00- \xC2\xA4", money, {0, 1, 1}, {0, 1, 3}},
        {"#,##0.00 \xC2\xA4;#,##0.00 \xC2\xA4-", money, {0, 1, 1}, {0, 1, 2}},
        {"\xC2\xA4\xC2\xA4 #,##0.00", money, {1, 1, 1}, {1, 1, 1}},
        {"\xE2\x80\x8F#,##0.00\xC2\xA0\xC2\xA4;\xE2\x80\x8F-#,##0.00\xC2\xA0\xC2\xA4", money, {0, 1, 1}, {0, 1, 1}},
        {"#,##0%", "%", {0, 0, 1}, {0, 0, 1}},
        {"#,##0\xE2\x80\xAF%", "%", {0, 1, 1}, {0, 1, 1}},
        {"%#,##0", "%", {1, 0, 1}, {1, 0, 1}},
        {"#,##0.###", "", {0, 0, 1}, {0, 0, 1}},
        {"#,##0.###;#,##0.###-", "", {0, 0, 1}, {0, 0, 2}},
        {"'-'#,##0 \xC2\xA4", money, {0, 1, 1}, {0, 1, 1}},  // a quoted '-' is text, not the sign
    };
    for (const layout_case& c : cases) {
        const refhost::number_layout got = refhost::layout_of_number_pattern(c.pattern, c.symbol);
        EXPECT_EQ(got.positive.cs_precedes, c.positive.cs_precedes) << c.pattern;
        EXPECT_EQ(got.positive.sep_by_space, c.positive.sep_by_space) << c.pattern;
        EXPECT_EQ(got.positive.sign_posn, c.positive.sign_posn) << c.pattern;
        EXPECT_EQ(got.negative.cs_precedes, c.negative.cs_precedes) << c.pattern;
        EXPECT_EQ(got.negative.sep_by_space, c.negative.sep_by_space) << c.pattern;
        EXPECT_EQ(got.negative.sign_posn, c.negative.sign_posn) << c.pattern;
    }
}

TEST(fitted_text, utf8_is_cut_between_characters) {
    EXPECT_EQ(refhost::cut_utf8("M\xC3\xA4rz", 2), "M");
    EXPECT_EQ(refhost::cut_utf8("M\xC3\xA4rz", 3), "M\xC3\xA4");
    EXPECT_EQ(refhost::cut_utf8("abc", 10), "abc");
    EXPECT_EQ(refhost::cut_utf8("\xE5\xB9\xB4", 2), "");
    EXPECT_EQ(refhost::cut_utf8("", 0), "");
}

TEST(fitted_text, marks_are_plain_and_fit_their_places) {
    struct mark_case {
        const char* mark;
        std::size_t max;
        const char* fallback;
        const char* expected;
    };
    const mark_case cases[] = {
        {"\xE2\x80\xAF", 1, "", " "},               // narrow no-break space
        {"\xC2\xA0", 8, "", " "},                   // no-break space: a blank even where it fits
        {"\xE2\x88\x92", 8, "-", "\xE2\x88\x92"},   // minus sign kept where it fits
        {"\xE2\x88\x92", 2, "-", "-"},              // and replaced where it does not
        {"\xE2\x80\x8E-", 2, "-", "-"},             // direction marks dropped
        {"\xE2\x80\x8E%\xE2\x80\x8E", 49, "", "%"},
        {"\xD9\xAB", 2, ".", "\xD9\xAB"},           // Arabic decimal separator fits 2 bytes
        {"\xD9\xAB", 1, ".", "."},
        {"\xE2\x80\x99", 1, "", "'"},
        {"\xD8\xAC.\xD9\x85.\xE2\x80\x8F", 3, "", "\xD8\xAC."},  // cut between characters
        {"\xE2\x82\xAC", 1, ".", "."},              // nothing fits: the fallback
        {"\xE2\x82\xAC", 1, "", ""},
        {",", 1, ".", ","},
        {"", 2, ".", ""},                           // no mark stays no mark
    };
    for (const mark_case& c : cases) {
        EXPECT_EQ(refhost::fit_mark(c.mark, c.max, c.fallback), c.expected) << c.mark << " in " << c.max;
    }
}

TEST(icu_pattern, gives_a_twelve_hour_time_its_designator) {
    const pattern_names names = english_like();
    const conversion_case cases[] = {
        {"hh:mm:ss", "%I:%M:%S %p", 11},             // es_AR's 12-hour time has no day period
        {"dd/MM/y h:mm", "%d/%m/%Y %#I:%M %p", 19},
        {"KK:mm", "%L:%M %p", 8},
        {"h:mm a", "%#I:%M %p", 8},                  // one designator is enough
        {"HH:mm", "%H:%M", 5},                       // the 24-hour clock needs none
        {"'o''clock' h", "o'clock %#I", 10},         // an hour alone is no time of day
    };
    for (const conversion_case& c : cases) {
        const converted_pattern got = refhost::convert_icu_pattern(c.icu, names);
        EXPECT_EQ(got.text, c.expected) << "ICU pattern: " << c.icu;
        EXPECT_EQ(got.width, c.width) << "ICU pattern: " << c.icu;
    }
}

TEST(icu_pattern, sets_a_name_apart_from_the_designator_written_against_it) {
    // yue's full datetime "EEEEah:mm:ss" writes "星期五下午11:59:58": one token, which the
    // reader takes for neither the weekday nor the designator.
    const pattern_names names = english_like();
    EXPECT_EQ(refhost::convert_icu_pattern("EEEEah:mm:ss", names).text, "%A %p%#I:%M:%S");
    EXPECT_EQ(refhost::convert_icu_pattern("d MMM a h:mm", names).text, "%#d %b %p %#I:%M");
    EXPECT_EQ(refhost::convert_icu_pattern("ah:mm", names).text, "%p%#I:%M");  // nothing before it
}

TEST(icu_pattern, writes_numbered_month_names_as_the_number_and_its_suffix) {
    std::string korean[12];
    std::string padded[12];
    std::string mixed[12];
    for (int m = 1; m <= 12; ++m) {
        korean[m - 1] = std::to_string(m) + "\xEC\x9B\x94";  // "1월"
        padded[m - 1] = (m < 10 ? "0" : "") + std::to_string(m) + ".";
        mixed[m - 1] = std::to_string(m) + (m == 12 ? "x" : "y");
    }
    const refhost::numbered_months numbered = refhost::numbered_month_names(korean);
    EXPECT_TRUE(numbered.applies);
    EXPECT_FALSE(numbered.padded);
    EXPECT_EQ(numbered.suffix, "\xEC\x9B\x94");
    EXPECT_TRUE(refhost::numbered_month_names(padded).padded);
    EXPECT_FALSE(refhost::numbered_month_names(mixed).applies);

    pattern_names names = english_like();
    names.month_abbrev = numbered;
    // The same text as the names, which the reader reads as a number.
    EXPECT_EQ(refhost::convert_icu_pattern("y MMM d", names).text, "%Y %#m\xEC\x9B\x94 %#d");
    EXPECT_EQ(refhost::convert_icu_pattern("y MMMM d", names).text, "%Y %B %#d");  // full names: their own run
}

}  // namespace
}  // namespace kloc::testing
