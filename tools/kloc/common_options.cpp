// The options every command takes: --locale, --encoding and --zone; and the run of one
// command line on a loaded session.
#include <algorithm>
#include <bit>
#include <iostream>
#include <string>

#include "kloc/slots.h"
#include "kloc/status.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {
namespace {

// Resolves NAME through the module's own zone search (slot 22) at the current instant and
// makes it the zone in force for the session's locale.
void set_zone(session& s, const std::string& name) {
    char abbrev[sizeof context_settings::abbrev];
    std::int32_t abbrev_length = 0;
    double offset = 0;
    double shift = 0;
    const double now = std::bit_cast<double>(MISSING_VALUE_BITS);  // the host's current UTC time
    const std::int32_t status =
        name.empty() || name.size() > MAX_TEXT_BYTES
            ? KLOC_FAILED
            : s.module->tz_lookup()(s.locale, name.data(), static_cast<std::int32_t>(name.size()), now, abbrev,
                                    sizeof abbrev, &abbrev_length, &offset, &shift, TZ_UTC);
    if (status < 0) {
        throw usage_error("unknown zone '" + name + "': no zone name, abbreviation or generic name (kloc tz --list)");
    }
    if (name.size() > sizeof context_settings::zone_name) {
        throw usage_error("the zone name '" + name + "' is longer than the host's " +
                          std::to_string(sizeof context_settings::zone_name) + " bytes");
    }
    const auto length = static_cast<std::size_t>(std::clamp<std::int32_t>(abbrev_length, 0, sizeof abbrev));
    s.host.set_zone(s.locale, name, std::string_view(abbrev, length), offset, status == 1, shift);
}

}  // namespace

void apply_common_options(session& s, arguments& args) {
    const std::string locale = take_option(args, "--locale").value_or("en_US");
    if (!s.host.has_locale(locale)) throw usage_error("unknown locale '" + locale + "'");
    s.locale = s.host.locale(locale);
    s.host.set_current_locale(s.locale);
    const std::string encoding = take_option(args, "--encoding").value_or("single");
    if (encoding == "utf8") {
        s.host.set_encoding(refhost::encoding::utf8);
    } else if (encoding == "single") {
        s.host.set_encoding(refhost::encoding::single_byte);
    } else {
        throw usage_error("--encoding must be utf8 or single, not '" + encoding + "'");
    }
    // Host options start unset; a command that takes one (item --gstyle) sets it itself.
    s.host.set_option("GSTYLE", false);
    const std::optional<std::string> zone = take_option(args, "--zone");
    if (zone) {
        set_zone(s, *zone);
    } else {
        s.host.clear_zone(s.locale);
    }
}

int run_command(session& s, arguments args) {
    const command& c = find_command(args.at(0));
    args.erase(args.begin());
    if (take_flag(args, "--help")) {
        print_command_help(std::cout, c);
        return 0;
    }
    const auto names_module = [](const std::string& a) { return a == "--module" || a.rfind("--module=", 0) == 0; };
    if (std::any_of(args.begin(), args.end(), names_module)) {
        throw usage_error("--module is given once, before any line of a batch");
    }
    // A batch hands the common options on to its lines.
    if (c.run != run_batch) apply_common_options(s, args);
    return c.run(s, args);
}

}  // namespace kloc::tool
