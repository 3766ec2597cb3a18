/*
 * Shifts a calendar year by a fixed offset or by the era table.
 */
#include "format/era_years.h"

namespace kloc {

std::int64_t era_year(std::int64_t year, double date, const char* locid, std::int32_t locid_length) {
    if (locid_length != 2) return year;
    const char a = locid[0];
    const char b = locid[1];
    // There is no year 0: 1912 gives 1, and so does 1911, counting backwards.
    if (a == 'T' && b == 'W') return year - 1911 >= 1 ? year - 1911 : 1912 - year;
    if (a == 'T' && b == 'H') return year + 543;
    if (a == 'J' && b == 'P') {
        std::int64_t shown = year;
        for (const era_start& era : japanese_eras) {
            // The last match wins, so the table must stay oldest first.
            if (era.start_date <= date) shown = year + 1 - era.base_year;
        }
        return shown;
    }
    return year;
}

}  // namespace kloc
