// The pattern engine: one point in time written by a '%' pattern into a fixed-width
// field.
#pragma once

#include <cstdint>

#include "kloc/slots.h"

namespace kloc {

// Bit of `flags`: the caller has not rounded the value to the decimal places (the flag
// of the decimals word of slots 2 and 3, which reaches the engine as received).
inline constexpr std::int32_t FLAG_UNROUNDED = DECIMALS_UNROUNDED;

class value_parts;

// Writes the value by `pattern` into `field` of *width bytes (negative: right-aligned in
// |*width| bytes), asking the host only for the parts its directives show.
// Result: 0 the text fits (*width becomes its length); 1 the text was cut to the field
// (*width unchanged); -2 an unrecognised directive (nothing touched); with a null field,
// the text's length. A null width, or a width of -2^31, is a bad argument.
std::int32_t format_value(value_parts& parts, const char* pattern, std::int32_t pattern_length, char* field,
                          std::int32_t* width);

// format_value for a value given as date, hour, minute and second (any of them missing).
// `flags` holds the decimal places of seconds (0 to 31) and FLAG_UNROUNDED.
std::int32_t format_pattern(void* locale, double date, double hour, double minute, double second,
                            const char* pattern, std::int32_t pattern_length, char* field, std::int32_t* width,
                            std::int32_t flags);

}  // namespace kloc
