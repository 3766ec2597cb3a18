// Rewriting a locale's decimal and group marks into the host's plain number form:
// '.' as the decimal point and ',' as the only group separator.
#pragma once

#include <cstdint>

#include "kloc/records.h"

namespace kloc {

// Works in place on text[0, length); a two-byte group mark can shorten the text.
// Returns false, changing nothing, for a text that begins and ends with an apostrophe
// under a one-byte group mark other than ','.
bool normalize_marks(char* text, std::int32_t& length, const numeric_conventions& c);

}  // namespace kloc
