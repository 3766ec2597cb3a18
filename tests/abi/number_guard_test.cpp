// Slot 10 writes into a field placed against a protected page at every capacity, and
// slots 9, 11 and 12 read texts that end against it.
#include <string>

#include "abi/guard_page.h"
#include "abi/module_fixture.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

// Sweeps field sizes and text lengths with buffers that end at a protected page, so an access one
// byte too far stops the process instead of going unnoticed. Statuses are dropped because many
// combinations are meant to fail; surviving the call is the main check. The assertions after each
// call add that the slot left the caller's request as it was.
TEST_F(module_fixture, format_money_never_passes_the_field_capacity) {
    guarded_buffer guard(64);
    const double amounts[] = {0, 1234.5, -1234567.891, 1e20, -0.004};
    for (const char* name : {"en_US", "de_DE", "en_US@accounting"}) {
        void* l = host.locale(name);
        for (const std::int32_t item : {ITEM_CURR_FMT_L, ITEM_CURR_FMT_I}) {
            for (const double amount : amounts) {
                // Width and capacity vary independently, so many rounds ask for a width larger
                // than the field, such as 40 in a field of 5.
                for (std::int32_t width = 0; width <= 40; ++width) {
                    // The step grows with the capacity: 0 to 8 one by one, then 10, 12, 14, 16,
                    // 19, 22, 25, 29, 33 and 38. Small fields, where the edge cases crowd, are all
                    // covered.
                    for (std::int32_t capacity = 0; capacity <= 40; capacity += 1 + capacity / 8) {
                        format_request req{};
                        req.width = width;
                        req.decimals = 2;
                        req.source = &amount;
                        req.source_size = sizeof amount;
                        req.target = guard.at(static_cast<std::size_t>(capacity));
                        req.capacity = capacity;
                        req.locale = l;
                        module->format_money()(nullptr, nullptr, 0, item, &req);
                        ASSERT_EQ(req.decimals, 2);
                    }
                }
            }
        }
    }
}

TEST_F(module_fixture, number_readers_never_read_past_the_text) {
    guarded_buffer guard(64);
    const std::string texts[] = {"-1,234.50", "($1,234.50)", "12.5%", "  -  ", "1234-", "(", ""};
    for (const std::string& text : texts) {
        // Cutting at every length leaves half-finished texts, such as "($1," with its bracket
        // still open, whose next byte is out of reach.
        for (std::size_t n = 0; n <= text.size(); ++n) {
            for (const kloc_number_fn slot : {module->read_number(), module->read_money(), module->read_percent()}) {
                // Only n bytes are placed, with no terminator, so the reader has to rely on the
                // length in the request.
                const char* placed = guard.place(std::string_view(text).substr(0, n));
                double result = 0;
                format_request req{};
                req.width = static_cast<std::int32_t>(n);
                req.source = placed;
                req.source_size = static_cast<std::int32_t>(n);
                req.target = &result;
                req.locale = locale;
                // The item has to match the slot's kind of number, so it is derived from the slot
                // under test.
                const std::int32_t item = slot == module->read_number() ? ITEM_DEC_FMT_L
                                          : slot == module->read_money() ? ITEM_CURR_FMT_L
                                                                          : ITEM_PCT_FMT_L;
                slot(nullptr, nullptr, 0, item, &req);
                ASSERT_EQ(req.source, placed);
            }
        }
    }
}

}  // namespace
}  // namespace kloc::testing
