// Reading a number in the host's plain form from a request: decoration stripped, the
// sign taken, the digits read by the host; percentages divided by 100.
#pragma once

#include <cstdint>

#include "kloc/records.h"

namespace kloc {

// Characters of a number text that are read; longer texts are read from their start.
inline constexpr std::int32_t NUMBER_TEXT_LIMIT = 32;

// Request flag: check the width (1 to 32) and decimals (0 to 31) before reading.
inline constexpr std::int32_t REQUEST_CHECK_LIMITS = 0x1;

// Reads req.source (req.width characters, at most req.source_size and 32) into the
// double at req.target. Returns 0 (the result may be missing), a limit or malformed-
// text status, or the host reader's status. The request's source and width are put
// back before return; its length field is set to 8 once the host reader was called.
std::int32_t read_number_core(format_request& req);

// As read_number_core; divides the result by 100 when the text holds a '%'.
std::int32_t read_percent_core(format_request& req);

// How a text is read: as a percentage (divided by 100 when it holds a '%'), and whether
// a text without a '.' is a whole number (req.decimals is set to 0 before the limits
// are checked, and stays so) rather than one with implied decimals.
struct number_core_mode {
    bool percentage;
    bool whole_without_point;
};

// read_number_core or read_percent_core, as the mode says.
std::int32_t read_number_core(format_request& req, const number_core_mode& mode);

}  // namespace kloc
