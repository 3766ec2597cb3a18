// kloc batch: one command a line from standard input, run in one loaded module, with one
// result line each on standard output: the command's output joined into one line, or
// "error: MESSAGE".
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "tools/kloc/batch_words.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {
namespace {

// Lines longer than this are refused whole (the rest of the line is read and dropped).
constexpr std::size_t LONGEST_LINE = MAX_TEXT_BYTES;

// Options a batch hands to each of its lines that does not give its own.
const char* const LINE_DEFAULT_OPTIONS[] = {"--locale", "--encoding", "--zone"};

// Reads one line without its '\n' (and a '\r' before it); false at the end of input.
// A line longer than LONGEST_LINE leaves `line` cut and sets `too_long`.
bool read_line(std::streambuf& in, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    int c = in.sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.sbumpc()) {
        if (line.size() < LONGEST_LINE) {
            line += static_cast<char>(c);
        } else {
            too_long = true;
        }
    }
    if (!too_long && !line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool is_skipped(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

bool has_option(const arguments& words, const std::string& name) {
    for (const std::string& w : words) {
        if (w == name || w.rfind(name + "=", 0) == 0) return true;
    }
    return false;
}

// Output lines joined by tabs: the result is one line whatever the command wrote.
std::string one_line(const std::string& text) {
    std::string joined = text;
    while (!joined.empty() && joined.back() == '\n') joined.pop_back();
    for (char& c : joined) {
        if (c == '\n') c = '\t';
    }
    return joined;
}

// A command's error text without the tool's own "kloc: " prefixes.
std::string error_text(const std::string& text) {
    std::string message = one_line(text);
    for (std::size_t at = 0; (at = message.find("kloc: ", at)) != std::string::npos;) {
        if (at == 0 || message[at - 1] == '\t') {
            message.erase(at, 6);
        } else {
            at += 6;
        }
    }
    return message;
}

// Runs one line's words with standard output and error captured; returns the result line.
std::string run_line(session& s, const arguments& words, std::size_t& failed) {
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* const saved_out = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const saved_err = std::cerr.rdbuf(err.rdbuf());
    // A command may leave format flags behind; each line starts from the defaults.
    const std::ios defaults(nullptr);
    std::cout.copyfmt(defaults);
    std::cout.clear();
    int code = 0;
    try {
        code = run_command(s, words);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        code = 2;
    } catch (...) {
        err << "unexpected failure\n";
        code = 1;
    }
    std::cout.rdbuf(saved_out);
    std::cerr.rdbuf(saved_err);
    // Notes on the answer (kloc: note: on standard error elsewhere) are fields of its line.
    std::string notes;
    for (const std::string& note : std::exchange(s.notes, {})) notes += "\tnote: " + note;
    if (code == 0) return one_line(out.str()) + notes;
    ++failed;
    const std::string message = error_text(err.str().empty() ? out.str() : err.str());
    return "error: " + (message.empty() ? "exit code " + std::to_string(code) : message);
}

}  // namespace

int run_batch(session& s, arguments& args) {
    if (s.in_batch) throw usage_error("a batch line cannot start another batch");
    arguments defaults;
    for (const char* name : LINE_DEFAULT_OPTIONS) {
        if (const std::optional<std::string> value = take_option(args, name)) {
            defaults.push_back(name);
            defaults.push_back(*value);
        }
    }
    const bool no_tz_note = take_flag(args, "--no-tz-note");
    end_options(args);
    expect_no_more(args, 0);
    arguments probe = defaults;  // refuses a bad default before any input is read
    apply_common_options(s, probe);
    s.notes.clear();  // each line notes what concerns its answer

    s.in_batch = true;
    std::size_t failed = 0;
    std::size_t answered = 0;
    std::string line;
    bool too_long = false;
    std::streambuf& in = *std::cin.rdbuf();
    while (read_line(in, line, too_long)) {
        std::string result;
        if (too_long) {
            ++failed;
            result = "error: the line is longer than " + std::to_string(LONGEST_LINE) + " bytes";
        } else if (is_skipped(line)) {
            continue;
        } else {
            try {
                arguments words = split_words(line);
                for (std::size_t i = 0; i + 1 < defaults.size(); i += 2) {
                    if (!has_option(words, defaults[i])) words.insert(words.end(), {defaults[i], defaults[i + 1]});
                }
                if (no_tz_note && !has_option(words, "--no-tz-note")) words.push_back("--no-tz-note");
                result = run_line(s, words, failed);
            } catch (const usage_error& e) {
                ++failed;
                result = std::string("error: ") + e.what();
            }
        }
        std::cout << result << '\n' << std::flush;
        ++answered;
    }
    s.in_batch = false;
    if (failed == 0) return 0;
    std::cerr << "kloc: " << failed << " of " << answered << " lines failed\n";
    return 1;
}

}  // namespace kloc::tool
