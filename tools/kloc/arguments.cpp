/*
 * Takes a command's argument list apart and turns bytes and status codes into readable text.
 * Options and flags are erased from the list as they are found, so a caller takes those first and
 * calls expect_no_more last, when whatever is left over is an error. Bad input leaves these
 * helpers as a usage_error.
 */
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

// Only the first match is taken, so a repeated option stays in the list for expect_no_more to
// refuse. "--zone=" yields an empty string, which differs from nullopt for an absent option.
std::optional<std::string> take_option(arguments& args, const std::string& name) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size()) throw usage_error(name + " needs a value");
            // Copied before the erase destroys the element. The next word is taken whatever it
            // looks like, even if it starts with "--".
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
    auto found = std::find(args.begin(), args.end(), name);
    if (found == args.end()) return false;
    args.erase(found);
    return true;
}

long parse_integer(const std::string& text, long low, long high, const std::string& what) {
    if (text.empty()) throw usage_error(what + " is empty");
    // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The end check refuses trailing text: "12x" stops at the x.
    if (errno != 0 || end != text.c_str() + text.size() || value < low || value > high) {
        throw usage_error(what + " must be a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not '" + text + "'");
    }
    return value;
}

// `used` counts the leading arguments the caller accepts; args[used] is the first one beyond them.
void expect_no_more(const arguments& args, std::size_t used) {
    if (args.size() <= used) return;
    if (args[used].rfind("--", 0) == 0 && args[used].size() > 2) {
        throw usage_error("unknown option '" + args[used] + "' (kloc COMMAND --help lists the command's options)");
    }
    throw usage_error("unexpected argument '" + args[used] + "'");
}

std::string status_meaning(std::int32_t status) {
    switch (status) {
        case KLOC_OK: return "success";
        case KLOC_FAILED: return "failed: an item or record the host cannot supply, or input that does not fit";
        case KLOC_BAD_DIRECTIVE: return "unrecognised pattern directive";
        case KLOC_OUT_OF_RANGE: return "value out of range or missing";
        case KLOC_CUT: return "text cut to fit its field, or a value outside its range";
        case KLOC_PARTIAL: return "a time was read only in part";
        case KLOC_BAD_ARGUMENT: return "bad argument";
        case KLOC_WIDTH_TOO_SMALL: return "width below 1";
        case KLOC_WIDTH_TOO_LARGE: return "width above 32";
        case KLOC_DECIMALS_TOO_SMALL: return "decimals below 0";
        case KLOC_DECIMALS_TOO_LARGE: return "decimals above 31";
        case KLOC_STRAY_PARENTHESIS: return "malformed number: a '(' is left after the sign";
        case KLOC_ONLY_SIGNS: return "malformed number: nothing but sign characters";
        case refhost::HOST_BAD_NUMBER_TEXT: return "the host cannot read the number text";
        default: return "a status of the host";
    }
}

}  // namespace kloc::tool
