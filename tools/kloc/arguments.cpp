#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "kloc/status.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {

std::string printable(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the control test
        // below; the cast keeps UTF-8 text unescaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            // High half first: byte 0x1B gives \x1B.
            shown += HEX[byte >> 4];
            shown += HEX[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

namespace {

constexpr const char* END_OF_OPTIONS = "--";

// The number of words before "--" (all of them without one).
std::size_t option_words(const arguments& args) {
    return static_cast<std::size_t>(std::find(args.begin(), args.end(), END_OF_OPTIONS) - args.begin());
}

bool looks_like_option(const std::string& word) { return word.size() > 2 && word.rfind("--", 0) == 0; }

}  // namespace

std::optional<std::string> take_option(arguments& args, const std::string& name) {
    const std::size_t options = option_words(args);
    for (std::size_t i = 0; i < options; ++i) {
        if (args[i] == name) {
            if (i + 1 >= options) throw usage_error(name + " needs a value");
            std::string value = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            return value;
        }
        if (args[i].rfind(name + "=", 0) == 0) {
            std::string value = args[i].substr(name.size() + 1);
            args.erase(args.begin() + static_cast<long>(i));
            return value;
        }
    }
    return std::nullopt;
}

bool take_flag(arguments& args, const std::string& name) {
    const auto options_end = args.begin() + static_cast<long>(option_words(args));
    auto found = std::find(args.begin(), options_end, name);
    if (found == options_end) return false;
    args.erase(found);
    return true;
}

void end_options(arguments& args) {
    const std::size_t options = option_words(args);
    for (std::size_t i = 0; i < options; ++i) {
        if (looks_like_option(args[i])) {
            throw usage_error("unknown option " + quote_input(args[i].substr(0, args[i].find('='))) +
                              " (kloc COMMAND --help lists the command's options; -- ends the options)");
        }
    }
    if (options < args.size()) args.erase(args.begin() + static_cast<long>(options));
}

long parse_integer(const std::string& text, long low, long high, const std::string& what) {
    if (text.empty()) throw usage_error(what + " is empty");
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < low || value > high) {
        throw usage_error(what + " must be a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not " + quote_input(text));
    }
    return value;
}

void expect_no_more(const arguments& args, std::size_t used) {
    if (args.size() <= used) return;
    if (looks_like_option(args[used])) {
        throw usage_error("unknown option " + quote_input(args[used]) +
                          " (kloc COMMAND --help lists the command's options)");
    }
    throw usage_error("unexpected argument " + quote_input(args[used]));
}

std::string status_meaning(std::int32_t status) { return api::status_meaning(status); }

}  // namespace kloc::tool
