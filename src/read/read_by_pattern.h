// The pattern-driven reader: a date, a time or both read out of a text by a pattern of
// '%' directives and literal text.
#pragma once

#include <cstdint>

#include "kloc/status.h"
#include "read/one_pass_walk.h"
#include "read/pattern_tokens.h"

namespace kloc::reader {

// The general reader, which read_by_pattern hands every call that the one-pass walk
// declines: the pattern and the input split into token tables, then walked. Lengths as
// read_by_pattern has made them (0 to MAX_READ_PATTERN_BYTES for the pattern).
std::int32_t read_by_tokens(void* locale, const char* input, std::int32_t input_length, const char* pattern,
                            std::int32_t pattern_length, double* out_date, double* out_time);

// Reads input by pattern (lengths <= 0: empty; a pattern longer than 32767 bytes is
// refused with -1). The caller presets *out_date and *out_time; the reader stores into
// them only what it read. Returns 0, 2 when the time was read only in part, or -1 when
// the input does not fit the pattern, a name list cannot be fetched or the host rejects
// the date.
[[gnu::always_inline]] inline std::int32_t read_by_pattern(void* locale, const char* input, std::int32_t input_length, const char* pattern,
                                    std::int32_t pattern_length, double* out_date, double* out_time) {
    // The one-pass walk takes an input and a pattern of positive lengths, the pattern
    // no longer than it walks: one unsigned compare bounds the pattern's length both ways.
    if (input != nullptr && pattern != nullptr && input_length > 0 &&
        static_cast<std::uint32_t>(pattern_length) - 1 < std::uint32_t{one_pass::MAX_PATTERN_BYTES}) {
        const std::int32_t fast = one_pass::read(locale, input, input_length, pattern, pattern_length, out_date, out_time);
        if (fast != one_pass::DECLINED) return fast;
    }
    if (input == nullptr || input_length < 0) input_length = 0;
    if (pattern == nullptr || pattern_length < 0) pattern_length = 0;
    if (pattern_length > MAX_READ_PATTERN_BYTES) return KLOC_FAILED;
    return read_by_tokens(locale, input, input_length, pattern, pattern_length, out_date, out_time);
}

}  // namespace kloc::reader
