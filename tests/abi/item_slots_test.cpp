// Slots 7 and 8 through the built module, and the allocation check for slot calls.
#include <cstring>

#include "abi/allocation_counter.h"
#include "abi/module_fixture.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

TEST_F(module_fixture, get_item_reads_en_us_values_and_marks_service_4_used) {
    // Clears marks left by the setup, so that the counts below come from this one call.
    host.reset_used();
    char buffer[64];
    std::int32_t length = sizeof buffer;
    // ITEM_MON01 is the first month, so adding 8 gives the ninth, September.
    ASSERT_EQ(module->get_item()(locale, ITEM_MON01 + 8, buffer, &length, nullptr, 0), KLOC_OK);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), "September");
    EXPECT_EQ(host.used(4), 1);
    EXPECT_EQ(host.used(30), 0);
}

TEST_F(module_fixture, font_rule_and_set_item_work_through_the_slots) {
    host.set_item(locale, ITEM_FONT_SERIF, "Alpha;Beta");
    // With this option on, the font item yields the part after the semicolon, and the host records
    // the use of service 30, which the plain read in the test above leaves at 0.
    host.set_option("GSTYLE", true);
    char buffer[64];
    std::int32_t length = sizeof buffer;
    ASSERT_EQ(module->get_item()(locale, ITEM_FONT_SERIF, buffer, &length, nullptr, 0), KLOC_OK);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), "Beta");
    EXPECT_EQ(host.used(30), 1);

    EXPECT_EQ(module->set_item()(locale, ITEM_HEIGHT, "297", 3), KLOC_OK);
    EXPECT_EQ(host.item(locale, ITEM_HEIGHT).value_or(""), "297");
    EXPECT_EQ(module->set_item()(locale, ITEM_HEIGHT, "298", 3), KLOC_CUT);
    EXPECT_EQ(module->set_item()(locale, ITEM_HEIGHT, "2970", 4), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(module->set_item()(locale, 189, "1", 1), KLOC_BAD_ARGUMENT);
}

TEST_F(module_fixture, slot_calls_allocate_nothing) {
    // Warm the host's own lazy state first; only the module's calls are measured.
    char buffer[64];
    std::int32_t length = sizeof buffer;
    module->get_item()(locale, ITEM_FONT_SERIF, buffer, &length, nullptr, 0);
    module->set_item()(locale, ITEM_HEIGHT, "297", 3);

    // Nothing but slot calls runs between the two readings, so the counter can move only through
    // the module or the host services it calls.
    const std::uint64_t before = allocation_count();
    // The range runs past the item numbers at both ends, so refused numbers are measured too.
    for (int item = -1; item <= 190; ++item) {
        length = sizeof buffer;
        module->get_item()(locale, item, buffer, &length, "default", 7);
        // Two bytes are too few for most texts, which takes the call through the cutting path; the
        // length must be reset because the call before changed it.
        length = 2;
        module->get_item()(locale, item, buffer, &length, nullptr, 0);
    }
    module->set_item()(locale, ITEM_HEIGHT, "297", 3);
    // The statuses of these calls are ignored: whether a value is taken or refused, the call must
    // not allocate.
    module->set_item()(locale, ITEM_HEIGHT, "abc", 3);
    module->set_item()(locale, ITEM_LOCALE, "x", 1);
    EXPECT_EQ(allocation_count(), before) << (counts_malloc() ? "malloc and new" : "new") << " counted";
}

}  // namespace
}  // namespace kloc::testing
