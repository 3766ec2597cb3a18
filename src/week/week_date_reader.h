// Reading a week-date text ("2024-W05-2", "24W0502", "W05") back into a date.
#pragma once

#include <cstdint>

#include "week/week_numbering.h"

namespace kloc {

// Reads `length` bytes of `input` as a week date under `convention`. `*result` holds on
// entry the first year of the window that completes a two-digit year (0: 1900) and
// receives the date on success; it is left untouched on every other status:
// - KLOC_BAD_ARGUMENT: no 'W' in the text, or an unknown convention;
// - KLOC_FAILED: a gathered character that is not a digit (week digits cut off by the
//   end of the text included), or no current date from the host for a text without year;
// - KLOC_CUT: a year outside 1582-20000 (years below 100 are left to the host), a week
//   above 53 or a weekday above 31.
// A date the host cannot compose is stored as the missing value, with status 0.
std::int32_t read_week_date(const char* input, std::int32_t length, week_convention convention, double* result);

}  // namespace kloc
