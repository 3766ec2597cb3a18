// Stage 1 of reading: a reading pattern split into literal and directive tokens, with
// the order in which it names month, day and year.
#pragma once

#include <cstdint>

namespace kloc::reader {

// Both token tables hold this many tokens; later ones are dropped.
inline constexpr std::int32_t MAX_READ_TOKENS = 64;
// The host's text cursor keeps 16-bit lengths.
inline constexpr std::int32_t MAX_READ_PATTERN_BYTES = 32767;

// What a pattern token reads.
enum class field_kind : std::int32_t {
    literal,
    short_year,  // %y
    full_year,   // %Y
    month,
    day,
    hour,
    minute,
    second,
    designator,
    weekday,
    quarter,
    skipped,
};

struct pattern_token {
    std::int32_t start;   // for a directive, the offset of its letter
    std::int32_t length;  // 1 for a directive
    field_kind kind;
};

// A literal token with the number of directive tokens before it in the table.
struct pattern_literal {
    std::int32_t start;
    std::int32_t length;
    std::int32_t directives_before;
};

struct pattern_tokens {
    pattern_token tokens[MAX_READ_TOKENS];
    std::int32_t count;
    pattern_literal literals[MAX_READ_TOKENS];
    std::int32_t literal_count;
    char date_order[3];  // 'M', 'D', 'Y' as the pattern names them, blank-filled
    std::int32_t date_letters;
};

// Splits a pattern of at most MAX_READ_PATTERN_BYTES bytes (length <= 0: empty). Under a
// multi-byte encoding asks the host for the character length where a blank or a '%'
// stands, sparing calls through the cursor's cache.
void split_pattern(const char* pattern, std::int32_t length, pattern_tokens& out);

}  // namespace kloc::reader
