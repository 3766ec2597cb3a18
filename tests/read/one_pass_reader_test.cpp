// The one-pass walk against the general reader: every call the walk answers gets the
// general reader's status and values, every call it declines is left untouched for the
// general reader, and the common shapes (numbers, %p, month names) are answered rather
// than declined.
#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "kloc/item_catalog.h"
#include "read/one_pass_reader.h"
#include "read/read_by_pattern.h"
#include "read_test_support.h"

namespace kloc::testing {
namespace {

enum class expect { answered, declined };

struct walk_case {
    const char* pattern;
    const char* input;
    const char* datestyle;
    expect outcome;
};

struct reading {
    std::int32_t status = 0;
    double date = UNTOUCHED;
    double time = UNTOUCHED;
    bool answered = true;
};

class one_pass_reader_test : public read_fixture {
protected:
    reading one_pass(const walk_case& c) {
        const exact_text p(c.pattern);
        const exact_text in(c.input);
        reading r;
        const reader::one_pass_outcome outcome =
            reader::read_in_one_pass(locale, in.data(), in.size(), p.data(), p.size(), &r.date, &r.time);
        r.answered = outcome.answered;
        r.status = outcome.status;
        return r;
    }

    reading general(const walk_case& c) {
        const exact_text p(c.pattern);
        const exact_text in(c.input);
        reading r;
        r.status = reader::read_by_tokens(locale, in.data(), in.size(), p.data(), p.size(), &r.date, &r.time);
        return r;
    }

    // Values compared by their bits, so that the missing value (a NaN) compares too.
    static bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

    void check(const walk_case& c) {
        set_datestyle(c.datestyle);
        const reading fast = one_pass(c);
        const reading reference = general(c);
        const std::string label = std::string("'") + c.input + "' by '" + c.pattern + "', DATESTYLE " + c.datestyle;
        EXPECT_EQ(fast.answered, c.outcome == expect::answered) << label;
        if (!fast.answered) {
            EXPECT_TRUE(same(fast.date, UNTOUCHED) && same(fast.time, UNTOUCHED)) << label << ": declined but written";
            return;
        }
        EXPECT_EQ(fast.status, reference.status) << label;
        EXPECT_TRUE(same(fast.date, reference.date)) << label << ": date " << fast.date << " vs " << reference.date;
        EXPECT_TRUE(same(fast.time, reference.time)) << label << ": time " << fast.time << " vs " << reference.time;
    }
};

TEST_F(one_pass_reader_test, numeric_patterns_read_as_the_general_reader_reads_them) {
    const walk_case cases[] = {
        {"%d.%m.%Y", "15.03.2020", "DMY", expect::answered},
        {"%d.%m.%Y", "15.03.2020", "MDY", expect::answered},
        {"%Y-%m-%d %H:%M:%S", "2020-03-15 10:30:45", "YMD", expect::answered},
        {"%Y-%m-%d %H:%M:%S", "2020-03-15 10:30:45", "MDY", expect::answered},
        {"%d.%m.%Y", "  15 . 3 .2020  ", "DMY", expect::answered},  // blanks around runs and literals
        {"%m/%d/%y", "3/15/20", "MDY", expect::answered},
        {"%e/%C/%Y", "15/03/2020", "DMY", expect::answered},       // %C and %e read digits as %m and %d
        {"(%H:%M)", "(10:30)", "DMY", expect::answered},           // literals before and after
        {"%H:%M:%S", "99:99:99", "DMY", expect::answered},         // carries into hours and days
        {"%d.%m.%Y %H", "15.03.2020 48", "DMY", expect::answered},  // hours carried into the date
        {"%H:%M", "999999999:0", "DMY", expect::answered},         // the time field limit itself
        {"%Y %y", "1900 19", "DMY", expect::answered},              // years add up
        {"%H:%M:%S", "10: 30 :45", "DMY", expect::answered},        // blanks the pattern does not have
        {"%H:%M %S", "10:30  45", "DMY", expect::answered},
    };
    for (const walk_case& c : cases) check(c);
}

TEST_F(one_pass_reader_test, failed_checks_give_the_general_readers_status) {
    const walk_case cases[] = {
        {"%d.%m.%Y", "32.03.2020", "DMY", expect::answered},  // day out of range
        {"%d.%m.%Y", "00.03.2020", "DMY", expect::answered},  // day 0
        {"%d.%m.%Y", "15.13.2020", "DMY", expect::answered},  // month out of range
        {"%d.%m.%Y", "30.02.2020", "DMY", expect::answered},  // the host rejects the date
        {"%d.%m.%Y", "15.03.20", "MDY", expect::answered},    // strict: a full year below 1000
        {"%d.%m.%Y", "15.03.20", "DMY", expect::answered},    // lenient: the same year taken
        {"%m/%d/%y", "3/15/2020", "DMY", expect::answered},   // strict: a short year of 100 or more
        {"%m/%d/%y", "3/15/2020", "MDY", expect::answered},
        {"%H %H", "999999999 1", "DMY", expect::answered},     // the sum passes the time field limit
        {"%d.%m.%Y", "31.12.0", "DMY", expect::answered},      // year 0: no date
    };
    for (const walk_case& c : cases) check(c);
}

TEST_F(one_pass_reader_test, the_designator_is_found_as_the_general_reader_finds_it) {
    const walk_case cases[] = {
        {"%I:%M %p", "10:30 PM", "DMY", expect::answered},
        {"%I:%M %p", "12:15 am", "DMY", expect::answered},
        {"%I:%M%p", "10:30pM", "DMY", expect::answered},
        {"%p %I:%M", "PM 10:30", "DMY", expect::answered},
        {"%I %p %M", "10 pm 30", "DMY", expect::answered},
        {"%I:%M%p", "10:30 pm", "DMY", expect::answered},  // a blank the pattern does not have
        {"%I:%M %p", "10:30 XM", "DMY", expect::declined},  // no designator: the general reader decides
        {"%I:%M %p", "10:30 P.M.", "DMY", expect::declined},
        {"%p %p", "AM PM", "DMY", expect::declined},        // the scan stops at the first
    };
    for (const walk_case& c : cases) check(c);
    host.set_item(locale, ITEM_PM, "nachm");
    check({"%I:%M %p", "10:30 NACHM", "DMY", expect::answered});
    check({"%I:%M %p", "10:30 pm", "DMY", expect::answered});
    // A text beyond ASCII is compared by the matcher, through the host's upper-casing.
    for (const refhost::encoding e : {refhost::encoding::utf8, refhost::encoding::single_byte, refhost::encoding::none}) {
        host.set_encoding(e);
        host.set_item(locale, ITEM_AM, "\xC3\xA0m");
        check({"%I:%M %p", "10:30 am", "DMY", expect::answered});
        check({"%I:%M %p", "10:30 AMX", "DMY", expect::declined});
        host.set_item(locale, ITEM_AM, "am.");
        check({"%I:%M %p", "10:30 am", "DMY", expect::answered});
        check({"%I:%M %p.", "10:30 am.", "DMY", expect::declined});  // the text reaches past the run
    }
    // Each designator is its own fetch: a locale without the AM text still has its PM text,
    // and one without the PM text has no PM text to match.
    host.set_encoding(refhost::encoding::single_byte);
    host.remove_item(locale, ITEM_AM);
    check({"%I:%M %p", "10:30 nachm", "DMY", expect::answered});
    check({"%I:%M %p", "10:30 am", "DMY", expect::answered});
    host.set_item(locale, ITEM_AM, "vorm");
    host.remove_item(locale, ITEM_PM);
    check({"%I:%M %p", "10:30 vorm", "DMY", expect::answered});
    check({"%I:%M %p", "10:30 nachm", "DMY", expect::declined});
}

// The walk reads digits as ASCII bytes, so a host whose tables keep any of the ten from
// being a plain digit (not of the digit class, or folding to another byte) has its
// readings left to the general reader, whichever digit it is.
TEST_F(one_pass_reader_test, digits_the_host_does_not_keep_plain_leave_the_reading_to_the_general_reader) {
    enum class changed { digit_class, case_fold };
    struct table_change {
        unsigned char digit;
        changed table;
    };
    const table_change changes[] = {
        {'0', changed::digit_class}, {'7', changed::digit_class}, {'8', changed::digit_class}, {'9', changed::digit_class},
        {'0', changed::case_fold},   {'7', changed::case_fold},   {'8', changed::case_fold},   {'9', changed::case_fold},
    };
    for (const table_change& change : changes) {
        std::array<std::uint8_t, 256> fold = refhost::CASE_FOLD_TABLE;
        std::array<std::uint8_t, 256> classes = refhost::CHAR_CLASS_TABLE;
        if (change.table == changed::digit_class) {
            classes[change.digit] = static_cast<std::uint8_t>(classes[change.digit] & ~CLASS_DIGIT);
        } else {
            fold[change.digit] = 'A';
        }
        host.handle()->case_fold_table = fold.data();
        host.handle()->char_class_table = classes.data();
        SCOPED_TRACE(std::string("digit ") + static_cast<char>(change.digit));
        check({"%d.%m.%Y", "15.03.2020", "DMY", expect::declined});
        check({"%I:%M %p", "10:30 PM", "DMY", expect::declined});
        host.handle()->case_fold_table = refhost::CASE_FOLD_TABLE.data();
        host.handle()->char_class_table = refhost::CHAR_CLASS_TABLE.data();
    }
    check({"%d.%m.%Y", "15.03.2020", "DMY", expect::answered});
}

TEST_F(one_pass_reader_test, month_names_are_looked_up_as_the_general_reader_looks_them_up) {
    const walk_case cases[] = {
        {"%d %B %Y", "15 March 2020", "DMY", expect::answered},
        {"%d %b %Y", "15 mar 2020", "MDY", expect::answered},
        {"%B %d, %Y", "MARCH 15, 2020", "MDY", expect::answered},
        {"%d %m %Y", "15 Mar 2020", "DMY", expect::answered},        // %m takes a name too
        {"%d%B%Y", "15March2020", "DMY", expect::answered},          // runs of two classes side by side
        {"%d.%B %Y", "15. March 2020", "DMY", expect::answered},     // a blank the pattern does not have
        {"%d %B %Y", "15 Marchx 2020", "DMY", expect::answered},     // no such name
        {"%d %B %Y", "15 Ma 2020", "DMY", expect::answered},         // too short for the full names
        {"%d %B %Y", "32 March 2020", "DMY", expect::answered},      // a failed check before the name
        {"%d %B %Y", "15 March 20", "MDY", expect::answered},        // a failed check after it
        {"%d %B %Y", "15 Mar. 2020", "DMY", expect::declined},       // a byte no step reads
        {"%d.%m.%Y %B", "15.03.2020 March", "DMY", expect::declined},  // a name after a month
        {"%B %m", "March 03", "DMY", expect::declined},                // a month after a name
    };
    for (const walk_case& c : cases) check(c);
    host.set_item(locale, ITEM_ABMON01 + 3, "Mar 1");  // April's abbreviation spans two runs
    check({"%b %d", "Mar 1", "DMY", expect::declined});
    host.remove_item(locale, ITEM_MON01);  // the full names cannot be fetched
    check({"%d %B", "15 Marc", "DMY", expect::answered});
}

// DATESTYLE decides only the strict year checks: a walk whose years pass them in either
// mode asks for no item, one whose year fails them asks for DATESTYLE alone.
TEST_F(one_pass_reader_test, fetches_datestyle_only_when_a_year_fails_the_strict_check) {
    struct fetch_case {
        walk_case c;
        std::uint64_t item_fetches;
    };
    const fetch_case cases[] = {
        {{"%d.%m.%Y", "15.03.2020", "MDY", expect::answered}, 0},
        {{"%m/%d/%y", "3/15/20", "DMY", expect::answered}, 0},
        {{"%H:%M:%S", "10:30:45", "MDY", expect::answered}, 0},
        {{"%d.%m.%Y", "15.03.999", "MDY", expect::answered}, 1},  // strict: fails
        {{"%d.%m.%Y", "15.03.999", "DMY", expect::answered}, 1},  // lenient: taken
        {{"%m/%d/%y", "3/15/100", "DMY", expect::answered}, 1},
        {{"%Y %y", "999 1", "DMY", expect::answered}, 1},           // the years add up past 99
    };
    for (const fetch_case& f : cases) {
        set_datestyle(f.c.datestyle);
        host.reset_calls();
        const reading r = one_pass(f.c);
        EXPECT_TRUE(r.answered) << f.c.input << " by " << f.c.pattern;
        EXPECT_EQ(host.calls(OP_GET_ITEM), f.item_fetches) << f.c.input << " by " << f.c.pattern;
        check(f.c);
    }
}

TEST_F(one_pass_reader_test, declines_what_it_cannot_read_exactly_and_writes_nothing) {
    const walk_case cases[] = {
        {"%d.%m.%Y", "15.03.2020x", "DMY", expect::declined},    // trailing text
        {"%d.%m.%Y", "15.03", "DMY", expect::declined},          // text cut short
        {"%d.%m.%Y", "15-03-2020", "DMY", expect::declined},     // a separator changed
        {"%d.%m.%Y", "+15.03.2020", "DMY", expect::declined},    // a sign
        {"%d.%m.%Y", "150.03.2020", "DMY", expect::declined},    // a day run read in part
        {"%d.%m.%Y", "15.00.2020", "DMY", expect::declined},     // month 0 goes to the names
        {"%Y", "20201", "DMY", expect::declined},                // a year run read in part
        {"%H", "1234567890", "DMY", expect::declined},           // a time run past nine digits
        {"%d.%m.%Y", "15.O3.2020", "DMY", expect::declined},     // a letter for a digit
        {"%d%m%Y", "15032020", "DMY", expect::declined},         // runs side by side
        {"%d..%m", "15..03", "DMY", expect::declined},           // a two-byte literal
        {"%Hh%M", "10h30", "DMY", expect::declined},             // a letter literal
        {"%a %H:%M", "Sun 10:30", "DMY", expect::declined},      // a directive not taken
        {"%d.%m.%Y%%", "15.03.2020%", "DMY", expect::declined},  // "%%"
        {"%d.%m.%", "15.03.", "DMY", expect::declined},          // a lone '%'
        {"%d.%m.%Y", "15.03.2020\xE9", "DMY", expect::declined}, // a byte past ASCII
    };
    for (const walk_case& c : cases) check(c);
}

// Each step takes a token of the general reader's tables, which hold 64: a pattern of 63
// bytes is walked, a longer one left to the general reader.
TEST_F(one_pass_reader_test, patterns_longer_than_the_token_tables_are_declined) {
    std::string pattern = "%H";
    std::string input = "10";
    while (pattern.size() < 63) {
        pattern += pattern.size() % 2 == 0 ? ":" : " ";
        input += pattern.back();
    }
    check({pattern.c_str(), input.c_str(), "DMY", expect::answered});
    pattern += " :";
    input += " :";
    check({pattern.c_str(), input.c_str(), "DMY", expect::declined});
}

// Under a multi-byte encoding the walk takes '%', its letter and blanks as ASCII bytes and
// leaves a '%' before a character beyond ASCII (a literal to the general reader) alone;
// without an encoding descriptor it reads ASCII patterns only.
TEST_F(one_pass_reader_test, reads_under_a_multibyte_encoding_and_without_a_descriptor) {
    host.set_encoding(refhost::encoding::utf8);
    check({"%d.%m.%Y", "15.03.2020", "DMY", expect::answered});
    check({"%I:%M %p", "10:30 pm", "DMY", expect::answered});
    check({"%d %B %Y", "15 March 2020", "DMY", expect::answered});
    check({"%d %\xC3\xA9 %m", "15 %\xC3\xA9 03", "DMY", expect::declined});
    check({"%H:%M %\xE6\x97\xA5", "10:30 %\xE6\x97\xA5", "DMY", expect::declined});
    host.set_encoding(refhost::encoding::none);
    check({"%d.%m.%Y", "15.03.2020", "DMY", expect::answered});
    check({"%I:%M %p", "10:30 pm", "DMY", expect::answered});
    check({"%d\xE9%m", "15\xE9" "03", "DMY", expect::declined});  // the case table could fold it onto ASCII
}

// The texts the walk needs, each asked of the host once: the AM text, then the PM text
// only when the AM text does not match, and no character length for a pattern whose '%',
// letters and blanks are ASCII.
TEST_F(one_pass_reader_test, asks_the_host_for_designators_once_and_for_no_ascii_character) {
    struct call_case {
        walk_case c;
        refhost::encoding encoding;
        std::uint64_t item_fetches;
        std::uint64_t length_calls;
    };
    const call_case cases[] = {
        {{"%I:%M %p", "10:30 PM", "DMY", expect::answered}, refhost::encoding::single_byte, 2, 0},
        {{"%I:%M %p", "10:30 AM", "DMY", expect::answered}, refhost::encoding::utf8, 1, 0},
        {{"%Y年%m月%d日", "2016年6月27日", "YMD", expect::answered}, refhost::encoding::utf8, 0, 0},
        {{"%d.%m.%Y %H:%M", "15.03.2020 10:30", "DMY", expect::answered}, refhost::encoding::utf8, 0, 0},
    };
    for (const call_case& f : cases) {
        host.set_encoding(f.encoding);
        set_datestyle(f.c.datestyle);
        host.reset_calls();
        const reading r = one_pass(f.c);
        EXPECT_TRUE(r.answered) << f.c.input << " by " << f.c.pattern;
        EXPECT_EQ(host.calls(OP_GET_ITEM), f.item_fetches) << f.c.input << " by " << f.c.pattern;
        EXPECT_EQ(host.calls(OP_CHAR_LENGTH), f.length_calls) << f.c.input << " by " << f.c.pattern;
        check(f.c);
    }
}

// A literal of bytes beyond ASCII is taken when the input holds the same bytes; any other
// text there (another case of a letter, a character cut short) is the general reader's
// to compare through the host.
TEST_F(one_pass_reader_test, literals_beyond_ascii_are_read_byte_for_byte) {
    const walk_case cases[] = {
        {"%Y年%m月%d日", "2016年6月27日", "YMD", expect::answered},
        {"%Y年%m月%d日", "2016年6月27日", "MDY", expect::answered},
        {"%Y年%m月%d日", " 2016年 6月 27日 ", "YMD", expect::answered},  // blanks after literals
        {"%Y年 %m月 %d日", "2016年6月27日", "YMD", expect::answered},
        {"%Y年%m月%d日", "2016 年6月27日", "YMD", expect::declined},  // a blank after a run widens the window
        {"%d.%m年%Y月", "15.03年2020月", "DMY", expect::answered},     // a literal at once after a run does not
        {"%y年%m月%d日", "16年13月27日", "YMD", expect::answered},        // a failed check
        {"%H時%M分 %p", "10時30分 PM", "YMD", expect::answered},
        {"%d. \xC3\xA9 %m", "15. \xC3\xA9 03", "DMY", expect::answered},
        {"%Y年%m月%d日", "2016年6月27", "YMD", expect::declined},          // cut short
        {"%Y年%m月%d日", "2016年6月27\xE6\x97", "YMD", expect::declined},  // cut inside a character
        {"%Y年%m月%d日", "2016月6月27日", "YMD", expect::declined},        // another literal
        {"%d \xC3\xA9 %m", "15 \xC3\x89 03", "DMY", expect::declined},   // another case of the letter
        {"%d\xC3\xA9.%m", "15\xC3\xA9.03", "DMY", expect::declined},    // one literal of mixed bytes
        {"%d.\xC3\xA9%m", "15.\xC3\xA9" "03", "DMY", expect::declined},
        {"%d \xC3\x89t\xC3\xA9 %m", "15 \xC3\x89t\xC3\xA9 03", "DMY", expect::declined},  // with an ASCII letter
        // An earlier literal is tried first where a later one stands when a blank after a
        // run has widened the window: "\xC3\xA9" matches the start of "\xC3\x89\xC3\xA0" under
        // the host's upper-casing. Side by side with the runs, the window holds the later
        // literal alone.
        {"%d \xC3\xA9 %m \xC3\x89\xC3\xA0 %Y", "15 \xC3\xA9 03 \xC3\x89\xC3\xA0 2020", "DMY", expect::declined},
        {"%d\xC3\xA9%m\xC3\x89\xC3\xA0%Y", "15\xC3\xA9" "03\xC3\x89\xC3\xA0" "2020", "DMY", expect::answered},
    };
    for (const refhost::encoding e : {refhost::encoding::utf8, refhost::encoding::single_byte}) {
        host.set_encoding(e);
        for (const walk_case& c : cases) check(c);
    }
}

}  // namespace
}  // namespace kloc::testing
