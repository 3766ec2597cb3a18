// Numbers and percentages that a locale writes as the host reads them (digits, points,
// ',' group marks, a leading '-', a final '%') skip the rewriting passes. Whether a text
// skips them must never show: each text is read under the host's own conventions and
// under the same conventions with a positive sign '+', which none of these texts holds
// and which sends every text through the passes; both readings must agree in everything,
// the texts handed to the host's reader included (the reference host would read a ','
// left in the digits as well as one taken out).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "kloc/services.h"
#include "numeric/number_fixture.h"

namespace kloc::testing {
namespace {

// The host's number reader, and what it was handed call by call.
std::int32_t (*g_host_reader)(format_request*) = nullptr;
std::vector<std::string>* g_handed = nullptr;

extern "C" std::int32_t recording_read_number(format_request* req) {
    const auto* text = static_cast<const char*>(req->source);
    const std::size_t width = req->width > 0 && text != nullptr ? static_cast<std::size_t>(req->width) : 0;
    g_handed->push_back("'" + std::string(text == nullptr ? "" : text, width) + "' decimals " +
                        std::to_string(req->decimals) + " size " + std::to_string(req->source_size));
    return g_host_reader(req);
}

class plain_form_reading : public number_fixture {
protected:
    void SetUp() override {
        number_fixture::SetUp();
        // The host's tables with the number reader replaced by the recording one.
        kloc_host* h = host.handle();
        original_services_ = h->services;
        std::copy(h->services, h->services + HOST_SERVICE_COUNT, services_.begin());
        std::copy(h->services[0], h->services[0] + HOST_SERVICE0_OPS, service0_.begin());
        g_host_reader = reinterpret_cast<std::int32_t (*)(format_request*)>(service0_[OP_READ_NUMBER.op]);
        service0_[OP_READ_NUMBER.op] = reinterpret_cast<void*>(&recording_read_number);
        services_[0] = service0_.data();
        h->services = services_.data();
        g_handed = &handed_;
    }
    void TearDown() override {
        host.handle()->services = original_services_;
        g_handed = nullptr;
        number_fixture::TearDown();
    }

    // Status, value (bit for bit), the request's result fields and the texts handed to
    // the host of one reading.
    std::string reading(read_slot slot, std::int32_t item, const std::string& text, std::int32_t width,
                        std::int32_t decimals, std::int32_t flags) {
        handed_.clear();
        const read_result r = read(slot, text, item, width, decimals, flags);
        std::string outcome = "status " + std::to_string(r.status) + " value " +
                              std::to_string(std::bit_cast<std::uint64_t>(r.value)) + " length " +
                              std::to_string(r.request.length);
        for (const std::string& handed : handed_) outcome += "; host read " + handed;
        return outcome;
    }

private:
    void* const* const* original_services_ = nullptr;
    std::array<void* const*, HOST_SERVICE_COUNT> services_{};
    std::array<void*, HOST_SERVICE0_OPS> service0_{};
    std::vector<std::string> handed_;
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
    // Several group marks: together, first, last, with the sign and the '%', on both
    // sides of byte 8 and of the 16-byte block edge, and texts of nothing but marks.
    for (const char* text :
         {"1,234,567.891", "-1,234,567.891", "1,234,567.891%", "-1,234.5%", ",", ",,", ",,,,,,,,,,,,,,,,", "-,",
          "-,,%", ",%", ",-5", ",5", "5,", "1,,2", "1.2,3", "12345678,9", "1234567,,89", "1,2,3,4,5,6,7,8",
          "123,456,789,012.5", "1,234,567,890,123,456.7", "-123,456,789,012,34", "12,345,678,901,234,567,890.12",
          ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", "9,999,999,999,999,999,999,999.99", "-,1", "1,e5", "1,234e-3",
          "1,234  ", "1,234 %", " 1,234", "1,2345678901234567"}) {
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
    // The whole text, and widths that cut it (before its trailing blanks, or to nothing);
    // without and with the checks of flags bit 0, which see the prepared text's length.
    struct call {
        std::int32_t width_cut;  // bytes less than the text's length; 0 for the whole text
        std::int32_t decimals;
        std::int32_t flags;
    };
    const call calls[] = {{0, 0, 0}, {0, 2, 0}, {0, 2, REQUEST_CHECK_LIMITS}, {0, 40, REQUEST_CHECK_LIMITS},
                          {1, 0, 0}, {3, 2, REQUEST_CHECK_LIMITS}};
    for (const std::string& text : texts()) {
        for (const reader& r : readers) {
            for (const call& c : calls) {
                const auto length = static_cast<std::int32_t>(text.size());
                const std::int32_t width = c.width_cut == 0 ? WHOLE_TEXT : std::max(length - c.width_cut, 0);
                use_conventions(plain);
                const std::string fast = reading(r.slot, r.item, text, width, c.decimals, c.flags);
                use_conventions(rewritten);
                const std::string general = reading(r.slot, r.item, text, width, c.decimals, c.flags);
                ASSERT_EQ(fast, general) << "'" << text << "' by slot " << (r.slot == kloc_read_number ? 9 : 12)
                                         << ", width cut by " << c.width_cut << ", decimals " << c.decimals
                                         << ", flags " << c.flags;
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
        {"1,234,567.891", false, KLOC_OK, 1234567.891},
        {"-1,234,567.891", false, KLOC_OK, -1234567.891},
        {"12,5%", true, KLOC_OK, 1.25},                               // the host reads "125"
        {"1,234,567,890,123.25", false, KLOC_OK, 1234567890123.25},   // 20 bytes, marks past byte 16
        {"1,234  ", false, KLOC_OK, 1234.0},                          // trailing blanks dropped first
        {"-,,", false, KLOC_ONLY_SIGNS, RESULT_UNTOUCHED},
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
