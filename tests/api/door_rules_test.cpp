// The rules every front door follows (api/door_rules.h), and the C++ API on them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "api/door_rules.h"
#include "kloc/kloc.hpp"
#include "kloc/status.h"

namespace {

using namespace std::chrono;

// A UTF-8 text is well formed: every lead byte has its continuation bytes.
bool well_formed_utf8(std::string_view text) {
    // Each pass handles one whole character: the lead byte gives its length n, and i then jumps
    // past its continuation bytes.
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte choose the length: 0xC3 >> 5 is 0x6, so 2; 0xE2 >> 4 is
        // 0xE, so 3; 0xF0 >> 3 is 0x1E, so 4. A stray continuation byte such as 0x80 matches none
        // and gives 0.
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // Checked before the inner loop, so text[i + k] stays inside the text when the last
        // character is cut short.
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

TEST(DoorRules, PrefixesEndOnCharacterBoundaries) {
    struct case_row {
        std::string text;
        std::size_t max;
        std::size_t expected;
    };
    // A maximum beyond the text gives the text's own length, and a first character that does not
    // fit gives 0.
    const case_row cases[] = {
        {"abc", 60, 3},
        {"abcdef", 4, 4},
        {"a\xC3\xA9", 2, 1},              // é is two bytes: not cut in half
        {"a\xC3\xA9", 3, 3},
        {"\xE2\x82\xAC\xE2\x82\xAC", 4, 3},  // €€
        {"\xF0\x9F\x98\x80x", 3, 0},          // a four-byte character
        {"", 0, 0},
    };
    for (const case_row& c : cases) EXPECT_EQ(kloc::api::utf8_prefix_length(c.text, c.max), c.expected) << c.text;
}

TEST(DoorRules, QuotedInputIsShortOneLineAndWellFormed) {
    // The leading "a" puts each é at an odd offset, so a cut at 60 bytes would fall inside the one
    // at bytes 59 and 60. The text has 81 bytes, and the longest whole prefix has 59.
    std::string accented = "a";
    for (int i = 0; i < 40; ++i) accented += "\xC3\xA9";
    const std::string quoted = kloc::api::quoted_input(accented);
    EXPECT_TRUE(well_formed_utf8(quoted));
    EXPECT_EQ(quoted.substr(quoted.size() - 4), "...'");
    // The 5 bytes taken off are the opening quote and the closing "...'".
    EXPECT_LE(quoted.size() - 5, kloc::api::QUOTED_INPUT_BYTES);
    EXPECT_EQ(kloc::api::quoted_input("a\nb\tc\\d\x01"), "'a\\nb\\tc\\\\d\\x01'");
    // Exactly 60 bytes are quoted whole; the 61st brings the dots.
    EXPECT_EQ(kloc::api::quoted_input(std::string(60, 'x')), "'" + std::string(60, 'x') + "'");
    EXPECT_EQ(kloc::api::quoted_input(std::string(61, 'x')), "'" + std::string(60, 'x') + "...'");
}

TEST(DoorRules, ErrorsQuoteWellFormedUtf8) {
    const kloc::locale en;
    std::string accented = "a";
    for (int i = 0; i < 40; ++i) accented += "\xC3\xA9";
    try {
        (void)en.read_date(accented);
        // FAIL records the failure and returns from the test, so the handler below sees only
        // errors of the call itself.
        FAIL() << "the text read";
    } catch (const kloc::error& e) {
        EXPECT_TRUE(well_formed_utf8(e.what())) << e.what();
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(std::string(e.what()).rfind("not a date: ", 0), 0u) << e.what();
    }
    try {
        (void)kloc::locale(std::string(10000, 'z'));
        FAIL() << "an unknown locale was taken";
    } catch (const kloc::error& e) {
        EXPECT_LT(std::string(e.what()).size(), 250u);
    }
}

TEST(DoorRules, LocaleNamesAsPeopleWriteThem) {
    struct case_row {
        const char* asked;
        const char* name;  // empty: unknown
    };
    // A UTF-8 suffix and "@euro" are dropped, "@accounting" stays in the name, and another codeset
    // makes the whole name unknown. An empty name is refused too, unlike the default constructor.
    const case_row cases[] = {
        {"de_DE", "de_DE"},           {"de-DE", "de_DE"},       {"de_DE.UTF-8", "de_DE"},
        {"de_DE.utf8", "de_DE"},      {"de_DE@euro", "de_DE"},  {"zh_CN", "zh_Hans_CN"},
        {"en_US@accounting", "en_US@accounting"}, {"de_DE.ISO-8859-1", ""}, {"xx_YY", ""}, {"", ""},
    };
    for (const case_row& c : cases) {
        if (*c.name == '\0') {
            EXPECT_THROW(kloc::locale{c.asked}, kloc::error) << c.asked;
        } else {
            EXPECT_EQ(kloc::locale(c.asked).name(), c.name) << c.asked;
        }
    }
}

TEST(DoorRules, MoneyInTheCurrencysDecimalsAndNeverCutInSilence) {
    // The literal is split because a hex escape takes every hex digit after it: "\xA5" followed
    // directly by 1 would be another escape. The yen has no decimals, so 1234.5 rounds up to
    // 1,235.
    EXPECT_EQ(kloc::locale("ja_JP").money(1234.5), "\xEF\xBF\xA5" "1,235");
    EXPECT_EQ(kloc::locale("de_DE").money(1234.5), "1.234,50 \xE2\x82\xAC");
    // Decimals asked for explicitly win over the currency's own.
    EXPECT_EQ(kloc::locale("ja_JP").money(1234.5, {.decimals = 2}), "\xEF\xBF\xA5" "1,234.50");
    const kloc::locale en;
    try {
        (void)en.money(1e30);
        FAIL() << "1e30 was written";
    } catch (const kloc::error& e) {
        EXPECT_EQ(e.status(), kloc::KLOC_CUT);
    }
    EXPECT_EQ(en.money(std::numeric_limits<double>::quiet_NaN()), "");
    // In a column, the amount that cannot be written gets a status instead of an exception, and
    // the element after it is still written.
    const double amounts[] = {1e30, 1.5};
    const kloc::text_column column = en.money(amounts);
    EXPECT_EQ(column.status(0), kloc::KLOC_CUT);
    EXPECT_EQ(column[1], "$1.50");
}

TEST(DoorRules, NumberReadersRefuseLongAndEmptyTexts) {
    const kloc::locale en;
    struct case_row {
        kloc::locale::number_kind kind;
        const char* text;
        std::int32_t status;
    };
    // A sign without digits fails like an empty text, while the long run of trailing spaces does
    // not make a short number too long.
    const case_row cases[] = {
        {kloc::locale::number_kind::number, "1,234,567,890,123,456,789,012,345.67", kloc::KLOC_BAD_ARGUMENT},
        {kloc::locale::number_kind::number, "", kloc::KLOC_OUT_OF_RANGE},
        {kloc::locale::number_kind::money, "$", kloc::KLOC_OUT_OF_RANGE},
        {kloc::locale::number_kind::percent, "%", kloc::KLOC_OUT_OF_RANGE},
        {kloc::locale::number_kind::number, "1234.5                              ", kloc::KLOC_OK},
    };
    for (const case_row& c : cases) {
        const std::string_view texts[] = {c.text};
        double value = 0;
        std::int32_t status = 0;
        en.read_numbers(texts, c.kind, {&value, 1}, {&status, 1});
        EXPECT_EQ(status, c.status) << "'" << c.text << "'";
        // The value is NaN exactly when the status is a failure; it starts at 0, so the NaN must
        // come from the call.
        EXPECT_EQ(std::isnan(value), c.status != kloc::KLOC_OK) << c.text;
    }
    EXPECT_THROW((void)en.read_number("1,234,567,890,123,456,789,012,345.67"), kloc::error);
}

TEST(DoorRules, WeekTextsWithLongYearsAreRefused) {
    const kloc::module m = kloc::module::open();
    // 1 January 2024 was a Monday, so week 5 starts on 29 January and its day 2 is the 30th.
    EXPECT_EQ(m.read_week_date("2024-W05-2"), sys_days{year{2024} / 1 / 30});
    EXPECT_THROW((void)m.read_week_date("99999W01"), kloc::error);
}

TEST(DoorRules, ZoneBasisIsLocalByDefault) {
    const kloc::locale ny("en_US", {.zone = "America/New_York"});
    // Built from sys_days, yet without a basis it must be taken as wall time in New York, as the
    // explicit local calls take it.
    const kloc::datetime noon{sys_days{year{2026} / 7 / 1} + hours{12}};
    EXPECT_EQ(ny.zone_offset(noon), ny.zone_offset(noon, kloc::zone_basis::local));
    EXPECT_EQ(ny.lookup_zone("America/New_York", noon).offset_seconds,
              ny.lookup_zone("America/New_York", noon, kloc::zone_basis::local).offset_seconds);
    EXPECT_NE(std::string(kloc::library_version()), "");
}

}  // namespace
