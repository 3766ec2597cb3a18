// The common reading patterns read in one walk over pattern and input together: numeric
// directives, month names and %p, separated by blanks and one-byte punctuation. The walk
// declines any call it cannot answer exactly as the general reader would, before it has
// asked the host anything that the general reader would not ask too.
#pragma once

#include <cstdint>

#include "frame/host_bridge.h"
#include "kloc/status.h"

namespace kloc::reader {

struct one_pass_outcome {
    bool answered;        // false: declined, nothing written, the general reader answers
    std::int32_t status;  // when answered, as read_by_pattern returns it
};

// The walk under a single-byte encoding (see read_in_one_pass).
one_pass_outcome read_single_byte_in_one_pass(void* locale, const char* input, std::int32_t input_length,
                                              const char* pattern, std::int32_t pattern_length, double* out_date,
                                              double* out_time);

// As read_by_pattern, for an input and pattern of positive lengths. Under a multi-byte
// encoding the general reader asks the host where characters begin: the walk declines at
// once, here, so that such a call pays for no more than this test.
inline one_pass_outcome read_in_one_pass(void* locale, const char* input, std::int32_t input_length,
                                         const char* pattern, std::int32_t pattern_length, double* out_date,
                                         double* out_time) {
    if (host_encoding_is_multibyte()) return {false, KLOC_OK};
    return read_single_byte_in_one_pass(locale, input, input_length, pattern, pattern_length, out_date, out_time);
}

}  // namespace kloc::reader
