// The limits of the fields a reading fills, shared by the general reader and the
// one-pass reader so that both check the same facts.
#pragma once

#include <cstdint>

namespace kloc::reader {

inline constexpr std::int32_t MONTHS = 12;
inline constexpr std::int32_t WEEKDAYS = 7;
inline constexpr std::int32_t LAST_DAY = 31;
// Digits a day or month takes from a longer run, and a full year's.
inline constexpr std::int32_t MONTH_DAY_DIGITS = 2;
inline constexpr std::int32_t FULL_YEAR_DIGITS = 4;
// A '%y' year meeting a run of more than four digits takes this many of them.
inline constexpr std::int32_t SHORT_YEAR_DIGITS = 2;
// Strict reading: a '%y' year below 100, a '%Y' year of 1000 or more.
inline constexpr std::int32_t STRICT_SHORT_YEAR_END = 100;
inline constexpr std::int32_t STRICT_FULL_YEAR_FIRST = 1000;

}  // namespace kloc::reader
