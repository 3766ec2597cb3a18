// The tool's help: `kloc --help` and `kloc COMMAND --help`.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/kloc/tool.h"

namespace kloc::tool {
namespace {

// Builds the two kinds of help as plain text on a stream the caller passes in. print_help walks
// the command table for a summary and one example each, then adds the two constant texts;
// print_command_help shows one command's usage, details and all its examples, then the common
// options alone. The option text is kept by hand apart from the table that command_first parses
// by, so a new common option has to be added in both places.
const char* const COMMON_OPTIONS =
    "  --locale L              en_US (built in, the default) or any locale ICU knows: de_DE, fr_FR,\n"
    "                          ja_JP, sv_SE, ar_EG, ...; also the examples de_CH and en_US@accounting;\n"
    "                          BCP 47 (de-DE), POSIX (de_DE.UTF-8, de_DE@euro) and zh_CN (zh_Hans_CN)\n"
    "  --zone NAME             the zone in force for the locale: a zone name, abbreviation or generic\n"
    "                          name, resolved by the module at the current time (kloc tz --list)\n"
    "  --encoding utf8|single  the host's text encoding (default utf8; single: one byte a character)\n"
    "  --no-tz-note            no note where the system's tz database gives a zone another offset\n"
    "  --module PATH           the module file (default $KLOC_MODULE, else the installed one, else\n"
    "                          the build's zubxkloc.so)\n"
    "  --                      ends the options: every word after it is an operand\n"
    "  --version               the tool's version (kloc --version)\n";

// Printed by print_help only. Backslashes are doubled for the compiler: four in the source show as
// two, and \\n shows as a backslash and an n.
const char* const VALUES =
    "Dates are YYYY-MM-DD or days from 1960-01-01; datetimes YYYY-MM-DDTHH:MM[:SS[.F]] or seconds from\n"
    "1960-01-01T00:00:00; times H:MM[:SS[.F]] or seconds; '.' is the host's missing value. Results are\n"
    "shown both ways. Items are named by number or key (32 or DATE_FULL_FORMAT, any case).\n"
    "Formatted texts (format, money, week) are printed bare on one line, a backslash, newline, tab\n"
    "and carriage return in them written as \\\\, \\n, \\t and \\r; --field prints the field in\n"
    "double quotes with its padding; item values are shown the same way. Errors are one line on\n"
    "standard error (quoting at most 60 bytes of the input), with exit code 1 for an operation\n"
    "that failed and 2 for a usage error (an unknown option anywhere included); a read in part\n"
    "exits with its status (1 or 2).\n";

// The first line of a text.
std::string first_line(const char* text) {
    // A text without a newline is returned whole; otherwise the newline itself is left out, as the
    // caller adds its own.
    const char* end = std::strchr(text, '\n');
    return end ? std::string(text, end) : std::string(text);
}

// Empty rows get no indent, so blank lines carry no trailing spaces. A newline at the end of the
// text adds no extra row.
void print_indented(std::ostream& out, const char* text, const char* indent) {
    for (const char* line = text; *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        const std::string row = end ? std::string(line, end) : std::string(line);
        out << (row.empty() ? "" : indent) << row << "\n";
        // Without a further newline this lands on the terminating zero, which ends the loop.
        line = end ? end + 1 : line + row.size();
    }
}

}  // namespace

void print_help(std::ostream& out) {
    out << "usage: kloc [COMMON OPTIONS] COMMAND [ARGS] [OPTIONS]\n"
           "       kloc COMMAND --help     one command in full, with examples\n"
           "       kloc batch < FILE       one command a line, one result line each, in one process\n"
           "\ncommands:\n";
    for (const command& c : commands()) {
        std::string name = c.name;
        // Pads to 13 characters but never cuts: "batch" gets 8 spaces, while a 15-character name
        // stays whole and pushes its summary 2 columns right.
        name.resize(std::max<std::size_t>(name.size(), 13), ' ');
        out << "  " << name << " " << c.summary << "\n"
            << "                e.g. " << first_line(c.examples) << "\n";
    }
    out << "\ncommon options (every command; before or after the command):\n" << COMMON_OPTIONS << "\n" << VALUES;
}

// Takes details and examples as newline-separated texts and indents them row by row, so the
// command table needs no indentation of its own.
void print_command_help(std::ostream& out, const command& c) {
    out << "usage: " << c.usage << "\n  " << c.summary << "\n\n";
    print_indented(out, c.details, "  ");
    out << "\nexamples:\n";
    print_indented(out, c.examples, "  ");
    out << "\ncommon options (before or after the command):\n" << COMMON_OPTIONS;
}

}  // namespace kloc::tool
