// Reading a number or percentage written in the host's plain form (digits, points,
// ',' group marks, a leading '-', a final '%' for a percentage) under conventions that
// write numbers the host's way. The rewriting passes would leave such a text as it is,
// and the core's pass over its bytes would only take out the group marks and the '%':
// one look finds them, and they are taken out without that pass.
#pragma once

#include <cstdint>

#include "kloc/records.h"

namespace kloc {

// Reads input[0, n) (n 0 to 32, the input's bytes that the operation copies; req's
// source) as kloc_read_number or kloc_read_percent would under conventions for which
// conventions_in_plain_form holds, when the text is in the plain form: stores the
// status and returns true. Returns false, having changed nothing, for any other text.
bool read_plain_form(format_request& req, bool percentage, const char* input, std::int32_t n, std::int32_t& status);

}  // namespace kloc
