// Stage 4 of reading: the pattern's directives read the input tokens one after another.
#pragma once

#include <cstdint>

#include "read/pattern_tokens.h"
#include "read/reading_mode.h"
#include "read/token_names.h"

namespace kloc::reader {

// Sums of hours, minutes or seconds beyond this do not fit the input to the pattern:
// nine digits, so that the time arithmetic stays within 32 bits.
inline constexpr std::int32_t TIME_FIELD_LIMIT = 999'999'999;

// What the directives read; all 0 and clear at the start. A field still 0 is not given.
struct field_values {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
    std::int32_t hours;
    std::int32_t minutes;
    std::int32_t seconds;
    bool hour_read;
    bool minute_read;
    bool second_read;
    bool designator_found;
    bool afternoon;
    bool weekday_matched;
};

// Hands the tokens to the directives in pattern order. Returns 0, or -1 when the input
// does not fit the pattern or a name list cannot be fetched.
std::int32_t walk_fields(void* locale, const pattern_tokens& pattern, reading_mode mode, const token_input& input,
                         field_values& fields);

}  // namespace kloc::reader
