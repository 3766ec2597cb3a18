// Slot 10: money amounts laid out by the locale's conventions and fitted into a field.
#include <climits>
#include <string>

#include "numeric/conventions.h"
#include "numeric/money_patterns.h"
#include "numeric/number_fixture.h"

namespace kloc::testing {
namespace {

// Symbol '$' before the amount without a blank, '.' decimals, ',' groups of 3, no
// positive sign, '-' negative sign, positives at sign position 1, negatives in
// parentheses (sign position 0).
conventions_values accounting_dollars() {
    // Only the negative sign position differs from the defaults of conventions_values; the other
    // values described above come from there.
    conventions_values s;
    s.n_sign_posn = 0;
    return s;
}

// Every test starts with the accounting dollars. A test that needs other conventions installs them
// with use_conventions, which replaces the record for the calls that follow.
class money_format : public number_fixture {
protected:
    void SetUp() override { use_conventions(make_conventions(accounting_dollars())); }
};

struct money_case {
    const char* name;
    double amount;
    std::int32_t width;
    std::int32_t decimals;
    const char* expected;
};

TEST_F(money_format, amounts_are_laid_out_and_fitted_right_aligned) {
    // With negatives in parentheses, an amount above zero ends in a blank where the ')' would
    // stand, so the digits line up. "$1,234.50 " needs 10 places; at 9 the separators go, at 8 one
    // decimal, at 6 all decimals, with 1234.5 rounded to 1235. Only then does the exponent form
    // come, and after it the stars.
    const money_case cases[] = {
        {"grouped, with the alignment blank", 1234.5, 12, 2, "  $1,234.50 "},
        {"negative in parentheses", -1234.5, 12, 2, " ($1,234.50)"},
        {"exact fit", 1234.5, 10, 2, "$1,234.50 "},
        {"separators go first", 1234.5, 9, 2, "$1234.50 "},
        {"then a decimal", 1234.5, 8, 2, "$1234.5 "},
        {"then all decimals", 1234.5, 6, 2, "$1235 "},
        {"zero takes no alignment blank", 0, 5, 0, "   $0"},
        {"negative zero is not below zero", -0.0, 5, 0, "   $0"},
        {"a tiny negative keeps its parentheses", -0.004, 8, 2, " ($0.00)"},
        {"groups of a large amount", 1234567.891, 16, 2, "  $1,234,567.89 "},
        {"large amount without separators", 1234567.891, 12, 2, "$1234567.89 "},
        {"large negative gives up a decimal", -1234567.891, 12, 2, "($1234567.9)"},
        {"digits go last: exponent form", 1e20, 12, 2, "$1.0000E+20 "},
        {"nothing fits: stars", 1234.5, 3, 2, "***"},
        {"one place", 5, 1, 0, "*"},
        {"the widest field", -1234567.891, 32, 2, "                 ($1,234,567.89)"},
    };
    for (const money_case& c : cases) {
        SCOPED_TRACE(c.name);
        const money_result r = format(c.amount, c.width, c.decimals);
        // The star rows succeed as well: an amount that does not fit is not an error, and length
        // still reports the full width.
        EXPECT_EQ(r.status, KLOC_OK);
        EXPECT_EQ(r.field, c.expected);
        EXPECT_EQ(r.request.length, c.width);
        EXPECT_EQ(r.request.width, c.width);
    }
}

TEST_F(money_format, an_amount_below_one_lets_the_host_narrow_before_a_decimal_goes) {
    EXPECT_EQ(format(0.5, 6, 2).field, "$0.50 ");
    // "$0.50 " needs 6 places. Because of the leading "0." the host is first asked for
    // one place less at 2 decimals, and only then for 1 decimal: three host calls.
    host.reset_calls();
    EXPECT_EQ(format(0.5, 5, 2).field, "$0.5 ");
    EXPECT_EQ(host.calls(OP_FORMAT_NUMBER), 3u);
    host.reset_calls();
    EXPECT_EQ(format(1.5, 5, 2).field, "$1.5 ") << "without a leading zero a decimal goes at once";
    EXPECT_EQ(host.calls(OP_FORMAT_NUMBER), 2u);
    // One decimal would need 5 places, so both go and "$0 " takes 3 of the 4. The alignment blank
    // stays, because the amount itself is above zero although it shows as 0.
    EXPECT_EQ(format(0.25, 4, 2).field, " $0 ");
}

TEST_F(money_format, a_success_writes_only_the_field_width) {
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    double amount = 1234.5;
    format_request req{};
    req.width = 12;
    req.decimals = 2;
    req.source = &amount;
    req.target = buffer;
    // The capacity is far larger than the width, so the 28 bytes after the field would show any
    // padding beyond it.
    req.capacity = 40;
    req.locale = locale;
    ASSERT_EQ(kloc_format_money(nullptr, nullptr, 0, ITEM_CURR_FMT_L, &req), KLOC_OK);
    EXPECT_EQ(std::string(buffer, 40), "  $1,234.50 ############################");
}

TEST_F(money_format, an_amount_that_cannot_fit_blanks_the_whole_field) {
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    double amount = 1234.5;
    format_request req{};
    req.width = 3;
    req.decimals = 2;
    req.source = &amount;
    req.target = buffer;
    // Here the capacity does matter: 3 stars, then blanks up to byte 20, and the 20 bytes behind
    // the capacity stay as they were. A successful layout, in contrast, leaves everything past the
    // width alone.
    req.capacity = 20;
    req.locale = locale;
    ASSERT_EQ(kloc_format_money(nullptr, nullptr, 0, ITEM_CURR_FMT_L, &req), KLOC_OK);
    EXPECT_EQ(std::string(buffer, 40), "***                 ####################");
    EXPECT_EQ(req.length, 3);
}

TEST_F(money_format, width_rules_come_before_everything_else) {
    // A width of zero or less succeeds with length 0, since there is no field to fill.
    const money_result none = format(1234.5, 0, 2);
    EXPECT_EQ(none.status, KLOC_OK);
    EXPECT_EQ(none.request.length, 0);
    const money_result negative = format(1234.5, -7, 2, ITEM_CURR_FMT_L, 32);
    EXPECT_EQ(negative.status, KLOC_OK);
    EXPECT_EQ(negative.request.length, 0);

    // Widths above 32 are lowered to 32 and answered with stars, even though the amount would fit
    // easily. The last 8 bytes keep the sentinel.
    const money_result wide = format(1234.5, 40, 2);
    EXPECT_EQ(wide.status, KLOC_OK);
    EXPECT_EQ(wide.field, std::string(32, '*') + std::string(8, SENTINEL));
    EXPECT_EQ(wide.request.width, 32) << "the caller sees the lowered width";
    EXPECT_EQ(wide.request.length, 32);

    // The 32-byte capacity is enough, so it is measured against the lowered width and not against
    // INT_MAX.
    const money_result huge = format(1234.5, INT_MAX, 2, ITEM_CURR_FMT_L, 32);
    EXPECT_EQ(huge.status, KLOC_OK);
    EXPECT_EQ(huge.request.width, 32);
}

TEST_F(money_format, the_missing_value_is_written_by_the_host_and_the_decimals_come_back) {
    // Besides the missing value's own bits, a NaN and both infinities are taken as missing. They
    // are given as bits to fix exactly which pattern the slot receives.
    const std::uint64_t missing_bits[] = {MISSING_VALUE_BITS, 0x7FF8000000000000ull, 0x7FF0000000000000ull,
                                          0xFFF0000000000000ull};
    for (const std::uint64_t bits : missing_bits) {
        const money_result r = format(std::bit_cast<double>(bits), 12, 2);
        EXPECT_EQ(r.status, KLOC_OK);
        EXPECT_EQ(r.field, "           .");
        EXPECT_EQ(r.request.length, 12);
    }
    // The limit on the width comes first: at 40 even a missing value gives stars, not a point.
    EXPECT_EQ(format(missing_value(), 40, 2).field.substr(0, 32), std::string(32, '*'));
}

TEST_F(money_format, a_locale_without_a_decimal_mark_never_shows_decimals) {
    conventions_values s = accounting_dollars();
    s.decimal = "";
    use_conventions(make_conventions(s));
    // Without a mark the fraction is rounded away, not cut: 1234.75 shows 1,235. In the next line
    // -0.4 shows as 0 but keeps its parentheses, because the sign comes from the amount before
    // rounding.
    EXPECT_EQ(format(1234.75, 12, 2).field, "     $1,235 ");
    EXPECT_EQ(format(-0.4, 6, 2).field, "  ($0)");
}

TEST_F(money_format, an_exponent_fraction_is_not_run_into_the_digits_without_a_decimal_mark) {
    conventions_values s = accounting_dollars();
    s.decimal = "";
    use_conventions(make_conventions(s));
    // "1.500000E+40" has a fraction that no mark can introduce; the host is asked for
    // narrower texts until its exponent form has no fraction left.
    EXPECT_EQ(format(1.5e40, 12, 2).field, "     $2E+40 ");
}

// The members stand in the order of each row below: separation, symbol before the amount, sign
// position.
struct layout_case {
    std::int32_t sep_by_space;
    std::int32_t cs_precedes;
    std::int32_t sign_posn;
    const char* negative;
};

TEST_F(money_format, each_of_the_twenty_layouts_places_symbol_and_sign) {
    // Two separations, two symbol sides and five sign positions make the twenty rows. Position 0
    // gives parentheses, 1 and 2 put the sign before or after the whole, 3 and 4 directly before
    // or after the symbol. With a separation the blank stays between symbol and amount: "12.5-
    // EUR" and "EUR -12.5".
    const layout_case cases[] = {
        {0, 0, 0, "(12.5EUR)"},  {0, 0, 1, "-12.5EUR"},   {0, 0, 2, "12.5EUR-"},  {0, 0, 3, "12.5-EUR"},
        {0, 0, 4, "12.5EUR-"},   {0, 1, 0, "(EUR12.5)"},  {0, 1, 1, "-EUR12.5"},  {0, 1, 2, "EUR12.5-"},
        {0, 1, 3, "-EUR12.5"},   {0, 1, 4, "EUR-12.5"},   {1, 0, 0, "(12.5 EUR)"}, {1, 0, 1, "-12.5 EUR"},
        {1, 0, 2, "12.5 EUR-"},  {1, 0, 3, "12.5- EUR"},  {1, 0, 4, "12.5 EUR-"}, {1, 1, 0, "(EUR 12.5)"},
        {1, 1, 1, "-EUR 12.5"},  {1, 1, 2, "EUR 12.5-"},  {1, 1, 3, "-EUR 12.5"}, {1, 1, 4, "EUR -12.5"},
    };
    for (const layout_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sep " << c.sep_by_space << " cs " << c.cs_precedes << " posn "
                                        << c.sign_posn);
        conventions_values s;
        s.symbol = "EUR";
        s.positive = "+";
        // Only the negative triple is set, as the amount is negative; the positive one would not
        // change these results.
        s.n_sep_by_space = c.sep_by_space;
        s.n_cs_precedes = c.cs_precedes;
        s.n_sign_posn = c.sign_posn;
        use_conventions(make_conventions(s));
        const std::string expected = c.negative;
        // The widest layout has 10 bytes, so at width 20 nothing has to be given up to make it
        // fit.
        EXPECT_EQ(format(-12.5, 20, 1).field, std::string(20 - expected.size(), ' ') + expected);
    }
}

TEST_F(money_format, positive_amounts_use_their_own_triple_and_sign_but_no_parentheses) {
    conventions_values s;
    s.symbol = "EUR";
    s.positive = "+";
    s.p_cs_precedes = 0;
    s.p_sep_by_space = 1;
    s.p_sign_posn = 0;  // "(V $)": no parentheses for a positive amount
    s.n_sign_posn = 1;
    use_conventions(make_conventions(s));
    // Position 0 drops the "+" as well as the parentheses. No alignment blank follows, because
    // negatives have sign position 1 here.
    EXPECT_EQ(format(12.5, 12, 1).field, "    12.5 EUR");
    s.p_sign_posn = 3;
    // make_conventions builds a record from the values, so a change to s has no effect until it is
    // installed again.
    use_conventions(make_conventions(s));
    EXPECT_EQ(format(12.5, 12, 1).field, "   12.5+ EUR");
    EXPECT_EQ(format(-12.5, 12, 1).field, "    -EUR12.5") << "negatives keep the negative triple";
}

TEST_F(money_format, layout_values_outside_the_table_are_read_as_a_c_library_reads_unspecified_ones) {
    // C libraries use CHAR_MAX, often 127, for a value the locale leaves unspecified. Row by row,
    // {7, 2, 9} is read as {1, 1, 1} and {0, 0, -1} as {0, 0, 1}, so zeros keep their meaning and
    // the sign falls back to the front.
    const layout_case cases[] = {
        {7, 2, 9, "-EUR 12.5"},            // any non-zero precedes / sep counts as 1, posn as 1
        {-1, 127, 127, "-EUR 12.5"},
        {0, 0, -1, "-12.5EUR"},
        {INT_MIN, INT_MAX, INT_MIN, "-EUR 12.5"},
    };
    for (const layout_case& c : cases) {
        conventions_values s;
        s.symbol = "EUR";
        s.n_sep_by_space = c.sep_by_space;
        s.n_cs_precedes = c.cs_precedes;
        s.n_sign_posn = c.sign_posn;
        use_conventions(make_conventions(s));
        const std::string expected = c.negative;
        EXPECT_EQ(format(-12.5, 12, 1).field, std::string(12 - expected.size(), ' ') + expected);
    }
    // Separation 2 counts as 1 and position 5 as 1, which gives the sign, the amount, a blank and
    // the symbol. The check runs while compiling, so money_pattern must stay constexpr.
    static_assert(money_pattern(2, 0, 5) == "-V $");
}

TEST_F(money_format, grouping_follows_the_group_size_and_mark) {
    struct group_case {
        std::int32_t size;
        const char* mark;
        const char* expected;
    };
    // A group size of zero or less, or an empty mark, turns grouping off. The '.' mark of the
    // third row cannot be confused with a decimal mark because no decimals are asked for.
    const group_case cases[] = {
        {3, ",", "$1,234,567"},
        {1, ",", "$1,2,3,4,5,6,7"},
        {4, ".", "$123.4567"},
        {7, ",", "$1234567"},       // no group when the size reaches the digit count
        {0, ",", "$1234567"},
        {-3, ",", "$1234567"},
        {3, "", "$1234567"},
        {3, "\xC2\xA0", "$1\xC2\xA0" "234\xC2\xA0" "567"},  // a two-byte mark
    };
    for (const group_case& c : cases) {
        SCOPED_TRACE(c.expected);
        conventions_values s;
        s.group_size = c.size;
        s.group = c.mark;
        use_conventions(make_conventions(s));
        const std::string expected = c.expected;
        // Padding is counted in bytes, as the width is: the row with the two-byte mark has 12
        // bytes and gets 8 blanks, although it shows only 10 characters.
        EXPECT_EQ(format(1234567, 20, 0).field, std::string(20 - expected.size(), ' ') + expected);
    }
}

TEST_F(money_format, the_currency_symbol_is_read_up_to_its_nul_or_the_end_of_its_field) {
    numeric_conventions c = make_conventions(accounting_dollars());
    // Fills the field to its last byte, leaving no NUL, so the length must stop at the field's 50
    // bytes instead of running into the next member.
    std::memset(c.currency_symbol, 'S', sizeof c.currency_symbol);
    EXPECT_EQ(currency_symbol_length(c), 50);
    c.currency_symbol[3] = '\0';
    EXPECT_EQ(currency_symbol_length(c), 3);
    use_conventions(c);
    // Three symbol bytes, one digit and the alignment blank make 5 of 8 places; the bytes after
    // the NUL must not show.
    EXPECT_EQ(format(5, 8, 0).field, "   SSS5 ");
}

TEST_F(money_format, decimals_out_of_range_are_bounded_and_restored) {
    // Negative decimals count as 0, down to INT_MIN, and anything above 31 gives the same field as
    // 31.
    EXPECT_EQ(format(1234.5, 12, -3).field, format(1234.5, 12, 0).field);
    EXPECT_EQ(format(1234.5, 12, INT_MIN).field, "     $1,235 ");
    const std::string most = format(1234.5, 12, 31).field;
    // Separators go first and then decimals, until 5 of them are left: "$1234.50000 " is exactly
    // 12 bytes.
    EXPECT_EQ(most, "$1234.50000 ");
    EXPECT_EQ(format(1234.5, 12, 1000).field, most);
    EXPECT_EQ(format(1234.5, 12, INT_MAX).field, most);
}

TEST_F(money_format, the_international_item_carries_its_own_record) {
    conventions_values international = accounting_dollars();
    international.symbol = "USD";
    international.p_sep_by_space = 1;
    // Only the international record is replaced, so the local item must still show '$' without a
    // blank in the second call.
    host.data(locale).currency_international = make_conventions(international);
    EXPECT_EQ(format(1234.5, 14, 2, ITEM_CURR_FMT_I).field, " USD 1,234.50 ");
    EXPECT_EQ(format(1234.5, 14, 2, ITEM_CURR_FMT_L).field, "    $1,234.50 ");
}

TEST_F(money_format, calls_without_conventions_are_answered_with_the_star_field) {
    // A selector other than 0, or an item of zero or less, means that the call has no conventions.
    // The first pair has a valid item, so the selector alone must decide there.
    const std::pair<std::int32_t, std::int32_t> calls[] = {{1, ITEM_CURR_FMT_L}, {0, 0}, {0, -4}, {-1, INT_MIN}};
    for (const auto& [selector, item] : calls) {
        SCOPED_TRACE(::testing::Message() << "selector " << selector << " item " << item);
        host.reset_calls();
        const money_result r = format(1234.5, 12, 2, item, 16, selector);
        EXPECT_EQ(r.status, KLOC_OK);
        EXPECT_EQ(r.field, "************");
        EXPECT_EQ(r.request.length, 12);
        EXPECT_EQ(host.calls(OP_GET_ITEM), 0u) << "nothing is fetched";
        // The missing value is still written as a point, since that needs no conventions.
        EXPECT_EQ(format(missing_value(), 6, 2, item, 16, selector).field, "     .");
        EXPECT_EQ(format(1.0, 40, 2, item, 32, selector).field.substr(0, 32), std::string(32, '*'));
    }
}

TEST_F(money_format, an_item_the_host_cannot_supply_writes_nothing) {
    const money_result no_record = format(1234.5, 12, 2, ITEM_DATE_FORMAT);
    // This differs from a call without conventions: the item was asked for and could not be
    // supplied, so the status is a failure and not a single star is written.
    EXPECT_EQ(no_record.status, KLOC_FAILED) << "item 28 carries no conventions record";
    EXPECT_EQ(no_record.field, std::string(12, SENTINEL));
    EXPECT_EQ(format(1234.5, 12, 2, 500).status, KLOC_FAILED);
    host.remove_item(locale, ITEM_CURR_FMT_L);
    const money_result removed = format(1234.5, 12, 2);
    EXPECT_EQ(removed.status, KLOC_FAILED);
    EXPECT_EQ(removed.field, std::string(12, SENTINEL));
    // Length stays 0, so a caller that goes by it takes nothing from the field.
    EXPECT_EQ(removed.request.length, 0);
}

TEST_F(money_format, a_field_smaller_than_the_width_is_refused_untouched) {
    const money_result small = format(1234.5, 12, 2, ITEM_CURR_FMT_L, 11);
    EXPECT_EQ(small.status, KLOC_BAD_ARGUMENT);
    EXPECT_EQ(small.field, std::string(12, SENTINEL));
    // The capacity is held against the lowered width of 32, not the 40 asked for; 31 is one byte
    // short, and 32 is accepted.
    EXPECT_EQ(format(1234.5, 40, 2, ITEM_CURR_FMT_L, 31).status, KLOC_BAD_ARGUMENT)
        << "32 stars need 32 bytes";
    EXPECT_EQ(format(1234.5, 12, 2, ITEM_CURR_FMT_L, -1000).status, KLOC_BAD_ARGUMENT);
}

TEST_F(money_format, absent_request_field_or_amount_is_a_bad_argument) {
    EXPECT_EQ(kloc_format_money(nullptr, nullptr, 0, ITEM_CURR_FMT_L, nullptr), KLOC_BAD_ARGUMENT);
    double amount = 1;
    char field[16];
    // Starts zeroed, so the target is null for the first call with this request. Later the target
    // is set and the source cleared, which leaves one pointer absent at a time.
    format_request req{};
    req.width = 12;
    req.source = &amount;
    req.capacity = 16;
    req.locale = locale;
    EXPECT_EQ(kloc_format_money(nullptr, nullptr, 0, ITEM_CURR_FMT_L, &req), KLOC_BAD_ARGUMENT);
    req.target = field;
    req.source = nullptr;
    EXPECT_EQ(kloc_format_money(nullptr, nullptr, 0, ITEM_CURR_FMT_L, &req), KLOC_BAD_ARGUMENT);
}

}  // namespace
}  // namespace kloc::testing
