// kloc item N|KEY: one locale item through slot 7.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "kloc/item_catalog.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {

std::int32_t parse_item(const std::string& text) {
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
        return static_cast<std::int32_t>(parse_integer(text, -2147483647L - 1, 2147483647L, "the item number"));
    }
    std::string key = text;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::int32_t item = item_number_of_key(key);
    if (item < 0) throw usage_error("unknown item key " + quote_input(text) + " (kloc items lists them)");
    return item;
}

// Items are numbered 0 to ITEM_COUNT - 1; another number is an error of the operation.
bool item_in_range(std::int32_t item) {
    if (item >= 0 && item < ITEM_COUNT) return true;
    std::cerr << "kloc: no item " << item << " (item numbers are 0 to " << ITEM_COUNT - 1 << ")\n";
    return false;
}

int run_item(session& s, arguments& args) {
    const std::optional<std::string> default_text = take_option(args, "--default");
    const std::optional<std::string> capacity_text = take_option(args, "--capacity");
    // The host's GSTYLE option picks the second alternative of a font item.
    s.host.set_option("GSTYLE", take_flag(args, "--gstyle"));
    end_options(args);
    if (args.empty()) throw usage_error("item needs an item number or key");
    expect_no_more(args, 1);
    const std::int32_t item = parse_item(args[0]);
    if (default_text && default_text->size() > MAX_TEXT_BYTES) throw usage_error("--default is too long");
    const auto capacity =
        static_cast<std::int32_t>(capacity_text ? parse_integer(*capacity_text, 0, 4096, "--capacity") : 256);
    if (!item_in_range(item)) return 1;

    // One byte more than the capacity tells a value cut to the capacity from one that fits.
    std::vector<char> buffer(static_cast<std::size_t>(capacity) + 2);
    std::int32_t length = capacity + 1;
    const std::int32_t status =
        s.module->get_item()(s.locale, item, buffer.data(), &length, default_text ? default_text->data() : nullptr,
                             default_text ? static_cast<std::int32_t>(default_text->size()) : 0);
    if (status != KLOC_OK) {
        std::cerr << "kloc: status " << status << ": " << status_meaning(status) << "\n";
        return 1;
    }
    const auto written = static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, capacity + 1));
    const bool cut = written > static_cast<std::size_t>(capacity);
    std::string_view text(buffer.data(), std::min(written, static_cast<std::size_t>(capacity)));
    if (cut && s.host.current_encoding() == refhost::encoding::utf8) {
        // Back to the last whole character: the byte after the capacity tells where one starts.
        const std::string_view with_next(buffer.data(), text.size() + 1);
        text = text.substr(0, api::utf8_prefix_length(with_next, text.size()));
    }
    std::cout << item << " " << item_catalog[item].key << " \"" << one_line_text(text) << "\"\n";
    if (cut) {
        std::cerr << "kloc: the value is cut to the capacity of " << capacity << " bytes\n";
        return 1;
    }
    return 0;
}

}  // namespace kloc::tool
