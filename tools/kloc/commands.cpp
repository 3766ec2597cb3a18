#include "tools/kloc/tool.h"

namespace kloc::tool {

const std::vector<command>& commands() {
    static const std::vector<command> table = {
        {"version", "kloc version", "show the module's image and version records", true, run_version},
        {"item", "kloc item N|KEY [--locale L]", "show a locale item (slot 7)", true, run_item},
        {"items", "kloc items [--locale L]", "list every locale item with its number, key and value", true, run_items},
        {"read", "kloc read date|datetime|time TEXT [PATTERN] [--item N] [--locale L]", "read a date, datetime or time by a pattern or pattern item (slots 4-6)", true, run_read},
    };
    return table;
}

}  // namespace kloc::tool
