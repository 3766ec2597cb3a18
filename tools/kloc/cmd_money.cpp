// kloc money and kloc read-number / read-money / read-percent: slots 10, 9, 11 and 12
// on the session's locale.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "host/number_input.h"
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
        throw usage_error("amount must be a number such as 1234.5 or -0.25 (or '.' for missing), not '" + text + "'");
    }
    return value;
}

std::int32_t currency_item(arguments& args) {
    const std::string text = take_option(args, "--item").value_or("170");
    if (text != "170" && text != "171") throw usage_error("--item must be 170 (CURR_FMT_L) or 171 (CURR_FMT_I)");
    return text == "170" ? ITEM_CURR_FMT_L : ITEM_CURR_FMT_I;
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
    if (args.empty()) throw usage_error("the command needs the text to read");
    expect_no_more(args, 1);
    // The locale's own spaces, signs, marks and digits as the slot reads them.
    const std::string text = refhost::prepare_number_input(s.host, s.locale, item, args[0]);
    double result = 0;
    format_request req{};
    req.width = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 0x7FFFFFFF));
    req.source = text.data();
    req.source_size = req.width;
    req.target = &result;
    req.locale = s.locale;
    const std::int32_t status = slot(nullptr, nullptr, 0, item, &req);
    if (status != KLOC_OK) return report_failure(status);
    std::cout << value_text(result) << "\n";
    return 0;
}

}  // namespace

int run_money(session& s, arguments& args) {
    const auto width = static_cast<std::int32_t>(
        parse_integer(take_option(args, "--width").value_or("12"), 0, FIELD_CAPACITY, "width"));
    const auto decimals =
        static_cast<std::int32_t>(parse_integer(take_option(args, "--decimals").value_or("2"), 0, 31, "decimals"));
    const std::int32_t item = currency_item(args);
    if (args.empty()) throw usage_error("money needs an amount");
    expect_no_more(args, 1);
    const double amount = parse_amount(args[0]);

    char field[FIELD_CAPACITY];
    std::memset(field, 0, sizeof field);
    format_request req{};
    req.width = width;
    req.decimals = decimals;
    req.source = &amount;
    req.source_size = sizeof amount;
    req.target = field;
    req.capacity = FIELD_CAPACITY;
    req.locale = s.locale;
    const std::int32_t status = s.module->format_money()(nullptr, nullptr, 0, item, &req);
    if (status != KLOC_OK) return report_failure(status);
    const std::int32_t shown = width == 0 ? 0 : std::clamp(req.length, 0, FIELD_CAPACITY);
    std::cout << '"' << std::string(field, static_cast<std::size_t>(shown)) << '"';
    if (req.width != width) std::cout << " (width lowered to " << req.width << ")";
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
