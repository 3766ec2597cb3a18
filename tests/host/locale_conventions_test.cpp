// The conventions records that slots 9 to 12 read follow a locale's money and number
// items: in every locale the host builds, and after an item is stored through slot 8.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/fitted_text.h"
#include "host/icu_locale.h"
#include "host/reference_host.h"
#include "kloc/item_catalog.h"
#include "numeric/number_fixture.h"

namespace kloc::testing {
namespace {

using record = numeric_conventions refhost::locale_values::*;
// Pointers to members, not to records: the same constant picks the matching record out of
// whichever locale is at hand, as in d.*r, and a null one can stand for no record.
constexpr record LOCAL = &refhost::locale_values::currency_local;
constexpr record INTERNATIONAL = &refhost::locale_values::currency_international;
constexpr record DECIMAL = &refhost::locale_values::decimal;
constexpr record PERCENT = &refhost::locale_values::percent;

// Both field_text and expected_field switch on this. A new enumerator without a case would read as
// an empty text in the first and be compared with the item's unchanged text in the second.
enum class field { symbol, decimal, group, group_size, positive, negative, p_cs, p_sep, p_posn, n_cs, n_sep, n_posn };

// Which record fields each item holds.
struct feed {
    const char* key;
    field which;
    std::array<record, 2> records;  // a null second: one record only
};

// Money items feed the two currency records and NUM items the decimal and percent ones. Where a
// row names one record, nothing is claimed about its partner: NUM_P_SIGN_POSN is compared with
// DECIMAL alone, so percentages may place their sign elsewhere.
const feed FEEDS[] = {
    {"INT_CURRENCY_SYMBOL", field::symbol, {INTERNATIONAL, nullptr}},
    {"CURRENCY_SYMBOL", field::symbol, {LOCAL, nullptr}},
    {"MON_DECIMAL_POINT", field::decimal, {LOCAL, INTERNATIONAL}},
    {"MON_THOUSANDS_SEP", field::group, {LOCAL, INTERNATIONAL}},
    {"MON_GROUPING", field::group_size, {LOCAL, INTERNATIONAL}},
    {"MON_POSITIVE_SIGN", field::positive, {LOCAL, INTERNATIONAL}},
    {"MON_NEGATIVE_SIGN", field::negative, {LOCAL, INTERNATIONAL}},
    {"MON_P_CS_PRECEDES", field::p_cs, {LOCAL, INTERNATIONAL}},
    {"MON_P_SEP_BY_SPACE", field::p_sep, {LOCAL, nullptr}},  // the international code has its own blank
    {"MON_N_CS_PRECEDES", field::n_cs, {LOCAL, INTERNATIONAL}},
    {"MON_N_SEP_BY_SPACE", field::n_sep, {LOCAL, nullptr}},
    {"MON_P_SIGN_POSN", field::p_posn, {LOCAL, INTERNATIONAL}},
    {"MON_N_SIGN_POSN", field::n_posn, {LOCAL, INTERNATIONAL}},
    {"NUM_DECIMAL_POINT", field::decimal, {DECIMAL, PERCENT}},
    {"NUM_THOUSANDS_SEP", field::group, {DECIMAL, PERCENT}},
    {"NUM_GROUPING", field::group_size, {DECIMAL, PERCENT}},
    {"NUM_POSITIVE_SIGN", field::positive, {DECIMAL, PERCENT}},
    {"NUM_NEGATIVE_SIGN", field::negative, {DECIMAL, PERCENT}},
    {"NUM_P_CS_PRECEDES", field::p_cs, {DECIMAL, nullptr}},  // percentages have their own layout
    {"NUM_P_SEP_BY_SPACE", field::p_sep, {DECIMAL, nullptr}},
    {"NUM_N_CS_PRECEDES", field::n_cs, {DECIMAL, nullptr}},
    {"NUM_N_SEP_BY_SPACE", field::n_sep, {DECIMAL, nullptr}},
    {"NUM_P_SIGN_POSN", field::p_posn, {DECIMAL, nullptr}},
    {"NUM_N_SIGN_POSN", field::n_posn, {DECIMAL, nullptr}},
};

// A mark may fill both bytes and then has no terminating zero, so the length is worked out by
// hand: {',', 0} gives one byte, the Arabic separator D9 AB gives two, and a leading zero gives an
// empty text.
std::string mark_text(const char (&mark)[2]) {
    return std::string(mark, mark[0] == '\0' ? 0 : mark[1] == '\0' ? 1 : 2);
}

// The record's field as the item would write it: a text, or an integer in decimal.
std::string field_text(const numeric_conventions& c, field which) {
    switch (which) {
        // strnlen stops at the end of the array even if no zero is found there.
        case field::symbol: return std::string(c.currency_symbol, strnlen(c.currency_symbol, sizeof c.currency_symbol));
        case field::decimal: return mark_text(c.decimal_mark);
        case field::group: return mark_text(c.group_mark);
        case field::positive: return mark_text(c.positive_sign);
        case field::negative: return mark_text(c.negative_sign);
        // Numbers are compared as text, so a size of 3 matches an item that reads "3" but not one
        // that reads "03".
        case field::group_size: return std::to_string(c.group_size);
        case field::p_cs: return std::to_string(c.p_cs_precedes);
        case field::p_sep: return std::to_string(c.p_sep_by_space);
        case field::p_posn: return std::to_string(c.p_sign_posn);
        case field::n_cs: return std::to_string(c.n_cs_precedes);
        case field::n_sep: return std::to_string(c.n_sep_by_space);
        case field::n_posn: return std::to_string(c.n_sign_posn);
    }
    return {};
}

// The item's text as its record field holds it: marks and signs in two bytes (an ICU
// mark that does not fit becomes its plain stand-in), symbols in 49.
std::string expected_field(std::string_view item_text, field which) {
    switch (which) {
        // One byte less than the array, which leaves room for the terminating zero.
        case field::symbol: return refhost::fit_mark(item_text, sizeof(numeric_conventions::currency_symbol) - 1);
        case field::decimal: return refhost::fit_mark(item_text, 2, ".");
        case field::group: return refhost::fit_mark(item_text, 2, " ");
        case field::positive: return refhost::fit_mark(item_text, 2, "+");
        case field::negative: return refhost::fit_mark(item_text, 2, "-");
        default: return std::string(item_text);
    }
}

// Walks FEEDS, turns each item's text into the form its field can hold, and compares that with
// every record the row names. The checks are EXPECTs, so one run reports all the mismatches of a
// locale, each with its name and key.
void expect_records_follow_items(const refhost::locale_data& d) {
    for (const feed& f : FEEDS) {
        const locale_item& item = d.items[static_cast<std::size_t>(item_number_of_key(f.key))];
        const std::string_view text(item.text, static_cast<std::size_t>(item.length));
        const std::string expected = expected_field(text, f.which);
        for (record r : f.records) {
            // Applying a null member pointer with .* is undefined, so one-record rows must skip
            // their second entry.
            if (r != nullptr) {
                EXPECT_EQ(field_text(d.*r, f.which), expected) << d.name << " " << f.key;
            }
        }
    }
    EXPECT_EQ(d.decimal.currency_symbol[0], '\0') << d.name << ": plain numbers have no symbol";
    // Addresses are compared, not contents. A format item must point at the record inside its own
    // locale_data, so a copied locale whose items still pointed into its source would fail here
    // even with equal values. The two money formats have a record each, while both decimal formats
    // share one, as do both percent formats.
    const std::pair<int, record> carriers[] = {{ITEM_CURR_FMT_L, LOCAL},  {ITEM_CURR_FMT_I, INTERNATIONAL},
                                               {ITEM_DEC_FMT_L, DECIMAL}, {ITEM_DEC_FMT_I, DECIMAL},
                                               {ITEM_PCT_FMT_L, PERCENT}, {ITEM_PCT_FMT_I, PERCENT}};
    for (const auto& [n, r] : carriers) {
        EXPECT_EQ(d.items[static_cast<std::size_t>(n)].conventions, &(d.*r)) << d.name << " item " << n;
    }
}

TEST(locale_conventions, records_follow_the_items_in_the_built_in_and_example_locales) {
    refhost::reference_host host;
    for (const char* name : {"en_US", "de_DE", "fr_FR", "de_CH", "en_US@accounting"}) {
        expect_records_follow_items(host.data(host.locale(name)));
    }
}

// Every ICU locale, in shards as in the ICU sweep, so that each stays quick when sanitized.
constexpr int SHARDS = 8;
class icu_locale_conventions : public ::testing::TestWithParam<int> {};

TEST_P(icu_locale_conventions, records_follow_the_items) {
    const std::vector<std::string>& names = refhost::icu_locale_names();
    // Shard 3 takes names 3, 11, 19 and so on. The stride and the Range(0, SHARDS) below must use
    // the same number, or some names would be skipped or checked twice.
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < names.size(); i += SHARDS) {
        expect_records_follow_items(*refhost::make_icu_locale(names[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(shard, icu_locale_conventions, ::testing::Range(0, SHARDS));

// Items stored through slot 8 into a copy of en_US, then money written (slot 10) or
// numbers read (slots 9, 11, 12) there.
class conventions_after_set_item : public number_fixture {
protected:
    struct item_value {
        const char* key;
        const char* text;
    };

    // A new copy of en_US with these items stored through slot 8.
    void use_copy_with(const std::vector<item_value>& values) {
        // The counter gives each copy a name of its own. Assigning the fixture's locale is what
        // directs later format and read calls at the copy, so a test that still needs the former
        // handle must save it first.
        locale = host.add_locale("en_US copy " + std::to_string(++copies_));
        for (const item_value& v : values) {
            const auto length = static_cast<std::int32_t>(std::strlen(v.text));
            // A failed ASSERT returns from this helper only, and the calling test goes on with its
            // next statement.
            ASSERT_EQ(kloc_set_item(locale, item_number_of_key(v.key), v.text, length), KLOC_OK) << v.key;
        }
    }

private:
    // GoogleTest builds a new fixture object for each test, so numbering starts again at 1 in
    // each.
    int copies_ = 0;
};

TEST_F(conventions_after_set_item, money_is_written_with_the_new_items) {
    struct money_case {
        std::vector<item_value> items;
        double amount;
        std::int32_t format_item;
        std::string expected;  // right-aligned in 14 places
    };
    // Each row changes only the items it lists and the rest stay as in en_US. With just the
    // decimal point changed, the thousands separator is still a comma, hence "$1,234,50". The row
    // with N_CS_PRECEDES 0, N_SEP_BY_SPACE 1 and N_SIGN_POSN 2 puts the symbol after the amount, a
    // blank between them and the sign last: "1,234.50 $-".
    const money_case cases[] = {
        {{{"MON_DECIMAL_POINT", ","}}, 1234.5, ITEM_CURR_FMT_L, "$1,234,50"},
        {{{"MON_DECIMAL_POINT", ","}, {"MON_THOUSANDS_SEP", "."}}, 1234.5, ITEM_CURR_FMT_L, "$1.234,50"},
        {{{"MON_DECIMAL_POINT", ","}}, 1234.5, ITEM_CURR_FMT_I, "USD 1,234,50"},
        {{{"CURRENCY_SYMBOL", "US$"}}, 1234.5, ITEM_CURR_FMT_L, "US$1,234.50"},
        {{{"INT_CURRENCY_SYMBOL", "EUR"}}, 1234.5, ITEM_CURR_FMT_I, "EUR 1,234.50"},
        {{{"MON_GROUPING", "0"}}, 1234.5, ITEM_CURR_FMT_L, "$1234.50"},
        {{{"MON_P_CS_PRECEDES", "0"}, {"MON_P_SEP_BY_SPACE", "1"}}, 1234.5, ITEM_CURR_FMT_L, "1,234.50 $"},
        {{{"MON_N_SIGN_POSN", "0"}}, -1234.5, ITEM_CURR_FMT_L, "($1,234.50)"},
        {{{"MON_NEGATIVE_SIGN", "m"}}, -1234.5, ITEM_CURR_FMT_L, "m$1,234.50"},
        {{{"MON_N_CS_PRECEDES", "0"}, {"MON_N_SEP_BY_SPACE", "1"}, {"MON_N_SIGN_POSN", "2"}}, -1234.5,
         ITEM_CURR_FMT_L, "1,234.50 $-"},
        {{{"MON_NEGATIVE_SIGN", "\xE2\x88\x92"}}, -5, ITEM_CURR_FMT_L, "-$5.00"},  // U+2212 kept plain
    };
    for (const money_case& c : cases) {
        SCOPED_TRACE(c.expected);
        use_copy_with(c.items);
        // "$1,234,50" has 9 bytes and gets 5 blanks. The subtraction is unsigned, so an expected
        // text must not be longer than 14 bytes.
        EXPECT_EQ(format(c.amount, 14, 2, c.format_item).field, std::string(14 - c.expected.size(), ' ') + c.expected);
    }
}

TEST_F(conventions_after_set_item, numbers_are_read_with_the_new_items) {
    struct read_case {
        std::vector<item_value> items;
        read_slot slot;
        std::int32_t format_item;
        const char* text;
        double value;
    };
    // The percent row divides by a hundred: "12,5%" is 12.5 percent and reads as 0.125. All the
    // values here are exact in binary, which lets the loop compare them with plain equality.
    const read_case cases[] = {
        {{{"NUM_DECIMAL_POINT", ","}, {"NUM_THOUSANDS_SEP", "."}}, kloc_read_number, ITEM_DEC_FMT_L, "1.234,5", 1234.5},
        {{{"NUM_DECIMAL_POINT", ","}, {"NUM_THOUSANDS_SEP", "."}}, kloc_read_percent, ITEM_PCT_FMT_L, "12,5%", 0.125},
        {{{"NUM_N_SIGN_POSN", "0"}}, kloc_read_number, ITEM_DEC_FMT_I, "(12)", -12},
        {{{"NUM_NEGATIVE_SIGN", "m"}}, kloc_read_number, ITEM_DEC_FMT_L, "12m", -12},
        {{{"MON_DECIMAL_POINT", ","}, {"MON_THOUSANDS_SEP", "."}}, kloc_read_money, ITEM_CURR_FMT_L, "$1.234,5",
         1234.5},
        {{{"CURRENCY_SYMBOL", "kr"}}, kloc_read_money, ITEM_CURR_FMT_L, "kr 12", 12},
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.text);
        use_copy_with(c.items);
        const read_result r = read(c.slot, c.text, c.format_item);
        EXPECT_EQ(r.status, KLOC_OK);
        EXPECT_EQ(r.value, c.value);
    }
}

TEST_F(conventions_after_set_item, a_refused_value_and_another_locale_keep_their_records) {
    // No items are stored, so this text is the plain en_US one that both refusals must leave
    // unchanged.
    use_copy_with({});
    const std::string before = format(1234.5, 14, 2).field;
    EXPECT_EQ(kloc_set_item(locale, item_number_of_key("MON_GROUPING"), "9", 1), KLOC_CUT) << "out of range";
    EXPECT_EQ(kloc_set_item(locale, item_number_of_key("MON_DECIMAL_POINT"), "123456789", 9), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(format(1234.5, 14, 2).field, before);

    // Kept because the next call replaces locale with a second copy.
    void* original = locale;
    use_copy_with({{"MON_DECIMAL_POINT", ","}});
    EXPECT_EQ(format(1234.5, 14, 2).field, "     $1,234,50");
    locale = original;
    EXPECT_EQ(format(1234.5, 14, 2).field, before) << "the copy's items changed the copy's records only";
    // The default locale must match the untouched copy as well, which would fail if copies shared
    // their records with it.
    locale = host.default_locale();
    EXPECT_EQ(format(1234.5, 14, 2).field, before);
}

// The host's own calls store items the same way.
TEST_F(conventions_after_set_item, the_hosts_own_set_item_moves_the_records_too) {
    host.set_item(locale, item_number_of_key("MON_DECIMAL_POINT"), ",");
    host.set_item(locale, item_number_of_key("MON_THOUSANDS_SEP"), ".");
    EXPECT_EQ(format(1234.5, 14, 2).field, "     $1.234,50");
    // The formatted text above shows the local currency record only; this also checks the
    // international one and the records of the items that were not touched.
    expect_records_follow_items(host.data(locale));
}

}  // namespace
}  // namespace kloc::testing
