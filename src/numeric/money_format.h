// Writing an amount of money into a request's field: width rules, the missing value,
// the layout, and the fitting that gives up separators, then decimals, then digits
// before it falls back to a field of '*'.
#pragma once

#include <cstdint>

#include "kloc/records.h"

namespace kloc {

// The widest money field; wider requests get this many '*' and have their width lowered.
inline constexpr std::int32_t MONEY_MAX_WIDTH = 32;

// Formats the amount at req.source into req.target. Without conventions (none were
// asked for) an amount that is not missing gets the '*' field. Returns 0, or
// KLOC_BAD_ARGUMENT when the field or amount is absent or the field's capacity is
// smaller than what the call would write.
std::int32_t format_money(format_request& req, const numeric_conventions* conventions);

}  // namespace kloc
