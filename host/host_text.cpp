#include "host/host_text.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include <locale.h>
#include <wctype.h>

namespace kloc::refhost {
namespace {

using text_char_length_detail::SEQUENCE_LENGTH;

// The length of the character a byte begins, for the walk from character to character:
// 1 for ASCII and for a byte that starts no sequence, 2 to 4 for a lead byte, 0 for a
// continuation byte (one inside a sequence).
constexpr std::array<std::uint8_t, 256> LENGTH_FROM_BYTE = [] {
    std::array<std::uint8_t, 256> t = SEQUENCE_LENGTH;
    for (unsigned c = 0x80; c < 0xC0; ++c) t[c] = 0;
    return t;
}();

constexpr bool is_latin1_lower(unsigned c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); }

constexpr unsigned latin1_upper(unsigned c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    return c;
}

constexpr bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one UTF-8 character at text[i] (n bytes available); returns its length, or 0
// when the bytes are no valid sequence.
int utf8_decode(const unsigned char* text, std::int32_t n, std::int32_t i, char32_t* out) {
    const unsigned char lead = text[i];
    const int len = utf8_sequence_length(lead);
    if (len == 1) {
        *out = lead;
        return lead < 0x80 ? 1 : 0;
    }
    if (i + len > n) return 0;
    char32_t cp = lead & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        if (!is_continuation(text[i + k])) return 0;
        cp = (cp << 6) | (text[i + k] & 0x3F);
    }
    *out = cp;
    return len;
}

int utf8_encode(char32_t cp, unsigned char* out) {
    if (cp < 0x80) { out[0] = static_cast<unsigned char>(cp); return 1; }
    if (cp < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

// Upper case by the C library's Unicode tables, independent of the process locale.
char32_t upper_of(char32_t cp) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    const auto wc = static_cast<wint_t>(cp);
    return static_cast<char32_t>(utf8 != nullptr ? towupper_l(wc, utf8) : std::towupper(wc));
}

// Length in bytes of the character containing byte `position` (< n) of a UTF-8 text:
// the sequence its lead byte starts, when complete and reaching the position; else 1.
std::int32_t utf8_length_containing(const unsigned char* text, std::int32_t n, std::int32_t position) {
    std::int32_t start = position;
    while (start > 0 && position - start < 3 && is_continuation(text[start])) --start;
    const int len = utf8_sequence_length(text[start]);
    if (len == 1 || start + len > n || start + len <= position) return 1;  // a stray byte counts as one character
    for (int k = 1; k < len; ++k) {
        if (!is_continuation(text[start + k])) return 1;
    }
    return len;
}

// Whether the len - 1 bytes after a lead byte (len 2 to 4, all inside the text) are
// continuation bytes: the first two tested at once, the third when there is one.
inline bool continuation_bytes_follow(const unsigned char* lead, std::int32_t len) {
    if (len == 2) return is_continuation(lead[1]);
    std::uint16_t pair = 0;
    std::memcpy(&pair, lead + 1, sizeof pair);
    return (pair & 0xC0C0) == 0x8080 && (len == 3 || is_continuation(lead[3]));
}

// The same for a byte that is not inside a sequence, without the walk back: 1 for an
// ASCII byte or a byte that starts no sequence, the sequence a lead byte starts when
// complete, else 1. 0 for a byte inside a sequence (a continuation byte).
inline std::int32_t utf8_length_from(const unsigned char* text, std::int32_t n, std::int32_t position) {
    const unsigned char lead = text[position];
    if (lead < 0x80) return 1;
    const std::int32_t len = LENGTH_FROM_BYTE[lead];
    if (len <= 1) return len;
    if (position + len > n || !continuation_bytes_follow(text + position, len)) return 1;
    return len;
}

// Caches the character at `next` in the cursor, so a walk asks the host once per
// character.
inline void cache_next(host_text_cursor* cursor, std::int32_t next, std::int32_t next_len) {
    cursor->cached_position = static_cast<std::uint16_t>(next);
    cursor->cached_length = static_cast<std::uint16_t>(next_len);
}
inline bool cacheable(std::int32_t next, std::int32_t n) { return next < n && next <= 0xFFFF; }

// text_char_length under UTF-8 for any position inside the text: both characters found
// by the walk back from their bytes.
[[gnu::noinline]] std::int32_t utf8_char_length_anywhere(host_text_cursor* cursor, std::int32_t position) {
    const auto* text = reinterpret_cast<const unsigned char*>(cursor->text);
    const std::int32_t n = cursor->length;
    const std::int32_t len = utf8_length_containing(text, n, position);
    const std::int32_t next = position + len;
    if (cacheable(next, n)) cache_next(cursor, next, utf8_length_containing(text, n, next));
    return len;
}

}  // namespace

const std::array<std::uint8_t, 256> CASE_FOLD_TABLE = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c) t[c] = static_cast<std::uint8_t>(latin1_upper(c));
    return t;
}();

const std::array<std::uint8_t, 256> CHAR_CLASS_TABLE = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c) {
        if (is_latin1_lower(c)) t[c] |= CLASS_LOWER;
        if (c >= '0' && c <= '9') t[c] |= CLASS_DIGIT;
    }
    return t;
}();

int utf8_sequence_length(unsigned char lead) { return SEQUENCE_LENGTH[lead]; }

std::int32_t text_char_length(encoding e, host_text_cursor* cursor, std::int32_t position) {
    const std::int32_t n = cursor->length;
    if (position < 0 || position >= n || cursor->text == nullptr) return 1;
    if (e != encoding::utf8) {
        if (cacheable(position + 1, n)) cache_next(cursor, position + 1, 1);
        return 1;
    }
    // Where neither character begins inside a sequence (a walk from character to
    // character), both are found from their first bytes; else by the walk back.
    const auto* text = reinterpret_cast<const unsigned char*>(cursor->text);
    const std::int32_t len = utf8_length_from(text, n, position);
    if (len == 0) [[unlikely]] return utf8_char_length_anywhere(cursor, position);
    const std::int32_t next = position + len;
    if (cacheable(next, n)) {
        const std::int32_t next_len = utf8_length_from(text, n, next);
        if (next_len == 0) [[unlikely]] return utf8_char_length_anywhere(cursor, position);
        cache_next(cursor, next, next_len);
    }
    return len;
}

std::int32_t text_char_length_at(host_text_cursor* cursor, std::int32_t position, encoding e) {
    return text_char_length(e, cursor, position);
}

std::int32_t text_copy_fit(encoding e, host_text_cursor* src, host_text_cursor* dst) {
    const auto* in = reinterpret_cast<const unsigned char*>(src->text);
    auto* out = reinterpret_cast<unsigned char*>(const_cast<char*>(dst->text));
    const std::int32_t n = src->length;
    const std::int32_t room = dst->length;
    if (e != encoding::utf8) {  // one byte a character: as many bytes as fit
        const std::int32_t fit = std::min(n, room);
        if (fit > 0) std::memmove(out, in, static_cast<std::size_t>(fit));
        dst->length = static_cast<std::uint16_t>(fit);
        return fit;
    }
    std::int32_t used = 0;
    std::int32_t characters = 0;
    while (used < n) {
        char32_t cp = 0;
        std::int32_t len = utf8_decode(in, n, used, &cp);
        if (len == 0) len = 1;
        if (used + len > room) break;
        std::memcpy(out + used, in + used, static_cast<std::size_t>(len));
        used += len;
        ++characters;
    }
    dst->length = static_cast<std::uint16_t>(used);
    return characters;
}

void text_upcase(encoding e, char* text, std::int32_t len) {
    if (e != encoding::utf8) return upcase_single_byte(text, len);
    auto* bytes = reinterpret_cast<unsigned char*>(text);
    for (std::int32_t i = 0; i < len;) {
        // ASCII upper-cases by the table as by the Unicode tables, without a decoding.
        if (bytes[i] < 0x80) {
            bytes[i] = CASE_FOLD_TABLE[bytes[i]];
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int n = utf8_decode(bytes, len, i, &cp);
        if (n == 0) { ++i; continue; }
        unsigned char encoded[4];
        // Only a same-length upper case is written back, so the text keeps its length.
        if (utf8_encode(upper_of(cp), encoded) == n) std::memcpy(bytes + i, encoded, static_cast<std::size_t>(n));
        i += n;
    }
}

bool text_equal_nocase(encoding e, const char* a, std::int32_t alen, const char* b, std::int32_t blen) {
    if (alen != blen) return false;
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    if (e != encoding::utf8) {
        for (std::int32_t i = 0; i < alen; ++i) {
            if (CASE_FOLD_TABLE[x[i]] != CASE_FOLD_TABLE[y[i]]) return false;
        }
        return true;
    }
    std::int32_t i = 0;
    while (i < alen) {
        if (x[i] < 0x80 && y[i] < 0x80) {  // two ASCII characters: the table decides
            if (CASE_FOLD_TABLE[x[i]] != CASE_FOLD_TABLE[y[i]]) return false;
            ++i;
            continue;
        }
        char32_t cx = 0;
        char32_t cy = 0;
        const int nx = utf8_decode(x, alen, i, &cx);
        const int ny = utf8_decode(y, blen, i, &cy);
        if (nx == 0 || ny == 0 || nx != ny) {
            if (x[i] != y[i]) return false;
            ++i;
            continue;
        }
        if (upper_of(cx) != upper_of(cy)) return false;
        i += nx;
    }
    return true;
}

}  // namespace kloc::refhost
