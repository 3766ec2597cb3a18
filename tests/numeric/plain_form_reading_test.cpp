// Numbers and percentages that a locale writes as the host reads them (digits, points, a
// leading '-', a final '%') skip the rewriting passes. Whether a text skips them must
// never show: each text is read under the host's own conventions and under the same
// conventions with a positive sign '+', which none of these texts holds and which
// sends every text through the passes; both readings must agree in everything.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "numeric/number_fixture.h"

namespace kloc::testing {
namespace {

class plain_form_reading : public number_fixture {
protected:
    // Status, value (bit for bit) and the request's result fields of one reading.
    std::string reading(read_slot slot, std::int32_t item, const std::string& text, std::int32_t decimals) {
        const read_result r = read(slot, text, item, WHOLE_TEXT, decimals);
        return "status " + std::to_string(r.status) + " value " +
               std::to_string(std::bit_cast<std::uint64_t>(r.value)) + " length " +
               std::to_string(r.request.length);
    }
};

// Texts at every length the copy holds and one past it, with the bytes that the form
// allows or that the passes remove, change or keep, first, last, at each block edge
// (bytes 15, 16 and 31) and elsewhere.
std::vector<std::string> texts() {
    const std::string digits = "1234567890123456789012345678901234";
    std::vector<std::string> all;
    for (std::size_t length = 0; length <= 33; ++length) {
        const std::string base = digits.substr(0, length);
        all.push_back(base);
        all.push_back("-" + base);
        all.push_back(base + "%");
        all.push_back("-" + base + "%");
        for (std::size_t at = 0; at < length; ++at) {
            for (const char odd : {'.', '-', '%', '$', ',', ' ', '(', ')', 'x', 'e'}) {
                std::string text = base;
                text[at] = odd;
                all.push_back(text);
                if (odd == '.') all.push_back("-" + text + "%");
            }
        }
    }
    for (const char* text : {"", "-", "%", "-%", ".", "-.", ".%", "1.2.3", "--5", "5-", "%5", "12%%", "0.5%"}) {
        all.emplace_back(text);
    }
    return all;
}

TEST_F(plain_form_reading, texts_in_the_plain_form_read_as_through_the_rewriting_passes) {
    const numeric_conventions plain = make_conventions(conventions_values{});
    conventions_values signed_values;
    signed_values.positive = "+";
    const numeric_conventions rewritten = make_conventions(signed_values);
    struct reader {
        read_slot slot;
        std::int32_t item;
    };
    const reader readers[] = {{kloc_read_number, ITEM_DEC_FMT_L}, {kloc_read_percent, ITEM_PCT_FMT_L}};
    for (const std::string& text : texts()) {
        for (const reader& r : readers) {
            for (const std::int32_t decimals : {0, 2}) {
                use_conventions(plain);
                const std::string fast = reading(r.slot, r.item, text, decimals);
                use_conventions(rewritten);
                const std::string general = reading(r.slot, r.item, text, decimals);
                ASSERT_EQ(fast, general) << "'" << text << "' by slot " << (r.slot == kloc_read_number ? 9 : 12)
                                         << ", decimals " << decimals;
            }
        }
    }
}

// What the form gives in the common cases, at the block edges among them.
TEST_F(plain_form_reading, plain_texts_and_their_values) {
    struct value_case {
        const char* text;
        bool percent;
        std::int32_t status;
        double value;
    };
    const value_case cases[] = {
        {"1234.5", false, KLOC_OK, 1234.5},
        {"-0.5", false, KLOC_OK, -0.5},
        {"-42%", true, KLOC_OK, -0.42},
        {"12.5%", true, KLOC_OK, 0.125},
        {"123456789012345.6", false, KLOC_OK, 123456789012345.6},   // 17 bytes
        {"1234567890123456$", true, KLOC_OK, 1234567890123456.0},   // the '$' at byte 16 is dropped
        {"-", false, KLOC_ONLY_SIGNS, RESULT_UNTOUCHED},
        {"-%", true, KLOC_ONLY_SIGNS, RESULT_UNTOUCHED},
    };
    use_conventions(make_conventions(conventions_values{}));
    for (const value_case& c : cases) {
        const read_result r = c.percent ? read_percent(c.text) : read_number(c.text);
        EXPECT_EQ(r.status, c.status) << c.text;
        if (c.status == KLOC_OK) {
            EXPECT_EQ(r.value, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace kloc::testing
