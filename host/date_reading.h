// How the front doors (the tool, the C++ and Python libraries) read a written date,
// datetime or time: the text is prepared (host/date_input.h) and handed to a reading
// slot by a pattern.
#pragma once

#include <cstdint>
#include <string_view>

#include "kloc/slots.h"

namespace kloc::refhost {

class reference_host;

// Calls `slot` (4, 5 or 6) for `locale` on the prepared `text` by `pattern` (a '%'
// pattern of `pattern_length` bytes, or, with a null `pattern`, the item numbered
// `pattern_length`), and returns its status with the value in `*value`.
std::int32_t read_written_text(const reference_host& host, void* locale, kloc_read_fn slot, std::string_view text,
                               const char* pattern, std::int32_t pattern_length, double* value);

}  // namespace kloc::refhost
