// Money, numbers, percentages, week dates, zones and the module itself.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "kloc/kloc.hpp"
#include "kloc/status.h"

namespace {

using namespace std::chrono;

// The cases fix where the symbol and the minus sign stand, and each text must read back as the
// amount, sign included.
TEST(ApiMoney, WrittenTheLocalesWayAndReadBack) {
    struct case_row {
        const char* locale;
        double amount;
        const char* expected;
    };
    const case_row cases[] = {
        {"en_US", 1234.5, "$1,234.50"},
        {"en_US", -1234.5, "-$1,234.50"},
        {"de_DE", 1234.5, "1.234,50 €"},
        {"de_DE", -1234.5, "-1.234,50 €"},
    };
    for (const case_row& c : cases) {
        const kloc::locale loc(c.locale);
        const std::string text = loc.money(c.amount);
        EXPECT_EQ(text, c.expected) << c.locale;
        EXPECT_DOUBLE_EQ(loc.read_money(text), c.amount) << c.locale << " " << text;
    }
    const kloc::locale de("de_DE");
    // The exact half goes up to 1235; rounding halves to even would give 1.234.
    EXPECT_EQ(de.money(1234.5, {.decimals = 0}), "1.235 €");
    EXPECT_THROW((void)de.money(1234.5, {.decimals = 40}), kloc::error);
}

TEST(ApiNumbers, NumbersAndPercentages) {
    const kloc::locale de("de_DE");
    // The point groups digits and the comma starts the decimals here; in en_US below it is the
    // other way round, for the same value.
    EXPECT_DOUBLE_EQ(de.read_number("1.234,5"), 1234.5);
    const kloc::locale en;
    EXPECT_DOUBLE_EQ(en.read_number("1,234.5"), 1234.5);
    // The percent sign divides by 100, so the result is a fraction.
    EXPECT_DOUBLE_EQ(en.read_percent("12.5%"), 0.125);
    try {
        (void)en.read_number("twelve");
        FAIL() << "no error";
    } catch (const kloc::error& e) {
        EXPECT_NE(e.status(), 0);
    }
}

TEST(ApiWeeks, WeekDatesBothWays) {
    const kloc::module m = kloc::module::open();
    // A Sunday. An ISO week belongs to the year of its Thursday, here 31 December 2015, so the
    // date falls in week 53 of 2015 as day 7.
    const kloc::date d = sys_days{year{2016} / 1 / 3};
    EXPECT_EQ(m.week_date(d, kloc::week_convention::V), "2015-W53-07");
    EXPECT_EQ(m.week_number(d, kloc::week_convention::V), 53);
    EXPECT_EQ(m.read_week_date("2015-W53-07"), d);
    EXPECT_THROW((void)m.read_week_date("no week"), kloc::error);
}

TEST(ApiZones, ZoneInForceAndLookups) {
    const kloc::locale ny("en_US", {.zone = "America/New_York"});
    EXPECT_EQ(ny.zone_name(), "America/New_York");
    // Both times lie months away from a change of the clocks, so the offsets do not hinge on the
    // hour of the change.
    const kloc::datetime winter = sys_days{year{2026} / 1 / 15} + 12h;
    const kloc::datetime summer = sys_days{year{2026} / 7 / 15} + 12h;
    EXPECT_EQ(ny.zone_offset(winter), -5 * 3600);
    EXPECT_EQ(ny.zone_offset(summer), -4 * 3600);
    // Another locale of the same name has no zone: the zone belongs to the one made with it.
    EXPECT_EQ(kloc::locale("en_US").zone_name(), "");

    // A lookup by name answers for that zone and not for the locale's own, which is New York.
    const kloc::zone_answer paris = ny.lookup_zone("Europe/Paris", summer);
    EXPECT_EQ(paris.offset_seconds, 2 * 3600);
    EXPECT_TRUE(paris.daylight);
    EXPECT_THROW((void)ny.lookup_zone("Nowhere/Zone", summer), kloc::error);
    EXPECT_THROW((void)ny.zone_offset("Nowhere/Zone"), kloc::error);

    const kloc::module m = ny.owner();
    EXPECT_TRUE(m.zone_known("Europe/Paris"));
    // An unknown name is a plain false here, whereas lookup_zone and zone_offset throw for one.
    EXPECT_FALSE(m.zone_known("Europe/Nowhere"));
    // 19800 s is 5 * 3600 + 1800, five and a half hours.
    EXPECT_EQ(m.utc_offset_text(19800), "+05:30");
}

TEST(ApiModule, OneModulePerProcess) {
    const kloc::module m = kloc::module::open();
    EXPECT_FALSE(m.version().empty());
    EXPECT_EQ(kloc::module::open(m.path()).path(), m.path());
    // A path that cannot be loaded throws even though a module is already open.
    EXPECT_THROW((void)kloc::module::open("/nonexistent/zubxkloc.so"), kloc::error);
    const kloc::locale en(m, "en_US");
    EXPECT_EQ(en.item_text(6), std::optional<std::string>("MDY"));
    // An item number out of range throws; it does not come back as an empty optional.
    EXPECT_THROW((void)en.item_text(500), kloc::error);
}

}  // namespace

namespace {

// Numbers as the locale itself writes them: its own spaces, minus sign and digits.
TEST(ApiNumbers, TheLocalesOwnCharactersAreRead) {
    // U+2212 is the minus sign and U+00A0 the no-break space that groups the digits; French below
    // groups with the narrow U+202F.
    EXPECT_DOUBLE_EQ(kloc::locale("sv_SE").read_number("\u22121\u00a0234,5"), -1234.5);
    EXPECT_DOUBLE_EQ(kloc::locale("fr_FR").read_number("1\u202f234,5"), 1234.5);
    // Arabic-Indic digits 1 to 5, with U+066C between the thousands and U+066B before the
    // decimals.
    EXPECT_DOUBLE_EQ(kloc::locale("ar_EG").read_number("\u0661\u066c\u0662\u0663\u0664\u066b\u0665"), 1234.5);
}

}  // namespace
