// Shared pieces of the kloc command-line tool: the session (host, module, locale),
// argument helpers and the command table.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/loader.h"
#include "host/reference_host.h"

namespace kloc::tool {

// A usage or input error: reported as one line, exit code 2.
struct usage_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct session {
    refhost::reference_host host;
    std::unique_ptr<refhost::loaded_module> module;
    void* locale = nullptr;
};

using arguments = std::vector<std::string>;

// Removes "--name VALUE" from args and returns VALUE, if present.
std::optional<std::string> take_option(arguments& args, const std::string& name);
// Removes "--name" from args; true when it was present.
bool take_flag(arguments& args, const std::string& name);
// A whole number in [low, high], or a usage_error naming `what`.
long parse_integer(const std::string& text, long low, long high, const std::string& what);
// Fails with a usage_error when arguments remain that the command does not take.
void expect_no_more(const arguments& args, std::size_t used);

// Applies --locale and --encoding to the session (en_US and single-byte by default).
void apply_common_options(session& s, arguments& args);

// The meaning of a status returned by a slot.
std::string status_meaning(std::int32_t status);

struct command {
    const char* name;
    const char* usage;
    const char* summary;
    bool needs_module;
    int (*run)(session& s, arguments& args);
};

const std::vector<command>& commands();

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

}  // namespace kloc::tool
