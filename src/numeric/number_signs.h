// Rewriting a locale's sign decoration into the host's plain form: a leading '-' for a
// value below zero, nothing for other values.
#pragma once

#include <cstdint>

#include "kloc/records.h"

namespace kloc {

// Plain numbers: one sign byte at the start or else at the end, or an enclosing pair
// of parentheses when the sign position is 0. `text` has room for length + 1 bytes.
void normalize_edge_sign(char* text, std::int32_t& length, const numeric_conventions& c);

// Money and percentages: every sign byte, or every parenthesis when the sign position
// is 0. `text` has room for length + 1 bytes.
void normalize_every_sign(char* text, std::int32_t& length, const numeric_conventions& c);

}  // namespace kloc
