// The pattern engine: one point in time, given as its parts, written by a '%' pattern
// into a fixed-width field.
#pragma once

#include <cstdint>

#include "kloc/slots.h"

namespace kloc {

// Bit of `flags`: the caller has not rounded the value to the decimal places (the flag
// of the decimals word of slots 2 and 3, which reaches the engine as received).
inline constexpr std::int32_t FLAG_UNROUNDED = DECIMALS_UNROUNDED;

// Writes date, hour, minute and second (any of them missing) by `pattern` into `field`
// of *width bytes (negative: right-aligned in |*width| bytes). `flags` holds the decimal
// places of seconds (0 to 31) and FLAG_UNROUNDED.
// Result: 0 the text fits (*width becomes its length); 1 the text was cut to the field
// (*width unchanged); -2 an unrecognised directive (nothing touched); with a null field,
// the text's length. A null width, or a width of -2^31, is a bad argument.
std::int32_t format_pattern(void* locale, double date, double hour, double minute, double second,
                            const char* pattern, std::int32_t pattern_length, char* field, std::int32_t* width,
                            std::int32_t flags);

}  // namespace kloc
