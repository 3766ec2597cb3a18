// Slots 1 to 3 with arbitrary patterns (texts, pattern items and lists of them), values,
// widths, selectors and decimals words, over locale items, a zone and an upper-case
// setting that the input chooses, in every encoding.
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/slot_functions.h"
#include "fuzz_state.h"

namespace {

using namespace kloc;

// The items the engine and the entry points read: pattern items, names, the designators,
// the decimal point and the locale id.
constexpr std::int32_t FORMAT_ITEMS[] = {
    ITEM_DATE_FORMAT, ITEM_TIME_FORMAT, ITEM_DATETIME_FORMAT, ITEM_DATETIME_AMPM_FORMAT, ITEM_DATE_SHORT_FORMAT,
    30, 31, 32, ITEM_DATE_FULL_AB_FORMAT, ITEM_TIME_AMPM_FORMAT, ITEM_ABMON01, ITEM_MON01 + 5, ITEM_SA_MON01,
    ITEM_ABDAY1 + 1, ITEM_DAY1, ITEM_SA_ABDAY1 + 2, ITEM_SA_DAY1, ITEM_QTR1 + 1, ITEM_SA_QTR1, ITEM_ABQTR1,
    ITEM_AM, ITEM_PM, ITEM_NUM_DECIMAL_POINT, item_number_of_key("LOCID"),
};

std::int32_t chosen_item(fuzz::fuzz_input& in) {
    const std::uint8_t pick = in.take<std::uint8_t>();
    if (pick & 0x80) return in.take<std::uint8_t>() % ITEM_COUNT;  // any item
    return FORMAT_ITEMS[pick % std::size(FORMAT_ITEMS)];
}

// The host's state for this input: items, encoding, zone, upper-casing, current locale.
void arrange_host(void* locale, fuzz::fuzz_input& in) {
    refhost::reference_host& host = fuzz::fuzz_host();
    fuzz::choose_encoding(host, in.take<std::uint8_t>());
    const std::uint8_t changes = in.take<std::uint8_t>() % 5;
    for (std::uint8_t i = 0; i < changes; ++i) fuzz::change_item(locale, in, chosen_item(in));
    const std::uint8_t setting = in.take<std::uint8_t>();
    if (setting & 1) host.set_upcase_output(locale, true);
    if (setting & 2) host.set_current_locale(setting & 4 ? nullptr : host.default_locale());
    if (setting & 8) {
        const std::string_view name = in.text(52);
        const std::string_view abbrev = in.text(12);
        host.set_zone(locale, name, abbrev, in.take<std::int32_t>() % 100000, setting & 16,
                      setting & 32 ? 3600 : 0);
    }
    if (setting & 64) host.set_item(locale, item_number_of_key("LOCID"), in.text(2));
}

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// What every slot promises about the field and the width variable.
void check_result(std::int32_t status, const std::vector<char>& before, const std::vector<char>& after,
                  std::int32_t width_in, std::int32_t width_out, bool has_field) {
    const std::int64_t capacity = width_in < 0 ? -static_cast<std::int64_t>(width_in) : width_in;
    if (!has_field) {
        if (status >= 0) check(width_out == width_in);
        return;
    }
    switch (status) {
        case KLOC_OK: check(width_out >= 0 && width_out <= capacity); break;
        case KLOC_CUT: check(width_out == width_in); break;
        default:  // nothing written on failure
            check(width_out == width_in);
            check(before == after);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fuzz_input in(data, size);
    void* locale = fuzz::fresh_state(in);
    arrange_host(locale, in);

    const std::uint8_t choice = in.take<std::uint8_t>();
    const int slot = 1 + choice % 3;
    const bool has_field = (choice & 0x80) == 0;
    const std::int32_t width_in = in.take<std::int16_t>();
    const std::int64_t capacity = width_in < 0 ? -static_cast<std::int64_t>(width_in) : width_in;
    // A field of exactly |width| bytes.
    fuzz::exact_bytes out(has_field ? static_cast<std::size_t>(capacity) : 0, '\x5A');
    const std::vector<char> before = out.snapshot();
    std::int32_t width = width_in;
    char* field_bytes = has_field ? out.data() : nullptr;

    std::int32_t status = 0;
    if (slot == 1) {
        const double date = fuzz::real_between(in, -138061 - 10, 6589336 + 10);
        const std::uint8_t how = in.take<std::uint8_t>() % 4;
        if (how == 0) {
            // A list of pattern items ending with 0.
            std::vector<std::int32_t> list;
            const std::uint8_t n = in.take<std::uint8_t>() % 6;
            for (std::uint8_t i = 0; i < n; ++i) {
                const std::int32_t item = in.take<std::uint8_t>() & 1 ? chosen_item(in) : in.take<std::int32_t>();
                if (item != 0) list.push_back(item);
            }
            list.push_back(0);
            const std::int32_t count = -1 - (in.take<std::int32_t>() & 0x7FFFFFFF);
            status = kloc_format_date(locale, field_bytes, &width, list.data(), count, date);
        } else if (how == 1) {
            status = kloc_format_date(locale, field_bytes, &width, nullptr, in.take<std::int32_t>(), date);
        } else {
            const fuzz::exact_bytes pattern(in.rest());
            status = kloc_format_date(locale, field_bytes, &width, pattern.data(), pattern.length(), date);
        }
    } else {
        const auto fn = slot == 2 ? kloc_format_datetime : kloc_format_time;
        const double value = slot == 2 ? fuzz::real_between(in, -11928470400.0 - 10, 569318630400.0 + 10)
                                       : fuzz::real_between(in, -10, 1e16);
        const std::uint8_t how = in.take<std::uint8_t>();
        const bool decimals = how & 1;
        std::int32_t word = in.take<std::uint8_t>() % 40 | (how & 2 ? DECIMALS_UNROUNDED : 0);
        if (how & 4) word = in.take<std::int32_t>();
        // Without a pattern text the selector names an item, with any bits besides; with
        // one it is the text's length, which stays below the decimals bit.
        const bool text_given = (how & 8) == 0;
        const std::int32_t item_selector = in.take<std::int32_t>() & ~SELECTOR_HAS_DECIMALS;
        const fuzz::exact_bytes pattern(in.rest().substr(0, 0xFFF));
        const char* pattern_bytes = text_given ? pattern.data() : nullptr;
        const std::int32_t selector = text_given ? pattern.length() : item_selector;
        if (decimals) {
            status = fn(locale, field_bytes, &width, pattern_bytes, selector | SELECTOR_HAS_DECIMALS, value, word);
        } else {
            status = fn(locale, field_bytes, &width, pattern_bytes, selector, value);
        }
    }
    check_result(status, before, out.snapshot(), width_in, width, has_field);
    return 0;
}
