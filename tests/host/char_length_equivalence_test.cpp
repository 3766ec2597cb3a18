// The host's character length against the one it replaced (kept below as it was, but
// for its names): the same length and the same cached next character, in every
// encoding, for every short text over the bytes UTF-8 tells apart and every position
// in and around it, and near the end of the longest text a cursor holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/host_text.h"

namespace kloc::testing {
namespace {

using refhost::encoding;

// ---- The former character length, unchanged but for its names. ----
bool former_is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::int32_t former_length_beyond_ascii(const unsigned char* text, std::int32_t n, std::int32_t position) {
    std::int32_t start = position;
    while (start > 0 && position - start < 3 && former_is_continuation(text[start])) --start;
    const int len = refhost::utf8_sequence_length(text[start]);
    if (len == 1 || start + len > n || start + len <= position) return 1;
    for (int k = 1; k < len; ++k) {
        if (!former_is_continuation(text[start + k])) return 1;
    }
    return len;
}

std::int32_t former_length_at(const unsigned char* text, std::int32_t n, std::int32_t position) {
    return text[position] < 0x80 ? 1 : former_length_beyond_ascii(text, n, position);
}

std::int32_t former_char_length(encoding e, host_text_cursor* cursor, std::int32_t position) {
    const std::int32_t n = cursor->length;
    if (position < 0 || position >= n || cursor->text == nullptr) return 1;
    std::int32_t len = 1;
    if (e == encoding::utf8) len = former_length_at(reinterpret_cast<const unsigned char*>(cursor->text), n, position);
    const std::int32_t next = position + len;
    if (next < n && next <= 0xFFFF) {
        std::int32_t next_len = 1;
        if (e == encoding::utf8) {
            next_len = former_length_at(reinterpret_cast<const unsigned char*>(cursor->text), n, next);
        }
        cursor->cached_position = static_cast<std::uint16_t>(next);
        cursor->cached_length = static_cast<std::uint16_t>(next_len);
    }
    return len;
}
// ---- End of the former character length. ----

host_text_cursor cursor_over(const std::string& text) {
    host_text_cursor c{};
    c.capacity = c.length = static_cast<std::uint16_t>(text.size());
    c.text = text.data();
    c.cached_position = 0xABCD;  // not a position: shows whether the call caches
    c.cached_length = 0xEF01;
    return c;
}

using char_length_fn = std::int32_t (*)(encoding, host_text_cursor*, std::int32_t);

// The host's two forms of the operation: the full rules, and the one with the short
// characters of a walk answered inline (what the service table calls).
constexpr char_length_fn CHAR_LENGTHS[] = {&refhost::text_char_length, &refhost::text_char_length_inline};

// The length and the cursor afterwards, from each form and the former, at one position.
void expect_same(encoding e, const std::string& text, std::int32_t position) {
    for (const char_length_fn char_length : CHAR_LENGTHS) {
        host_text_cursor now = cursor_over(text);
        host_text_cursor former = cursor_over(text);
        const std::int32_t len = char_length(e, &now, position);
        const std::int32_t former_len = former_char_length(e, &former, position);
        ASSERT_TRUE(len == former_len && now.cached_position == former.cached_position &&
                    now.cached_length == former.cached_length)
            << (char_length == CHAR_LENGTHS[0] ? "full rules" : "inline form") << ", encoding "
            << static_cast<int>(e) << " position " << position << " of a text of " << text.size() << " bytes: " << len
            << " cached " << now.cached_position << "/" << now.cached_length << " against " << former_len
            << " cached " << former.cached_position << "/" << former.cached_length;
    }
}

constexpr encoding ENCODINGS[] = {encoding::none, encoding::single_byte, encoding::utf8};

// ASCII, continuation bytes at both ends of their range, bytes that start no sequence,
// and lead bytes of two, three and four bytes.
constexpr unsigned char BYTES[] = {0x41, 0x80, 0xBF, 0xC0, 0xC2, 0xDF, 0xE3, 0xEF, 0xF0, 0xF4, 0xFF};

TEST(host_char_length_equivalence, every_short_text_at_every_position) {
    constexpr std::size_t B = sizeof BYTES;
    std::string text;
    for (std::size_t length = 0; length <= 5; ++length) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < length; ++i) combinations *= B;
        for (std::size_t code = 0; code < combinations; ++code) {
            text.assign(length, '\0');
            for (std::size_t i = 0, rest = code; i < length; ++i, rest /= B) {
                text[i] = static_cast<char>(BYTES[rest % B]);
            }
            for (const encoding e : ENCODINGS) {
                for (auto position = -1; position <= static_cast<int>(length) + 1; ++position) {
                    expect_same(e, text, position);
                }
            }
        }
    }
}

TEST(host_char_length_equivalence, every_byte_before_every_run_of_continuation_bytes) {
    // Each byte value as a lead, so that every entry of the host's byte tables is met,
    // with no, one, two or three continuation bytes after it and text around it.
    const std::string tails[] = {"", "\x80", "\xBF\x80", "\x80\xBF\x80", "\x80\x80\x80\x80", "\x80" "A"};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (const std::string& tail : tails) {
            for (const std::string& before : {std::string(), std::string("\xE3\x81\x82")}) {
                const std::string text = before + static_cast<char>(byte) + tail + "Z";
                for (const encoding e : ENCODINGS) {
                    for (auto position = 0; position <= static_cast<int>(text.size()); ++position) {
                        expect_same(e, text, position);
                    }
                }
            }
        }
    }
}

TEST(host_char_length_equivalence, near_the_end_of_the_longest_text_and_without_text) {
    const std::vector<std::string> tails = {"a", "\xE3\x81\x82", "\xE3\x81", "\x81\x82", "\xF0\x9F\x98\x80", "\xC3"};
    for (const std::string& tail : tails) {
        std::string text(0xFFFF - tail.size(), 'x');
        text += tail;
        text[0xFFF0] = '\xE3';  // an incomplete sequence before the tail
        for (const encoding e : ENCODINGS) {
            for (std::int32_t position = 0xFFE8; position <= 0x10001; ++position) expect_same(e, text, position);
            for (std::int32_t position : {0, 1, -5}) expect_same(e, text, position);
        }
    }
    for (const char_length_fn char_length : CHAR_LENGTHS) {
        host_text_cursor none{};
        none.length = 4;
        EXPECT_EQ(char_length(encoding::utf8, &none, 0), 1);
        EXPECT_EQ(none.cached_length, 0) << "nothing cached without a text";
    }
}

}  // namespace
}  // namespace kloc::testing
