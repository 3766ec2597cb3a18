// Formatted texts as the tool writes them: bare on one line by default, or as the whole
// field in quotes (--field).
#include <string>
#include <string_view>

#include "tools/kloc/tool.h"

namespace kloc::tool {

std::string one_line_text(std::string_view text) {
    // The escapes that keep a text on one line; every other control byte as printable shows it.
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\': shown += "\\\\"; break;
            case '\n': shown += "\\n"; break;
            case '\t': shown += "\\t"; break;
            case '\r': shown += "\\r"; break;
            default: shown += printable(std::string_view(&c, 1));
        }
    }
    return shown;
}

std::string shown_text(std::string_view text, std::string_view field, bool as_field) {
    return as_field ? "\"" + one_line_text(field) + "\"" : one_line_text(text);
}

}  // namespace kloc::tool
