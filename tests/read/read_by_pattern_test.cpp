// The reader as a whole: designator scan, the walk over the tokens, name matching,
// the field checks, the carries and the statuses 0, 2 and -1.
#include <cmath>
#include <limits>
#include <string>

#include "read/read_by_pattern.h"
#include "read_test_support.h"

namespace kloc::testing {
namespace {

constexpr double MISSING = std::numeric_limits<double>::quiet_NaN();

struct read_case {
    const char* pattern;
    std::string input;
    const char* datestyle;
    std::int32_t status;
    double date;  // UNTOUCHED: not stored; NaN: the missing value stored
    double time;
};

class read_by_pattern_test : public read_fixture {
protected:
    struct result {
        std::int32_t status;
        double date;
        double time;
    };

    result read(const std::string& pattern, const std::string& input) {
        const exact_text p(pattern);
        const exact_text in(input);
        result r{0, UNTOUCHED, UNTOUCHED};
        r.status = reader::read_by_pattern(locale, in.data(), in.size(), p.data(), p.size(), &r.date, &r.time);
        return r;
    }

    void expect_value(double actual, double expected, const char* what, const read_case& c) {
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual)) << what << " of '" << c.input << "' by '" << c.pattern << "' is " << actual;
        } else {
            EXPECT_EQ(actual, expected) << what << " of '" << c.input << "' by '" << c.pattern << "'";
        }
    }

    void run(const read_case& c) {
        set_datestyle(c.datestyle);
        const result r = read(c.pattern, c.input);
        EXPECT_EQ(r.status, c.status) << "'" << c.input << "' by '" << c.pattern << "' DATESTYLE " << c.datestyle;
        expect_value(r.date, c.date, "date", c);
        expect_value(r.time, c.time, "time", c);
    }
};

TEST_F(read_by_pattern_test, reads_dates_from_digit_runs_and_names) {
    const read_case cases[] = {
        {"%d.%m.%Y", "15.03.2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},
        {"%Y%m%d", "20200315", "YMD", 0, MARCH_15_2020, UNTOUCHED},   // one run shared by three directives
        {"%Y%m%d", "2020031", "YMD", 0, MARCH_1_2020, UNTOUCHED},
        {"%Y", "202003", "YMD", -1, UNTOUCHED, UNTOUCHED},            // two digits left over
        {"%d %B %Y", "15 March 2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},
        {"%d %B %Y", "15 Mar 2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},
        {"%d %B %Y", "15 MARCH 2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},
        {"%d %b %Y", "15 Marc 2020", "DMY", -1, UNTOUCHED, UNTOUCHED},  // ends inside the token
        {"%b%d %Y", "Mar15 2020", "MDY", 0, MARCH_15_2020, UNTOUCHED},
        {"%m/%d/%Y", "03/15/2020", "MDY", 0, MARCH_15_2020, UNTOUCHED},
        {"%m/%d/%y", "01/15/00", "MDY", 0, UNTOUCHED, UNTOUCHED},     // year 0: no date is built
        {"%m/%d/%y", "03/15/20", "MDY", 0, MARCH_15_2020, UNTOUCHED},  // the host's century rule
        {"%Y-%m-%d", "20-03-15", "MDY", -1, UNTOUCHED, UNTOUCHED},    // strict: %Y below 1000
        {"%y-%m-%d", "20-03-15", "MDY", 0, MARCH_15_2020, UNTOUCHED},
        {"%d/%m/%y", "15/03/2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},  // lenient: %y takes the 4-digit run
        {"%d/%m/%y", "15/03/2020", "MDY", -1, UNTOUCHED, UNTOUCHED},     // strict: %y of 100 or more
        {"%m/%d/%Y", "00/15/2020", "MDY", -1, UNTOUCHED, UNTOUCHED},
        {"%m/%d/%Y", "13/15/2020", "MDY", -1, UNTOUCHED, UNTOUCHED},
        {"%m/%d/%Y", "03/32/2020", "MDY", -1, UNTOUCHED, UNTOUCHED},
        {"%m/%d/%Y", "02/30/2020", "MDY", -1, MISSING, UNTOUCHED},        // the host rejects the date
        {"%d.%m.%Y", "15.03.2020 extra text", "DMY", 0, MARCH_15_2020, UNTOUCHED},
        {"%d.%m.%Y", "15.03", "DMY", 0, UNTOUCHED, UNTOUCHED},
        {"%d.%m.%Y", "", "DMY", 0, UNTOUCHED, UNTOUCHED},
        {"%m.%Y", "03.2020", "MDY", 0, UNTOUCHED, UNTOUCHED},            // no day: no date
        {"%d.%m.%Y", "xx.03.2020", "DMY", -1, UNTOUCHED, UNTOUCHED},     // a day directive meets other text
        {"%d %m %d %Y", "10 3 5 2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},  // a field named twice adds up
        {"%A, %d %b %Y", "Monday, 15 Mar 2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},  // not checked against the date
        {"%a %d.%m.%Y", "Sun 15.03.2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},
        {"%a %a %d.%m.%Y", "Sun xyz 15.03.2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},  // one weekday is enough
        {"%u", "3", "DMY", -1, UNTOUCHED, UNTOUCHED},
        {"%a", "Xyz", "DMY", -1, UNTOUCHED, UNTOUCHED},
        {"%Q %d.%m.%Y", "first 15.03.2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},
        {"%j %d.%m.%Y", "075 15.03.2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},
        {"%#d.%m.%Y", "15.03.2020", "DMY", -1, UNTOUCHED, UNTOUCHED},  // '%#d.' is literal: %m meets 15
        {"100%% %d.%m.%Y", "100% 15.03.2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},
        {"day %d.%m.%Y", "DAY 15.03.2020", "DMY", 0, MARCH_15_2020, UNTOUCHED},
        {"", "15.03.2020", "DMY", 0, UNTOUCHED, UNTOUCHED},
    };
    for (const read_case& c : cases) run(c);
}

TEST_F(read_by_pattern_test, reads_times_with_designators_and_carries) {
    const read_case cases[] = {
        {"%I:%M %p", "10:30 PM", "DMY", 2, UNTOUCHED, 81000},
        {"%I:%M %p", "12:15 AM", "DMY", 2, UNTOUCHED, 900},
        {"%I:%M %p", "12:15 PM", "DMY", 2, UNTOUCHED, 44100},
        {"%I:%M:%S %p", "01:02:03 am", "DMY", 0, UNTOUCHED, 3723},
        {"%H:%M", "10:30 pm", "DMY", 2, UNTOUCHED, 81000},      // found without %p
        {"%H:%M", "10:30", "DMY", 2, UNTOUCHED, 37800},
        {"%p %H:%M", "pm 10:30", "DMY", 2, UNTOUCHED, 81000},
        {"%p%H", "10", "DMY", 2, UNTOUCHED, 36000},              // %p consumes nothing here
        {"%H:%M", "10:75", "DMY", 2, UNTOUCHED, 40500},
        {"%H:%M:%S", "25:00:00", "DMY", 0, UNTOUCHED, 90000},
        {"%H:%M:%S", "00:00:3661", "DMY", 0, UNTOUCHED, 3661},
        {"%d %H:%M:%S", "2 10:00:00", "DMY", 0, UNTOUCHED, 208800},
        {"%H %H", "10 5", "DMY", 2, UNTOUCHED, 54000},
        {"%H:%M %S %A", "10:30 Monday", "DMY", 2, UNTOUCHED, 37800},  // %S leaves the name for %A
        {"%H:%M", "xx:30", "DMY", -1, UNTOUCHED, UNTOUCHED},
        {"%d.%m.%Y %H:%M", "15.03.2020 10:30", "DMY", 2, MARCH_15_2020, 37800},
        {"%d.%m.%Y %H:%M:%S", "15.03.2020 24:00:00", "DMY", 0, MARCH_15_2020 + 1, 0},  // the hour carries into the day
        {"%d.%m.%Y %I:%M:%S %p", "15.03.2020 11:00:00 pm", "DMY", 0, MARCH_15_2020, 82800},
        {"%m/%d/%Y %H:%M:%S", "02/30/2020 10:00:00", "MDY", -1, MISSING, 36000},
        {"%H", "000000000000000000012", "DMY", 2, UNTOUCHED, 43200},  // leading zeros are harmless
        {"%S", "999999999", "DMY", 2, UNTOUCHED, 999999999},
        {"%S", "1000000000", "DMY", -1, UNTOUCHED, UNTOUCHED},        // a sum past nine digits
        {"%H", "12345678901234567890", "DMY", -1, UNTOUCHED, UNTOUCHED},
        {"%H %H", "999999999 1", "DMY", -1, UNTOUCHED, UNTOUCHED},
    };
    for (const read_case& c : cases) run(c);
}

// After a run read only in part, %p steps J back; before the first token there is no
// token to read, so the walk ends there and the leftover digits give -1.
TEST_F(read_by_pattern_test, a_step_back_before_the_first_token_ends_the_walk) {
    const read_case cases[] = {
        {"%m%d%p%y", "031520 pm", "MDY", -1, UNTOUCHED, UNTOUCHED},
        {"%m%d%p%y", "031520", "MDY", -1, UNTOUCHED, UNTOUCHED},
        {"%m%d%p%p%y", "031520 pm", "MDY", -1, UNTOUCHED, UNTOUCHED},
        {"%m%d%p%H", "031520 10", "MDY", -1, UNTOUCHED, UNTOUCHED},
        {"%m%d%y%p", "031520 pm", "MDY", 0, MARCH_15_2020, UNTOUCHED},  // the run finished first: fine
    };
    for (const read_case& c : cases) run(c);
}

TEST_F(read_by_pattern_test, names_match_across_tokens_by_the_boundary_rule) {
    host.set_item(locale, ITEM_ABDAY1 + 1, "Mon.");
    host.set_item(locale, ITEM_AM, "a.m.");
    host.set_item(locale, ITEM_PM, "p.m.");
    const read_case cases[] = {
        {"%a %H:%M", "Mon. 10:30", "DMY", 2, UNTOUCHED, 37800},   // lenient: tokens Mon, 10, 30
        {"%a %d.%m.%Y", "Mon. 15.03.2020", "MDY", 0, MARCH_15_2020, UNTOUCHED},  // strict: the token is "Mon."
        {"%I:%M %p", "10:30 a.m.", "DMY", 2, UNTOUCHED, 37800},
        {"%I:%M %p", "12:30 p.m.", "DMY", 2, UNTOUCHED, 45000},
        {"%I:%M %p %d.%m.%Y", "10:30 p.m. 15.03.2020", "DMY", 2, MARCH_15_2020, 81000},
    };
    for (const read_case& c : cases) run(c);
}

TEST_F(read_by_pattern_test, the_last_matching_name_wins_unless_a_longer_one_crossed_tokens) {
    host.set_item(locale, ITEM_ABMON01 + 5, "MAR");  // June's abbreviation equal to March's
    run({"%b %d %Y", "Mar 15 2020", "MDY", 0, MARCH_15_2020 + 92, UNTOUCHED});  // 15 June 2020

    host.set_item(locale, ITEM_ABMON01 + 3, "Mar 1");  // April's spans two tokens
    run({"%b %Y %d", "Mar 1 2020 15", "MDY", 0, MARCH_15_2020 + 31, UNTOUCHED});  // 15 April 2020
}

TEST_F(read_by_pattern_test, full_month_names_are_tried_only_on_tokens_longer_than_two_bytes) {
    host.set_item(locale, ITEM_ABMON01 + 2, "Mrz");
    host.set_item(locale, ITEM_MON01 + 2, "Mz");
    run({"%d %b %Y", "15 Mz 2020", "DMY", -1, UNTOUCHED, UNTOUCHED});
    run({"%d %b %Y", "15 Mrz 2020", "DMY", 0, MARCH_15_2020, UNTOUCHED});
}

TEST_F(read_by_pattern_test, a_name_list_the_host_cannot_give_fails_the_reading) {
    host.remove_item(locale, ITEM_ABMON01);
    run({"%d %b %Y", "15 Mar 2020", "DMY", -1, UNTOUCHED, UNTOUCHED});
    run({"%d.%m.%Y", "15.03.2020", "DMY", 0, MARCH_15_2020, UNTOUCHED});  // digits need no names
    host.remove_item(locale, ITEM_ABDAY1);
    run({"%a %H", "Mon 10", "DMY", -1, UNTOUCHED, UNTOUCHED});
}

TEST_F(read_by_pattern_test, designator_items_the_host_cannot_give_only_skip_that_test) {
    host.remove_item(locale, ITEM_AM);
    host.remove_item(locale, ITEM_PM);
    run({"%I:%M %p", "10:30 pm", "DMY", 2, UNTOUCHED, 81000});  // the two-byte rule still holds
    run({"%I:%M %p", "10:30 PMx", "DMY", 2, UNTOUCHED, 37800});
}

// The locale's own texts end the scan; the two-byte "am"/"pm" lets a later token change
// the finding.
TEST_F(read_by_pattern_test, a_later_two_byte_designator_changes_the_finding) {
    host.set_item(locale, ITEM_AM, "vorm.");
    host.set_item(locale, ITEM_PM, "nachm.");
    run({"%H", "am 10 pm", "DMY", 2, UNTOUCHED, 79200});
    run({"%H", "pm 10 am", "DMY", 2, UNTOUCHED, 36000});
    run({"%H", "10 nachm.", "DMY", 2, UNTOUCHED, 79200});
    host.set_item(locale, ITEM_AM, "am");
    run({"%H", "am 10 pm", "DMY", 2, UNTOUCHED, 36000});  // the AM text ends the scan at once
}

TEST_F(read_by_pattern_test, patterns_longer_than_32767_bytes_are_refused) {
    std::string pattern = "%d.%m.%Y";
    pattern.resize(32768, ' ');
    const auto r = read(pattern, "15.03.2020");
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.date, UNTOUCHED);
    pattern.resize(32767);
    EXPECT_EQ(read(pattern, "15.03.2020").date, MARCH_15_2020);
}

TEST_F(read_by_pattern_test, literals_longer_than_the_work_areas_still_end_tokens) {
    const std::string long_literal(300, 'x');
    for (const auto e : {refhost::encoding::none, refhost::encoding::single_byte}) {
        host.set_encoding(e);
        set_datestyle("DMY");
        const auto r = read("%d" + long_literal + "%m.%Y", "15" + std::string(300, 'X') + "03.2020");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.date, MARCH_15_2020);
    }
}

}  // namespace
}  // namespace kloc::testing
