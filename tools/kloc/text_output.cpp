// Formatted texts as the tool writes them: bare on one line by default, or as the whole
// field in quotes (--field).
#include <string>
#include <string_view>

#include "tools/kloc/tool.h"

namespace kloc::tool {

std::string one_line_text(std::string_view text) { return api::one_line(text); }

std::string shown_text(std::string_view text, std::string_view field, bool as_field) {
    return as_field ? "\"" + one_line_text(field) + "\"" : one_line_text(text);
}

}  // namespace kloc::tool
