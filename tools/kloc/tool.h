// Shared pieces of the kloc command-line tool: the session (host, module, locale),
// argument helpers and the command table.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "api/door_rules.h"
#include "host/loader.h"
#include "host/reference_host.h"

namespace kloc::tool {

// The text with control bytes (NUL, line breaks, ...) written as \xNN, so that a message
// that quotes input stays one line.
std::string printable(std::string_view text);

// Input as a message quotes it: in quotes, on one line, at most 60 bytes (the front
// door's rule, api::quoted_input).
inline std::string quote_input(std::string_view text) { return api::quoted_input(text); }

// A formatted text on one line: a backslash, newline, tab and carriage return are written
// as \\, \n, \t and \r, other control bytes as \xNN, every other byte as it is.
std::string one_line_text(std::string_view text);
// What a formatting command prints: the bare text, or with --field (`as_field`) the whole
// field with its padding in double quotes; both on one line as one_line_text writes them.
std::string shown_text(std::string_view text, std::string_view field, bool as_field);

// A usage or input error: reported as one line, exit code 2.
struct usage_error : std::runtime_error {
    explicit usage_error(const std::string& message) : std::runtime_error(printable(message)) {}
};

struct session {
    refhost::reference_host host;
    std::unique_ptr<refhost::loaded_module> module;
    void* locale = nullptr;
    bool in_batch = false;  // lines of kloc batch may not start another batch
    bool tz_notes = true;   // --no-tz-note turns off the notes on the system's tz database
    bool zone_set = false;  // --zone gave the locale a zone in force
    std::vector<std::string> notes;  // the command's notes, shown when it succeeds
};

using arguments = std::vector<std::string>;

// The longest text the tool hands to the module (the module's lengths are 32-bit).
inline constexpr std::size_t MAX_TEXT_BYTES = std::size_t{1} << 20;

// Options stand before a "--" word; every word after it is an operand.
// Removes "--name VALUE" (or "--name=VALUE") from args and returns VALUE, if present.
std::optional<std::string> take_option(arguments& args, const std::string& name);
// Removes "--name" from args; true when it was present.
bool take_flag(arguments& args, const std::string& name);
// Called once a command has taken its options: any option word left before "--" is an
// unknown option (a usage_error), and the "--" is removed, leaving the operands.
void end_options(arguments& args);
// A whole number in [low, high], or a usage_error naming `what`.
long parse_integer(const std::string& text, long low, long high, const std::string& what);
// Fails with a usage_error when arguments remain that the command does not take.
void expect_no_more(const arguments& args, std::size_t used);

// The common options, which may come before the command as well as after it: --locale,
// --zone, --encoding and --module.
bool is_common_option(const std::string& word);
// The command line with the common options given before the command moved behind it, so
// that the command comes first. Any other option before the command is a usage_error.
arguments command_first(arguments args);

// Applies --locale, --encoding and --zone to the session: en_US, single-byte and no zone
// unless they say otherwise, whatever an earlier command of the session chose.
void apply_common_options(session& s, arguments& args);

// Runs one command line (its name first) on a session whose module is loaded; --help
// shows the command's help instead. Returns the exit code; throws usage_error.
int run_command(session& s, arguments args);

// An item number from its number or its key (any case), or a usage_error.
std::int32_t parse_item(const std::string& text);

// An offset in seconds as "+hh:mm" through slot 20.
std::string utc_offset_text(const session& s, double seconds);
// The host's current local datetime (slot 21), in seconds from 1960-01-01T00:00:00.
double host_now(const session& s);
// A zone basis from --basis: local, utc, standard or daylight.
std::int32_t parse_zone_basis(const std::string& text);

// The meaning of a status returned by a slot.
std::string status_meaning(std::int32_t status);

struct command {
    const char* name;
    const char* usage;
    const char* summary;
    const char* details;   // what the arguments and options mean, lines ending in '\n'
    const char* examples;  // command lines that succeed, one a line, each ending in '\n'
    int (*run)(session& s, arguments& args);
};

const std::vector<command>& commands();
// The command of that name, or a usage_error.
const command& find_command(const std::string& name);

// `kloc --help`: every command with its summary and an example, the common options.
void print_help(std::ostream& out);
// `kloc COMMAND --help`: usage, summary, details and examples.
void print_command_help(std::ostream& out, const command& c);

// Commands, one file each.
int run_version(session& s, arguments& args);
int run_item(session& s, arguments& args);
int run_items(session& s, arguments& args);
int run_format(session& s, arguments& args);
int run_tz(session& s, arguments& args);
int run_utc_offset(session& s, arguments& args);
int run_week(session& s, arguments& args);
int run_read_week(session& s, arguments& args);
int run_read(session& s, arguments& args);
int run_money(session& s, arguments& args);
int run_read_number(session& s, arguments& args);
int run_read_money(session& s, arguments& args);
int run_read_percent(session& s, arguments& args);
int run_set_item(session& s, arguments& args);
int run_zone(session& s, arguments& args);
int run_zone_offset(session& s, arguments& args);
int run_zone_known(session& s, arguments& args);
int run_now(session& s, arguments& args);
int run_batch(session& s, arguments& args);

}  // namespace kloc::tool
