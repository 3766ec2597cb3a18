// The built module on hosts that keep the host interface with rules of their own: where
// the host upper-cases, compares or measures a character, its answer decides.
#include <cmath>
#include <string>

#include "abi/module_fixture.h"
#include "host/calendar.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

using refhost::encoding;
using refhost::host_variant;

constexpr double MARCH_15_2020 = 21989;  // days from 1960-01-01

class host_variants_module : public module_fixture {
protected:
    void use(host_variant v, encoding e) {
        host.set_variant(v);
        host.set_encoding(e);
    }
    // Slot 4's status and date.
    std::pair<std::int32_t, double> read_date(const std::string& input, const std::string& pattern) {
        double out = std::nan("");
        const std::int32_t status =
            module->read_date()(locale, input.data(), static_cast<std::int32_t>(input.size()), pattern.data(),
                                static_cast<std::int32_t>(pattern.size()), &out);
        return {status, out};
    }
    std::int32_t zone_known(const std::string& name) {
        return module->tz_name_known()(name.data(), static_cast<std::int32_t>(name.size()));
    }
    std::string format_date(double date, const std::string& pattern) {
        char field[64];
        std::int32_t width = sizeof field;
        const std::int32_t status = module->format_date()(locale, field, &width, pattern.c_str(),
                                                          static_cast<std::int32_t>(pattern.size()), date);
        return status == KLOC_OK ? std::string(field, static_cast<std::size_t>(width)) : "status " + std::to_string(status);
    }
};

// A case table that folds nothing while a descriptor is set: month names in any case
// are read through host_upcase, single-byte and UTF-8 alike.
TEST_F(host_variants_module, names_in_any_case_read_when_the_case_table_folds_nothing) {
    const struct {
        const char* input;
        const char* pattern;
    } cases[] = {
        {"15 mar 2020", "%d %b %Y"},    {"15 MAR 2020", "%d %b %Y"},     {"15 march 2020", "%d %B %Y"},
        {"15 MARCH 2020", "%d %B %Y"},  {"15 mArCh 2020", "%d %B %Y"},   {"march 15, 2020", "%B %d, %Y"},
    };
    for (const encoding e : {encoding::single_byte, encoding::utf8}) {
        use(host_variant::table_folds_nothing, e);
        for (const auto& c : cases) {
            const auto [status, date] = read_date(c.input, c.pattern);
            EXPECT_EQ(status, KLOC_OK) << c.input << (e == encoding::utf8 ? " (UTF-8)" : "");
            EXPECT_EQ(date, MARCH_15_2020) << c.input;
        }
        // The designator too, by host_upcase (status 2: no seconds were read).
        double time = std::nan("");
        const std::string input = "10:30 pm";
        EXPECT_EQ(module->read_time()(locale, input.data(), 8, "%I:%M %p", 8, &time), KLOC_PARTIAL);
        EXPECT_EQ(time, 22 * 3600 + 30 * 60);
    }
}

// A Latin-5 host upper-cases 'i' to a dotted capital, while its case table keeps 'I':
// with a descriptor the host's answer holds, without one the table's.
TEST_F(host_variants_module, a_host_upcase_that_disagrees_with_its_table_decides) {
    use(host_variant::latin5_upcase, encoding::single_byte);
    EXPECT_EQ(read_date("15 APRIL 2020", "%d %B %Y").first, KLOC_OUT_OF_RANGE);
    EXPECT_EQ(read_date("15 april 2020", "%d %B %Y").first, KLOC_OK);
    EXPECT_EQ(read_date("15 APR\xDDL 2020", "%d %B %Y").first, KLOC_OK);
    use(host_variant::latin5_upcase, encoding::none);
    EXPECT_EQ(read_date("15 APRIL 2020", "%d %B %Y").first, KLOC_OK);
}

// A host whose equality takes '-' and '_' as the same decides zone names under a
// multi-byte encoding; a single-byte one compares by the case table.
TEST_F(host_variants_module, a_host_equality_of_its_own_decides_zone_names) {
    const auto lookup = [this](const std::string& text) {
        char name[64];
        std::int32_t length = 0;
        double offset = 0;
        double shift = 0;
        const std::int32_t status = module->tz_lookup()(locale, text.data(), static_cast<std::int32_t>(text.size()),
                                                        1784203200.0, name, sizeof name, &length, &offset, &shift, 0);
        return std::to_string(status) + " " + std::string(name, static_cast<std::size_t>(length > 0 ? length : 0)) +
               " " + std::to_string(offset);
    };
    const std::string isle_of_man = lookup("EUROPE/ISLE_OF_MAN");
    use(host_variant::dash_equals_underscore, encoding::utf8);
    for (const char* name : {"america/new-york", "America/Port_au_Prince", "AMERICA/NEW_YORK"}) {
        EXPECT_EQ(zone_known(name), KLOC_OK) << name;
    }
    EXPECT_NE(zone_known("america/new+york"), KLOC_OK);
    EXPECT_EQ(lookup("europe/isle-of_man"), isle_of_man);
    use(host_variant::dash_equals_underscore, encoding::single_byte);
    EXPECT_NE(zone_known("america/new-york"), KLOC_OK);
    EXPECT_EQ(zone_known("america/new_york"), KLOC_OK);
}

// Character lengths: without the cursor's look-ahead every answer comes from the host
// call, and a double-byte character whose trail byte is an ASCII letter stays whole
// (the host upper-cases the field; the trail byte is not a letter there).
TEST_F(host_variants_module, character_rules_of_the_host_decide_the_text) {
    host.set_encoding(encoding::utf8);
    void* ja = host.locale("ja_JP");
    std::swap(locale, ja);
    const std::string long_date = format_date(MARCH_15_2020, "%Y\xE5\xB9\xB4%B%d\xE6\x97\xA5 %A");
    use(host_variant::no_lookahead, encoding::utf8);
    EXPECT_EQ(format_date(MARCH_15_2020, "%Y\xE5\xB9\xB4%B%d\xE6\x97\xA5 %A"), long_date);
    std::swap(locale, ja);

    use(host_variant::double_byte, encoding::utf8);
    host.set_upcase_output(locale, true);
    host.set_current_locale(locale);
    EXPECT_EQ(format_date(MARCH_15_2020, "\x81" "a%d %b"), "\x81" "a15 MAR");
    EXPECT_EQ(format_date(MARCH_15_2020, "\x81%d\x82" "d"), "\x81" "15\x82" "d");
    host.set_upcase_output(locale, false);
}

}  // namespace
}  // namespace kloc::testing
