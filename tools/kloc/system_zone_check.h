// kloc tz --check YEAR: kloc's answer for every zone of a list against the system's tz
// database over one year.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kloc::tool {

// kloc's answer for one zone at one instant.
struct kloc_zone_answer {
    std::int32_t offset;  // seconds east of UTC
    std::string abbrev;

    friend bool operator==(const kloc_zone_answer&, const kloc_zone_answer&) = default;
};

// kloc's answer for the zone NAME at a wall-clock time of that zone (host seconds).
using kloc_zone_lookup = std::function<kloc_zone_answer(const std::string& name, double local_host_seconds)>;

// The years the comparison takes: the host calendar's first up to the last year the
// system's database is read for.
std::int64_t first_check_year();
std::int64_t last_check_year();

// Compares the zones over YEAR and writes the report: every zone whose offset at noon,
// local time, differs from the system's on some day, with both sides' offsets and the
// local times at which they change, then a count. The caller has made sure that the
// system's database can be read.
void check_zones(std::ostream& out, const std::vector<std::string>& names, std::int64_t year,
                 const kloc_zone_lookup& kloc);

}  // namespace kloc::tool
