// The example locales: amounts written by slot 10 read back by slot 11 to the amount
// at the shown decimals, and the locales' own layouts.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/icu_locale.h"
#include "numeric/number_fixture.h"

namespace kloc::testing {
namespace {

// Writes amounts with the money slot, reads the field back, and compares the value with the amount
// rounded to the decimals shown. The round trip alone could hide two errors that cancel out, so
// separate tests pin the exact bytes written and the values read from fixed texts. The fixture
// helpers take the locale from the `locale` member, which therefore has to be set before `format`
// or a read is called. The last test checks how the host builds these locales.
constexpr const char* EXAMPLE_LOCALES[] = {"en_US", "de_DE", "fr_FR", "de_CH", "en_US@accounting"};

// The amount as the field shows it at `decimals`: what a reader must give back.
// The amount as the host shows it: rounded from the binary value, an exact half away
// from zero.
double shown_amount(double amount, std::int32_t decimals) {
    const double scaled = amount * std::pow(10.0, decimals);
    // fma yields the rounding error of the product, so zero means `scaled` is exact and a fraction
    // of 0.5 is a true tie. 999999.995 has no exact binary form, so at 2 decimals it fails this
    // test even if `scaled` rounds to a half.
    if (std::fma(amount, std::pow(10.0, decimals), -scaled) == 0 && std::fabs(scaled - std::trunc(scaled)) == 0.5) {
        // printf commonly rounds an exact tie to the even digit: 1234.5 at 0 decimals would give
        // 1234. One step away from zero makes it 1235.
        amount = std::nextafter(amount, amount > 0 ? HUGE_VAL : -HUGE_VAL);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals), amount);
    // -0.004 at 2 decimals prints as "-0.00" and parses to negative zero, which compares equal to
    // 0.
    return std::strtod(text, nullptr);
}

std::string trimmed(const std::string& field) {
    const std::size_t first = field.find_first_not_of(' ');
    // Without this return, an all-blank field would pass npos to substr, which throws.
    if (first == std::string::npos) return "";
    return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

class money_round_trip : public number_fixture {};

TEST_F(money_round_trip, amounts_read_back_at_the_shown_decimals_in_every_example_locale) {
    const double amounts[] = {0, 0.01, 0.5, 7, 1234.5, 999999.995, 12345678.9, -0.01, -0.5, -7, -1234.5,
                              -12345678.9, -0.004};
    for (const char* name : EXAMPLE_LOCALES) {
        locale = host.locale(name);
        for (const std::int32_t item : {ITEM_CURR_FMT_L, ITEM_CURR_FMT_I}) {
            for (const double amount : amounts) {
                for (const std::int32_t decimals : {0, 1, 2}) {
                    SCOPED_TRACE(::testing::Message() << name << " item " << item << " amount " << amount
                                                      << " decimals " << decimals);
                    const money_result wide = format(amount, 32, decimals, item);
                    // These assertions end the test on failure, because the reading and the tight
                    // width below both build on this field.
                    ASSERT_EQ(wide.status, KLOC_OK);
                    ASSERT_EQ(wide.field.find('*'), std::string::npos) << wide.field;
                    const double expected = shown_amount(amount, decimals);

                    const read_result whole = read(kloc_read_money, wide.field, item);
                    EXPECT_EQ(whole.status, KLOC_OK) << '"' << wide.field << '"';
                    EXPECT_EQ(whole.value, expected) << '"' << wide.field << '"';

                    // The tightest width still shows everything, and reads back the same.
                    const std::string content = trimmed(wide.field);
                    // Trailing blanks stay in the count. A positive 1234.5 under en_US@accounting
                    // ends in a blank, so its tight width is 10 although the trimmed content has 9
                    // bytes.
                    const auto tight_width =
                        static_cast<std::int32_t>(wide.field.size() - wide.field.find_first_not_of(' '));
                    const money_result tight = format(amount, tight_width, decimals, item);
                    EXPECT_EQ(trimmed(tight.field), content);
                    EXPECT_EQ(read(kloc_read_money, tight.field, item).value, expected);
                }
            }
        }
    }
}

struct locale_case {
    const char* locale;
    double amount;
    const char* local;          // item 170, width 16, 2 decimals
    const char* international;  // item 171
};

TEST_F(money_round_trip, example_locales_write_their_own_layouts) {
    // Widths count bytes: the euro sign takes three, so "1.234,50 €" fills 12 of the 16 and gets
    // four blanks in front. In the accounting rows a positive amount ends in a blank where a
    // negative one has its ')', while zero has no such blank.
    const locale_case cases[] = {
        {"en_US", 1234.5, "       $1,234.50", "    USD 1,234.50"},
        {"en_US", -1234.5, "      -$1,234.50", "   -USD 1,234.50"},
        {"de_DE", 1234.5, "    1.234,50 \u20AC", "    1.234,50 EUR"},
        {"de_DE", -1234.5, "   -1.234,50 \u20AC", "   -1.234,50 EUR"},
        {"fr_FR", 1234.5, "    1 234,50 \u20AC", "    1 234,50 EUR"},
        {"fr_FR", -1234.5, "   -1 234,50 \u20AC", "   -1 234,50 EUR"},
        {"de_CH", 1234.5, "    CHF 1'234.50", "    CHF 1'234.50"},
        {"de_CH", -1234.5, "    CHF-1'234.50", "    CHF-1'234.50"},
        {"en_US@accounting", 1234.5, "      $1,234.50 ", "   USD 1,234.50 "},
        {"en_US@accounting", -1234.5, "     ($1,234.50)", "  (USD 1,234.50)"},
        {"en_US@accounting", 0, "           $0.00", "        USD 0.00"},
    };
    for (const locale_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.locale << " " << c.amount);
        locale = host.locale(c.locale);
        EXPECT_EQ(format(c.amount, 16, 2, ITEM_CURR_FMT_L).field, c.local);
        EXPECT_EQ(format(c.amount, 16, 2, ITEM_CURR_FMT_I).field, c.international);
    }
}

TEST_F(money_round_trip, example_locales_read_their_numbers_and_percentages) {
    struct text_case {
        const char* locale;
        const char* number;
        const char* percent;
    };
    const text_case cases[] = {
        {"en_US", "-1,234.5", "12.5%"},
        {"de_DE", "-1.234,5", "12,5 %"},
        {"fr_FR", "-1 234,5", "12,5 %"},
        {"de_CH", "-1'234.5", "12.5%"},
        {"en_US@accounting", "(1,234.5)", "12.5%"},
    };
    for (const text_case& c : cases) {
        SCOPED_TRACE(c.locale);
        locale = host.locale(c.locale);
        // Both expected values are exact in binary, so plain equality is enough.
        EXPECT_EQ(read_number(c.number).value, -1234.5);
        EXPECT_EQ(read_percent(c.percent).value, 0.125);
    }
}

TEST_F(money_round_trip, example_locales_lay_their_own_conventions_over_the_named_locale) {
    for (const char* name : EXAMPLE_LOCALES) {
        EXPECT_TRUE(host.has_locale(name)) << name;
    }
    void* de = host.locale("de_DE");
    EXPECT_EQ(host.item(de, ITEM_LOCALE).value_or(""), "de_DE");
    EXPECT_EQ(host.item(de, ITEM_NUM_DECIMAL_POINT).value_or(""), ",");
    if (refhost::icu_knows_locale("de_DE")) {  // a build without ICU makes de_DE over en_US
        EXPECT_EQ(host.item(de, ITEM_MON01).value_or(""), "Januar") << "other items are the locale's own";
    }
    EXPECT_EQ(host.item(host.locale("en_US@accounting"), ITEM_MON01).value_or(""), "January");
    // Compares addresses: the item must point at this locale's own record, since `use_conventions`
    // changes conventions by writing into those records.
    EXPECT_EQ(host.data(de).items[ITEM_CURR_FMT_L].conventions, &host.data(de).currency_local);
    EXPECT_EQ(host.data(de).currency_local.decimal_mark[0], ',');
    // Checked after de_DE was changed to a comma, to show that the two locales do not share a
    // record.
    EXPECT_EQ(host.data(host.locale("en_US")).currency_local.decimal_mark[0], '.') << "en_US is unchanged";
    EXPECT_FALSE(host.has_locale("xx_XX"));
}

}  // namespace
}  // namespace kloc::testing
