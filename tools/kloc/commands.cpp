#include "tools/kloc/tool.h"

namespace kloc::tool {

const std::vector<command>& commands() {
    static const std::vector<command> table = {
        {"version", "kloc version", "show the module's image and version records", true, run_version},
        {"item", "kloc item N|KEY [--locale L]", "show a locale item (slot 7)", true, run_item},
        {"items", "kloc items [--locale L]", "list every locale item with its number, key and value", true, run_items},
        {"format", "kloc format date|datetime|time VALUE [PATTERN] [--item N] [--width N] [--decimals D] [--unrounded] [--zone NAME] [--locale L]", "write a date (slot 1), datetime (slot 2) or time (slot 3) by a pattern or pattern item", true, run_format},
        {"tz", "kloc tz ZONE [--at DATETIME] [--basis local|utc|standard|daylight] [--country CC] | kloc tz --list", "a zone's abbreviation, offset and daylight state (slot 22), or every zone name", true, run_tz},
        {"utc-offset", "kloc utc-offset SECONDS", "an offset in seconds as +hh:mm (slot 20)", true, run_utc_offset},
        {"week", "kloc week YYYY-MM-DD [--convention U|W|V] [--width N]",
         "write a date as a week date, and its week number (slots 13 and 15)", true, run_week},
        {"read-week", "kloc read-week TEXT [--convention U|W|V] [--window YEAR]",
         "read a week date such as 2024-W05-2 (slot 14)", true, run_read_week},
        {"read", "kloc read date|datetime|time TEXT [PATTERN] [--item N] [--locale L]", "read a date, datetime or time by a pattern or pattern item (slots 4-6)", true, run_read},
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
