// kloc item N|KEY: one locale item through slot 7.
#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "kloc/item_catalog.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {

// Names a locale item by number or key and prints its value as the module's slot returns it.
// parse_item is shared with other commands: it only turns text into a number, so callers that need
// a narrower range check it themselves. run_item hands the number to the slot unchecked and lets
// the returned status decide whether the item exists.
std::int32_t parse_item(const std::string& text) {
    // A leading digit or '-' settles that this is a number; anything else, even an empty text, is
    // looked up as a key.
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
        return static_cast<std::int32_t>(parse_integer(text, -2147483647L - 1, 2147483647L, "the item number"));
    }
    std::string key = text;
    // Keys match in either case. The cast to unsigned char is needed because toupper is undefined
    // for negative char values.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::int32_t item = item_number_of_key(key);
    if (item < 0) throw usage_error("unknown item key '" + text + "' (kloc items lists them)");
    return item;
}

int run_item(session& s, arguments& args) {
    const std::optional<std::string> default_text = take_option(args, "--default");
    const std::optional<std::string> capacity_text = take_option(args, "--capacity");
    // The host's GSTYLE option picks the second alternative of a font item.
    s.host.set_option("GSTYLE", take_flag(args, "--gstyle"));
    if (args.empty()) throw usage_error("item needs an item number or key");
    expect_no_more(args, 1);
    const std::int32_t item = parse_item(args[0]);
    if (default_text && default_text->size() > MAX_TEXT_BYTES) throw usage_error("--default is too long");
    const auto capacity =
        static_cast<std::int32_t>(capacity_text ? parse_integer(*capacity_text, 0, 4096, "--capacity") : 256);

    // One byte more than the capacity gives the slot a real buffer even for --capacity 0.
    std::vector<char> buffer(static_cast<std::size_t>(capacity) + 1);
    // Goes in as the capacity and comes back as the length of the text.
    std::int32_t length = capacity;
    const std::int32_t status =
        s.module->get_item()(s.locale, item, buffer.data(), &length, default_text ? default_text->data() : nullptr,
                             default_text ? static_cast<std::int32_t>(default_text->size()) : 0);
    if (status != KLOC_OK) {
        std::cerr << "kloc: status " << status << ": " << status_meaning(status) << " (item numbers are 0 to "
                  << ITEM_COUNT - 1 << ")\n";
        return 1;
    }
    const std::size_t shown = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), buffer.size());
    std::cout << item << " " << (item < ITEM_COUNT ? item_catalog[item].key : "(no such item)") << " \""
              << std::string(buffer.data(), shown) << "\"\n";
    return 0;
}

}  // namespace kloc::tool
