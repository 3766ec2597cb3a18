// The system's tz database as the tool sees it: zones found by kloc's zone names (any
// case) and their offsets at an instant. Read through the date library where the tool
// was built with it (system_zone_database.cpp), else never available
// (system_zone_unavailable.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace date {
class time_zone;
}

namespace kloc::tool {

// The library reads transitions up to this year only; later instants all get the last
// period, so no answer is given for them.
inline constexpr std::int64_t SYSTEM_ZONE_LAST_YEAR = 2037;

// One period of a zone: its offset and abbreviation, from `begin` up to (not including)
// `end`, both UTC seconds from 1970-01-01.
struct system_period {
    std::int64_t begin;
    std::int64_t end;
    std::int32_t offset;  // seconds east of UTC
    std::string abbrev;
};

class system_zone {
public:
    // `readable` false: the zone's file is no zone file, and nothing is asked of it.
    system_zone(const date::time_zone* zone, bool readable);

    // The database's own name, such as America/Mexico_City.
    std::string name() const;
    // The period in force at a UTC instant (seconds from 1970); none when the zone's file
    // cannot be read or the instant lies beyond SYSTEM_ZONE_LAST_YEAR.
    std::optional<system_period> at_utc(std::int64_t utc) const;
    // The periods that a local wall-clock time (seconds from 1970 as if UTC) can belong
    // to: one, or two where the clock is set back (the time occurs twice) or forward (it
    // is skipped: the periods before and after). Empty as for at_utc.
    std::vector<system_period> at_local(std::int64_t local) const;

private:
    const date::time_zone* zone_;
    bool readable_;
};

// Empty when the system's tz database can be read; otherwise why not, in one line.
// The database is loaded on first use and kept for the process.
const std::string& system_zone_problem();
// The database's version as the library reports it; empty when it does not know.
std::string system_zone_version();
// The zone named `name` in any case (zone names and links alike), or none.
std::optional<system_zone> find_system_zone(std::string_view name);

}  // namespace kloc::tool
