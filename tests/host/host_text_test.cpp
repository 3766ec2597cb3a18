// The reference host's text services in both encodings, and its number text.
#include <cmath>
#include <cstring>

#include "frame/host_bridge.h"
#include "host/host_text.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

// Runs the host's text operations on small byte strings whose results can be worked out by hand,
// first on characters and then on numbers. Character tests wrap a buffer in a cursor and set the
// encoding on `host` before the call, since the same bytes give different lengths in UTF-8 and in
// a single-byte encoding. Number tests fill a format_request with width, decimals, source and
// target, then check the status and the result. Buffers are often filled with a marker beforehand,
// so that a write outside the result shows. The cursor borrows its text, which must outlive it.
host_text_cursor cursor_over(const char* text, std::int32_t n) {
    host_text_cursor c{};
    // Both sizes are 16 bits wide, so n must lie between 0 and 65535 to survive the cast.
    c.capacity = static_cast<std::uint16_t>(n);
    c.length = static_cast<std::uint16_t>(n);
    c.text = text;
    return c;
}

class host_text : public host_fixture {};

TEST_F(host_text, char_length_in_both_encodings) {
    const char text[] = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
    const auto n = static_cast<std::int32_t>(std::strlen(text));
    // One entry for each byte, not each character: a position inside a character gives the length
    // of the whole character, so the three bytes of € all give 3.
    const std::int32_t utf8[] = {1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 1};
    host.set_encoding(refhost::encoding::utf8);
    host_text_cursor c = cursor_over(text, n);
    for (std::int32_t i = 0; i < n; ++i) EXPECT_EQ(host_char_length(&c, i), utf8[i]) << i;
    host.set_encoding(refhost::encoding::single_byte);
    for (std::int32_t i = 0; i < n; ++i) EXPECT_EQ(host_char_length(&c, i), 1) << i;
}

TEST_F(host_text, char_length_caches_the_next_character) {
    host.set_encoding(refhost::encoding::utf8);
    const char text[] = "%\xC3\xA9x";
    host_text_cursor c = cursor_over(text, 4);
    EXPECT_EQ(host_char_length(&c, 0), 1);
    // The cursor started zeroed, so 1 and 2 can only come from the call: é starts at byte 1 and
    // takes 2 bytes.
    EXPECT_EQ(c.cached_position, 1);
    EXPECT_EQ(c.cached_length, 2);
}

TEST_F(host_text, stray_utf8_bytes_count_as_single_characters) {
    host.set_encoding(refhost::encoding::utf8);
    const char text[] = "\x80\xC3";  // a lone continuation byte, a truncated sequence
    host_text_cursor c = cursor_over(text, 2);
    EXPECT_EQ(host_char_length(&c, 0), 1);
    EXPECT_EQ(host_char_length(&c, 1), 1);
}

TEST_F(host_text, copy_fit_never_splits_a_character) {
    host.set_encoding(refhost::encoding::utf8);
    const char text[] = "\xC3\xA9t\xC3\xA9";  // été, 5 bytes
    for (std::int32_t room = 0; room <= 6; ++room) {
        char out[8];
        std::memset(out, '#', sizeof out);
        host_text_cursor src = cursor_over(text, 5);
        // The room serves as capacity and also as the starting length, which the copy must replace
        // with the bytes it wrote.
        host_text_cursor dst = cursor_over(out, room);
        const std::int32_t characters = host_copy_text_fit(&src, &dst);
        // With room 4, é and t take 3 bytes and the last é needs 2 more, so the copy stops at 3
        // bytes and 2 characters.
        const std::int32_t expected_bytes[] = {0, 0, 2, 3, 3, 5, 5};
        const std::int32_t expected_chars[] = {0, 0, 1, 2, 2, 3, 3};
        EXPECT_EQ(dst.length, expected_bytes[room]) << room;
        EXPECT_EQ(characters, expected_chars[room]) << room;
        // The unused room must stay untouched: the copy neither pads nor terminates.
        for (std::int32_t i = dst.length; i < 8; ++i) EXPECT_EQ(out[i], '#') << room;
    }
}

TEST_F(host_text, upcase_keeps_lengths) {
    host.set_encoding(refhost::encoding::utf8);
    char text[] = "m\xC3\xA4rz \xC3\x9F";  // märz ß: ß has no same-length upper case
    // The text is changed in place, which works because an upper-case form of another length is
    // not applied.
    host_upcase(text, static_cast<std::int32_t>(std::strlen(text)));
    EXPECT_STREQ(text, "M\xC3\x84RZ \xC3\x9F");
    host.set_encoding(refhost::encoding::single_byte);
    char latin[] = "m\xE4rz";
    host_upcase(latin, 4);
    EXPECT_STREQ(latin, "M\xC4RZ");
}

TEST_F(host_text, equal_nocase_in_utf8) {
    host.set_encoding(refhost::encoding::utf8);
    EXPECT_NE(host_equal_nocase("\xC3\xA9t\xC3\xA9", 5, "\xC3\x89T\xC3\x89", 5), 0);
    // Folding case must not drop accents: è and é stay different.
    EXPECT_EQ(host_equal_nocase("\xC3\xA9t\xC3\xA9", 5, "\xC3\xA8t\xC3\xA9", 5), 0);
    EXPECT_EQ(host_equal_nocase("ab", 2, "abc", 3), 0);
}

struct number_case {
    double value;
    std::int32_t width;
    std::int32_t decimals;
    const char* expected;
};

TEST_F(host_text, format_number_is_a_classic_w_d_format) {
    // Decimals give way when the width is short: 1234.50 needs 7 places, so width 6 gives 1234.5
    // and width 4 gives 1235. Exact halves round away from zero, as 2.5 to 3, but 1.005 and
    // 999999.995 are stored just below the half and round down. A result of zero loses its minus
    // sign.
    const number_case cases[] = {
        {1234.5, 10, 2, "   1234.50"}, {1234.5, 6, 2, "1234.5"},   {1234.5, 4, 2, "1235"},
        {-0.004, 6, 2, "  0.00"},      {1e20, 8, 0, "1.00E+20"}, {1e20, 4, 0, "****"},
        {-12.25, 6, 1, " -12.3"},      {0, 1, 0, "0"},           {0.5, 1, 0, "1"},
        {-0.5, 2, 0, "-1"},            {2.5, 1, 0, "3"},         {999999.995, 10, 2, " 999999.99"},
        {-0.0, 3, 1, "0.0"},           {1.005, 4, 2, "1.00"},
    };
    for (const auto& c : cases) {
        char buffer[256];
        format_request req{};
        req.width = c.width;
        req.decimals = c.decimals;
        req.source = &c.value;
        req.source_size = 8;
        req.target = buffer;
        EXPECT_EQ(host_format_number(&req, buffer), 0);
        // The length comes from the request, where the call leaves it.
        EXPECT_EQ(text_of(buffer, req.length), c.expected) << c.value;
    }
}

struct read_case {
    const char* text;
    std::int32_t decimals;
    std::int32_t status;
    double value;
};

TEST_F(host_text, read_number_takes_the_plain_form) {
    const double m = missing_value();
    // Text without a decimal point takes the implied decimals, so 1234 with 2 reads as 12.34.
    // Blank or empty text is a successful read of the missing value, while a lone point or an
    // unfinished exponent is an error.
    const read_case cases[] = {
        {"1,234.5", 0, 0, 1234.5}, {"  -12 ", 0, 0, -12}, {"1.5E3", 0, 0, 1500}, {"1234", 2, 0, 12.34},
        {"", 0, 0, m},             {"   ", 0, 0, m},     {"12a", 0, 1, 0},      {"--1", 0, 1, 0},
        {".", 0, 1, 0},            {"1e", 0, 1, 0},      {"1.2.3", 0, 1, 0},    {",12", 0, 1, 0},
    };
    for (const auto& c : cases) {
        // No case expects -1, so finding it afterwards proves that a failed read left the target
        // alone.
        double out = -1;
        format_request req{};
        req.width = static_cast<std::int32_t>(std::strlen(c.text));
        req.decimals = c.decimals;
        req.source = c.text;
        req.source_size = req.width;
        req.target = &out;
        const std::int32_t status = host_read_number(&req);
        if (c.status == 0) {
            EXPECT_EQ(status, 0) << c.text;
            if (std::isfinite(c.value)) {
                EXPECT_DOUBLE_EQ(out, c.value) << c.text;
            } else {
                EXPECT_FALSE(std::isfinite(out)) << c.text;
            }
        } else {
            EXPECT_NE(status, 0) << c.text;
            EXPECT_EQ(out, -1) << c.text;
        }
    }
}

TEST_F(host_text, text_to_int_and_format_print) {
    std::int32_t aux = 5;
    std::int32_t value = 0;
    EXPECT_EQ(host_text_to_int(" 297", 4, &aux, &value), 0);
    EXPECT_EQ(value, 297);
    EXPECT_NE(host_text_to_int("29x", 3, &aux, &value), 0);
    EXPECT_NE(host_text_to_int("", 0, &aux, &value), 0);
    EXPECT_NE(host_text_to_int("99999999999", 11, &aux, &value), 0);
    // The magnitude 2147483648 does not fit a signed 32-bit integer, so the sign must be taken
    // into account before the range is judged.
    EXPECT_EQ(host_text_to_int("-2147483648", 11, &aux, &value), 0);
    EXPECT_EQ(value, INT32_MIN);

    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(host_format_print(locale, buffer, 3, 12345), 3);
    // Output is cut at the given size with no terminator, so byte 3 is still a marker.
    EXPECT_EQ(std::string(buffer, 8), "123#####");
    EXPECT_EQ(host_format_print(locale, buffer, 8, 1234), 4);
    EXPECT_EQ(std::string(buffer, 4), "1234");
}

}  // namespace
}  // namespace kloc::testing
