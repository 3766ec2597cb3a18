#include "tools/kloc/tool.h"

namespace kloc::tool {

const std::vector<command>& commands() {
    static const std::vector<command> table = {
        {"version", "kloc version", "show the module's image and version records", true, run_version},
        {"item", "kloc item N|KEY [--locale L]", "show a locale item (slot 7)", true, run_item},
        {"items", "kloc items [--locale L]", "list every locale item with its number, key and value", true, run_items},
        {"money", "kloc money VALUE [--width N] [--decimals D] [--item 170|171] [--locale L]",
         "write an amount of money in a field (slot 10)", true, run_money},
        {"read-number", "kloc read-number TEXT [--locale L]", "read a number written the locale's way (slot 9)",
         true, run_read_number},
        {"read-money", "kloc read-money TEXT [--item 170|171] [--locale L]", "read an amount of money (slot 11)",
         true, run_read_money},
        {"read-percent", "kloc read-percent TEXT [--locale L]", "read a percentage; '%' divides by 100 (slot 12)",
         true, run_read_percent},
    };
    return table;
}

}  // namespace kloc::tool
