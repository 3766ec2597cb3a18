// The common reading patterns read in one walk over pattern and input together: numeric
// directives, month names and %p, separated by blanks, one-byte punctuation and runs of
// bytes beyond ASCII. The walk declines any call it cannot answer exactly as the general
// reader would, before it has asked the host anything that the general reader would not
// ask too.
#pragma once

#include <cstdint>

#include "kloc/status.h"

namespace kloc::reader {

struct one_pass_outcome {
    bool answered;        // false: declined, nothing written, the general reader answers
    std::int32_t status;  // when answered, as read_by_pattern returns it
};

// As read_by_pattern, for an input and pattern of positive lengths. Under a multi-byte
// encoding the walk takes a '%', its letter and a blank only as ASCII bytes, characters
// of their own, so it needs no character boundaries from the host.
one_pass_outcome read_in_one_pass(void* locale, const char* input, std::int32_t input_length, const char* pattern,
                                  std::int32_t pattern_length, double* out_date, double* out_time);

}  // namespace kloc::reader
