// kloc set-item N|KEY VALUE: a new item value checked by slot 8, then read back by slot 7.
#include <algorithm>
#include <iostream>
#include <string>

#include "kloc/item_catalog.h"
#include "kloc/status.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {
namespace {

// Why slot 8 refused the value, from the item's catalogue entry.
std::string refusal(std::int32_t item, std::int32_t status, std::size_t length) {
    // Must come before the lookup below, which would otherwise index outside the catalogue.
    if (item < 0 || item >= ITEM_COUNT) return "item numbers are 0 to " + std::to_string(ITEM_COUNT - 1);
    const item_def& def = item_catalog[item];
    if (status == KLOC_BAD_ARGUMENT) {
        // A negative max_length marks an item that cannot be set, so it is tested before the
        // length is blamed.
        if (def.max_length < 0) return std::string(def.key) + " is read-only";
        return std::string(def.key) + " takes at most " + std::to_string(def.max_length) + " bytes, not " +
               std::to_string(length);
    }
    // For an item of kind 1, KLOC_CUT is explained as a number outside its limits. This test must
    // precede the next one, which puts any remaining failure of such an item down to text that is
    // no whole number.
    if (status == KLOC_CUT && def.kind == 1) {
        return std::string(def.key) + " must lie in " + std::to_string(def.min_value) + " to " +
               std::to_string(def.max_value);
    }
    if (def.kind == 1) return std::string(def.key) + " needs a whole number";
    return "the host refused the value (status " + std::to_string(status) + ")";
}

}  // namespace

int run_set_item(session& s, arguments& args) {
    end_options(args);
    if (args.size() < 2) throw usage_error("set-item needs an item number or key and a VALUE");
    expect_no_more(args, 2);
    const std::int32_t item = parse_item(args[0]);
    const std::string& value = args[1];
    if (item < 0 || item >= ITEM_COUNT) {
        std::cerr << "kloc: no item " << item << " (item numbers are 0 to " << ITEM_COUNT - 1 << ")\n";
        return 1;
    }
    if (value.size() > MAX_TEXT_BYTES) throw usage_error("the VALUE is too long");
    const std::int32_t status =
        s.module->set_item()(s.locale, item, value.data(), static_cast<std::int32_t>(value.size()));
    if (status != KLOC_OK) {
        std::cerr << "kloc: status " << status << ": " << refusal(item, status, value.size()) << "\n";
        return 1;
    }
    char buffer[256];
    std::int32_t length = sizeof buffer;
    // Reading the item back shows what the module now holds, not merely what was typed.
    s.module->get_item()(s.locale, item, buffer, &length, nullptr, 0);
    // The reported length is brought into 0 to 256 before it serves as a size, so the view cannot
    // reach past the buffer.
    const auto shown = static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, sizeof buffer));
    std::cout << item << " " << item_catalog[item].key << " \"" << one_line_text(std::string_view(buffer, shown))
              << "\"\n";
    return 0;
}

}  // namespace kloc::tool
