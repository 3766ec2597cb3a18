// Telling, in one look at a short number text, that it is already in the host's plain
// form, so that reading it needs none of the rewriting passes: digits, points and ','
// group marks, a leading '-' and, for a percentage, a final '%', under conventions that
// write numbers the host's way. The look also finds the group marks, which the core
// takes out before the host reads the digits.
#pragma once

#include <cstdint>
#include <emmintrin.h>

#include "kloc/records.h"

namespace kloc {

// True when the conventions' marks and signs are the host's own: ',' groups, '.'
// decimals, a '-' before a negative number (not parentheses) and no positive sign. The
// mark and sign rewriting then leaves a text of digits, points, ',' and a leading '-' as
// it is.
constexpr bool conventions_in_plain_form(const numeric_conventions& c) {
    return c.group_mark[0] == ',' && c.decimal_mark[0] == '.' && c.negative_sign[0] == '-' && c.n_sign_posn != 0 &&
           c.positive_sign[0] == '\0';
}

// What the look at a text found.
struct plain_number_survey {
    bool plain;                // only digits, '.' and ',', but for a '-' first and an allowed '%' last
    bool decimal_point;        // a '.' among the bytes
    bool percent_sign;         // the last byte is a '%' (only where one is allowed)
    std::uint32_t group_marks;  // bit i set where byte i is a ',' (when plain)
};

namespace plain_number_survey_detail {

// One bit a byte of the 16 at `bytes`: set in `foreign` where the byte is neither a
// digit nor a '.' nor a ',', in `points` where it is a '.', in `commas` where a ','.
struct block_bits {
    std::uint32_t foreign;
    std::uint32_t points;
    std::uint32_t commas;
};

inline block_bits survey_vector(__m128i b) {
    // A digit is a byte whose distance above '0' is at most 9, unsigned.
    const __m128i above_zero = _mm_sub_epi8(b, _mm_set1_epi8('0'));
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(above_zero, _mm_set1_epi8(9)), above_zero);
    const __m128i point = _mm_cmpeq_epi8(b, _mm_set1_epi8('.'));
    const __m128i comma = _mm_cmpeq_epi8(b, _mm_set1_epi8(','));
    const auto kept = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(digit, point), comma)));
    return {~kept & 0xFFFFu, static_cast<std::uint32_t>(_mm_movemask_epi8(point)),
            static_cast<std::uint32_t>(_mm_movemask_epi8(comma))};
}

inline block_bits survey_block(const char* bytes) {
    return survey_vector(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// The survey of a text of `length` bytes (1 to 32) whose bytes give `bits`, and whose
// first and last bytes are `first` and `last`.
inline plain_number_survey survey_bits(const block_bits& bits, std::int32_t length, char first, char last,
                                       bool percent_sign_allowed) {
    const std::uint32_t inside = length == 32 ? 0xFFFFFFFFu : (1u << length) - 1;
    // The bytes that may stand where they stand besides digits, points and commas.
    std::uint32_t allowed = first == '-' ? 1u : 0u;
    const bool percent_sign = percent_sign_allowed && last == '%';
    if (percent_sign) allowed |= 1u << (length - 1);
    if ((bits.foreign & inside & ~allowed) != 0) return {false, false, false, 0};
    return {true, (bits.points & inside) != 0, percent_sign, bits.commas & inside};
}

}  // namespace plain_number_survey_detail

// The survey of text[0, length), length 0 to 32, inline so that its answer stays in
// registers, in a buffer of 32 readable bytes (the
// bytes past `length` are read but do not count); a final '%' belongs to the form only
// when `percent_sign_allowed`. An empty text is in the form.
inline plain_number_survey survey_plain_number(const char* buffer, std::int32_t length, bool percent_sign_allowed) {
    using namespace plain_number_survey_detail;
    if (length <= 0 || length > 32) return {length == 0, false, false, 0};
    block_bits bits = survey_block(buffer);
    if (length > 16) {
        const block_bits second = survey_block(buffer + 16);
        bits = {bits.foreign | second.foreign << 16, bits.points | second.points << 16,
                bits.commas | second.commas << 16};
    }
    return survey_bits(bits, length, buffer[0], buffer[length - 1], percent_sign_allowed);
}

// The survey of a text of `length` bytes (0 to 16) held in a vector, zero past its end,
// whose first and last bytes are `first` and `last`.
inline plain_number_survey survey_plain_number(__m128i text, std::int32_t length, char first, char last,
                                               bool percent_sign_allowed) {
    using namespace plain_number_survey_detail;
    if (length <= 0 || length > 16) return {length == 0, false, false, 0};
    return survey_bits(survey_vector(text), length, first, last, percent_sign_allowed);
}

}  // namespace kloc
