// Years shown in a locale's era: the Republic of China, the Buddhist and the Japanese
// era counts, chosen by the locale's two-letter LOCID.
#pragma once

#include <array>
#include <cstdint>

namespace kloc {

struct era_start {
    std::int32_t start_date;  // day count from 1 January 1960
    std::int32_t base_year;   // calendar year of the era's first year
};

// Japanese eras, oldest first.
inline constexpr std::array<era_start, 5> japanese_eras = {{
    {-33506, 1868},  // 6 April 1868
    {-17321, 1912},  // 30 July 1912
    {-12060, 1926},  // 25 December 1926
    {10600, 1989},   // 8 January 1989
    {21670, 2019},   // 1 May 2019
}};

// The year shown for calendar year `year` on `date` under the era of LOCID `locid`
// (2 bytes); any other LOCID shows the calendar year.
std::int64_t era_year(std::int64_t year, double date, const char* locid, std::int32_t locid_length);

}  // namespace kloc
