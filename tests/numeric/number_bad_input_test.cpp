// Slots 9 to 12 on arbitrary requests and conventions records: only the documented
// codes, the request given back, nothing written past the field, nothing read past
// the input (the input lies in a heap block of exactly its size, for the sanitizer).
#include <climits>
#include <cstring>
#include <memory>
#include <random>
#include <set>

#include "host/reference_host.h"
#include "numeric/number_fixture.h"

namespace kloc::testing {
namespace {

// Drives the money formatting slot and the three reading slots with random conventions, amounts,
// texts and request fields, and checks rules that must hold for any input instead of exact
// results. Both tests draw from one generator member with a fixed seed, and GoogleTest builds a
// new fixture per test, so neither depends on the other. A conventions record is drawn in round 0
// and replaced every fourth round, so it serves four calls. Adding, removing or reordering a draw
// changes the input of the rounds that follow.
class number_bad_input : public number_fixture {
protected:
    std::mt19937 random{20240508};

    std::int32_t pick(std::initializer_list<std::int32_t> values) {
        // The list must not be empty, or the remainder divides by zero.
        return values.begin()[random() % values.size()];
    }
    std::int32_t between(std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    }
    // Mostly small, sometimes extreme.
    std::int32_t any_int(std::int32_t low, std::int32_t high) {
        // The extreme values ignore `low` and `high`, so a caller cannot count on the result lying
        // in its range.
        return random() % 8 == 0 ? pick({INT_MIN, -1, 0, 1, 2, 127, INT_MAX}) : between(low, high);
    }
    char any_char() {
        // The high bytes are the UTF-8 pieces of a no-break space and the euro sign. They are
        // drawn one at a time, so broken sequences are common.
        static constexpr char interesting[] = "0123456789.,-+()'% $EekrCHF\xC2\xA0\xE2\x82\xAC";
        // The -1 leaves out the literal's closing NUL; a NUL can still come from the quarter of
        // draws that take a random byte.
        return random() % 4 == 0 ? static_cast<char>(random()) : interesting[random() % (sizeof interesting - 1)];
    }

    void randomize_conventions() {
        numeric_conventions c{};
        auto* bytes = reinterpret_cast<unsigned char*>(&c);
        // Runs before the named fields are set, so whatever is not assigned below keeps random
        // bytes.
        for (std::size_t i = 0; i < sizeof c; ++i) bytes[i] = static_cast<unsigned char>(random());
        const std::int32_t symbol_length = between(0, 55);  // 50 or more: no NUL in the field
        for (std::int32_t i = 0; i < 50; ++i) c.currency_symbol[i] = i < symbol_length ? any_char() : '\0';
        for (char* mark : {c.decimal_mark, c.group_mark, c.positive_sign, c.negative_sign}) {
            // The two bytes are drawn independently, so a mark may begin with NUL and still have a
            // byte behind it.
            mark[0] = random() % 5 == 0 ? '\0' : any_char();
            mark[1] = random() % 3 == 0 ? any_char() : '\0';
        }
        c.group_size = any_int(-2, 6);
        for (std::int32_t* v : {&c.p_cs_precedes, &c.p_sep_by_space, &c.n_cs_precedes, &c.n_sep_by_space}) {
            *v = any_int(-1, 2);
        }
        c.p_sign_posn = any_int(-1, 5);
        c.n_sign_posn = any_int(-1, 5);
        // The record is copied into the locale's data, so the local may go out of scope.
        use_conventions(c);
    }

    double any_amount() {
        switch (random() % 4) {
            case 0: {
                // Any bit pattern can come up, including NaN, infinities and subnormals.
                const std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) | random();
                return std::bit_cast<double>(bits);
            }
            case 1: return std::uniform_real_distribution<double>(-1e6, 1e6)(random);
            case 2: return static_cast<double>(between(-100000, 100000)) / 100;
            // The exponents go past both ends of the double range: 2^1024 and above become
            // infinity, and anything below 2^-1074 becomes zero.
            default: return std::ldexp(1.0, between(-1100, 1100)) * (random() % 2 ? 1 : -1);
        }
    }
};

TEST_F(number_bad_input, money_formatting_stays_inside_the_field) {
    for (int round = 0; round < 1500; ++round) {
        if (round % 4 == 0) randomize_conventions();
        const std::int32_t width = any_int(-3, 40);
        const std::int32_t decimals = any_int(-3, 35);
        // A capacity such as 11 can be smaller than the width. `format` then expects its sentinel
        // in each byte from the capacity on, and from byte 0 when the capacity is negative.
        const std::int32_t capacity = random() % 6 == 0 ? pick({INT_MIN, -1, 0, 1, 11, 31, 32, 40}) : WIDTH_OR_32;
        const std::int32_t selector = random() % 10 == 0 ? 1 : 0;
        const std::int32_t item = random() % 10 == 0 ? any_int(-5, 200) : pick({ITEM_CURR_FMT_L, ITEM_CURR_FMT_I});
        const double amount = any_amount();
        SCOPED_TRACE(::testing::Message() << "round " << round << " width " << width << " decimals " << decimals
                                          << " capacity " << capacity << " amount " << amount);
        const money_result r = format(amount, width, decimals, item, capacity, selector);  // checks the bytes
        ASSERT_TRUE(r.status == KLOC_OK || r.status == KLOC_FAILED || r.status == KLOC_BAD_ARGUMENT) << r.status;
        if (r.status == KLOC_OK && width > 0) {
            // Formatting leaves the width it used in the request, cut to 32: a width of 40 comes
            // back as 32. Reading, in contrast, must return the width unchanged.
            const std::int32_t shown = width > 32 ? 32 : width;
            EXPECT_EQ(r.request.length, shown);
            EXPECT_EQ(r.request.width, shown);
        }
    }
}

TEST_F(number_bad_input, reading_gives_documented_codes_and_the_request_back) {
    // KLOC_BAD_ARGUMENT is not in the set, because the request and its result pointer are present
    // in each call here.
    const std::set<std::int32_t> codes = {KLOC_OK,
                                          KLOC_FAILED,
                                          KLOC_WIDTH_TOO_SMALL,
                                          KLOC_WIDTH_TOO_LARGE,
                                          KLOC_DECIMALS_TOO_SMALL,
                                          KLOC_DECIMALS_TOO_LARGE,
                                          KLOC_STRAY_PARENTHESIS,
                                          KLOC_ONLY_SIGNS,
                                          refhost::HOST_BAD_NUMBER_TEXT};
    const read_slot slots[] = {kloc_read_number, kloc_read_money, kloc_read_percent};
    for (int round = 0; round < 6000; ++round) {
        if (round % 4 == 0) randomize_conventions();
        const std::int32_t length = between(0, 48);
        auto text = std::make_unique<char[]>(static_cast<std::size_t>(length == 0 ? 1 : length));
        for (std::int32_t i = 0; i < length; ++i) text[static_cast<std::size_t>(i)] = any_char();
        // Text enclosed in apostrophes is refused with KLOC_FAILED; random bytes alone would
        // seldom produce it.
        if (length > 1 && random() % 8 == 0) text[0] = text[static_cast<std::size_t>(length - 1)] = '\'';
        // A width beyond `length` shows whether a slot stops at `source_size`.
        const std::int32_t width = random() % 3 == 0 ? any_int(-3, 50) : length;
        // Covers both sides of the accepted range, 0 to 31.
        const std::int32_t decimals = any_int(-2, 34);
        const std::int32_t flags = static_cast<std::int32_t>(random() % 4);
        const read_slot fn = slots[random() % 3];
        const std::int32_t item = random() % 10 == 0 ? any_int(-5, 200)
                                                     : pick({ITEM_CURR_FMT_L, ITEM_DEC_FMT_L, ITEM_PCT_FMT_I});

        double value = RESULT_UNTOUCHED;
        format_request req{};
        req.width = width;
        req.decimals = decimals;
        req.source = text.get();
        req.source_size = length;
        req.target = &value;
        req.locale = locale;
        req.flags = flags;
        const std::int32_t status = fn(nullptr, nullptr, 0, item, &req);
        SCOPED_TRACE(::testing::Message() << "round " << round << " '" << std::string(text.get(), length) << "'");
        EXPECT_TRUE(codes.count(status)) << status;
        EXPECT_EQ(req.width, width);
        EXPECT_EQ(req.decimals, decimals);
        EXPECT_EQ(req.source, text.get());
        EXPECT_EQ(req.source_size, length);
        if (status != KLOC_OK) {
            // A failure may leave the result as it was or set it to missing, but must not leave a
            // partly read number.
            EXPECT_TRUE(value == RESULT_UNTOUCHED || is_missing_result(value)) << value;
        }
    }
}

}  // namespace
}  // namespace kloc::testing
