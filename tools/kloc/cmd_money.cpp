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
constexpr std::int32_t WIDEST_MONEY_FIELD = 32;  // wider fields are written as 32 '*'
// The currency's own fraction digits (item 163, MON_FRAC_DIGITS, holds only 0 or 1).
constexpr std::int32_t MONEY_DECIMALS_ITEM = item_number_of_key("MON_INT_FRAC_DIGITS");
static_assert(MONEY_DECIMALS_ITEM == 162);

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

// The currency layout of --item: 170 (CURR_FMT_L, the default) or 171 (CURR_FMT_I), by
// number or key.
std::int32_t currency_item(arguments& args) {
    const std::optional<std::string> text = take_option(args, "--item");
    if (!text) return ITEM_CURR_FMT_L;
    const std::int32_t item = parse_item(*text);
    if (item != ITEM_CURR_FMT_L && item != ITEM_CURR_FMT_I) {
        throw usage_error("--item must be 170 (CURR_FMT_L) or 171 (CURR_FMT_I), not '" + *text + "'");
    }
    return item;
}

// The locale's own decimals for money: item 162 (MON_INT_FRAC_DIGITS), 2 for en_US and
// de_DE, 0 for ja_JP. A locale without a usable value (absent, not a whole number from 0
// to 31) gets 2.
std::int32_t locale_decimals(const session& s) {
    char text[16];
    std::int32_t length = sizeof text;
    const std::int32_t status = s.module->get_item()(s.locale, MONEY_DECIMALS_ITEM, text, &length, nullptr, 0);
    std::int32_t decimals = 0;
    const char* end = text + std::clamp<std::int32_t>(length, 0, sizeof text);
    const auto [stop, error] = std::from_chars(text, end, decimals);
    if (status != KLOC_OK || length <= 0 || error != std::errc() || stop != end || decimals < 0 || decimals > 31) {
        return 2;
    }
    return decimals;
}

// The amount's plain digits at `decimals` places, as the host's number text has them
// before the slot lays them out; the missing value as ".".
std::string plain_amount(double amount, std::int32_t decimals) {
    if ((std::bit_cast<std::uint64_t>(amount) & 0x7FF0000000000000ull) == 0x7FF0000000000000ull) return ".";
    char text[400];  // the largest double has 309 digits, and at most 31 decimals follow
    const int length = std::snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals), std::fabs(amount));
    return std::string(text, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
}

std::size_t digit_count(std::string_view text) {
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), is_digit));
}

// The text of a money field: the slot writes it right-aligned, and a text never starts
// or ends with a blank, so the blanks at both ends are padding (the one after a positive
// amount keeps it in line with a negative amount in parentheses).
std::string_view money_text(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return field.substr(field.size());
    return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

// One call of slot 10 and the field it wrote.
struct money_field {
    std::int32_t status = 0;
    format_request request{};
    char field[FIELD_CAPACITY] = {};

    // The field as the slot reports it written (nothing at width 0).
    std::string_view whole() const {
        const std::int32_t length = request.width == 0 ? 0 : std::clamp(request.length, 0, FIELD_CAPACITY);
        return std::string_view(field, static_cast<std::size_t>(length));
    }
};

money_field write_money(const session& s, const double& amount, std::int32_t width, std::int32_t decimals,
                        std::int32_t item) {
    money_field money;
    money.request = amount_request(amount, width, decimals, money.field, FIELD_CAPACITY, s.locale);
    money.status = s.module->format_money()(nullptr, nullptr, 0, item, &money.request);
    return money;
}

// Whether the text in the widest field is the whole amount: the slot, fitting a longer
// one, drops separators, then decimals, then digits, so lost digits show as fewer digits
// than the amount has at `decimals` places; at none when the locale writes no decimals
// (no decimal mark), which the text of 1 tells.
bool shown_whole(const session& s, const double& amount, std::int32_t decimals, std::int32_t item,
                 std::string_view text) {
    if (digit_count(text) >= digit_count(plain_amount(amount, decimals))) return true;
    const double one = 1;
    const money_field probe = write_money(s, one, WIDEST_MONEY_FIELD, decimals, item);
    const bool no_decimals = probe.status == KLOC_OK && digit_count(money_text(probe.whole())) == 1;
    return no_decimals && digit_count(text) >= digit_count(plain_amount(amount, 0));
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
    format_request req = text_request(
        text.data(), static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 0x7FFFFFFF)), &result, s.locale);
    const std::int32_t status = slot(nullptr, nullptr, 0, item, &req);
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
    if (args.empty()) throw usage_error("money needs an amount");
    expect_no_more(args, 1);
    const double amount = parse_amount(args[0]);
    // Without --width the widest field the slot writes, so that the whole amount shows;
    // with it, the slot fits the amount into that width.
    const auto width = static_cast<std::int32_t>(
        width_text ? parse_integer(*width_text, 0, FIELD_CAPACITY, "width") : WIDEST_MONEY_FIELD);
    const std::int32_t decimals = decimals_text
                                      ? static_cast<std::int32_t>(parse_integer(*decimals_text, 0, 31, "decimals"))
                                      : locale_decimals(s);

    money_field money = write_money(s, amount, width, decimals, item);
    if (money.status != KLOC_OK) return report_failure(money.status);
    const std::string_view text = money_text(money.whole());
    if (!width_text && !shown_whole(s, amount, decimals, item, text)) {
        std::cerr << "kloc: the amount needs a field wider than " << WIDEST_MONEY_FIELD
                  << " bytes to be shown whole (--width N fits it into N bytes)\n";
        return 1;
    }
    // --field shows the field of the --width given; without one, the narrowest field that
    // holds the text (from its first byte to the end of the field).
    const std::string_view whole = money.whole();
    const auto text_start = static_cast<std::size_t>(text.data() - whole.data());
    const std::string_view shown_field = width_text ? whole : whole.substr(text_start);
    std::cout << shown_text(text, shown_field, as_field);
    if (as_field && money.request.width != width) {
        std::cout << " (width lowered to " << money.request.width << ")";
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
