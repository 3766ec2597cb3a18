// Slots 9, 11 and 12: numbers, money and percentages written the locale's way, read
// back through the host's plain-form reader.
#include <climits>
#include <cstdlib>
#include <string>

#include "host/reference_host.h"
#include "numeric/number_fixture.h"

namespace kloc::testing {
namespace {

// Gives texts with known readings to the number, money and percent slots and compares the status
// and the result double. The conventions come from the record last passed to `use_conventions`:
// SetUp installs comma decimals, and a test that needs others replaces them before it reads. Two
// failure results are kept apart: an untouched result means the call stopped before it wrote
// anything, a missing value means it got as far as the result without a number. The last tests
// call the cores directly with a request that carries no locale, so no conventions apply there.
enum class slot { number, money, percent };

// ',' decimal mark, '.' groups, '-' negative sign, no positive sign, sign position 1
// both ways, symbol "kr".
conventions_values comma_decimals() {
    conventions_values s;
    s.symbol = "kr";
    s.decimal = ",";
    s.group = ".";
    return s;
}

class number_reading : public number_fixture {
protected:
    // GoogleTest calls this before each test body, so a record that a test installs itself
    // replaces this one.
    void SetUp() override { use_conventions(make_conventions(comma_decimals())); }

    read_result run(slot which, std::string_view text, std::int32_t width = WHOLE_TEXT, std::int32_t decimals = 0,
                    std::int32_t flags = 0) {
        switch (which) {
            case slot::number: return read_number(text, width, decimals, flags);
            case slot::money: return read_money(text, width, decimals, flags);
            case slot::percent: return read_percent(text, width, decimals, flags);
        }
        // Reached only for a value outside the enumerators, since each case returns.
        return {};
    }
};

// `is_missing_result` compares bits, so the tables need just an ordinary number that no case
// reads.
constexpr double MISSING = -1.0e300;  // stands for the missing value in the tables below

struct read_case {
    const char* name;
    slot which;
    std::string_view text;
    std::int32_t width;  // WHOLE_TEXT: the text's length
    std::int32_t decimals;
    std::int32_t flags;
    std::int32_t status;
    double value;        // MISSING, RESULT_UNTOUCHED or the number read
};

void expect_case(const read_case& c, const read_result& r) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.status, c.status);
    if (c.value == MISSING) {
        EXPECT_TRUE(is_missing_result(r.value)) << r.value;
    } else {
        // Exact equality works for percentages because a division rounds to the nearest double: -5
        // / 100 gives the same double as the literal -0.05.
        EXPECT_EQ(r.value, c.value);
    }
}

TEST_F(number_reading, locale_marks_and_signs_become_the_plain_form) {
    // Some rows differ by slot or setting. "1-2" is -12 as money, where a sign counts anywhere,
    // but 12 as a number, where the inner '-' is dropped without negating. "1.234,5" at width 4 is
    // cut to "1.23" before the group mark goes, hence 123. "12345" with 2 decimals stays 12345,
    // because text without a point is read with 0 decimals, not as 123.45. Of the 39 digits in the
    // long text, the first 32 count.
    const read_case cases[] = {
        {"groups and decimals", slot::number, "1.234,5", WHOLE_TEXT, 0, 0, KLOC_OK, 1234.5},
        {"trailing sign", slot::number, "1.234,5-", WHOLE_TEXT, 0, 0, KLOC_OK, -1234.5},
        {"leading sign", slot::number, "-1.234,5", WHOLE_TEXT, 0, 0, KLOC_OK, -1234.5},
        {"trailing blanks are dropped first", slot::number, "  1.234,5-   ", WHOLE_TEXT, 0, 0, KLOC_OK, -1234.5},
        {"percent divides", slot::percent, "12,5%", WHOLE_TEXT, 0, 0, KLOC_OK, 0.125},
        {"percent sign with a blank", slot::percent, "12,5 %", WHOLE_TEXT, 0, 0, KLOC_OK, 0.125},
        {"no percent sign, no division", slot::percent, "12,5", WHOLE_TEXT, 0, 0, KLOC_OK, 12.5},
        {"negative percent", slot::percent, "-5%", WHOLE_TEXT, 0, 0, KLOC_OK, -0.05},
        {"a lone percent sign is empty", slot::percent, "%", WHOLE_TEXT, 0, 0, KLOC_OK, MISSING},
        {"money without its symbol", slot::money, "kr 1.234,50", WHOLE_TEXT, 0, 0, KLOC_OK, 1234.5},
        {"money with a sign before the symbol", slot::money, "-kr 12", WHOLE_TEXT, 0, 0, KLOC_OK, -12},
        {"money with the sign anywhere", slot::money, "12 kr-", WHOLE_TEXT, 0, 0, KLOC_OK, -12},
        {"money takes every sign byte", slot::money, "1-2", WHOLE_TEXT, 0, 0, KLOC_OK, -12},
        {"a sign inside plain digits is dropped on the second try", slot::number, "1-2", WHOLE_TEXT, 0, 0, KLOC_OK, 12},
        {"no point means a whole number", slot::number, "12345", WHOLE_TEXT, 2, 0, KLOC_OK, 12345},
        {"a point keeps its decimals", slot::number, "123,45", WHOLE_TEXT, 5, 0, KLOC_OK, 123.45},
        {"the width cuts the text", slot::number, "1.234,5", 4, 0, 0, KLOC_OK, 123},
        {"32 characters are read", slot::number, "123456789012345678901234567890123456789", WHOLE_TEXT, 0, 0, KLOC_OK,
         12345678901234567890123456789012.0},
        {"empty text", slot::number, "", WHOLE_TEXT, 0, 0, KLOC_OK, MISSING},
        {"blank text", slot::number, "     ", WHOLE_TEXT, 0, 0, KLOC_OK, MISSING},
        {"a zero width reads nothing", slot::number, "12", 0, 0, 0, KLOC_OK, MISSING},
        {"a negative width reads nothing", slot::money, "12", -7, 0, 0, KLOC_OK, MISSING},
        {"exponent", slot::number, "1,5E3", WHOLE_TEXT, 0, 0, KLOC_OK, 1500},
        {"only signs", slot::number, "--", WHOLE_TEXT, 0, 0, KLOC_ONLY_SIGNS, MISSING},
        {"only signs, money", slot::money, "- - kr", WHOLE_TEXT, 0, 0, KLOC_ONLY_SIGNS, MISSING},
        {"a '(' left after the sign", slot::number, "((12)", WHOLE_TEXT, 0, 0, KLOC_STRAY_PARENTHESIS, MISSING},
        {"a '(' inside", slot::percent, "1(2%", WHOLE_TEXT, 0, 0, KLOC_STRAY_PARENTHESIS, MISSING},
        {"not a number", slot::number, "12abc", WHOLE_TEXT, 0, 0, refhost::HOST_BAD_NUMBER_TEXT, MISSING},
        {"text enclosed in apostrophes", slot::number, "'12'", WHOLE_TEXT, 0, 0, KLOC_FAILED, RESULT_UNTOUCHED},
        {"a lone apostrophe begins and ends the text", slot::percent, "'", WHOLE_TEXT, 0, 0, KLOC_FAILED, RESULT_UNTOUCHED},
        {"apostrophes inside are the host's concern", slot::number, "1'2", WHOLE_TEXT, 0, 0,
         refhost::HOST_BAD_NUMBER_TEXT, MISSING},
    };
    for (const read_case& c : cases) {
        expect_case(c, run(c.which, c.text, c.width, c.decimals, c.flags));
    }
}

TEST_F(number_reading, width_and_decimal_checks_apply_to_the_prepared_text) {
    // The sixth column is the flag that turns the limit checks on. They see the text after
    // preparation: a blank number has shrunk to width 0 and fails, while blank money keeps its
    // width and passes. "15" has no point, so its decimals become 0 and the requested 32 is not
    // refused, whereas "1,5%" keeps the 32 and is. The 40 digits are cut to 32 before the check
    // and pass. Failed checks leave the result untouched.
    const read_case cases[] = {
        {"blank plain text has width 0", slot::number, "     ", WHOLE_TEXT, 0, 1, KLOC_WIDTH_TOO_SMALL, RESULT_UNTOUCHED},
        {"blank money keeps its blanks", slot::money, "     ", WHOLE_TEXT, 0, 1, KLOC_OK, MISSING},
        {"negative decimals", slot::number, "1,5", WHOLE_TEXT, -1, 1, KLOC_DECIMALS_TOO_SMALL, RESULT_UNTOUCHED},
        {"too many decimals", slot::percent, "1,5%", WHOLE_TEXT, 32, 1, KLOC_DECIMALS_TOO_LARGE, RESULT_UNTOUCHED},
        {"decimals of a whole number are 0", slot::number, "15", WHOLE_TEXT, 32, 1, KLOC_OK, 15},
        {"a long text is cut to 32 first", slot::money, "1234567890123456789012345678901234567890", WHOLE_TEXT, 0, 1,
         KLOC_OK, 12345678901234567890123456789012.0},
        {"without the flag nothing is checked", slot::number, "1,5", WHOLE_TEXT, -1, 0, KLOC_OK, 1.5},
    };
    for (const read_case& c : cases) {
        expect_case(c, run(c.which, c.text, c.width, c.decimals, c.flags));
    }
}

TEST_F(number_reading, parentheses_mark_negatives_at_sign_position_0) {
    // Starts from the dollar defaults, not from SetUp's comma record, so '.' is the decimal mark
    // here.
    conventions_values s;
    s.n_sign_posn = 0;
    use_conventions(make_conventions(s));
    EXPECT_EQ(read_number("(123)").value, -123);
    EXPECT_EQ(read_money("(123)").value, -123);
    EXPECT_EQ(read_percent("(12%)").value, -0.12);
    EXPECT_EQ(read_money("($1,234.50)").value, -1234.5);
    EXPECT_EQ(read_number("123").value, 123);
    // The record names parentheses as the negative form, yet a plain '-' must still negate.
    EXPECT_EQ(read_number("-123").value, -123) << "the core still knows a leading '-'";

    // Swapping the two positions turns the same text "(123)" from -123 into 123. The core on its
    // own reads "(12)" as -12, so positive parentheses have to be gone before it runs.
    s.p_sign_posn = 0;
    s.n_sign_posn = 1;
    use_conventions(make_conventions(s));
    EXPECT_EQ(read_number("(123)").value, 123) << "enclosing parentheses are the positive decoration here";
}

TEST_F(number_reading, positive_signs_are_removed) {
    conventions_values s = comma_decimals();
    s.positive = "+";
    use_conventions(make_conventions(s));
    EXPECT_EQ(read_number("+12,5").value, 12.5);
    EXPECT_EQ(read_number("12,5+").value, 12.5);
    EXPECT_EQ(read_money("+ kr 12,5").value, 12.5);
    // Having a positive sign in the record must not stop the negative one from being applied.
    EXPECT_EQ(read_number("-12,5").value, -12.5);
}

// Which sign bytes a text holds, and where, decides whether it is rewritten or read as
// it stands: the texts around each of those choices, under several sign conventions.
TEST_F(number_reading, sign_bytes_first_last_inside_or_absent) {
    struct sign_case {
        const char* name;
        slot which;
        const char* positive;
        const char* negative;
        std::int32_t n_sign_posn;
        std::string_view text;
        double value;
    };
    // Several signs negate once: "-(5)" is -5 and "-12-" is -12, not positive again. In "+-5" the
    // '-' is taken out first and the '+' then stays in the text, which makes it unreadable. "1~2"
    // is unreadable too, since a plain number looks for its sign at the edges, and the later retry
    // that rescues "1-2" does not cover '~'.
    const sign_case cases[] = {
        {"'-' first only", slot::percent, "", "-", 1, "-5%", -0.05},
        {"'-' first and inside", slot::percent, "", "-", 1, "-5-1%", -0.51},
        {"'-' inside only", slot::money, "", "-", 1, "5-1", -51},
        {"'-' last only", slot::money, "", "-", 1, "51-", -51},
        {"no sign byte", slot::percent, "", "-", 1, "51%", 0.51},
        {"another negative sign first", slot::percent, "", "~", 1, "~5%", -0.05},
        {"a '-' that is not the negative sign", slot::percent, "", "~", 1, "-5%", -0.05},
        {"a positive sign", slot::percent, "+", "-", 1, "+5%", 0.05},
        {"a positive sign that is absent", slot::percent, "+", "-", 1, "5%", 0.05},
        {"the positive sign stays once a negative one went", slot::money, "+", "-", 1, "+-5", MISSING},
        {"parentheses", slot::percent, "", "-", 0, "(5%)", -0.05},
        {"parentheses with a '-'", slot::money, "", "-", 0, "-(5)", -5},
        {"plain, '-' first", slot::number, "", "-", 1, "-12", -12},
        {"plain, '-' last", slot::number, "", "-", 1, "12-", -12},
        {"plain, '-' at both edges", slot::number, "", "-", 1, "-12-", -12},
        {"plain, another sign last", slot::number, "", "~", 1, "12~", -12},
        {"plain, positive sign last", slot::number, "+", "-", 1, "12+", 12},
        {"plain, no sign at the edges", slot::number, "+", "~", 1, "1~2", MISSING},
        {"plain, parentheses", slot::number, "", "-", 0, "(12)", -12},
        {"plain, an opening parenthesis only", slot::number, "", "-", 0, "(12", -12},
    };
    for (const sign_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no sign setting carries over to the next.
        conventions_values s;
        s.positive = c.positive;
        s.negative = c.negative;
        s.n_sign_posn = c.n_sign_posn;
        use_conventions(make_conventions(s));
        const read_result r = run(c.which, c.text);
        if (c.value == MISSING) {
            // These cases pin the result but leave the status open.
            EXPECT_TRUE(is_missing_result(r.value)) << r.value;
        } else {
            EXPECT_EQ(r.status, KLOC_OK);
            EXPECT_EQ(r.value, c.value);
        }
    }
}

// Every length the copy of the input can have, and one past it.
TEST_F(number_reading, every_text_length_is_read_whole_up_to_32) {
    // Has 36 digits, enough for the longest substring of 33.
    const std::string digits = "918273645546372819918273645546372819";
    for (std::size_t length = 1; length <= 33; ++length) {
        SCOPED_TRACE(length);
        const std::string text = digits.substr(0, length);
        // At length 33 the last digit must be ignored, so the expected text stops at 32. Long
        // values exceed what a double holds exactly; strtod supplies the nearest double to compare
        // with.
        const double expected = std::strtod(digits.substr(0, length < 32 ? length : 32).c_str(), nullptr);
        // One expected value serves the three slots because percent divides only when a '%' is
        // present.
        for (const slot which : {slot::number, slot::money, slot::percent}) {
            const read_result r = run(which, text);
            EXPECT_EQ(r.status, KLOC_OK);
            EXPECT_EQ(r.value, expected);
        }
    }
}

TEST_F(number_reading, other_mark_layouts) {
    struct mark_case {
        const char* decimal;
        const char* group;
        std::string_view text;
        double value;
    };
    // The two-byte mark is followed by a separate literal because a hex escape takes in all hex
    // digits after it: "\xA0" joined to "234" would become one oversized escape. In the last row
    // nothing removes the '.', and the ',' becomes a second one, so "1.234.5" is not a number.
    const mark_case cases[] = {
        {".", ",", "1,234.5", 1234.5},                        // already the plain form
        {",", " ", "1 234 567,25", 1234567.25},               // blank groups: every blank becomes ','
        {".", "'", "1'234.5", 1234.5},
        {",", "\xC2\xA0", "1\xC2\xA0" "234,5", 1234.5},        // a two-byte group mark
        {",", "\xC2\xA0", "12\xC2\xA0" "345", 12345},
        {"/", ",", "1/5", 1.5},                               // another decimal byte becomes '.'
        {",", "", "1.234,5", MISSING},                        // no group mark: '.' is not a group
    };
    for (const mark_case& c : cases) {
        SCOPED_TRACE(c.text);
        conventions_values s;
        s.decimal = c.decimal;
        s.group = c.group;
        use_conventions(make_conventions(s));
        const read_result r = read_number(c.text);
        if (c.value == MISSING) {
            EXPECT_NE(r.status, KLOC_OK);
            EXPECT_TRUE(is_missing_result(r.value));
        } else {
            EXPECT_EQ(r.status, KLOC_OK);
            EXPECT_EQ(r.value, c.value);
        }
    }
}

TEST_F(number_reading, the_request_reports_the_result_size_once_the_host_has_read) {
    // 8 is the size of the result double. `read` starts from a zeroed request, so a length of 0
    // means that no step wrote it.
    EXPECT_EQ(read_number("12").request.length, 8);
    EXPECT_EQ(read_number("12abc").request.length, 8) << "also after a failed host read";
    EXPECT_EQ(read_number("").request.length, 0) << "the host was not asked";
    // An empty number never gets to the host and leaves 0, but the percent core writes the length
    // before that point.
    EXPECT_EQ(read_percent("").request.length, 8) << "the percent core reports it first";
}

TEST_F(number_reading, calls_without_conventions_fail_and_leave_everything_alone) {
    struct open_call {
        read_slot fn;
        std::int32_t selector;
        std::int32_t item;
    };
    // The rows cover nonzero selectors, items of 0 and below, an item without a conventions
    // record, and an unknown item.
    const open_call calls[] = {
        {kloc_read_number, 1, ITEM_DEC_FMT_L},  {kloc_read_money, 5, ITEM_CURR_FMT_L},
        {kloc_read_percent, -1, ITEM_PCT_FMT_L}, {kloc_read_number, 0, 0},
        {kloc_read_money, 0, -1},               {kloc_read_percent, 0, INT_MIN},
        {kloc_read_number, 0, ITEM_DATE_FORMAT},  // an item without a conventions record
        {kloc_read_money, 0, 500},                // an item the host does not have
    };
    for (const open_call& c : calls) {
        SCOPED_TRACE(::testing::Message() << "selector " << c.selector << " item " << c.item);
        // A width of -1 reads nothing and would otherwise succeed with a missing value, so an
        // untouched result shows that the call stopped before reading.
        const read_result r = read(c.fn, "12", c.item, -1, 0, 0, c.selector);
        EXPECT_EQ(r.status, KLOC_FAILED);
        EXPECT_EQ(r.value, RESULT_UNTOUCHED);
        EXPECT_EQ(r.request.length, 0);
    }
}

// Symbols that hold the decimal mark ("B/.", "Rs.", "ج.م."): the symbol goes where it
// stands whole, and a '.' before a digit stays the decimal mark wherever it is.
TEST_F(number_reading, money_keeps_a_decimal_mark_that_its_symbol_also_holds) {
    struct symbol_case {
        const char* symbol;
        const char* decimal;
        std::string_view text;
        double value;
    };
    // The symbol is removed where it stands whole, which keeps the point of "0.05" apart from
    // those of the symbol. When it is partly written, its characters are removed singly: "B/
    // 1,234.50" loses 'B' and '/', but the '.' before a digit stays. In ". 12 Rs" the point is
    // followed by a blank and goes, while in ".5 Rs." the first point is kept and the value is
    // 0.5.
    const symbol_case cases[] = {
        {"\u062C.\u0645.", ".", "1,234.50 \u062C.\u0645.", 1234.5},  // as slot 10 writes it in ar_EG
        {"\u062C.\u0645.", ".", "-1,234.50 \u062C.\u0645.", -1234.5},
        {"\u062C.\u0645.", ".", "0.05\u062C.\u0645.", 0.05},
        {"\u062C.\u0645.", ".", "12 \u062C.\u0645", 12},              // the symbol cut: its point goes too
        {"B/.", ".", "-B/.1,234.50", -1234.5},
        {"B/.", ".", "B/ 1,234.50", 1234.5},                       // partly written
        {"Rs.", ".", "Rs.12", 12},
        {"Rs.", ".", ". 12 Rs", 12},                               // a point before no digit is the symbol's
        {"Rs.", ".", ".5 Rs.", 0.5},
        {"NAf.", ".", "NAf. 1,234.50", 1234.5},
        {"kr,", ",", "1.234,50 kr,", 1234.5},                      // a ',' decimal mark likewise
        {"kr", ",", "k 12,5", 12.5},                               // without the mark: every character goes
    };
    for (const symbol_case& c : cases) {
        SCOPED_TRACE(c.text);
        conventions_values s;
        s.symbol = c.symbol;
        s.decimal = c.decimal;
        // The group mark takes whichever of the two the decimal mark leaves free, so they never
        // coincide. The string_view makes this a comparison of contents; two char pointers would
        // compare addresses.
        s.group = std::string_view(c.decimal) == "," ? "." : ",";
        use_conventions(make_conventions(s));
        const read_result r = read_money(c.text);
        EXPECT_EQ(r.status, KLOC_OK);
        EXPECT_EQ(r.value, c.value);
    }
}

TEST_F(number_reading, money_reads_any_item_that_carries_a_record) {
    // Only the record matters: with the decimal item's record there is no symbol to drop.
    conventions_values decimal = comma_decimals();
    decimal.symbol = "";
    // Changes the decimal record alone; the currency records keep "kr" from SetUp.
    host.data(locale).decimal = make_conventions(decimal);
    EXPECT_EQ(read(kloc_read_money, "1.234,5", ITEM_DEC_FMT_L).value, 1234.5);
    // Had the money slot used a currency record regardless of the item, "kr" would have been
    // dropped and 5 read. With no symbol to remove, the letters reach the host, which rejects
    // them.
    EXPECT_EQ(read(kloc_read_money, "kr 5", ITEM_DEC_FMT_L).status, refhost::HOST_BAD_NUMBER_TEXT);
}

TEST_F(number_reading, a_failed_fetch_returns_minus_one) {
    // "12%" reads as 0.12 while the item is there, so the failure below comes from its removal.
    host.remove_item(locale, ITEM_PCT_FMT_L);
    const read_result r = read_percent("12%");
    EXPECT_EQ(r.status, KLOC_FAILED);
    EXPECT_EQ(r.value, RESULT_UNTOUCHED);
}

TEST_F(number_reading, absent_request_or_result_is_a_bad_argument) {
    EXPECT_EQ(kloc_read_number(nullptr, nullptr, 0, ITEM_DEC_FMT_L, nullptr), KLOC_BAD_ARGUMENT);
    // Everything but `target` is filled in, so the missing result pointer is what the two calls
    // below reject.
    format_request req{};
    req.width = 2;
    req.source = "12";
    req.source_size = 2;
    req.locale = locale;
    EXPECT_EQ(kloc_read_money(nullptr, nullptr, 0, ITEM_CURR_FMT_L, &req), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(kloc_read_percent(nullptr, nullptr, 0, ITEM_PCT_FMT_L, &req), KLOC_BAD_ARGUMENT);
}

TEST_F(number_reading, an_absent_or_short_source_reads_nothing_past_its_size) {
    double value = RESULT_UNTOUCHED;
    format_request req{};
    req.width = 10;
    req.source = nullptr;
    req.source_size = 10;
    req.target = &value;
    req.locale = locale;
    // A null source counts as empty text even though `source_size` claims 10 bytes, so the call
    // succeeds with a missing value.
    EXPECT_EQ(kloc_read_number(nullptr, nullptr, 0, ITEM_DEC_FMT_L, &req), KLOC_OK);
    EXPECT_TRUE(is_missing_result(value));
    EXPECT_EQ(req.source, nullptr);

    // The width is larger than the text: only source_size bytes are read.
    const char text[] = {'1', '2', '%', '9'};
    req.source = text;
    // The width is still 10, but reading must stop after "12%". Taking in the '9' behind it would
    // not give 0.12.
    req.source_size = 3;
    EXPECT_EQ(kloc_read_percent(nullptr, nullptr, 0, ITEM_PCT_FMT_L, &req), KLOC_OK);
    EXPECT_EQ(value, 0.12);
    // A negative size counts as no text. The result held 0.12 from the call before, so a missing
    // value shows that it was written again.
    req.source_size = -5;
    EXPECT_EQ(kloc_read_money(nullptr, nullptr, 0, ITEM_CURR_FMT_L, &req), KLOC_OK);
    EXPECT_TRUE(is_missing_result(value));
}

// The cores on their own: given a request, they check, strip and read.
class number_core : public number_fixture {
protected:
    // Sets no locale in the request, so the text must already use '.' for decimals and ',' for
    // groups.
    read_result core(std::int32_t (*fn)(format_request&), std::string_view text, std::int32_t width,
                     std::int32_t decimals = 0, std::int32_t flags = 0) {
        double value = RESULT_UNTOUCHED;
        format_request req{};
        req.width = width;
        req.decimals = decimals;
        req.source = text.data();
        req.source_size = static_cast<std::int32_t>(text.size());
        req.target = &value;
        req.flags = flags;
        const std::int32_t status = fn(req);
        // A core may point `source` at other bytes while it works, but the caller must get its own
        // pointer back, on failures too.
        EXPECT_EQ(req.source, static_cast<const void*>(text.data())) << "source not put back";
        EXPECT_EQ(req.width, width) << "width not put back";
        return {status, value, req};
    }
};

TEST_F(number_core, checks_strip_and_read) {
    const std::int32_t check = REQUEST_CHECK_LIMITS;
    struct core_case {
        std::string_view text;
        std::int32_t width;
        std::int32_t decimals;
        std::int32_t flags;
        std::int32_t status;
        double value;
    };
    // Without conventions the core drops '$' and ',' itself and takes '--' or parentheses as one
    // negative sign. Here "12" with 1 decimal is 1.2, whereas the slots pass 0 decimals for text
    // without a point. With the check flag, widths from 1 to 32 and decimals from 0 to 31 pass,
    // and the rows test one step beyond each limit. The width itself is checked, not the text: 33
    // fails although the text has two bytes.
    const core_case cases[] = {
        {"((12)", 5, 0, 0, KLOC_STRAY_PARENTHESIS, MISSING},
        {"--", 2, 0, 0, KLOC_ONLY_SIGNS, MISSING},
        {"", 0, 0, 0, KLOC_OK, MISSING},
        {"$1,234.50", 9, 0, 0, KLOC_OK, 1234.5},
        {"(12)", 4, 0, 0, KLOC_OK, -12},
        {"--12", 4, 0, 0, KLOC_OK, -12},
        {"12", 2, 1, 0, KLOC_OK, 1.2},  // the host's implied decimals, when asked for
        {"12", 0, 0, check, KLOC_WIDTH_TOO_SMALL, RESULT_UNTOUCHED},
        {"12", 33, 0, check, KLOC_WIDTH_TOO_LARGE, RESULT_UNTOUCHED},
        {"12", 2, -1, check, KLOC_DECIMALS_TOO_SMALL, RESULT_UNTOUCHED},
        {"12", 2, 32, check, KLOC_DECIMALS_TOO_LARGE, RESULT_UNTOUCHED},
        {"12", 2, 31, check, KLOC_OK, 12e-31},
    };
    for (const core_case& c : cases) {
        SCOPED_TRACE(c.text);
        const read_result r = core(read_number_core, c.text, c.width, c.decimals, c.flags);
        EXPECT_EQ(r.status, c.status);
        if (c.value == MISSING) {
            EXPECT_TRUE(is_missing_result(r.value));
        } else {
            // Scaling by a power of ten, as in 12e-31, may differ in the last bits, so this
            // comparison allows a few units in the last place.
            EXPECT_DOUBLE_EQ(r.value, c.value);
        }
    }
}

TEST_F(number_core, percent_divides_only_a_read_value_with_a_percent_sign) {
    EXPECT_EQ(core(read_percent_core, "50%", 3).value, 0.5);
    EXPECT_EQ(core(read_percent_core, "50%", 2).value, 50) << "the '%' lies beyond the width";
    // Once the '%' is gone only blanks remain; the missing value must come through without being
    // divided.
    EXPECT_TRUE(is_missing_result(core(read_percent_core, " % ", 3).value));
    // The host's own error code has to pass through the percent core unchanged.
    EXPECT_EQ(core(read_percent_core, "5x%", 3).status, refhost::HOST_BAD_NUMBER_TEXT);
    // The limit check comes before the length is written, so a refused width leaves 0 where an
    // accepted call reports 8.
    EXPECT_EQ(core(read_percent_core, "50%", 0, 0, REQUEST_CHECK_LIMITS).request.length, 0);
}

}  // namespace
}  // namespace kloc::testing
