// Slots 1 to 3 through the built module: the variadic decimals word crosses the
// binary interface, and no call allocates.
#include <string>
#include <vector>

#include "abi/allocation_counter.h"
#include "abi/module_fixture.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

// Seconds: 20632 days * 86400 = 1782604800, plus 49510.25 for 13:45:10.25. The date calls below
// pass the same day as 20632.
constexpr double MONDAY_AFTERNOON = 1782654310.25;  // 2016-06-27 13:45:10.25 on the host's scale

TEST_F(module_fixture, format_slots_answer_through_the_interface_record) {
    char field[64];
    std::int32_t width = sizeof field;
    // The 14 is the pattern's length in bytes. The width goes in as the field's capacity, 64, and
    // comes back as the length of the text, 28, so it has to be set again before each call.
    ASSERT_EQ(module->format_datetime()(locale, field, &width, "%A %d %B %Y %T", 14, MONDAY_AFTERNOON), KLOC_OK);
    EXPECT_EQ(std::string(field, static_cast<std::size_t>(width)), "Monday 27 June 2016 13:45:10");
    width = sizeof field;
    // The selector carries the pattern length 2 together with the flag that announces one more
    // variadic argument; that last argument, also 2, asks for two decimals and gives 10.25.
    ASSERT_EQ(module->format_datetime()(locale, field, &width, "%S", SELECTOR_HAS_DECIMALS | 2, MONDAY_AFTERNOON, 2),
              KLOC_OK);
    EXPECT_EQ(std::string(field, static_cast<std::size_t>(width)), "10.25");
    width = sizeof field;
    // With a null pattern the selector names a locale item instead of a length. 90061.5 seconds
    // are 25 hours, 1 minute and 1.5 seconds: the hours run on past 24, and the half second is
    // dropped, not rounded up to 02.
    ASSERT_EQ(module->format_time()(locale, field, &width, nullptr, SELECTOR_HAS_DECIMALS | ITEM_TIME_FORMAT, 90061.5,
                                    DECIMALS_UNROUNDED),
              KLOC_OK);
    EXPECT_EQ(std::string(field, static_cast<std::size_t>(width)), "25:01:01");
    // A list of item numbers closed by 0, passed with length -1 in place of a pattern text. The
    // expected text has exactly 12 characters, so it fills the width without a cut.
    const std::int32_t list[] = {32, 31, 30, 29, 0};
    width = 12;
    ASSERT_EQ(module->format_date()(locale, field, &width, list, -1, 20632.0), KLOC_OK);
    EXPECT_EQ(std::string(field, static_cast<std::size_t>(width)), "Jun 27, 2016");
    EXPECT_EQ(host.used(155), 1);
}

TEST_F(module_fixture, format_slot_calls_allocate_nothing) {
    const std::vector<std::string> patterns = {
        "%A %a %B %b %C %F %f %Q %q", "%d %E %J %m %O %n %H %K %I %L %P %M %S %s %T %Y %y %+Y %%",
        "%x %X", "%R", std::string(700, 'x'), "%#A %#d %5d %?m", ""};
    // As large as the widest width used below, 600; the pattern of 700 characters is longer than
    // any of them.
    char field[600];
    std::int32_t width = 0;
    auto run_all = [&] {
        for (auto encoding : {refhost::encoding::single_byte, refhost::encoding::utf8}) {
            host.set_encoding(encoding);
            for (const std::string& p : patterns) {
                const auto length = static_cast<std::int32_t>(p.size());
                // A negative width asks for the other alignment in a field of the same size, so 5
                // and -5 both run with little room.
                for (std::int32_t w : {0, 5, -5, 40, 600}) {
                    width = w;
                    module->format_date()(locale, field, &width, p.data(), length, 20632.0);
                    width = w;
                    module->format_datetime()(locale, field, &width, p.data(), length | SELECTOR_HAS_DECIMALS,
                                              MONDAY_AFTERNOON, 3);
                    width = w;
                    module->format_time()(locale, field, &width, p.data(), length | SELECTOR_HAS_DECIMALS, 360000.5,
                                          DECIMALS_UNROUNDED | 2);
                    // The null field is passed with each width as well. No status is looked at in
                    // this round, because refused calls must not allocate either.
                    width = w;
                    module->format_datetime()(locale, nullptr, &width, p.data(), length, MONDAY_AFTERNOON);
                }
            }
            width = sizeof field;
            module->format_datetime()(locale, field, &width, nullptr, SELECTOR_ZONE_OFFSET | ITEM_DATETIME_FORMAT,
                                      MONDAY_AFTERNOON);
            module->format_date()(locale, field, &width, nullptr, ITEM_DATE_FULL_AB_FORMAT, 20632.0);
        }
        host.set_encoding(refhost::encoding::single_byte);
    };
    // A first round warms the host's own lazy state (its call counters); only the
    // module's calls of the second round are measured.
    run_all();
    const std::uint64_t before = allocation_count();
    run_all();
    EXPECT_EQ(allocation_count(), before) << (counts_malloc() ? "malloc and new" : "new") << " counted";
}

}  // namespace
}  // namespace kloc::testing
