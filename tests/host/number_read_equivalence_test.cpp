// The host's plain-form number reader against the reader it replaced (kept below as it
// was): the same status, the same bits in the target and the same request for every
// text, width, source size and implied decimals tried. The texts are every short text
// over the bytes the grammar cares about, then long random ones and written-out doubles
// whose rounding is hard.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_text.h"
#include "kloc/status.h"

namespace kloc::testing {
namespace {

// ---- The former reader, unchanged but for its name. ----
constexpr int FORMER_TEXT_SIZE = 512;

// Strips ' ' alone, so a tab stays and is refused later by the grammar. The result is a view into
// the caller's bytes; an all-blank text comes back empty.
std::string_view former_trim_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Takes the from_chars value only when it consumed the whole text without error. A value beyond a
// double, such as "1E400", ends in strtod, which gives infinity, zero or a subnormal. strtod takes
// no length, so text[length] must be '\0'.
double former_plain_number(const char* text, std::size_t length) {
    double value = 0;
    const auto [end, error] = std::from_chars(text, text + length, value);
    if (error == std::errc() && end == text + length) return value;
    return std::strtod(text, nullptr);
}

// Copies the text without its commas into a buffer, converts that, then applies the implied
// decimals. The target is written only on the two paths that return 0, so a refused text leaves it
// as it was.
std::int32_t former_number_read(format_request* req) {
    if (req->target == nullptr) return refhost::HOST_BAD_NUMBER_TEXT;
    std::int32_t n = req->width;
    // A source size of 0 or less sets no limit, and a positive one can only shorten the width:
    // width 15 with size 5 reads 5 bytes. A negative width stays negative and is refused below.
    if (req->source_size > 0) n = std::min(n, req->source_size);
    if (req->source == nullptr || n < 0) return refhost::HOST_BAD_NUMBER_TEXT;
    std::string_view s =
        former_trim_blanks(std::string_view(static_cast<const char*>(req->source), static_cast<std::size_t>(n)));
    double result = std::bit_cast<double>(MISSING_VALUE_BITS);
    // A blank field is a success and yields the missing value, not zero and not an error.
    if (s.empty()) {
        std::memcpy(req->target, &result, sizeof result);
        return 0;
    }
    // Each source byte adds at most one byte to plain_text, so 511 bytes still leave room for the
    // terminator.
    if (s.size() >= static_cast<std::size_t>(FORMER_TEXT_SIZE)) return refhost::HOST_BAD_NUMBER_TEXT;
    char plain_text[FORMER_TEXT_SIZE];
    std::size_t plain_length = 0;
    auto plain = [&](char c) { plain_text[plain_length++] = c; };
    std::size_t i = 0;
    if (s[i] == '-') plain(s[i++]);
    bool digits = false;
    bool point = false;
    bool exponent = false;
    for (; i < s.size() && !exponent; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            plain(c);
            digits = true;
        } else if (c == ',' && !point && digits) {
            // Commas are dropped wherever they follow a digit and precede the point, without a
            // check of the grouping: "1,234" and "12,34" both become "1234". A comma before the
            // first digit or after the point is refused.
            continue;
        } else if (c == '.' && !point) {
            plain(c);
            point = true;
        } else if ((c == 'e' || c == 'E') && digits) {
            exponent = true;
            plain('E');
            if (i + 1 < s.size() && (s[i + 1] == '-' || s[i + 1] == '+')) plain(s[++i]);
            // With "1e-5", i now stands on '-' at 2, start is 3, and the scan ends at 4, the size.
            // With "1e" it ends where it started, so the exponent has no digits; with "1e5x" it
            // ends before the size. Both are refused.
            const std::size_t start = i + 1;
            for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) plain(s[i]);
            if (i == start || i != s.size()) return refhost::HOST_BAD_NUMBER_TEXT;
            break;
        } else {
            return refhost::HOST_BAD_NUMBER_TEXT;
        }
    }
    if (!digits) return refhost::HOST_BAD_NUMBER_TEXT;
    plain_text[plain_length] = '\0';
    result = former_plain_number(plain_text, plain_length);
    // Implied decimals count only for a bare integer: "12345" with 2 gives 123.45, while "12345."
    // and "12345E0" stay unscaled. Counts above 31 divide by 10^31, and negative ones do nothing.
    if (!point && !exponent && req->decimals > 0) result /= std::pow(10.0, std::min(req->decimals, 31));
    std::memcpy(req->target, &result, sizeof result);
    return 0;
}
// ---- End of the former reader. ----

struct read_outcome {
    std::int32_t status;
    // Held as an integer so that -0 differs from 0 and a missing value, if its bits are a NaN,
    // still equals itself.
    std::uint64_t target_bits;
    format_request request;
};

read_outcome run(std::int32_t (*reader)(format_request*), std::string_view text, std::int32_t width,
                 std::int32_t source_size, std::int32_t decimals) {
    double target = 7.25;  // a preset the reader must leave alone on failure
    format_request req{};
    req.width = width;
    req.source_size = source_size;
    req.decimals = decimals;
    // Both runs are given the same bytes, so the source pointers agree when the requests are
    // compared.
    req.source = text.data();
    req.target = &target;
    const std::int32_t status = reader(&req);
    req.target = nullptr;  // each run has a target of its own
    return {status, std::bit_cast<std::uint64_t>(target), req};
}

// Compares both readers on one call; returns false (after one failure message) when
// they differ.
bool same_outcome(std::string_view text, std::int32_t width, std::int32_t source_size, std::int32_t decimals) {
    const read_outcome now = run(refhost::number_read, text, width, source_size, decimals);
    const read_outcome before = run(former_number_read, text, width, source_size, decimals);
    const bool same = now.status == before.status && now.target_bits == before.target_bits &&
                      std::memcmp(&now.request, &before.request, sizeof now.request) == 0;
    EXPECT_TRUE(same) << "text '" << text << "' width " << width << " source size " << source_size << " decimals "
                      << decimals << ": status " << now.status << " vs " << before.status << ", bits " << std::hex
                      << now.target_bits << " vs " << before.target_bits;
    return same;
}

// The width and the source size both equal the text's length, so neither cuts it.
bool same_outcome_whole(const std::string& text, std::int32_t decimals) {
    const auto n = static_cast<std::int32_t>(text.size());
    return same_outcome(text, n, n, decimals);
}

TEST(number_read_equivalence, every_short_text_over_the_grammar_bytes) {
    constexpr std::string_view BYTES = "019,.-+eE x";
    std::string text;
    // Checked only between lengths, so every failure of the first failing length is reported
    // before the test stops.
    std::int64_t failures = 0;
    // Odometer over every text of 0 to 6 of these bytes.
    for (std::size_t length = 0; length <= 6 && failures == 0; ++length) {
        // Holds indexes into BYTES, the lowest place first. Length 0 makes one pass with the empty
        // text and then stops.
        std::vector<std::size_t> digits(length, 0);
        while (true) {
            text.clear();
            for (std::size_t d : digits) text += BYTES[d];
            for (std::int32_t decimals : {0, 3}) failures += same_outcome_whole(text, decimals) ? 0 : 1;
            // Adds one with carry: {10, 0} becomes {0, 1}. When all places wrap, position reaches
            // length and this length is done.
            std::size_t position = 0;
            while (position < length && ++digits[position] == BYTES.size()) digits[position++] = 0;
            if (position == length) break;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(number_read_equivalence, widths_and_source_sizes_that_cut_or_refuse_the_text) {
    // Cuts at different widths reach different branches: 2 bytes are blank, 3 leave a lone '-', 9
    // give the integer -12345, which implied decimals scale, and 10 add the point, which stops
    // that scaling.
    const std::string text = "  -12,345.678  ";
    const auto n = static_cast<std::int32_t>(text.size());
    for (std::int32_t width = -2; width <= n; ++width) {
        for (std::int32_t size = -2; size <= n; ++size) {
            for (std::int32_t decimals : {-1, 0, 2, 31, 40}) ASSERT_TRUE(same_outcome(text, width, size, decimals));
        }
    }
}

// Where the exact division stops (19 digits, an integer of digits above 2^53) and the
// correctly rounding reader of plain text takes over, and the texts only that reader
// sees: exponents, values beyond the range of a double, subnormals.
TEST(number_read_equivalence, texts_at_the_edges_of_the_exact_division) {
    // 9007199254740993 is 2^53 + 1, which no double holds. The two texts at 2.47e-324 lie on
    // either side of half the smallest subnormal, so one rounds to zero and the other up to it.
    const char* const texts[] = {
        "9007199254740992",        "9007199254740993",         "900719925474099.3",       "-9007199254740992",
        "0.9007199254740993",      "9007199254740992.0",       "1234567890123456789",     "12345678901234567890",
        "0.0000000000000000001",   "-0.0000000000000000001",   "0.00000000000000000001",  "0000000000000000012.5",
        "00000000000000000012.5",  "1,234,567,890,123,456.7",  "9999999999999999999",     "0.1234567890123456789",
        "1e400",                   "-1e400",                   "1e-400",                  "4.9e-324",
        "2.4703282292062327e-324", "2.4703282292062328e-324",  "1.7976931348623157e308",  "1.7976931348623159e308",
        "1E+5",                    "1e-5",                     "1,e5",                    "-0",
        "-0.000",                  ".5",                       "-.5",                     "5.",
        "12345678.",               "1234567.891",              "-1234567.891",            "  1234567.891  ",
    };
    for (const char* text : texts) {
        for (std::int32_t decimals : {0, 2, 31}) ASSERT_TRUE(same_outcome_whole(text, decimals)) << text;
    }
}

TEST(number_read_equivalence, long_random_texts) {
    // A fixed seed makes each run try the same texts, so a failure can be repeated.
    std::mt19937_64 random(13);
    constexpr std::string_view DIGIT_HEAVY = "0123456789000000999999.,-eE ";
    std::string text;
    for (int round = 0; round < 300000; ++round) {
        text.clear();
        const auto length = static_cast<std::size_t>(random() % 40);
        const bool plain_digits = random() % 2 == 0;
        for (std::size_t i = 0; i < length; ++i) {
            text += plain_digits ? static_cast<char>('0' + random() % 10) : DIGIT_HEAVY[random() % DIGIT_HEAVY.size()];
        }
        // This overwrites a byte and may make a second point, and the '-' below may land before
        // another one. Refused texts are wanted too, as both readers must refuse alike.
        if (random() % 4 == 0 && !text.empty()) text[random() % text.size()] = '.';
        if (random() % 4 == 0) text.insert(0, "-");
        ASSERT_TRUE(same_outcome_whole(text, static_cast<std::int32_t>(random() % 4)));
    }
}

TEST(number_read_equivalence, written_doubles_with_hard_rounding) {
    std::mt19937_64 random(7);
    char buffer[64];
    // Digit strings around 10^15 and 2^53, where an integer of digits stops being exact
    // in a double, with and without a point among them.
    for (const std::uint64_t middle : {std::uint64_t{1000000000000000}, std::uint64_t{1} << 53}) {
        for (std::uint64_t v = middle - 40; v < middle + 40; ++v) {
            for (const char* suffix : {"", ".0", ".5", ".49999", "0", "1"}) {
                std::snprintf(buffer, sizeof buffer, "%llu%s", static_cast<unsigned long long>(v), suffix);
                ASSERT_TRUE(same_outcome_whole(buffer, 0));
                std::string pointed = buffer;
                // A suffix that has its own point now gives two, as in "100000000.0000000.5",
                // which tests the refusal. The others get a point among the digits.
                pointed.insert(pointed.size() / 2, ".");
                ASSERT_TRUE(same_outcome_whole(pointed, 0));
            }
        }
    }
    for (int round = 0; round < 300000; ++round) {
        // Random bits spread the values over the whole exponent range; infinities and NaNs are
        // skipped because they print as words.
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        const int digits = static_cast<int>(random() % 25);
        std::snprintf(buffer, sizeof buffer, random() % 2 ? "%.*f" : "%.*g", digits, value);
        // "%.*f" can need over 300 characters for a large value, and snprintf cuts it to 63. The
        // length check leaves such cut texts out.
        if (std::strlen(buffer) < 60) {
            ASSERT_TRUE(same_outcome_whole(buffer, 0));
        }
        // An integer below 10^8 scaled by a power of two is exact, and its text of at most 33
        // characters always fits the buffer. When it is 0, the negated text below checks the sign
        // of zero.
        const double small = std::ldexp(static_cast<double>(random() % 100000000), -static_cast<int>(random() % 40));
        std::snprintf(buffer, sizeof buffer, "%.*f", digits, small);
        ASSERT_TRUE(same_outcome_whole(buffer, 0));
        std::snprintf(buffer, sizeof buffer, "%.*f", digits, -small);
        ASSERT_TRUE(same_outcome_whole(buffer, 0));
    }
}

}  // namespace
}  // namespace kloc::testing
