// Removing a locale's currency symbol from a copy of a money text before its marks are
// read.
#pragma once

#include <cstdint>

#include "kloc/records.h"

namespace kloc {

// Removes from the field text[0, length) every whole occurrence of the conventions'
// currency symbol, then every other byte that occurs in the symbol, except a one-byte
// decimal mark directly followed by a digit: there it marks the decimals, not the
// symbol ("B/.1,234.50", "1,234.50 ج.م." keep their point). Kept bytes move left in
// order and the freed tail is blank-filled. Returns the number of bytes kept.
std::int32_t remove_currency_symbol(char* text, std::int32_t length, const numeric_conventions& c);

}  // namespace kloc
