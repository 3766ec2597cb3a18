// A locale with UTF-8 names and patterns under the host's UTF-8 encoding: names match
// without regard to case by the host's upper-casing, and multi-byte literals end tokens.
#include <string>

#include "read_test_support.h"

namespace kloc::testing {
namespace {

// The names live in a locale of their own, `xx`, and both helpers pass that locale rather than the
// fixture's.
class multibyte_names_test : public read_fixture {
protected:
    void SetUp() override {
        host.set_encoding(refhost::encoding::utf8);
        xx = host.add_locale("xx_XX");
        host.set_item(xx, ITEM_DATESTYLE, "DMY");
        // Offsets from the first item count from zero: `+ 1` is February and `+ 7` is August, and
        // in the weekday list `+ 6` is Saturday.
        host.set_item(xx, ITEM_ABMON01 + 1, "f\xC3\xA9vr.");       // févr.
        host.set_item(xx, ITEM_MON01 + 1, "f\xC3\xA9vrier");       // février
        host.set_item(xx, ITEM_ABMON01 + 2, "M\xC3\xA4r");         // Mär
        host.set_item(xx, ITEM_MON01 + 2, "M\xC3\xA4rz");          // März
        host.set_item(xx, ITEM_MON01 + 7, "ao\xC3\xBBt");          // août
        // The literal is split after `\xA1` because b, a and d are hexadecimal digits and would
        // otherwise be read as part of the escape.
        host.set_item(xx, ITEM_DAY1 + 6, "s\xC3\xA1" "bado");      // sábado
        host.set_item(xx, ITEM_AM, "\xE5\x8D\x88\xE5\x89\x8D");    // 午前
        host.set_item(xx, ITEM_PM, "\xE5\x8D\x88\xE5\xBE\x8C");    // 午後
    }

    struct result {
        std::int32_t status;
        double value;
    };

    result read_date(const std::string& input, const std::string& pattern) {
        const exact_text in(input);
        const exact_text p(pattern);
        // The value starts as UNTOUCHED, so a reading that stores nothing cannot pass for one that
        // returned a date.
        result r{0, UNTOUCHED};
        r.status = kloc_read_date(xx, in.data(), in.size(), p.data(), p.size(), &r.value);
        return r;
    }

    result read_time(const std::string& input, const std::string& pattern) {
        const exact_text in(input);
        const exact_text p(pattern);
        result r{0, UNTOUCHED};
        r.status = kloc_read_time(xx, in.data(), in.size(), p.data(), p.size(), &r.value);
        return r;
    }

    void* xx = nullptr;
};

struct date_case {
    const char* input;
    const char* pattern;
    double date;
};

// Expected dates are offsets from known days: 2020 is a leap year, so 1 March less 29 is 1
// February, and 15 March plus 153 is 15 August.
TEST_F(multibyte_names_test, utf8_month_and_weekday_names_are_matched_without_regard_to_case) {
    const date_case cases[] = {
        {"15 M\xC3\xA4rz 2020", "%d %B %Y", MARCH_15_2020},
        {"15 M\xC3\x84RZ 2020", "%d %B %Y", MARCH_15_2020},             // MÄRZ
        {"15 m\xC3\xA4r 2020", "%d %b %Y", MARCH_15_2020},              // mär
        {"1 F\xC3\x89VRIER 2020", "%d %B %Y", MARCH_1_2020 - 29},       // FÉVRIER
        {"1 f\xC3\xA9vr. 2020", "%d %b %Y", MARCH_1_2020 - 29},         // the abbreviation spans "févr" and "."
        {"15 AO\xC3\x9BT 2020", "%d %B %Y", MARCH_15_2020 + 153},       // AOÛT
        {"S\xC3\x81" "BADO 15 M\xC3\xA4rz 2020", "%A %d %B %Y", MARCH_15_2020},  // SÁBADO
    };
    for (const date_case& c : cases) {
        const result r = read_date(c.input, c.pattern);
        EXPECT_EQ(r.status, 0) << c.input;
        EXPECT_EQ(r.value, c.date) << c.input;
    }
    // Only case is folded, not the letter itself: ö (C3 B6) and ä (C3 A4) differ in their second
    // byte alone, and that is enough to fail the reading.
    EXPECT_EQ(read_date("15 M\xC3\xB6rz 2020", "%d %B %Y").status, -3);  // Mörz
}

TEST_F(multibyte_names_test, multi_byte_literals_of_the_pattern_end_tokens) {
    const std::string pattern = "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5";  // %Y年%m月%d日
    // The input is split before each digit that follows an escape, since `\xB4` and a 3 in one
    // literal would run together.
    const result r = read_date("2020\xE5\xB9\xB4" "3\xE6\x9C\x88" "15\xE6\x97\xA5", pattern);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.value, MARCH_15_2020);
}

TEST_F(multibyte_names_test, utf8_designators_are_found) {
    // 3:05 in the afternoon is 15 * 3600 + 5 * 60 = 54300 seconds. Both designators begin with the
    // same three-byte character, so only the second one tells PM from AM.
    const result pm = read_time("\xE5\x8D\x88\xE5\xBE\x8C" "3:05", "%p%I:%M");  // 午後3:05
    EXPECT_EQ(pm.status, 2);
    EXPECT_EQ(pm.value, 54300);
    // Hour 12 with the AM text counts as hour 0, which leaves 5 * 60 = 300 seconds.
    const result am = read_time("12:05 \xE5\x8D\x88\xE5\x89\x8D", "%I:%M %p");  // 12:05 午前
    EXPECT_EQ(am.value, 300);
}

}  // namespace
}  // namespace kloc::testing
