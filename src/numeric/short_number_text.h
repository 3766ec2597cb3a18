// A number text of at most 16 bytes held in registers, as two 64-bit words (the first
// byte lowest, zeros past its end): loaded from the caller's bytes without a copy into a
// buffer, and rid of its group marks without a store per byte. The bytes reach memory
// once, in two 8-byte stores, which the host's reading of them byte by byte then finds
// its bytes in (a load that takes its bytes from more than one store waits for both to
// reach the cache).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace kloc {

inline constexpr std::int32_t SHORT_TEXT_LIMIT = 16;

struct short_text {
    std::uint64_t low;   // bytes 0 to 7
    std::uint64_t high;  // bytes 8 to 15
};

namespace short_number_text_detail {

inline std::uint64_t load_word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

inline std::uint64_t load_half_word(const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The word without its byte `at` (0 to 7): the bytes above it one place down, a zero
// byte coming in at the top.
inline std::uint64_t drop_byte(std::uint64_t word, int at) {
    constexpr std::uint64_t BYTES_BELOW[8] = {0,
                                              0xFF,
                                              0xFFFF,
                                              0xFFFFFF,
                                              0xFFFFFFFF,
                                              0xFFFFFFFFFF,
                                              0xFFFFFFFFFFFF,
                                              0xFFFFFFFFFFFFFF};
    const std::uint64_t below = BYTES_BELOW[at & 7];
    return (word & below) | ((word >> 8) & ~below);
}

}  // namespace short_number_text_detail

// text[0, n), n 0 to 16: two loads that overlap where n is not a multiple of their size,
// each reading only bytes of the text.
inline short_text load_short_text(const char* text, std::int32_t n) {
    using namespace short_number_text_detail;
    if (n >= 8) {
        // The last eight bytes, moved down so that byte 8 comes first.
        const std::uint64_t high = n > 8 ? load_word(text + n - 8) >> (8 * (SHORT_TEXT_LIMIT - n)) : 0;
        return {load_word(text), high};
    }
    if (n >= 4) {
        // The overlapping bytes of the two halves are the same bytes.
        return {load_half_word(text) | load_half_word(text + n - 4) << (8 * (n - 4)), 0};
    }
    std::uint64_t low = 0;
    for (std::int32_t i = 0; i < n; ++i) low |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return {low, 0};
}

// A text and the number of its bytes.
struct counted_short_text {
    short_text text;
    std::int32_t length;
};

// The text without those of its first `length` bytes (length 0 to 16) whose bits are
// set in `marks` (bit i for byte i; bits at or past `length` do not count), and the
// number of those first bytes kept. The bytes from `length` on move down with the rest.
inline counted_short_text without_marked_bytes(short_text t, std::int32_t length, std::uint32_t marks) {
    using namespace short_number_text_detail;
    if (length < 0 || length > SHORT_TEXT_LIMIT) return {{0, 0}, 0};
    marks &= (1u << length) - 1;
    // From the first mark to the last; each place is counted in the text as the marks
    // before it have left it. The bytes above a mark move down one place over it.
    std::int32_t removed = 0;
    for (std::uint32_t rest = marks; rest != 0; rest &= rest - 1) {
        const int at = std::countr_zero(rest) - removed++;
        if (at >= 8) {
            t.high = drop_byte(t.high, at - 8);
        } else {
            t.low = drop_byte(t.low, at) | t.high << 56;
            t.high >>= 8;
        }
    }
    return {t, length - removed};
}

// The text's 16 bytes as one vector, for the survey.
inline __m128i short_text_vector(short_text t) {
    return _mm_set_epi64x(static_cast<long long>(t.high), static_cast<long long>(t.low));
}

// The 16 bytes of the text, in two stores of eight.
inline void store_short_text(char (&to)[SHORT_TEXT_LIMIT], short_text t) {
    std::memcpy(to, &t.low, sizeof t.low);
    std::memcpy(to + 8, &t.high, sizeof t.high);
}

}  // namespace kloc
