#include "tools/kloc/system_zone_check.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "host/calendar.h"
#include "tools/kloc/system_zone.h"
#include "tools/kloc/system_zone_note.h"

namespace kloc::tool {
namespace {

constexpr std::int64_t DAY = refhost::SECONDS_PER_DAY;
constexpr std::int64_t NOON = DAY / 2;

// From the local time `from` on (seconds from 1970 as if UTC), a zone has this offset
// and abbreviation.
struct change {
    std::int64_t from;
    std::int32_t offset;
    std::string abbrev;
};
using timeline = std::vector<change>;

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// A local time within the year as "MM-DD hh:mm", with ":ss" when there are seconds.
std::string month_day_clock(std::int64_t local) {
    const std::int64_t day = floor_div(local, DAY);
    const refhost::civil_date date = refhost::civil_from_days(day);
    char month_day[16];
    std::snprintf(month_day, sizeof month_day, "%02d-%02d ", date.month, date.day);
    return month_day + clock_to_the_second(local - day * DAY);
}

// "-06:00 (CST); from 04-05 02:00 -05:00 (CDT); ..."
std::string timeline_text(const timeline& changes) {
    std::string text;
    for (const change& c : changes) {
        if (!text.empty()) text += "; from " + month_day_clock(c.from) + " ";
        text += offset_to_the_second(c.offset) + " (" + c.abbrev + ")";
    }
    return text;
}

// kloc's answers over a year: its changes, and its offset at noon of every day.
struct kloc_year {
    timeline changes;
    std::vector<std::int32_t> noon_offsets;
};

// Samples the year's start, every noon and its last second; where two samples differ,
// halving finds the first second of the new answer (kloc's rules change at most once a
// day).
kloc_year kloc_timeline(const std::string& name, std::int64_t start, std::int64_t days,
                        const kloc_zone_lookup& kloc) {
    const auto at = [&](std::int64_t local) { return kloc(name, static_cast<double>(local - HOST_TO_UNIX_SECONDS)); };
    kloc_year year;
    std::int64_t sampled = start;
    kloc_zone_answer answer = at(start);
    year.changes.push_back({start, answer.offset, answer.abbrev});
    for (std::int64_t d = 0; d <= days; ++d) {
        const std::int64_t t = d < days ? start + d * DAY + NOON : start + days * DAY - 1;
        const kloc_zone_answer next = at(t);
        if (next != answer) {
            std::int64_t before = sampled;
            std::int64_t after = t;
            while (after - before > 1) {
                const std::int64_t middle = before + (after - before) / 2;
                if (at(middle) == answer) {
                    before = middle;
                } else {
                    after = middle;
                }
            }
            year.changes.push_back({after, next.offset, next.abbrev});
        }
        if (d < days) year.noon_offsets.push_back(next.offset);
        answer = next;
        sampled = t;
    }
    return year;
}

// The system's periods over the local year [start, end), each change at the wall-clock
// time before it; none when the zone's data cannot be read.
std::optional<timeline> system_timeline(const system_zone& zone, std::int64_t start, std::int64_t end) {
    const std::vector<system_period> first = zone.at_local(start);
    if (first.empty()) return std::nullopt;
    std::optional<system_period> period = zone.at_utc(start - first.back().offset);
    if (!period) return std::nullopt;
    timeline changes{{start, period->offset, period->abbrev}};
    for (;;) {
        const std::int64_t local_change = period->end + period->offset;
        if (local_change >= end) return changes;
        period = zone.at_utc(period->end);
        if (!period) return std::nullopt;
        changes.push_back({local_change, period->offset, period->abbrev});
    }
}

// Days of the year on whose noon the system has none of kloc's offset; none when the
// zone's data cannot be read.
std::optional<std::int64_t> days_that_differ(const system_zone& zone, std::int64_t start,
                                             const std::vector<std::int32_t>& kloc_noon_offsets) {
    std::int64_t differ = 0;
    for (std::size_t d = 0; d < kloc_noon_offsets.size(); ++d) {
        const std::vector<system_period> periods = zone.at_local(start + static_cast<std::int64_t>(d) * DAY + NOON);
        if (periods.empty()) return std::nullopt;
        const auto same = [&](const system_period& p) { return p.offset == kloc_noon_offsets[d]; };
        if (std::none_of(periods.begin(), periods.end(), same)) ++differ;
    }
    return differ;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

std::int64_t first_check_year() { return refhost::HOST_FIRST_YEAR; }
std::int64_t last_check_year() { return SYSTEM_ZONE_LAST_YEAR; }

void check_zones(std::ostream& out, const std::vector<std::string>& names, std::int64_t year,
                 const kloc_zone_lookup& kloc) {
    const std::int64_t start = refhost::days_from_civil(year, 1, 1) * DAY;
    const std::int64_t end = refhost::days_from_civil(year + 1, 1, 1) * DAY;
    const std::int64_t days = (end - start) / DAY;
    const std::string version = system_zone_version();
    out << "Zones whose offset in kloc differs from the system's tz database"
        << (version.empty() ? "" : " (version " + version + ")") << " at noon, local time, on some day of " << year
        << ";\nboth sides' offsets with the local times at which they change:\n";

    std::size_t differ = 0;
    std::size_t agree = 0;
    std::vector<std::string> absent;
    std::vector<std::string> unreadable;
    for (const std::string& name : names) {
        const std::optional<system_zone> zone = find_system_zone(name);
        if (!zone) {
            absent.push_back(name);
            continue;
        }
        const kloc_year ours = kloc_timeline(name, start, days, kloc);
        const std::optional<std::int64_t> differing_days = days_that_differ(*zone, start, ours.noon_offsets);
        const std::optional<timeline> theirs = system_timeline(*zone, start, end);
        if (!differing_days || !theirs) {
            unreadable.push_back(name);
            continue;
        }
        if (*differing_days == 0) {
            ++agree;
            continue;
        }
        ++differ;
        out << "\n"
            << name << " (" << zone->name() << "): " << *differing_days
            << (*differing_days == 1 ? " day differs" : " days differ") << "\n"
            << "  kloc    " << timeline_text(ours.changes) << "\n"
            << "  system  " << timeline_text(*theirs) << "\n";
    }
    out << "\n" << differ << " of " << names.size() << " zones differ, " << agree << " agree";
    if (!absent.empty()) out << "; " << absent.size() << " not in the system's database: " << joined(absent);
    if (!unreadable.empty()) out << "; " << unreadable.size() << " unreadable there: " << joined(unreadable);
    out << "\n";
}

}  // namespace kloc::tool
