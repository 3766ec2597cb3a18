// The options every command takes: --locale, --encoding, --zone (and --module, taken
// once by main), before or after the command; and the run of one command line on a loaded
// session.
#include <algorithm>
#include <bit>
#include <iostream>
#include <string>

#include "kloc/slots.h"
#include "kloc/status.h"
#include "tools/kloc/system_zone_note.h"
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
        throw usage_error("unknown zone " + quote_input(name) + ": no zone name, abbreviation or generic name (kloc tz --list)");
    }
    if (name.size() > sizeof context_settings::zone_name) {
        throw usage_error("the zone name " + quote_input(name) + " is longer than the host's " +
                          std::to_string(sizeof context_settings::zone_name) + " bytes");
    }
    const auto length = static_cast<std::size_t>(std::clamp<std::int32_t>(abbrev_length, 0, sizeof abbrev));
    s.host.set_zone(s.locale, name, std::string_view(abbrev, length), offset, status == 1, shift);
    note_system_zone(s, name, s.host.now_utc(), TZ_UTC, offset);
}

// The options every command takes, which may also come before the command.
struct common_option {
    const char* name;
    bool takes_value;  // "--locale de_DE" or "--locale=de_DE"; else a flag
};
const common_option COMMON_OPTIONS[] = {
    {"--locale", true},
    {"--zone", true},
    {"--encoding", true},
    {"--module", true},
    {"--no-tz-note", false},
};

// The option's name without "=VALUE".
std::string option_name(const std::string& word) { return word.substr(0, word.find('=')); }

const common_option* find_common_option(const std::string& word) {
    const std::string name = option_name(word);
    for (const common_option& option : COMMON_OPTIONS) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

}  // namespace

bool is_common_option(const std::string& word) { return find_common_option(word) != nullptr; }

arguments command_first(arguments args) {
    std::size_t command = 0;
    while (command < args.size()) {
        const common_option* option = find_common_option(args[command]);
        if (option == nullptr) break;
        const bool value_follows = option->takes_value && args[command].find('=') == std::string::npos;
        if (value_follows && command + 1 >= args.size()) throw usage_error(args[command] + " needs a value");
        command += value_follows ? 2 : 1;
    }
    if (command > 0 && command == args.size()) throw usage_error("no command given (kloc --help lists them)");
    if (command < args.size() && args[command].rfind("--", 0) == 0 && args[command] != "--help") {
        std::string allowed;
        for (const common_option& option : COMMON_OPTIONS) allowed += std::string(allowed.empty() ? "" : " ") + option.name;
        throw usage_error("unknown option " + quote_input(option_name(args[command])) + " before the command (only the common " +
                          "options may come there: " + allowed + ")");
    }
    std::rotate(args.begin(), args.begin() + static_cast<long>(command), args.end());
    return args;
}

void apply_common_options(session& s, arguments& args) {
    const std::string asked = take_option(args, "--locale").value_or("en_US");
    const std::string locale = api::known_locale_name(s.host, asked);
    if (locale.empty()) {
        throw usage_error("unknown locale " + quote_input(asked) +
                          " (names as ICU spells them, BCP 47 such as de-DE, or POSIX such as de_DE.UTF-8)");
    }
    s.locale = s.host.locale(locale);
    s.host.set_current_locale(s.locale);
    const std::string encoding = take_option(args, "--encoding").value_or("utf8");
    if (encoding == "utf8") {
        s.host.set_encoding(refhost::encoding::utf8);
    } else if (encoding == "single") {
        s.host.set_encoding(refhost::encoding::single_byte);
    } else {
        throw usage_error("--encoding must be utf8 or single, not " + quote_input(encoding));
    }
    // Host options start unset; a command that takes one (item --gstyle) sets it itself.
    s.host.set_option("GSTYLE", false);
    s.tz_notes = !take_flag(args, "--no-tz-note");
    const std::optional<std::string> zone = take_option(args, "--zone");
    s.zone_set = zone.has_value();
    if (zone) {
        set_zone(s, *zone);
    } else {
        s.host.clear_zone(s.locale);
    }
}

int run_command(session& s, arguments args) {
    args = command_first(std::move(args));
    if (args.empty()) throw usage_error("no command given (kloc --help lists them)");
    const command& c = find_command(args[0]);
    args.erase(args.begin());
    if (take_flag(args, "--help")) {
        print_command_help(std::cout, c);
        return 0;
    }
    const auto names_module = [](const std::string& a) { return a == "--module" || a.rfind("--module=", 0) == 0; };
    if (std::any_of(args.begin(), args.end(), names_module)) {
        throw usage_error("--module is given once, before any line of a batch");
    }
    s.notes.clear();
    // A batch hands the common options on to its lines.
    if (c.run != run_batch) apply_common_options(s, args);
    const int code = c.run(s, args);
    // Notes go with an answer: shown after it, on standard error; a batch line shows them itself.
    if (code == 0 && !s.in_batch) {
        for (const std::string& note : s.notes) std::cerr << "kloc: note: " << note << "\n";
    }
    return code;
}

}  // namespace kloc::tool
