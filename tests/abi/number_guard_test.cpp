// Slot 10 writes into a field placed against a protected page at every capacity, and
// slots 9, 11 and 12 read texts that end against it.
#include <cstdint>
#include <string>

#include "abi/guard_page.h"
#include "abi/module_fixture.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

// Every capacity from 0 to 600 against either page, for widths narrower and wider than
// the amount (negative ones too), in locales whose symbols and marks are several bytes
// long, in both encodings; a negative capacity gets a field where any byte touched faults.
TEST_F(module_fixture, format_money_never_passes_the_field_capacity) {
    constexpr std::int32_t MAX_CAPACITY = 600;
    // The area is rounded up to whole pages: with 4096-byte pages, a 600-byte field against the
    // page after starts 3496 bytes into it, which leaves room for the filled bytes in front.
    guarded_buffer guard(MAX_CAPACITY);
    // A grouped negative that needs rounding, a value of 21 digits, which no 64-bit integer holds,
    // and a negative that rounds to zero at two decimals.
    const double amounts[] = {-1234567.891, 1e20, -0.004};
    const std::int32_t widths[] = {0, 1, 13, 40, 600, -1, -13, -600};
    for (const auto encoding : {refhost::encoding::single_byte, refhost::encoding::utf8}) {
        host.set_encoding(encoding);
        for (const char* name : {"en_US", "de_DE", "en_US@accounting", "ar_EG", "ja_JP"}) {
            void* l = host.locale(name);
            for (const std::int32_t item : {ITEM_CURR_FMT_L, ITEM_CURR_FMT_I}) {
                for (const double amount : amounts) {
                    for (const std::int32_t width : widths) {
                        format_request req{};
                        req.width = width;
                        req.decimals = 2;
                        req.source = &amount;
                        req.source_size = sizeof amount;
                        req.locale = l;
                        for (std::int32_t capacity = 0; capacity <= MAX_CAPACITY; ++capacity) {
                            for (const guard_side side : BOTH_SIDES) {
                                const auto size = static_cast<std::size_t>(capacity);
                                // field() refills the field and up to 64 bytes on its open side
                                // before each call, so a stray write is pinned to the call that
                                // made it.
                                req.target = guard.field(side, size);
                                req.capacity = capacity;
                                req.length = -7;
                                const std::int32_t status = module->format_money()(nullptr, nullptr, 0, item, &req);
                                // The request is reused for the next capacity, so a call that
                                // changed its decimals would alter the calls after it.
                                ASSERT_EQ(req.decimals, 2);
                                // The length is checked on success alone; the guard bytes below
                                // are checked whatever the status.
                                if (status == KLOC_OK) {
                                    ASSERT_LE(req.length, capacity) << name << " " << width;
                                }
                                ASSERT_TRUE(guard.intact(side, size))
                                    << name << " " << width << " " << capacity << " " << side_name(side);
                            }
                        }
                        // INT32_MIN has no positive counterpart in 32 bits, so code that negates a
                        // capacity overflows on it. Nothing is asserted here: a write to the
                        // target would fault and end the test.
                        for (const std::int32_t capacity : {-1, -64, -600, INT32_MIN}) {
                            req.target = guard.nowhere();
                            req.capacity = capacity;
                            module->format_money()(nullptr, nullptr, 0, item, &req);
                        }
                    }
                }
            }
        }
    }
    host.set_encoding(refhost::encoding::single_byte);
}

TEST_F(module_fixture, number_readers_never_read_past_the_text) {
    guarded_buffer guard(64);
    const std::string texts[] = {"-1,234.50", "($1,234.50)", "12.5%", "  -  ", "1234-", "(", ""};
    for (const std::string& text : texts) {
        // Each prefix is tried, from empty to whole. The first 10 characters of "($1,234.50)" lack
        // the closing parenthesis, so a reader that looks for it one byte further touches the
        // protected page.
        for (std::size_t n = 0; n <= text.size(); ++n) {
            for (const kloc_number_fn slot : {module->read_number(), module->read_money(), module->read_percent()}) {
                // For n = 0 the pointer is the first byte of the protected page itself, so reading
                // even one character faults.
                const char* placed = guard.place(std::string_view(text).substr(0, n));
                double result = 0;
                format_request req{};
                req.width = static_cast<std::int32_t>(n);
                req.source = placed;
                req.source_size = static_cast<std::int32_t>(n);
                req.target = &result;
                req.locale = locale;
                // Each reader gets the format item of its own kind, picked by comparing the slot's
                // function pointer.
                const std::int32_t item = slot == module->read_number() ? ITEM_DEC_FMT_L
                                          : slot == module->read_money() ? ITEM_CURR_FMT_L
                                                                          : ITEM_PCT_FMT_L;
                // The status is ignored, since a cut text may or may not be a number; what counts
                // is that the call returns without a fault and leaves the source pointer alone.
                slot(nullptr, nullptr, 0, item, &req);
                ASSERT_EQ(req.source, placed);
            }
        }
    }
}

}  // namespace
}  // namespace kloc::testing
