// Slots 4 to 6 through the built module: they read, and they allocate nothing.
#include <string>
#include <vector>

#include "abi/allocation_counter.h"
#include "abi/module_fixture.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

// Calls the three read slots through the interface record, first for exact values and then over a
// grid of inputs, patterns and encodings under an allocation count. A pattern comes either as text
// with its length or as a null pointer with an item number in the length's place. Dates come back
// as days, times as seconds, and a date with time as seconds on the same day scale.
TEST_F(module_fixture, read_slots_read_through_the_interface_record) {
    double value = 0;
    const std::string input = "03/15/2020 10:30:00";
    ASSERT_EQ(module->read_datetime()(locale, input.data(), static_cast<std::int32_t>(input.size()), nullptr,
                                      ITEM_DATETIME_FORMAT, &value),
              KLOC_OK);
    // Day 21989 in seconds plus 10:30, which is 10 * 3600 + 30 * 60 = 37800.
    EXPECT_EQ(value, 21989.0 * 86400 + 37800);
    // The length of 10 ends the input after "03/15/2020", so the time that follows in the string
    // isn't seen.
    ASSERT_EQ(module->read_date()(locale, input.data(), 10, "%m/%d/%Y", 8, &value), KLOC_OK);
    EXPECT_EQ(value, 21989.0);
    // The status is KLOC_PARTIAL, yet the value is complete: 10:30 pm is 22 * 3600 + 30 * 60 =
    // 81000 seconds.
    ASSERT_EQ(module->read_time()(locale, "10:30 pm", 8, "%I:%M %p", 8, &value), KLOC_PARTIAL);
    EXPECT_EQ(value, 81000.0);
}

TEST_F(module_fixture, read_slots_allocate_nothing) {
    // The list includes malformed UTF-8 and an embedded zero. That literal is split because "\02"
    // would be read as one octal escape, and its length of 3 keeps the zero inside the string.
    const std::vector<std::string> inputs = {
        "15.03.2020", "03/15/2020 10:30:00 PM", "15 March 2020", "Mon. 10:30 p.m.", "031520 pm", "", "   ",
        std::string(20, '9'), std::string(300, 'x'), std::string("1\0" "2", 3), "\xC3\xA9\xFF\x80 12",
    };
    // The patterns of 202 and 40000 bytes would expose a working copy that moves to the heap once
    // a text gets long.
    const std::vector<std::string> patterns = {
        "%d.%m.%Y", "%m/%d/%Y %I:%M:%S %p", "%d %B %Y", "%a %H:%M %p", "%m%d%p%y", "", "%", std::string(200, 'x') + "%d",
        std::string(40000, 'y'),
    };
    // Pattern items, an empty pattern (0) and an item the host does not have.
    constexpr std::int32_t PATTERN_ITEMS[] = {ITEM_DATE_FORMAT, ITEM_DATETIME_FORMAT, ITEM_TIME_AMPM_FORMAT, 0, 999};
    const std::vector<kloc_read_fn> slots = {module->read_date(), module->read_datetime(), module->read_time()};
    auto run_all = [&] {
        for (kloc_read_fn slot : slots) {
            double value = 0;
            for (const std::string& input : inputs) {
                const auto input_len = static_cast<std::int32_t>(input.size());
                for (const std::string& pattern : patterns) {
                    slot(locale, input.data(), input_len, pattern.data(), static_cast<std::int32_t>(pattern.size()), &value);
                }
                for (std::int32_t item : PATTERN_ITEMS) {
                    // With a null pattern the fifth argument is read as an item number and not as
                    // a length.
                    slot(locale, input.data(), input_len, nullptr, item, &value);
                }
            }
        }
    };
    // Warm the host's own lazy state first; only the module's calls are measured.
    for (const auto e : {refhost::encoding::single_byte, refhost::encoding::utf8, refhost::encoding::none}) {
        host.set_encoding(e);
        run_all();
    }
    // The measured loop includes the set_encoding calls, which is why the warm-up goes through the
    // same three encodings.
    const std::uint64_t before = allocation_count();
    for (const auto e : {refhost::encoding::single_byte, refhost::encoding::utf8, refhost::encoding::none}) {
        host.set_encoding(e);
        run_all();
    }
    EXPECT_EQ(allocation_count(), before) << (counts_malloc() ? "malloc and new" : "new") << " counted";
}

}  // namespace
}  // namespace kloc::testing
