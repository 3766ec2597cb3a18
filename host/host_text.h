// The reference host's text services (single-byte and UTF-8) and number text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/reference_host.h"

namespace kloc::refhost {

// Bytes of the character at `position`: 1 for a single-byte character; for UTF-8 the
// length of the sequence the byte belongs to. Caches the next character in the cursor.
std::int32_t text_char_length(encoding e, host_text_cursor* cursor, std::int32_t position);
// text_char_length with the arguments in the host operation's order, so that the inline
// answer below hands a character it does not answer on without moving its arguments.
std::int32_t text_char_length_at(host_text_cursor* cursor, std::int32_t position, encoding e);

namespace text_char_length_detail {

// The bytes of the UTF-8 sequence a byte begins: 2 to 4 for a lead byte, 1 for ASCII and
// for a byte that begins none (a continuation byte among them).
inline constexpr std::array<std::uint8_t, 256> SEQUENCE_LENGTH = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c) t[c] = c < 0xC2 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 1;
    return t;
}();

// What a walk through UTF-8 text meets most: a character of one to three bytes followed
// by an ASCII byte, all inside the four bytes at the position. For each first byte, the
// bits of those four bytes (read little-endian) that tell it, and their values there:
// the continuation bytes' top bits and the next byte's high bit. A byte that starts no
// such character has a mask that no word matches.
struct alignas(16) short_character {
    std::uint32_t mask;
    std::uint32_t expected;
    std::uint32_t length;
};

inline constexpr std::array<short_character, 256> SHORT_CHARACTERS = [] {
    std::array<short_character, 256> t{};
    for (unsigned c = 0; c < 256; ++c) {
        const unsigned length = c < 0x80 ? 1 : (SEQUENCE_LENGTH[c] == 1 ? 0 : SEQUENCE_LENGTH[c]);
        switch (length) {
            case 1: t[c] = {0x8000u, 0u, 1}; break;
            case 2: t[c] = {0x80C000u, 0x8000u, 2}; break;
            case 3: t[c] = {0x80C0C000u, 0x808000u, 3}; break;
            default: t[c] = {0u, 1u, 0}; break;  // never matched: the full rules decide
        }
    }
    return t;
}();

}  // namespace text_char_length_detail

// text_char_length, with the short characters above answered inline: the same length
// and the same cached next character (of one byte), else the full rules. A short
// character that ends the text is answered inline too; nothing follows it to cache.
inline std::int32_t text_char_length_inline(encoding e, host_text_cursor* cursor, std::int32_t position) {
    const char* text = cursor->text;
    if (e == encoding::utf8 && text != nullptr) {
        // A negative position is far beyond the text as an unsigned number.
        const auto at = static_cast<std::uint32_t>(position);
        const std::uint32_t n = cursor->length;
        if (std::uint64_t{at} + 4 <= n) {
            // The next character starts inside the text, at most at 0xFFFE: cached.
            std::uint32_t word;
            std::memcpy(&word, text + at, sizeof word);
            const auto& c = text_char_length_detail::SHORT_CHARACTERS[word & 0xFF];
            if ((word & c.mask) == c.expected) {
                // The cached position and length (1) in one store: the two 16-bit
                // fields lie side by side, the position first (little-endian).
                static_assert(offsetof(host_text_cursor, cached_length) ==
                              offsetof(host_text_cursor, cached_position) + sizeof(std::uint16_t));
                const std::uint32_t cached = (at + c.length) | (std::uint32_t{1} << 16);
                std::memcpy(reinterpret_cast<unsigned char*>(cursor) + offsetof(host_text_cursor, cached_position),
                            &cached, sizeof cached);
                return static_cast<std::int32_t>(c.length);
            }
        } else if (at < n) {
            // One to three bytes left: a character of just as many bytes, its continuation
            // bytes read as a pair where it has two (the second byte then twice).
            const std::uint32_t rest = n - at;
            const std::uint32_t length =
                text_char_length_detail::SHORT_CHARACTERS[static_cast<std::uint8_t>(text[at])].length;
            if (length == rest) {
                if (length == 1) return 1;
                std::uint16_t pair;
                std::memcpy(&pair, text + at + length - 2, sizeof pair);
                // For two bytes the pair is the lead and its continuation byte: only the
                // high byte (the second) is tested.
                const std::uint16_t mask = length == 2 ? 0xC000 : 0xC0C0;
                const std::uint16_t expected = length == 2 ? 0x8000 : 0x8080;
                if ((pair & mask) == expected) return static_cast<std::int32_t>(length);
            }
        }
    }
    return text_char_length_at(cursor, position, e);
}
// Copies whole characters of src that fit into dst->length bytes; stores the bytes used
// in dst->length and returns the characters copied.
std::int32_t text_copy_fit(encoding e, host_text_cursor* src, host_text_cursor* dst);
void text_upcase(encoding e, char* text, std::int32_t len);
// A single-byte text upper-cased by the case table.
inline void upcase_single_byte(char* text, std::int32_t len) {
    auto* bytes = reinterpret_cast<unsigned char*>(text);
    for (std::int32_t i = 0; i < len; ++i) bytes[i] = CASE_FOLD_TABLE[bytes[i]];
}
// text_upcase, with a single-byte text upper-cased inline.
inline void text_upcase_inline(encoding e, char* text, std::int32_t len) {
    if (e == encoding::utf8) return text_upcase(e, text, len);
    upcase_single_byte(text, len);
}
bool text_equal_nocase(encoding e, const char* a, std::int32_t alen, const char* b, std::int32_t blen);

// Whether every byte of `text` is ASCII. The bytes' high bits are gathered a word at a
// time; the last word (or half-word) is read where the text ends, overlapping the one
// before, so that no byte is read alone.
inline bool ascii_text(std::string_view text) {
    const char* const p = text.data();
    const std::size_t n = text.size();
    const auto word = [p](std::size_t at) {
        std::uint64_t w = 0;
        std::memcpy(&w, p + at, 8);
        return w;
    };
    const auto half = [p](std::size_t at) {
        std::uint32_t w = 0;
        std::memcpy(&w, p + at, 4);
        return w;
    };
    if (n >= 8) {
        std::uint64_t high = word(n - 8);
        for (std::size_t i = 0; i + 8 <= n; i += 8) high |= word(i);
        return (high & 0x8080808080808080ull) == 0;
    }
    if (n >= 4) return ((half(0) | half(n - 4)) & 0x80808080u) == 0;
    unsigned high = 0;
    for (std::size_t i = 0; i < n; ++i) high |= static_cast<unsigned char>(p[i]);
    return high < 0x80;
}
// Length of the UTF-8 sequence that starts with `lead` (1 for ASCII and stray bytes).
int utf8_sequence_length(unsigned char lead);

std::int32_t number_text_to_int(const char* text, std::int32_t len, std::int32_t* aux_out, std::int32_t* value_out);
std::int32_t number_read(format_request* req);
std::int32_t number_format(format_request* req, char* buffer256);
std::int32_t number_format_missing(format_request* req);
std::int32_t number_format_print(char* buffer, std::int32_t size, const char* format, std::int32_t value);

// The host's missing-value text.
inline constexpr char MISSING_TEXT[] = ".";

}  // namespace kloc::refhost
