// kloc items: every locale item with its number, key and value, through slot 7.
#include <algorithm>
#include <iostream>
#include <string>

#include "kloc/item_catalog.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {

int run_items(session& s, arguments& args) {
    // The host's GSTYLE option picks the second alternative of a font item.
    s.host.set_option("GSTYLE", take_flag(args, "--gstyle"));
    end_options(args);
    expect_no_more(args, 0);
    for (std::int32_t item = 0; item < ITEM_COUNT; ++item) {
        char buffer[256];
        std::int32_t length = sizeof buffer;
        const std::int32_t status = s.module->get_item()(s.locale, item, buffer, &length, nullptr, 0);
        std::cout << item << " " << item_catalog[item].key << " ";
        if (status == KLOC_OK) {
            const auto shown = static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, sizeof buffer));
            std::cout << "\"" << one_line_text(std::string_view(buffer, shown)) << "\"\n";
        } else {
            std::cout << "(status " << status << ")\n";
        }
    }
    return 0;
}

}  // namespace kloc::tool
