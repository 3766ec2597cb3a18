// Stage 3 of reading: the input text split into digit runs and other runs.
#pragma once

#include <cstdint>

#include "read/match_nocase.h"
#include "read/pattern_tokens.h"
#include "read/reading_mode.h"

namespace kloc::reader {

enum class token_class : std::uint8_t { none, digits, other };

struct input_token {
    std::int32_t start;
    std::int32_t length;  // at least 1
    token_class kind;
    bool designator;      // set when the token is, or is part of, the AM/PM designator
};

struct input_tokens {
    input_token tokens[MAX_READ_TOKENS];
    std::int32_t count;
};

// Splits the input (length <= 0: empty). Tokens end at blanks, at text that matches a
// literal of the pattern within its window, at separators in lenient reading, and where
// digits and other bytes meet. Literals are compared by `matcher`.
void split_input(const char* input, std::int32_t length, const char* pattern, const pattern_tokens& tokens,
                 reading_mode mode, const nocase_matcher& matcher, input_tokens& out);

}  // namespace kloc::reader
