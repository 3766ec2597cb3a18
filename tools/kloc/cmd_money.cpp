// kloc money and kloc read-number / read-money / read-percent: slots 10, 9, 11 and 12
// on the session's locale.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "host/number_input.h"
#include "kloc/caller_requests.h"
#include "kloc/kloc.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {
namespace {

constexpr int FIELD_CAPACITY = 256;

// A whole amount, a decimal or an E-notation number; "." is the missing value.
double parse_amount(const std::string& text) {
    if (text == ".") return std::bit_cast<double>(MISSING_VALUE_BITS);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        throw usage_error("amount must be a number such as 1234.5 or -0.25 (or '.' for missing), not " + quote_input(text));
    }
    return value;
}

// The currency layout of --item: 170 (CURR_FMT_L, the default) or 171 (CURR_FMT_I), by
// number or key.
std::int32_t currency_item(arguments& args) {
    const std::optional<std::string> text = take_option(args, "--item");
    if (!text) return ITEM_CURR_FMT_L;
    const std::int32_t item = parse_item(*text);
    if (item != ITEM_CURR_FMT_L && item != ITEM_CURR_FMT_I) {
        throw usage_error("--item must be 170 (CURR_FMT_L) or 171 (CURR_FMT_I), not " + quote_input(*text));
    }
    return item;
}

int report_failure(std::int32_t status) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(status));
    std::cerr << "kloc: status " << status << " (" << hex << "): " << status_meaning(status) << "\n";
    return 1;
}

// The value as the shortest text that reads back to it; the missing value as ".".
std::string value_text(double v) {
    if ((std::bit_cast<std::uint64_t>(v) & 0x7FF0000000000000ull) == 0x7FF0000000000000ull) return ".";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

int read_text(session& s, arguments& args, kloc_number_fn slot, std::int32_t item) {
    end_options(args);
    if (args.empty()) throw usage_error("the command needs the text to read");
    expect_no_more(args, 1);
    std::string storage;
    double result = 0;
    const std::int32_t status = api::read_number_text(s.host, slot, s.locale, item, args[0], storage, &result);
    if (status == KLOC_BAD_ARGUMENT) {
        std::cerr << "kloc: the text " << quote_input(args[0]) << " is longer than the " << api::NUMBER_TEXT_BYTES
                  << " bytes a number is read from\n";
        return 1;
    }
    if (status == KLOC_OUT_OF_RANGE) {
        std::cerr << "kloc: no number in the text " << quote_input(args[0]) << " (status " << status << ")\n";
        return 1;
    }
    if (status != KLOC_OK) return report_failure(status);
    std::cout << value_text(result) << "\n";
    return 0;
}

}  // namespace

int run_money(session& s, arguments& args) {
    const std::optional<std::string> width_text = take_option(args, "--width");
    const std::optional<std::string> decimals_text = take_option(args, "--decimals");
    const bool as_field = take_flag(args, "--field");
    const std::int32_t item = currency_item(args);
    end_options(args);
    if (args.empty()) throw usage_error("money needs an amount");
    expect_no_more(args, 1);
    const double amount = parse_amount(args[0]);
    // Without --width the widest field the slot writes, so that the whole amount shows;
    // with it, the slot fits the amount into that width.
    const auto width = static_cast<std::int32_t>(
        width_text ? parse_integer(*width_text, 0, FIELD_CAPACITY, "--width") : api::MONEY_FIELD_WIDTH);
    const std::int32_t decimals = decimals_text
                                      ? static_cast<std::int32_t>(parse_integer(*decimals_text, 0, 31, "--decimals"))
                                      : api::currency_decimals(*s.module, s.locale);

    // The missing value is written as no text, as the other front doors write it.
    if (std::isnan(amount)) {
        std::cout << shown_text({}, std::string(width_text ? static_cast<std::size_t>(width) : 0, ' '), as_field)
                  << "\n";
        return 0;
    }
    const api::money_text money = api::write_money(*s.module, s.locale, amount, width, decimals, item);
    if (money.status != KLOC_OK) return report_failure(money.status);
    if (!width_text && !money.whole) {
        std::cerr << "kloc: the amount needs a field wider than " << api::MONEY_FIELD_WIDTH
                  << " bytes to be shown whole (--width N fits it into N bytes)\n";
        return 1;
    }
    // --field shows the field of the --width given; without one, the narrowest field that
    // holds the text (from its first byte to the end of the field).
    const std::string_view whole = money.field;
    const std::size_t text_start = money.text.empty() ? whole.size() : whole.find(money.text);
    const std::string_view shown_field = width_text ? whole : whole.substr(std::min(text_start, whole.size()));
    std::cout << shown_text(money.text, shown_field, as_field);
    if (as_field && money.width != width) {
        std::cout << " (width lowered to " << money.width << ")";
    }
    std::cout << "\n";
    return 0;
}

int run_read_number(session& s, arguments& args) {
    return read_text(s, args, s.module->read_number(), ITEM_DEC_FMT_L);
}

int run_read_money(session& s, arguments& args) {
    const std::int32_t item = currency_item(args);
    return read_text(s, args, s.module->read_money(), item);
}

int run_read_percent(session& s, arguments& args) {
    return read_text(s, args, s.module->read_percent(), ITEM_PCT_FMT_L);
}

}  // namespace kloc::tool
