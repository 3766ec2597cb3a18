// The system's tz database when the tool was built without the date library: never
// available, so the tool gives no notes and tz --check says why.
#include "tools/kloc/system_zone.h"

namespace kloc::tool {

// No system_zone is ever made here (find_system_zone finds none), so its constructor is
// left undefined; the members below exist for the callers to link.
std::string system_zone::name() const { return {}; }

std::optional<system_period> system_zone::at_utc(std::int64_t) const { return std::nullopt; }

std::vector<system_period> system_zone::at_local(std::int64_t) const { return {}; }

const std::string& system_zone_problem() {
    static const std::string problem =
        "kloc was built without the date library (libhowardhinnant-date-dev), so it cannot read the system's "
        "tz database";
    return problem;
}

std::string system_zone_version() { return {}; }

std::optional<system_zone> find_system_zone(std::string_view) { return std::nullopt; }

}  // namespace kloc::tool
