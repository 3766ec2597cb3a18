// tz_generic_table: the 43 fixed-offset names of the UTC and GMT family, closed by an
// all-zero entry. None has a country or daylight saving. ETC/GMT-n lies n hours EAST of
// UTC (abbreviation "GMT+nn"), ETC/GMT+n lies n hours WEST (abbreviation "GMT-nn").
#pragma once

#include "kloc/tz_types.h"

namespace kloc {

// Holds a zone table that is built wholly at compile time: tz_rows::zone measures the name and
// abbreviation of a row and fills the daylight-saving fields with nulls, zeros and NO_DST_RULE, so
// a row states just its texts and its offset. Offsets are seconds east of UTC, so ETC/GMT-5
// carries 5 * 3600 = 18000 and ETC/GMT+5 carries -18000. Rows are grouped by offset and
// abbreviation, not sorted by name, so a binary search by name would not work here. A new row
// belongs before the closing entry, because tz_entry_count takes the array size less one (44 - 1 =
// 43) and a scan for the all-zero entry stops there.
inline constexpr tz_entry tz_generic_table[] = {
    // clang-format off
    tz_rows::zone("ETC/GMT", NO_COUNTRY, "GMT", 0),
    tz_rows::zone("ETC/GMT+0", NO_COUNTRY, "GMT", 0),
    tz_rows::zone("ETC/GMT-0", NO_COUNTRY, "GMT", 0),
    tz_rows::zone("ETC/GMT0", NO_COUNTRY, "GMT", 0),
    tz_rows::zone("ETC/GREENWICH", NO_COUNTRY, "GMT", 0),
    tz_rows::zone("GMT+0", NO_COUNTRY, "GMT", 0),
    tz_rows::zone("GMT-0", NO_COUNTRY, "GMT", 0),
    tz_rows::zone("GMT0", NO_COUNTRY, "GMT", 0),
    tz_rows::zone("GREENWICH", NO_COUNTRY, "GMT", 0),
    tz_rows::zone("ETC/GMT-1", NO_COUNTRY, "GMT+01", 3600),
    tz_rows::zone("ETC/GMT-2", NO_COUNTRY, "GMT+02", 7200),
    tz_rows::zone("ETC/GMT-3", NO_COUNTRY, "GMT+03", 10800),
    tz_rows::zone("ETC/GMT-4", NO_COUNTRY, "GMT+04", 14400),
    tz_rows::zone("ETC/GMT-5", NO_COUNTRY, "GMT+05", 18000),
    tz_rows::zone("ETC/GMT-6", NO_COUNTRY, "GMT+06", 21600),
    tz_rows::zone("ETC/GMT-7", NO_COUNTRY, "GMT+07", 25200),
    tz_rows::zone("ETC/GMT-8", NO_COUNTRY, "GMT+08", 28800),
    tz_rows::zone("ETC/GMT-9", NO_COUNTRY, "GMT+09", 32400),
    tz_rows::zone("ETC/GMT-10", NO_COUNTRY, "GMT+10", 36000),
    tz_rows::zone("ETC/GMT-11", NO_COUNTRY, "GMT+11", 39600),
    tz_rows::zone("ETC/GMT-12", NO_COUNTRY, "GMT+12", 43200),
    tz_rows::zone("ETC/GMT-13", NO_COUNTRY, "GMT+13", 46800),
    tz_rows::zone("ETC/GMT-14", NO_COUNTRY, "GMT+14", 50400),
    tz_rows::zone("ETC/GMT+1", NO_COUNTRY, "GMT-01", -3600),
    tz_rows::zone("ETC/GMT+2", NO_COUNTRY, "GMT-02", -7200),
    tz_rows::zone("ETC/GMT+3", NO_COUNTRY, "GMT-03", -10800),
    tz_rows::zone("ETC/GMT+4", NO_COUNTRY, "GMT-04", -14400),
    tz_rows::zone("ETC/GMT+5", NO_COUNTRY, "GMT-05", -18000),
    tz_rows::zone("ETC/GMT+6", NO_COUNTRY, "GMT-06", -21600),
    tz_rows::zone("ETC/GMT+7", NO_COUNTRY, "GMT-07", -25200),
    tz_rows::zone("ETC/GMT+8", NO_COUNTRY, "GMT-08", -28800),
    tz_rows::zone("ETC/GMT+9", NO_COUNTRY, "GMT-09", -32400),
    tz_rows::zone("ETC/GMT+10", NO_COUNTRY, "GMT-10", -36000),
    tz_rows::zone("ETC/GMT+11", NO_COUNTRY, "GMT-11", -39600),
    tz_rows::zone("ETC/GMT+12", NO_COUNTRY, "GMT-12", -43200),
    tz_rows::zone("ETC/UCT", NO_COUNTRY, "UCT", 0),
    tz_rows::zone("UCT", NO_COUNTRY, "UCT", 0),
    tz_rows::zone("ETC/UTC", NO_COUNTRY, "UTC", 0),
    tz_rows::zone("ETC/UNIVERSAL", NO_COUNTRY, "UTC", 0),
    tz_rows::zone("ETC/ZULU", NO_COUNTRY, "UTC", 0),
    tz_rows::zone("UTC", NO_COUNTRY, "UTC", 0),
    tz_rows::zone("UNIVERSAL", NO_COUNTRY, "UTC", 0),
    tz_rows::zone("ZULU", NO_COUNTRY, "UTC", 0),
    tz_entry{},
    // clang-format on
};

}  // namespace kloc
