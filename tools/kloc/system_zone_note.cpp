/*
 * Tells the user when the system's tz database gives a zone another offset than kloc just used.
 * Commands enter through note_system_zone, which drops cases that need no note and settles the
 * instant; system_zone_note then looks up the zone, compares offsets and words the result. The
 * note is stored in the session, and run_command prints it after a successful answer. A zone the
 * database lacks or cannot answer for yields silence, not an error. The two formatters also serve
 * the yearly check.
 */
#include "tools/kloc/system_zone_note.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kloc/status.h"
#include "kloc/slots.h"
#include "tools/kloc/system_zone.h"
#include "tools/kloc/values.h"

namespace kloc::tool {
namespace {

// The host's datetimes: 1 January 1582 up to (not including) 1 January 20001. Other
// instants get no note.
constexpr double FIRST_INSTANT = refhost::host_date_from_civil(refhost::HOST_FIRST_YEAR, 1, 1) * double{refhost::SECONDS_PER_DAY};
constexpr double END_INSTANT = refhost::host_date_from_civil(refhost::HOST_LAST_YEAR + 1, 1, 1) * double{refhost::SECONDS_PER_DAY};

// The periods the system gives for the instant as `basis` reads it.
std::vector<system_period> system_periods(const system_zone& zone, std::int64_t unix_seconds, std::int32_t basis) {
    if (basis == TZ_LOCAL) return zone.at_local(unix_seconds);
    std::vector<system_period> periods;
    if (std::optional<system_period> p = zone.at_utc(unix_seconds)) periods.push_back(std::move(*p));
    return periods;
}

}  // namespace

// Expects a count that is not negative. Hours are not wrapped at 24, and seconds appear only when
// there are some: 20700 gives 05:45, 3661 gives 01:01:01.
std::string clock_to_the_second(std::int64_t seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60));
    if (seconds % 60 == 0) return text;
    char rest[24];
    std::snprintf(rest, sizeof rest, ":%02lld", static_cast<long long>(seconds % 60));
    return std::string(text) + rest;
}

std::string offset_to_the_second(std::int64_t seconds) {
    // The sign is split off first because / and % would otherwise put a minus into both hours and
    // minutes; -16200 becomes -04:30. Zero counts as positive.
    return (seconds < 0 ? "-" : "+") + clock_to_the_second(seconds < 0 ? -seconds : seconds);
}

std::optional<std::string> system_zone_note(std::string_view name, double instant, std::int32_t basis,
                                            double kloc_offset) {
    // The range test is written as a negation so that a NaN instant fails it too. It also keeps
    // the cast below within std::int64_t.
    if ((basis != TZ_LOCAL && basis != TZ_UTC) || !(instant >= FIRST_INSTANT && instant < END_INSTANT) ||
        !std::isfinite(kloc_offset)) {
        return std::nullopt;
    }
    const std::optional<system_zone> zone = find_system_zone(name);
    if (!zone) return std::nullopt;
    // Rounds down before the cast, which would cut toward zero: -0.5, just before 1960, belongs to
    // second -1, not 0.
    const auto unix_seconds = static_cast<std::int64_t>(std::floor(instant)) + HOST_TO_UNIX_SECONDS;
    const std::vector<system_period> periods = system_periods(*zone, unix_seconds, basis);
    const auto agrees = [&](const system_period& p) { return p.offset == kloc_offset; };
    // Where the clock is set back or forward a local time has two periods, and kloc matching
    // either one counts as agreement.
    if (periods.empty() || std::any_of(periods.begin(), periods.end(), agrees)) return std::nullopt;

    std::string system_answer;
    for (const system_period& p : periods) {
        if (!system_answer.empty()) system_answer += " or ";
        system_answer += offset_to_the_second(p.offset) + " (" + p.abbrev + ")";
    }
    return "the system's tz database gives " + zone->name() + " " + system_answer + " at " +
           iso_datetime(std::floor(instant)) + (basis == TZ_LOCAL ? " local time" : " UTC") +
           "; kloc's built-in rule, older and the same for every year, gives " +
           offset_to_the_second(static_cast<std::int64_t>(kloc_offset));
}

void note_system_zone(session& s, std::string_view name, double instant, std::int32_t basis, double kloc_offset) {
    if (!s.tz_notes || name.empty() || name.size() > MAX_TEXT_BYTES) return;
    if (s.module->tz_name_known()(name.data(), static_cast<std::int32_t>(name.size())) != KLOC_OK) return;
    // A missing instant stands for the current time. The host gives that in UTC, so the basis must
    // change with it or the value would be read as local time.
    if (is_missing(instant)) {
        instant = s.host.now_utc();
        basis = TZ_UTC;
    }
    std::optional<std::string> note = system_zone_note(name, instant, basis, kloc_offset);
    // Notes are compared by their whole text, so a repeated question adds nothing, while the same
    // zone at another second gets its own note.
    if (note && std::find(s.notes.begin(), s.notes.end(), *note) == s.notes.end()) s.notes.push_back(*note);
}

}  // namespace kloc::tool
