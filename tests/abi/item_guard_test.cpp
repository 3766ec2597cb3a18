// Slot 7 writes into a buffer placed against a protected page after it and against one
// before it, at every capacity from 0 to 600, in both encodings; a negative capacity gets
// a buffer where any byte touched faults. Slot 8 reads its value text from against either
// page at every length from 0 to 600, and touches no text for a negative length.
#include <climits>
#include <string>

#include "abi/guard_page.h"
#include "abi/module_fixture.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

constexpr std::int32_t MAX_CAPACITY = 600;
constexpr std::int32_t NEGATIVE[] = {-1, -2, -132, -600, INT_MIN};
constexpr refhost::encoding ENCODINGS[] = {refhost::encoding::single_byte, refhost::encoding::utf8};

TEST_F(module_fixture, get_item_never_passes_the_capacity) {
    guarded_buffer guard(MAX_CAPACITY);
    host.set_item(locale, ITEM_FONT_SERIF, "Alpha;Beta");
    const std::string long_value(128, 'x');
    std::string utf8_value;
    while (utf8_value.size() + 2 <= 132) utf8_value += "\xC3\xA9";
    host.set_item(locale, ITEM_DATE_FORMAT, long_value);
    host.set_item(locale, ITEM_MON01, utf8_value);
    host.remove_item(locale, ITEM_TIME_FORMAT);
    for (const refhost::encoding encoding : ENCODINGS) {
        host.set_encoding(encoding);
        for (const std::int32_t item : {std::int32_t{ITEM_DATE_FORMAT}, std::int32_t{ITEM_FONT_SERIF},
                                        std::int32_t{ITEM_MON01}, std::int32_t{ITEM_TIME_FORMAT}, -1, 189}) {
            for (bool gstyle : {false, true}) {
                host.set_option("GSTYLE", gstyle);
                for (std::int32_t capacity = 0; capacity <= MAX_CAPACITY; ++capacity) {
                    for (const guard_side side : BOTH_SIDES) {
                        const auto size = static_cast<std::size_t>(capacity);
                        char* buffer = guard.field(side, size);
                        std::int32_t length = capacity;
                        module->get_item()(locale, item, buffer, &length, long_value.data(), 128);
                        ASSERT_GE(length, 0) << item;
                        ASSERT_LE(length, capacity) << item;
                        ASSERT_TRUE(guard.intact(side, size)) << item << " " << capacity << " " << side_name(side);
                    }
                }
                for (const std::int32_t capacity : NEGATIVE) {
                    std::int32_t length = capacity;
                    module->get_item()(locale, item, guard.nowhere(), &length, long_value.data(), 128);
                    ASSERT_EQ(length, 0) << item << " " << capacity;
                }
            }
        }
    }
    host.set_encoding(refhost::encoding::single_byte);
}

struct set_case {
    std::int32_t item;
    char fill;                 // the value's bytes
    std::int32_t max_length;   // the longest value stored; longer ones are refused
};

TEST_F(module_fixture, set_item_reads_its_value_no_further_than_its_length) {
    guarded_buffer guard(MAX_CAPACITY);
    const set_case cases[] = {
        {ITEM_DATE_FORMAT, 'x', 128}, {ITEM_MON01, 'm', 64}, {ITEM_DATE_SEP, '/', 1},
        {ITEM_HEIGHT, '2', -1},       // an integer: no value of '2's is one from 279 to 297
        {ITEM_LOCALE, 'L', -1},       // read-only: every value refused
    };
    for (const refhost::encoding encoding : ENCODINGS) {
        host.set_encoding(encoding);
        for (const set_case& c : cases) {
            for (std::int32_t length = 0; length <= MAX_CAPACITY; ++length) {
                for (const guard_side side : BOTH_SIDES) {
                    const std::string value(static_cast<std::size_t>(length), c.fill);
                    const char* text = guard.place(side, value);
                    const std::int32_t status = module->set_item()(locale, c.item, text, length);
                    if (length <= c.max_length) {
                        ASSERT_EQ(status, KLOC_OK) << c.item << " " << length;
                        ASSERT_EQ(host.item(locale, c.item), value);
                    } else {
                        ASSERT_NE(status, KLOC_OK) << c.item << " " << length;
                    }
                }
            }
            for (const std::int32_t length : NEGATIVE) {
                ASSERT_NE(module->set_item()(locale, c.item, guard.nowhere(), length), KLOC_OK) << c.item;
            }
        }
    }
    host.set_encoding(refhost::encoding::single_byte);
}

}  // namespace
}  // namespace kloc::testing
