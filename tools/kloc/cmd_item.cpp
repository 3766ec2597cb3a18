// kloc item N|KEY: one locale item through slot 7.
#include <cctype>
#include <iostream>
#include <string>

#include "kloc/item_catalog.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {

int run_item(session& s, arguments& args) {
    if (args.empty()) throw usage_error("item needs an item number or key");
    expect_no_more(args, 1);
    const std::string& what = args[0];
    int item = -1;
    if (!what.empty() && (std::isdigit(static_cast<unsigned char>(what[0])) || what[0] == '-')) {
        item = static_cast<int>(parse_integer(what, -2147483647L - 1, 2147483647L, "item number"));
    } else {
        item = item_number_of_key(what);
        if (item < 0) throw usage_error("unknown item key '" + what + "'");
    }
    char buffer[256];
    std::int32_t length = sizeof buffer;
    const std::int32_t status = s.module->get_item()(s.locale, item, buffer, &length, nullptr, 0);
    if (status != KLOC_OK) {
        std::cerr << "kloc: status " << status << ": " << status_meaning(status) << "\n";
        return 1;
    }
    std::cout << item << " " << (item < ITEM_COUNT ? item_catalog[item].key : "") << " \"" << std::string(buffer, static_cast<std::size_t>(length))
              << "\"\n";
    return 0;
}

}  // namespace kloc::tool
