#include "host/locale_conventions.h"

#include <string_view>

#include "host/fitted_text.h"
#include "host/host_text.h"
#include "host/reference_host.h"
#include "kloc/item_catalog.h"

namespace kloc::refhost {
namespace {

consteval int item(std::string_view key) {
    const std::int32_t n = item_number_of_key(key);
    if (n < 0) throw "no item has this key";
    return n;
}

// The items one kind of record (money, or plain numbers) takes its marks, signs,
// grouping and layout from.
struct record_items {
    int decimal;
    int group;
    int group_size;
    int positive;
    int negative;
    int first_layout;  // P_CS_PRECEDES; the other five follow it as LAYOUT_ITEM_FIELDS
};

constexpr record_items MONEY_ITEMS{item("MON_DECIMAL_POINT"), item("MON_THOUSANDS_SEP"), item("MON_GROUPING"),
                                   item("MON_POSITIVE_SIGN"),  item("MON_NEGATIVE_SIGN"), item("MON_P_CS_PRECEDES")};
constexpr record_items NUMBER_ITEMS{item("NUM_DECIMAL_POINT"), item("NUM_THOUSANDS_SEP"), item("NUM_GROUPING"),
                                    item("NUM_POSITIVE_SIGN"),  item("NUM_NEGATIVE_SIGN"), item("NUM_P_CS_PRECEDES")};
constexpr int LAYOUT_ITEM_COUNT = static_cast<int>(std::size(LAYOUT_ITEM_FIELDS));

static_assert(item("MON_P_SEP_BY_SPACE") == MONEY_ITEMS.first_layout + 1);
static_assert(item("MON_N_CS_PRECEDES") == MONEY_ITEMS.first_layout + 2);
static_assert(item("MON_N_SEP_BY_SPACE") == MONEY_ITEMS.first_layout + 3);
static_assert(item("MON_P_SIGN_POSN") == MONEY_ITEMS.first_layout + 4);
static_assert(item("MON_N_SIGN_POSN") == MONEY_ITEMS.first_layout + 5);
static_assert(item("NUM_P_SEP_BY_SPACE") == NUMBER_ITEMS.first_layout + 1);
static_assert(item("NUM_N_CS_PRECEDES") == NUMBER_ITEMS.first_layout + 2);
static_assert(item("NUM_N_SEP_BY_SPACE") == NUMBER_ITEMS.first_layout + 3);
static_assert(item("NUM_P_SIGN_POSN") == NUMBER_ITEMS.first_layout + 4);
static_assert(item("NUM_N_SIGN_POSN") == NUMBER_ITEMS.first_layout + 5);

// The places of the record: the symbol keeps a NUL after it, marks and signs hold two bytes.
constexpr std::size_t SYMBOL_BYTES = sizeof(numeric_conventions::currency_symbol) - 1;
constexpr std::size_t MARK_BYTES = sizeof(numeric_conventions::decimal_mark);

// The items that carry a record, and the record each carries.
struct carried_record {
    int item;
    numeric_conventions locale_data::*record;
};

constexpr carried_record CARRIED_RECORDS[] = {
    {ITEM_CURR_FMT_L, &locale_data::currency_local}, {ITEM_CURR_FMT_I, &locale_data::currency_international},
    {ITEM_DEC_FMT_L, &locale_data::decimal},         {ITEM_DEC_FMT_I, &locale_data::decimal},
    {ITEM_PCT_FMT_L, &locale_data::percent},         {ITEM_PCT_FMT_I, &locale_data::percent},
};

std::string_view text_of(const locale_data& d, int n) {
    const locale_item& record = d.items[static_cast<std::size_t>(n)];
    return {record.text, static_cast<std::size_t>(record.length)};
}

// An integer item as slot 8 reads it; a text that is not an integer (which slot 8
// never stores) counts as 0.
std::int32_t integer_of(const locale_data& d, int n) {
    const std::string_view text = text_of(d, n);
    std::int32_t value = 0;
    if (number_text_to_int(text.data(), static_cast<std::int32_t>(text.size()), nullptr, &value) != 0) return 0;
    return value;
}

// Marks and signs are fitted into their two bytes as the ICU locales fit theirs; a mark
// that cannot be fitted becomes the plain one.
conventions_fields fields_of(const locale_data& d, const record_items& from, std::string_view symbol) {
    conventions_fields f;
    f.symbol = fit_mark(symbol, SYMBOL_BYTES);
    f.decimal = fit_mark(text_of(d, from.decimal), MARK_BYTES, ".");
    f.group = fit_mark(text_of(d, from.group), MARK_BYTES, " ");
    f.group_size = integer_of(d, from.group_size);
    f.positive = fit_mark(text_of(d, from.positive), MARK_BYTES, "+");
    f.negative = fit_mark(text_of(d, from.negative), MARK_BYTES, "-");
    for (int k = 0; k < LAYOUT_ITEM_COUNT; ++k) f.*LAYOUT_ITEM_FIELDS[k] = integer_of(d, from.first_layout + k);
    return f;
}

bool is_record_item(const record_items& r, int n) {
    return n == r.decimal || n == r.group || n == r.group_size || n == r.positive || n == r.negative ||
           (n >= r.first_layout && n < r.first_layout + LAYOUT_ITEM_COUNT);
}

}  // namespace

bool feeds_conventions(int item) {
    return item == ITEM_INT_CURRENCY_SYMBOL || item == ITEM_CURRENCY_SYMBOL || is_record_item(MONEY_ITEMS, item) ||
           is_record_item(NUMBER_ITEMS, item);
}

void build_conventions(locale_data& data) {
    const conventions_fields local = fields_of(data, MONEY_ITEMS, text_of(data, ITEM_CURRENCY_SYMBOL));
    data.currency_local = make_conventions(local);

    conventions_fields international = local;
    international.symbol = fit_mark(text_of(data, ITEM_INT_CURRENCY_SYMBOL), SYMBOL_BYTES);
    international.p_sep_by_space = data.facts.international_p_sep_by_space;
    international.n_sep_by_space = data.facts.international_n_sep_by_space;
    data.currency_international = make_conventions(international);

    const conventions_fields number = fields_of(data, NUMBER_ITEMS, "");
    data.decimal = make_conventions(number);

    conventions_fields percent = number;
    percent.symbol = fit_mark(data.facts.percent_symbol, SYMBOL_BYTES);
    set_layout(percent, data.facts.percent_layout);
    data.percent = make_conventions(percent);
}

void set_conventions_facts(locale_data& data, const conventions_facts& facts) {
    data.facts = facts;
    build_conventions(data);
}

void wire_conventions(locale_data& data) {
    for (const carried_record& c : CARRIED_RECORDS) {
        data.items[static_cast<std::size_t>(c.item)].conventions = &(data.*c.record);
    }
}

}  // namespace kloc::refhost
