#include "tools/kloc/tool.h"

namespace kloc::tool {

const std::vector<command>& commands() {
    static const std::vector<command> table = {
        {"version", "kloc version", "show the module's image and version records", true, run_version},
        {"item", "kloc item N|KEY [--locale L]", "show a locale item (slot 7)", true, run_item},
        {"items", "kloc items [--locale L]", "list every locale item with its number, key and value", true, run_items},
    };
    return table;
}

}  // namespace kloc::tool
