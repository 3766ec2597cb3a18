// kloc tz ZONE | kloc tz --list | kloc tz --check [YEAR]: zone answers through slots 20,
// 22 and 25, and the built-in zones against the system's tz database.
// kloc utc-offset SECONDS: an offset as signed hours and minutes (slot 20).
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

#include "host/calendar.h"
#include "kloc/status.h"
#include "kloc/tz_generic_table.h"
#include "kloc/tz_main_table.h"
#include "tools/kloc/system_zone.h"
#include "tools/kloc/system_zone_check.h"
#include "tools/kloc/system_zone_note.h"
#include "tools/kloc/tool.h"
#include "tools/kloc/values.h"

namespace kloc::tool {
namespace {

// Answers questions about time zones: one zone at an instant, a list of the built-in zones, or a
// comparison of them with the system's database. All three go through look_up, which wraps the
// lookup slot and returns the status, abbreviation, offset and shift together. The NaN made here
// stands for "no instant given". A country given for a single query replaces the locale's own only
// while a guard object lives. Offsets are kept in seconds and turned into text by utc_offset_text.
double missing_instant() { return std::numeric_limits<double>::quiet_NaN(); }

// The locale's country for one command: restored afterwards, so that a batch's later
// lines see the locale's own.
class country_override {
public:
    // The initialiser list copies the record before the body overwrites it; saving it in the body
    // after set_country would keep the new country.
    country_override(session& s, const std::string& country) : s_(s), saved_(s.host.data(s.locale).record) {
        s.host.set_country(s.locale, country);
    }
    // Runs on every way out of the scope, also when an exception such as usage_error passes
    // through.
    ~country_override() { s_.host.data(s_.locale).record = saved_; }
    // A copy would restore the record a second time, perhaps over a later change.
    country_override(const country_override&) = delete;
    country_override& operator=(const country_override&) = delete;

private:
    // Held by reference, so the session must outlive this object.
    session& s_;
    std::array<std::uint8_t, 16> saved_;
};

// A negative status means the zone was not found, and 1 means daylight time is in force. The
// offset and shift are in seconds.
struct zone_answer {
    std::int32_t status;
    std::string abbrev;
    double offset;
    double shift;
};

zone_answer look_up(const session& s, const std::string& zone, double instant, std::int32_t basis) {
    char buffer[16];
    zone_answer answer{0, "", 0, 0};
    std::int32_t length = 0;
    answer.status = s.module->tz_lookup()(s.locale, zone.data(), static_cast<std::int32_t>(zone.size()), instant,
                                          buffer, sizeof buffer, &length, &answer.offset, &answer.shift, basis);
    // The length is used only after a successful lookup; on failure the abbreviation stays empty.
    if (answer.status >= 0) answer.abbrev.assign(buffer, static_cast<std::size_t>(length));
    return answer;
}

const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Rules number the weekdays from 1 for Sunday, hence the - 1 where this is indexed.
const char* const WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// One end of a rule in words, such as "last Sun of Mar 01:00".
std::string describe_transition(std::int32_t kind, std::int32_t month, std::int32_t day, std::int32_t weekday,
                                std::int32_t time) {
    // A number outside 1 to 12 is written as "month 13" instead of indexing past the names.
    const std::string month_name = month >= 1 && month <= 12 ? MONTHS[month - 1] : "month " + std::to_string(month);
    const std::string weekday_name =
        weekday >= 1 && weekday <= 7 ? WEEKDAYS[weekday - 1] : "weekday " + std::to_string(weekday);
    char clock[32];
    // The time is in seconds after midnight: 9000 gives 9000 / 3600 = 2 and 9000 % 3600 / 60 = 30,
    // so "02:30".
    std::snprintf(clock, sizeof clock, "%02d:%02d", time / 3600, time % 3600 / 60);
    std::string when;
    if (kind == DST_FIXED_DATE) {
        when = std::to_string(std::abs(day)) + " " + month_name;
    } else if (kind == DST_WEEKDAY_BEFORE) {
        when = "last " + weekday_name + " on or before " + std::to_string(day) + " " + month_name;
    } else if (day > 0) {
        // For the remaining kinds the sign of day chooses the wording: month 3, weekday 1 and day
        // 8 give "first Sun on or after 8 Mar", while day 0 falls to the branch below and gives
        // "last Sun of Mar".
        when = "first " + weekday_name + " on or after " + std::to_string(day) + " " + month_name;
    } else {
        when = "last " + weekday_name + " of " + month_name;
    }
    return when + " " + clock;
}

std::string describe_rule(const dst_rule& rule) {
    if (rule.kind == DST_NONE) return "";
    // Stays "?" when the rule equals none of the named ones, so that its dates are still listed.
    std::string letter = "?";
    for (const named_dst_rule& named : tz_main_rules) {
        if (named.rule == rule) letter = std::string(1, named.letter);
    }
    return letter + ": " +
           describe_transition(rule.kind, rule.start_month, rule.start_day, rule.start_weekday, rule.start_time) +
           " to " + describe_transition(rule.kind, rule.end_month, rule.end_day, rule.end_weekday, rule.end_time);
}

// Every name of both tables, its offsets as the module reports them, and its rule.
int list_zones(const session& s) {
    // setw holds for the next item only, so each column sets its own. The widths 34, 4, 15 and 15
    // must match those of the rows below.
    std::cout << std::left << std::setw(34) << "NAME" << std::setw(4) << "CC" << std::setw(15) << "STANDARD"
              << std::setw(15) << "DAYLIGHT"
              << "RULE\n";
    // The unary plus turns each array into a pointer; arrays of different sizes could not share
    // one initialiser list.
    for (const tz_entry* table : {+tz_main_table, +tz_generic_table}) {
        // An entry with a null name ends each table.
        for (const tz_entry* e = table; e->name != nullptr; ++e) {
            const std::string name(e->name, static_cast<std::size_t>(e->name_len));
            if (s.module->tz_name_known()(name.data(), e->name_len) != KLOC_OK) {
                std::cerr << "kloc: the module does not know " << name << "\n";
                return 1;
            }
            // The forced bases ask for each side of the zone's rule directly, so no instant is
            // passed.
            const zone_answer standard = look_up(s, name, missing_instant(), TZ_FORCE_STANDARD);
            // Only status 1 fills the DAYLIGHT column below; a zone that gives no daylight answer
            // leaves it blank.
            const zone_answer daylight = look_up(s, name, missing_instant(), TZ_FORCE_DAYLIGHT);
            std::ostringstream line;
            line << std::left << std::setw(34) << name << std::setw(4) << (e->country ? e->country : "")
                 << std::setw(15) << (standard.abbrev + " " + utc_offset_text(s, standard.offset)) << std::setw(15)
                 << (daylight.status == 1 ? daylight.abbrev + " " + utc_offset_text(s, daylight.offset) : "")
                 << describe_rule(e->rule);
            std::string text = line.str();
            // Drops the padding of empty last columns. Were the line all blanks, npos + 1 would
            // wrap to 0 and the whole text would go.
            text.erase(text.find_last_not_of(' ') + 1);
            std::cout << text << "\n";
        }
    }
    return 0;
}

// Every main-table zone over YEAR against the system's tz database.
int check_zones_against_system(const session& s, std::int64_t year) {
    if (!system_zone_problem().empty()) {
        std::cerr << "kloc: " << system_zone_problem() << "\n";
        return 1;
    }
    std::vector<std::string> names;
    for (const tz_entry* e = tz_main_table; e->name != nullptr; ++e) {
        names.emplace_back(e->name, static_cast<std::size_t>(e->name_len));
    }
    // The comparison asks back through this function with local times, hence TZ_LOCAL. A zone from
    // the module's own table that gets no answer is an error of the run, not a difference to
    // report, so it throws.
    check_zones(std::cout, names, year, [&](const std::string& name, double local) {
        const zone_answer answer = look_up(s, name, local, TZ_LOCAL);
        if (answer.status < 0) throw std::runtime_error("the module gives no answer for " + name);
        return kloc_zone_answer{static_cast<std::int32_t>(answer.offset), answer.abbrev};
    });
    return 0;
}

// The current year of the host's clock (UTC).
std::int64_t current_year(const session& s) {
    const double day = std::floor(s.host.now_utc() / refhost::SECONDS_PER_DAY);
    return refhost::civil_from_host_date(static_cast<std::int64_t>(day)).year;
}

}  // namespace

std::int32_t parse_zone_basis(const std::string& text) {
    if (text == "local") return TZ_LOCAL;
    if (text == "utc") return TZ_UTC;
    if (text == "standard") return TZ_FORCE_STANDARD;
    if (text == "daylight") return TZ_FORCE_DAYLIGHT;
    throw usage_error("--basis is local, utc, standard or daylight, not " + quote_input(text));
}

std::string utc_offset_text(const session& s, double seconds) {
    char buffer[8];
    std::int32_t length = 0;
    // The slot is offered 6 of the 8 bytes, the same limit that run_utc_offset sets for
    // --capacity.
    s.module->format_utc_offset()(seconds, buffer, 6, &length);
    return std::string(buffer, static_cast<std::size_t>(length));
}

int run_tz(session& s, arguments& args) {
    // --list and --check are forms of their own and return before --at, --basis and --country are
    // taken, because those belong to the query of a single zone.
    if (take_flag(args, "--list")) {
        end_options(args);
        expect_no_more(args, 0);
        return list_zones(s);
    }
    if (take_flag(args, "--check")) {
        end_options(args);
        expect_no_more(args, 1);
        const std::int64_t year = args.empty() ? current_year(s)
                                               : parse_integer(args[0], first_check_year(), last_check_year(), "YEAR");
        // A YEAR that was typed has already been held to the range by parse_integer. This catches
        // the default, when the host's clock is past the last year that can be checked.
        if (year > last_check_year()) {
            throw usage_error("the system's tz database is read up to " + std::to_string(last_check_year()) +
                              " only: give a YEAR");
        }
        return check_zones_against_system(s, year);
    }
    const std::optional<std::string> at = take_option(args, "--at");
    const std::optional<std::string> basis_text = take_option(args, "--basis");
    const std::optional<std::string> country = take_option(args, "--country");
    end_options(args);
    if (args.empty()) throw usage_error("tz needs a zone name or abbreviation, --list or --check");
    expect_no_more(args, 1);
    const std::string& zone = args[0];
    if (country && country->size() != 2) throw usage_error("--country needs two letters, not " + quote_input(*country));
    const double instant = at ? parse_datetime_value(*at, "--at") : missing_instant();
    const std::int32_t basis = basis_text ? parse_zone_basis(*basis_text) : TZ_LOCAL;
    // The guard exists only with --country, and is built in place because it cannot be copied.
    // Declared at this level, it covers both the lookup and the system zone note, and restores the
    // country when the function ends.
    std::optional<country_override> override_country;
    if (country) override_country.emplace(s, *country);

    const zone_answer answer = look_up(s, zone, instant, basis);
    if (answer.status < 0) {
        std::cerr << "kloc: " << quote_input(zone) << " is no zone name, abbreviation or generic name here (status "
                  << answer.status << ")\n";
        return 1;
    }
    std::cout << "abbreviation  " << answer.abbrev << "\n"
              << "offset        " << utc_offset_text(s, answer.offset) << " (" << answer.offset << " s)\n"
              << "daylight      " << (answer.status == 1 ? "yes" : "no") << "\n"
              << "shift         " << utc_offset_text(s, answer.shift) << " (" << answer.shift << " s)\n";
    note_system_zone(s, zone, instant, basis, answer.offset);
    return 0;
}

int run_utc_offset(session& s, arguments& args) {
    const std::optional<std::string> capacity_text = take_option(args, "--capacity");
    end_options(args);
    if (args.empty()) throw usage_error("utc-offset needs a number of seconds");
    expect_no_more(args, 1);
    // strtod sets errno on a range error but does not clear it, so an older error would look like
    // a bad number.
    errno = 0;
    char* end = nullptr;
    const double seconds = std::strtod(args[0].c_str(), &end);
    // The end pointer refuses trailing text such as "90x", errno refuses values out of range, and
    // isfinite refuses "inf" and "nan", which strtod accepts.
    if (args[0].empty() || errno != 0 || end != args[0].c_str() + args[0].size() || !std::isfinite(seconds)) {
        throw usage_error("utc-offset needs a number of seconds, not " + quote_input(args[0]));
    }
    const auto capacity =
        static_cast<std::int32_t>(capacity_text ? parse_integer(*capacity_text, 0, 6, "--capacity") : 6);
    char buffer[8];
    std::int32_t length = 0;
    s.module->format_utc_offset()(seconds, buffer, capacity, &length);
    // The length is held to the capacity as well: with --capacity 3 at most 3 bytes are printed,
    // even if the slot reports a longer text.
    std::cout << std::string(buffer, static_cast<std::size_t>(std::clamp(length, 0, capacity))) << "\n";
    return 0;
}

}  // namespace kloc::tool
