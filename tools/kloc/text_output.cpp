// Formatted texts as the tool writes them: bare on one line by default, or as the whole
// field in quotes (--field).
#include <string>
#include <string_view>

#include "tools/kloc/tool.h"

namespace kloc::tool {

std::string one_line_text(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': shown += "\\\\"; break;
            case '\n': shown += "\\n"; break;
            case '\t': shown += "\\t"; break;
            case '\r': shown += "\\r"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    shown += "\\x";
                    shown += HEX[byte >> 4];
                    shown += HEX[byte & 0xF];
                } else {
                    shown += c;
                }
        }
    }
    return shown;
}

std::string shown_text(std::string_view text, std::string_view field, bool as_field) {
    return as_field ? "\"" + one_line_text(field) + "\"" : one_line_text(text);
}

}  // namespace kloc::tool
