// The system's tz database through the date library (Debian's libhowardhinnant-date-dev,
// built to read the compiled zone files of the tzdata package). The library finds the
// database itself, in /usr/share/zoneinfo; it has no setting for another place.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <fstream>
#include <map>
#include <sys/stat.h>

#include <date/tz.h>

#include "tools/kloc/system_zone.h"

namespace kloc::tool {
namespace {

std::string upper_case(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// First instant the library cannot answer for: 1 January after SYSTEM_ZONE_LAST_YEAR.
constexpr std::int64_t BEYOND_LAST_YEAR =
    std::chrono::sys_days{std::chrono::year{static_cast<int>(SYSTEM_ZONE_LAST_YEAR + 1)} / 1 / 1}
        .time_since_epoch()
        .count() *
    std::int64_t{86400};

// The directory the library reads, found as the library finds it.
std::string database_directory() {
    struct stat info {};
    const char* const uclibc = "/usr/share/zoneinfo/uclibc";
    return stat(uclibc, &info) == 0 && S_ISDIR(info.st_mode) ? uclibc : "/usr/share/zoneinfo";
}

// The library stops the process (an assertion) on a file without the zone-file mark, so
// such a file is never handed to it.
bool is_zone_file(const std::string& name) {
    std::ifstream file(database_directory() + "/" + name, std::ios::binary);
    char mark[4] = {};
    return file.read(mark, sizeof mark) && std::string_view(mark, sizeof mark) == "TZif";
}

struct known_zone {
    const date::time_zone* zone;
    std::optional<bool> readable;  // learnt on first use
};

// The loaded database: its zones by upper-case name, or why it could not be loaded.
struct loaded_database {
    std::map<std::string, known_zone, std::less<>> zones;
    std::string version;
    std::string problem;
};

loaded_database& database() {
    static loaded_database loaded = [] {
        loaded_database result;
        try {
            const date::tzdb& db = date::get_tzdb();
            for (const date::time_zone& zone : db.zones) {
                result.zones.emplace(upper_case(zone.name()), known_zone{&zone, std::nullopt});
            }
            if (db.version != "unknown") result.version = db.version;
            if (result.zones.empty()) result.problem = "the system's tz database holds no zones";
        } catch (const std::exception& e) {
            std::string why = e.what();
            why.erase(why.find_last_not_of(" \n") + 1);
            result.problem = "the system's tz database cannot be read: " + why;
        }
        return result;
    }();
    return loaded;
}

system_period period_of(const date::sys_info& info) {
    return {info.begin.time_since_epoch().count(), info.end.time_since_epoch().count(),
            static_cast<std::int32_t>(info.offset.count()), info.abbrev};
}

}  // namespace

system_zone::system_zone(const date::time_zone* zone, bool readable) : zone_(zone), readable_(readable) {}

std::string system_zone::name() const { return std::string(zone_->name()); }

std::optional<system_period> system_zone::at_utc(std::int64_t utc) const {
    if (!readable_ || utc >= BEYOND_LAST_YEAR) return std::nullopt;
    try {
        return period_of(zone_->get_info(date::sys_seconds{std::chrono::seconds{utc}}));
    } catch (const std::exception&) {
        return std::nullopt;  // a zone file cut short
    }
}

std::vector<system_period> system_zone::at_local(std::int64_t local) const {
    if (!readable_ || local >= BEYOND_LAST_YEAR) return {};
    try {
        const date::local_info info = zone_->get_info(date::local_seconds{std::chrono::seconds{local}});
        if (info.result == date::local_info::unique) return {period_of(info.first)};
        return {period_of(info.first), period_of(info.second)};
    } catch (const std::exception&) {
        return {};
    }
}

const std::string& system_zone_problem() { return database().problem; }

std::string system_zone_version() { return database().version; }

std::optional<system_zone> find_system_zone(std::string_view name) {
    loaded_database& db = database();
    const auto found = db.zones.find(upper_case(name));
    if (found == db.zones.end()) return std::nullopt;
    known_zone& known = found->second;
    if (!known.readable) known.readable = is_zone_file(std::string(known.zone->name()));
    return system_zone(known.zone, *known.readable);
}

}  // namespace kloc::tool
