// The six week-date layouts, chosen by the width of the field.
#pragma once

#include <cstdint>

namespace kloc {

// Narrowest field that holds a week date.
inline constexpr std::int32_t WEEK_DATE_MIN_WIDTH = 2;

// Writes the widest layout that fits `width` characters from the start of `field`, each
// number in two digits, and returns the characters written: "ww", "Www", "yyWww",
// "yyWwwdd", "yyyyWwwdd" or "yyyy-Www-dd"; nothing (0) when `width` is below
// WEEK_DATE_MIN_WIDTH. Year, week and weekday are not negative.
std::int32_t write_week_date(char* field, std::int32_t width, std::int32_t year, std::int32_t week,
                             std::int32_t weekday);

}  // namespace kloc
