// Slot 7 writes into a buffer placed against a protected page at every capacity.
#include "abi/guard_page.h"
#include "abi/module_fixture.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

TEST_F(module_fixture, get_item_never_passes_the_capacity) {
    // The stored value has 128 bytes, so capacities from 0 to 160 cover a cut, an exact fit and
    // spare room.
    guarded_buffer guard(160);
    host.set_item(locale, ITEM_FONT_SERIF, "Alpha;Beta");
    const std::string long_value(128, 'x');
    host.set_item(locale, ITEM_DATE_FORMAT, long_value);
    host.remove_item(locale, ITEM_TIME_FORMAT);
    for (const std::int32_t item : {ITEM_DATE_FORMAT, ITEM_FONT_SERIF, ITEM_MON01, ITEM_TIME_FORMAT}) {
        for (bool gstyle : {false, true}) {
            host.set_option("GSTYLE", gstyle);
            for (std::int32_t capacity = 0; capacity <= 160; ++capacity) {
                // The buffer moves with the capacity so that it always ends at the protected page:
                // at capacity 5, a write to a sixth byte faults inside the call. The length is set
                // anew each time because the slot overwrites it.
                char* buffer = guard.at(static_cast<std::size_t>(capacity));
                std::int32_t length = capacity;
                ASSERT_EQ(module->get_item()(locale, item, buffer, &length, long_value.data(), 128), KLOC_OK);
                ASSERT_LE(length, capacity) << item;
            }
        }
    }
}

}  // namespace
}  // namespace kloc::testing
