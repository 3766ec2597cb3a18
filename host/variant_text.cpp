/*
 * Answers a host's four text operations (character length, copy to fit, upper-casing, caseless
 * comparison) under the rules of a chosen host variant. Each `variant_` function tests the variant
 * and encoding, runs a local rule where one applies, and otherwise passes its arguments on to the
 * standard `text_` service. The double-byte rules share one length test that needs to begin at a
 * character's first byte, so they walk from the start of the text.
 */
#include "host/variant_text.h"

#include <cstring>

#include "host/host_text.h"

namespace kloc::refhost {
namespace {

// ---- double-byte encoding

constexpr bool is_lead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
// The range takes in ASCII letters, so 0x61 is 'a' on its own but the second half of a character
// after a lead byte.
constexpr bool is_trail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE); }

// Bytes of the character that starts at `i` (< n): 2 for a lead byte with a trail byte
// after it, else 1.
std::int32_t double_byte_length_from(const unsigned char* text, std::int32_t n, std::int32_t i) {
    // The bounds test comes before the read of the next byte; a lead byte that ends the text
    // counts as one byte.
    return is_lead(text[i]) && i + 1 < n && is_trail(text[i + 1]) ? 2 : 1;
}

// The start of the character holding byte `position`: found by walking from the text's
// start, since a trail byte may look like any other byte.
std::int32_t double_byte_start_of(const unsigned char* text, std::int32_t n, std::int32_t position) {
    // Needs 0 <= position < n, or the walk reads past the text. For bytes 81 61 41, position 1
    // gives 0 and position 2 gives 2.
    std::int32_t i = 0;
    while (true) {
        const std::int32_t len = double_byte_length_from(text, n, i);
        if (i + len > position) return i;
        i += len;
    }
}

// A position inside a character gets the whole character's length. One outside the text gets 1 and
// leaves the cache alone.
std::int32_t double_byte_char_length(host_text_cursor* cursor, std::int32_t position) {
    const std::int32_t n = cursor->length;
    if (position < 0 || position >= n || cursor->text == nullptr) return 1;
    const auto* text = reinterpret_cast<const unsigned char*>(cursor->text);
    const std::int32_t start = double_byte_start_of(text, n, position);
    const std::int32_t len = double_byte_length_from(text, n, start);
    const std::int32_t next = start + len;
    // The cache describes the character after the one asked about; at the last character it keeps
    // its earlier values.
    if (next < n && next <= 0xFFFF) {
        cursor->cached_position = static_cast<std::uint16_t>(next);
        cursor->cached_length = static_cast<std::uint16_t>(double_byte_length_from(text, n, next));
    }
    return len;
}

// `dst->length` is the room on entry and the bytes used on return. The copy stops before a
// character that doesn't fit whole: with room 3 and two two-byte characters, it copies 2 bytes and
// returns 1.
std::int32_t double_byte_copy_fit(host_text_cursor* src, host_text_cursor* dst) {
    const auto* in = reinterpret_cast<const unsigned char*>(src->text);
    auto* out = reinterpret_cast<unsigned char*>(const_cast<char*>(dst->text));
    const std::int32_t n = src->length;
    const std::int32_t room = dst->length;
    std::int32_t used = 0;
    std::int32_t characters = 0;
    while (used < n) {
        const std::int32_t len = double_byte_length_from(in, n, used);
        if (used + len > room) break;
        std::memmove(out + used, in + used, static_cast<std::size_t>(len));
        used += len;
        ++characters;
    }
    dst->length = static_cast<std::uint16_t>(used);
    return characters;
}

// ASCII letters of one-byte characters upper-cased; trail bytes and every other byte kept.
void double_byte_upcase(char* text, std::int32_t len) {
    auto* bytes = reinterpret_cast<unsigned char*>(text);
    for (std::int32_t i = 0; i < len;) {
        const std::int32_t n = double_byte_length_from(bytes, len, i);
        // Bytes 81 61 61 become 81 61 41: the first 61 is a trail byte, the second a letter.
        if (n == 1 && bytes[i] >= 'a' && bytes[i] <= 'z') bytes[i] = static_cast<unsigned char>(bytes[i] - 0x20);
        i += n;
    }
}

constexpr unsigned char ascii_upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 0x20 : c; }

bool double_byte_equal_nocase(const char* a, std::int32_t alen, const char* b, std::int32_t blen) {
    if (alen != blen) return false;
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (std::int32_t i = 0; i < alen;) {
        const std::int32_t nx = double_byte_length_from(x, alen, i);
        const std::int32_t ny = double_byte_length_from(y, blen, i);
        // Equal lengths at each step let one index serve both texts.
        if (nx != ny) return false;
        // Two-byte characters must match exactly: 81 61 and 81 41 differ, though 61 and 41 alone
        // would be equal.
        if (nx == 1 ? ascii_upper(x[i]) != ascii_upper(y[i]) : std::memcmp(x + i, y + i, 2) != 0) return false;
        i += nx;
    }
    return true;
}

// ---- Latin-5 upper-casing of a single-byte host

constexpr std::array<std::uint8_t, 256> LATIN5_UPPER = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c) {
        unsigned u = c;
        if (c >= 'a' && c <= 'z') u = c - 0x20;
        // 0xF7 is the division sign, and 0xD7 the multiplication sign, so this pair isn't a case
        // pair.
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7) u = c - 0x20;
        t[c] = static_cast<std::uint8_t>(u);
    }
    // These two entries must follow the loop, which gave 'i' the plain 'I' and 0xFD the value
    // 0xDD.
    t['i'] = 0xDD;  // dotted capital I
    t[0xFD] = 'I';  // dotless small i
    return t;
}();

// ---- '-' and '_' equal

constexpr bool is_dash(char c) { return c == '-' || c == '_'; }

// The standard comparison between the dashes, and any dash equal to any other. A dash is
// ASCII, so it is never part of a longer character in either encoding.
bool dash_equal_nocase(encoding e, const char* a, std::int32_t alen, const char* b, std::int32_t blen) {
    if (alen != blen) return false;
    std::int32_t i = 0;
    while (i < alen) {
        if (is_dash(a[i]) && is_dash(b[i])) {
            ++i;
            continue;
        }
        std::int32_t j = i;
        while (j < alen && !is_dash(a[j]) && !is_dash(b[j])) ++j;
        // An empty run means only one side has a dash here, so the texts differ. Otherwise the run
        // up to the next dash in either text goes to the standard comparison: "ab-c" and "AB_C"
        // compare as "ab", dash, "c".
        if (j == i || !text_equal_nocase(e, a + i, j - i, b + i, j - i)) return false;
        i = j;
    }
    return true;
}

// The variant replaces the rules of `encoding::utf8` only; other encodings keep the standard
// services.
bool double_byte_encoding(host_variant v, encoding e) { return v == host_variant::double_byte && e == encoding::utf8; }

}  // namespace

const std::array<std::uint8_t, 256> IDENTITY_FOLD_TABLE = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c) t[c] = static_cast<std::uint8_t>(c);
    return t;
}();

std::int32_t variant_char_length(host_variant v, encoding e, host_text_cursor* cursor, std::int32_t position) {
    if (double_byte_encoding(v, e)) return double_byte_char_length(cursor, position);
    if (v == host_variant::no_lookahead) {
        // The standard service may update the cache, so both fields are put back and the caller
        // gets just the length.
        const std::uint16_t position_before = cursor->cached_position;
        const std::uint16_t length_before = cursor->cached_length;
        const std::int32_t length = text_char_length(e, cursor, position);
        cursor->cached_position = position_before;
        cursor->cached_length = length_before;
        return length;
    }
    return text_char_length(e, cursor, position);
}

std::int32_t variant_copy_fit(host_variant v, encoding e, host_text_cursor* src, host_text_cursor* dst) {
    if (double_byte_encoding(v, e)) return double_byte_copy_fit(src, dst);
    return text_copy_fit(e, src, dst);
}

void variant_upcase(host_variant v, encoding e, char* text, std::int32_t len) {
    if (double_byte_encoding(v, e)) return double_byte_upcase(text, len);
    // The table works byte by byte and would corrupt multi-byte UTF-8 characters, hence the
    // encoding test.
    if (v == host_variant::latin5_upcase && e != encoding::utf8) {
        auto* bytes = reinterpret_cast<unsigned char*>(text);
        for (std::int32_t i = 0; i < len; ++i) bytes[i] = LATIN5_UPPER[bytes[i]];
        return;
    }
    text_upcase(e, text, len);
}

bool variant_equal_nocase(host_variant v, encoding e, const char* a, std::int32_t alen, const char* b,
                          std::int32_t blen) {
    if (double_byte_encoding(v, e)) return double_byte_equal_nocase(a, alen, b, blen);
    if (v == host_variant::dash_equals_underscore) return dash_equal_nocase(e, a, alen, b, blen);
    if (v == host_variant::latin5_upcase && e != encoding::utf8) {
        if (alen != blen) return false;
        for (std::int32_t i = 0; i < alen; ++i) {
            // Folding through the table makes 'i' equal to 0xDD and 0xFD equal to 'I', while 'i'
            // and 'I' differ.
            if (LATIN5_UPPER[static_cast<unsigned char>(a[i])] != LATIN5_UPPER[static_cast<unsigned char>(b[i])]) {
                return false;
            }
        }
        return true;
    }
    return text_equal_nocase(e, a, alen, b, blen);
}

}  // namespace kloc::refhost
