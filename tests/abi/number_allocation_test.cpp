// Slots 9 to 12 through the built module: they answer, and they allocate nothing.
#include <cstring>
#include <string>

#include "abi/allocation_counter.h"
#include "abi/module_fixture.h"
#include "kloc/caller_requests.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

// Drives the money formatter and the three number readers of the built module, first for exact
// answers and then over many good and bad inputs under an allocation count. The helpers build each
// request around the shared members field, result and locale, so a test sets locale before calling
// them. format fills field, read can take that field as its text, and the number read lands in
// result.
class number_slots_abi : public module_fixture {
protected:
    std::int32_t format(std::int32_t item, double amount, std::int32_t width, std::int32_t decimals) {
        // read() measures its text with strlen, so the bytes after a formatted amount must be
        // zero. With width 16 the zero at index 16 ends the text.
        std::memset(field, 0, sizeof field);
        format_request req = amount_request(amount, width, decimals, field, sizeof field, locale);
        return module->format_money()(nullptr, nullptr, 0, item, &req);
    }

    std::int32_t read(kloc_number_fn slot, std::int32_t item, const char* text, std::int32_t flags = 0) {
        format_request req = text_request(text, static_cast<std::int32_t>(std::strlen(text)), &result, locale);
        // Set after text_request has built the request, so the caller's flags are the ones in
        // force.
        req.flags = flags;
        return slot(nullptr, nullptr, 0, item, &req);
    }

    char field[64];
    double result = 0;
};

TEST_F(number_slots_abi, money_is_written_and_read_back_through_the_slots) {
    locale = host.locale("de_DE");
    ASSERT_EQ(format(ITEM_CURR_FMT_L, -1234.5, 16, 2), KLOC_OK);
    // Three blanks, nine characters of number, one blank and the three-byte euro sign make 16, so
    // the width counts bytes and not characters.
    EXPECT_EQ(std::string(field, 16), "   -1.234,50 \u20AC");
    ASSERT_EQ(read(module->read_money(), ITEM_CURR_FMT_L, field), KLOC_OK);
    // Exact comparison works because -1234.5 has an exact binary form; so does 0.125 below, which
    // is 12.5 divided by 100.
    EXPECT_EQ(result, -1234.5);
    ASSERT_EQ(read(module->read_number(), ITEM_DEC_FMT_L, "1.234,5-"), KLOC_OK);
    EXPECT_EQ(result, -1234.5);
    ASSERT_EQ(read(module->read_percent(), ITEM_PCT_FMT_L, "12,5 %"), KLOC_OK);
    EXPECT_EQ(result, 0.125);
}

TEST_F(number_slots_abi, slots_9_to_12_allocate_nothing) {
    void* locales[] = {host.locale("en_US"), host.locale("de_DE"), host.locale("fr_FR"), host.locale("de_CH"),
                       host.locale("en_US@accounting")};
    // Zero, both signs, a value that rounds away at two decimals and extreme exponents send the
    // formatter down different paths.
    const double amounts[] = {0, 1234.5, -1234.5, 0.004, -9876543210.125, 1e300, -1e-300};
    // Unbalanced brackets, signs without digits, blanks, foreign separators and a run of 39 digits
    // exercise refusal as well as success. Statuses are ignored here, since only the allocation
    // count matters.
    const char* texts[] = {"1,234.50", "-1.234,5", "(12)", "12-", "((12)", "--", "", "     ", "'12'", "12,5 %",
                           "CHF-1'234.50", "1 234 567,891 \u20AC", "123456789012345678901234567890123456789"};
    auto run_all = [&] {
        for (void* l : locales) {
            locale = l;
            for (double amount : amounts) {
                for (std::int32_t width : {0, 1, 5, 12, 32, 40}) {
                    format(ITEM_CURR_FMT_L, amount, width, 2);
                    // The same widths with 31 decimals ask for far more digits than any of these
                    // fields can hold.
                    format(ITEM_CURR_FMT_I, amount, width, 31);
                }
            }
            format(ITEM_CURR_FMT_L, std::bit_cast<double>(MISSING_VALUE_BITS), 12, 2);
            format(ITEM_CURR_FMT_L, 1.0, 12, 2);
            for (const char* text : texts) {
                read(module->read_number(), ITEM_DEC_FMT_L, text);
                read(module->read_number(), ITEM_DEC_FMT_L, text, 1);
                read(module->read_money(), ITEM_CURR_FMT_L, text);
                read(module->read_percent(), ITEM_PCT_FMT_L, text, 1);
            }
        }
    };
    run_all();  // the host's own lazy state (its call counters) is made here
    // Taken after a full first round, so the second round repeats exactly the same calls and any
    // difference is an allocation made on every pass.
    const std::uint64_t before = allocation_count();
    run_all();
    EXPECT_EQ(allocation_count(), before) << (counts_malloc() ? "malloc and new" : "new") << " counted";
}

}  // namespace
}  // namespace kloc::testing
