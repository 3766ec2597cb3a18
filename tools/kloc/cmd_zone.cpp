// kloc zone: the zone in force for the locale (slots 16, 18, 19, 22 without a zone text,
// 23 and 24). kloc zone-offset NAME: a named zone's offset now (slot 17). kloc zone-known
// NAME: whether a text is a zone name (slot 25).
#include <algorithm>
#include <iostream>
#include <string>

#include "kloc/slots.h"
#include "kloc/status.h"
#include "tools/kloc/system_zone_note.h"
#include "tools/kloc/tool.h"
#include "tools/kloc/values.h"

namespace kloc::tool {
namespace {

// Larger than the context record's fields, so that the slots never refuse for room.
constexpr std::int32_t TEXT_CAPACITY = 64;

std::string offset_line(const session& s, double seconds) {
    return utc_offset_text(s, seconds) + " (" + host_number(seconds) + " s)";
}

// The active zone's name or abbreviation through slot 18 or 19; "(none)" when none is set.
std::string active_text(const session& s, kloc_tz_active_text_fn slot) {
    char buffer[TEXT_CAPACITY];
    std::int32_t length = 0;
    const std::int32_t status = slot(s.locale, buffer, TEXT_CAPACITY, &length, nullptr);
    if (status != KLOC_OK) return "(status " + std::to_string(status) + ")";
    if (length <= 0) return "(none)";
    return std::string(buffer, static_cast<std::size_t>(std::min(length, TEXT_CAPACITY)));
}

// The daylight flag of the zone in force, as slot 22 returns it without a zone text.
std::string daylight_text(std::int32_t flag) {
    if (flag == 1) return "yes";
    if (flag == 0) return "no";
    return "status " + std::to_string(flag);
}

std::string zone_text_argument(arguments& args, const char* command) {
    end_options(args);
    if (args.empty()) throw usage_error(std::string(command) + " needs a zone text");
    expect_no_more(args, 1);
    if (args[0].size() > MAX_TEXT_BYTES) throw usage_error("the zone text is too long");
    return args[0];
}

}  // namespace

int run_zone(session& s, arguments& args) {
    const std::optional<std::string> at = take_option(args, "--at");
    const std::optional<std::string> basis_text = take_option(args, "--basis");
    end_options(args);
    expect_no_more(args, 0);
    const double instant = at ? parse_datetime_value(*at, "--at") : parse_datetime_value(".", "--at");
    const std::int32_t basis = basis_text ? parse_zone_basis(*basis_text) : TZ_LOCAL;
    const double offset_at = s.module->tz_active_offset_at()(s.locale, instant, basis);

    // Slot 22 without a zone text reports the recorded daylight flag.
    char abbrev[TEXT_CAPACITY];
    std::int32_t abbrev_length = 0;
    const std::int32_t daylight = s.module->tz_lookup()(s.locale, nullptr, 0, instant, abbrev, TEXT_CAPACITY,
                                                        &abbrev_length, nullptr, nullptr, basis);
    std::cout << "name          " << active_text(s, s.module->tz_active_name()) << "\n"
              << "abbreviation  " << active_text(s, s.module->tz_active_abbrev()) << "\n"
              << "offset        " << offset_line(s, s.module->tz_active_offset()(s.locale)) << "\n"
              << "daylight      " << daylight_text(daylight) << "\n"
              << "at            " << (at ? iso_datetime(instant) : std::string("now")) << " ("
              << (basis_text ? *basis_text : std::string("local")) << ")\n"
              << "offset at     " << offset_line(s, offset_at) << "\n"
              << "shift at      " << offset_line(s, s.module->tz_active_dst_shift()(s.locale, instant, basis)) << "\n";
    // The offset now is noted by --zone already.
    if (at && !is_missing(instant)) {
        note_system_zone(s, active_text(s, s.module->tz_active_name()), instant, basis, offset_at);
    }
    return 0;
}

int run_zone_offset(session& s, arguments& args) {
    const std::string zone = zone_text_argument(args, "zone-offset");
    double offset = 0;
    const std::int32_t status =
        s.module->tz_offset_for_name()(s.locale, zone.data(), static_cast<std::int32_t>(zone.size()), &offset);
    if (status != KLOC_OK) {
        std::cerr << "kloc: unknown zone " << quote_input(zone)
                  << ": no zone name, abbreviation or generic name (status " << status << ")\n";
        return 1;
    }
    std::cout << offset_line(s, offset) << "\n";
    const std::string_view name = std::string_view(zone).substr(0, zone.find_last_not_of(' ') + 1);
    note_system_zone(s, name, s.host.now_utc(), TZ_UTC, offset);
    return 0;
}

int run_zone_known(session& s, arguments& args) {
    const std::string zone = zone_text_argument(args, "zone-known");
    const std::int32_t status = s.module->tz_name_known()(zone.data(), static_cast<std::int32_t>(zone.size()));
    std::cout << (status == KLOC_OK ? "known" : "unknown") << "\n";
    if (status == KLOC_OK) return 0;
    // As grep -q: exit code 1 for no match.
    std::cerr << "kloc: " << quote_input(zone) << " is no zone name of the module's tables\n";
    return 1;
}

}  // namespace kloc::tool
