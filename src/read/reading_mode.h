// Stage 2 of reading: lenient or strict reading, by the locale's DATESTYLE.
#pragma once

#include "read/match_nocase.h"
#include "read/pattern_tokens.h"

namespace kloc::reader {

enum class reading_mode { lenient, strict };

// Lenient when the pattern names no month, day or year, when its date order equals the
// locale's DATESTYLE (three letters, case ignored by `matcher`), or when DATESTYLE cannot
// be fetched.
reading_mode choose_reading_mode(void* locale, const pattern_tokens& pattern, const nocase_matcher& matcher);

// The same from the pattern's date order alone: its first three date letters, blank-filled,
// and their number (at most 3).
reading_mode choose_reading_mode(void* locale, const char (&date_order)[3], std::int32_t date_letters,
                                 const nocase_matcher& matcher);

}  // namespace kloc::reader
