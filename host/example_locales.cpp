// Example locales beside the built-in en_US, with real number and money conventions,
// for tests and the tool. Each starts as a copy of en_US; its identity items, money
// and number items (155 to 186), conventions records and country are its own.
#include <string_view>

#include "host/reference_host.h"

namespace kloc::refhost {
namespace {

// One side (values not below zero, or below zero) of a conventions record.
struct sign_layout {
    int cs_precedes;
    int sep_by_space;
    int sign_posn;
};

struct conventions_values {
    const char* symbol;
    const char* decimal;
    const char* group;
    int group_size;
    const char* positive;
    const char* negative;
    sign_layout p;
    sign_layout n;
};

struct item_text {
    int item;
    const char* text;
};

struct example_locale {
    const char* name;
    const char* country;
    conventions_values currency_local;
    conventions_values currency_international;
    conventions_values decimal;
    conventions_values percent;
    item_text items[38];  // identity items 0-5 and the money and number items 155-186
};

// Locales whose format items read the locale's conventions.
#define KLOC_FORMAT_ITEMS \
    {170, "NLMNY"}, {171, "NLMNYI"}, {183, "NLNUM"}, {184, "NLNUMI"}, {185, "NLPCT"}, {186, "NLPCTI"}

const example_locale kExamples[] = {
    // ',' decimal mark, '.' groups, symbol after the amount: "1.234,50 €", "-1.234,50 €".
    {"de_DE",
     "DE",
     {"\u20AC", ",", ".", 3, "", "-", {0, 1, 1}, {0, 1, 1}},
     {"EUR", ",", ".", 3, "", "-", {0, 1, 1}, {0, 1, 1}},
     {"", ",", ".", 3, "", "-", {0, 0, 1}, {0, 0, 1}},
     {"%", ",", ".", 3, "", "-", {0, 1, 1}, {0, 1, 1}},
     {{0, "de_DE"}, {1, "German"}, {2, ""}, {3, "Germany"}, {4, "de"}, {5, "DE"},
      {155, "EUR"}, {156, "\u20AC"}, {157, ","}, {158, "."}, {159, "3"}, {160, ""}, {161, "-"}, {162, "2"},
      {163, "1"}, {164, "0"}, {165, "1"}, {166, "0"}, {167, "1"}, {168, "1"}, {169, "1"},
      {172, ","}, {173, "."}, {174, "3"}, {175, ""}, {176, "-"}, {177, "0"}, {178, "0"}, {179, "0"},
      {180, "0"}, {181, "1"}, {182, "1"}, KLOC_FORMAT_ITEMS}},
    // A blank as the group mark, symbol after the amount: "1 234,50 €", "-1 234,50 €".
    {"fr_FR",
     "FR",
     {"\u20AC", ",", " ", 3, "", "-", {0, 1, 1}, {0, 1, 1}},
     {"EUR", ",", " ", 3, "", "-", {0, 1, 1}, {0, 1, 1}},
     {"", ",", " ", 3, "", "-", {0, 0, 1}, {0, 0, 1}},
     {"%", ",", " ", 3, "", "-", {0, 1, 1}, {0, 1, 1}},
     {{0, "fr_FR"}, {1, "French"}, {2, ""}, {3, "France"}, {4, "fr"}, {5, "FR"},
      {155, "EUR"}, {156, "\u20AC"}, {157, ","}, {158, " "}, {159, "3"}, {160, ""}, {161, "-"}, {162, "2"},
      {163, "1"}, {164, "0"}, {165, "1"}, {166, "0"}, {167, "1"}, {168, "1"}, {169, "1"},
      {172, ","}, {173, " "}, {174, "3"}, {175, ""}, {176, "-"}, {177, "0"}, {178, "0"}, {179, "0"},
      {180, "0"}, {181, "1"}, {182, "1"}, KLOC_FORMAT_ITEMS}},
    // An apostrophe as the group mark, the sign right after the symbol for negatives:
    // "CHF 1'234.50", "CHF-1'234.50".
    {"de_CH",
     "CH",
     {"CHF", ".", "'", 3, "", "-", {1, 1, 1}, {1, 0, 4}},
     {"CHF", ".", "'", 3, "", "-", {1, 1, 1}, {1, 0, 4}},
     {"", ".", "'", 3, "", "-", {0, 0, 1}, {0, 0, 1}},
     {"%", ".", "'", 3, "", "-", {0, 0, 1}, {0, 0, 1}},
     {{0, "de_CH"}, {1, "German"}, {2, ""}, {3, "Switzerland"}, {4, "de"}, {5, "CH"},
      {155, "CHF"}, {156, "CHF"}, {157, "."}, {158, "'"}, {159, "3"}, {160, ""}, {161, "-"}, {162, "2"},
      {163, "1"}, {164, "1"}, {165, "1"}, {166, "1"}, {167, "0"}, {168, "1"}, {169, "4"},
      {172, "."}, {173, "'"}, {174, "3"}, {175, ""}, {176, "-"}, {177, "0"}, {178, "0"}, {179, "0"},
      {180, "0"}, {181, "1"}, {182, "1"}, KLOC_FORMAT_ITEMS}},
    // US accounting style: negatives in parentheses (sign position 0), positives keep
    // a place for the ')': "$1,234.50 ", "($1,234.50)".
    {"en_US@accounting",
     "US",
     {"$", ".", ",", 3, "", "-", {1, 0, 1}, {1, 0, 0}},
     {"USD", ".", ",", 3, "", "-", {1, 1, 1}, {1, 1, 0}},
     {"", ".", ",", 3, "", "-", {0, 0, 1}, {0, 0, 0}},
     {"%", ".", ",", 3, "", "-", {0, 0, 1}, {0, 0, 0}},
     {{0, "en_US@accounting"}, {1, "English"}, {2, ""}, {3, "United States"}, {4, "en"}, {5, "US"},
      {155, "USD"}, {156, "$"}, {157, "."}, {158, ","}, {159, "3"}, {160, ""}, {161, "-"}, {162, "2"},
      {163, "1"}, {164, "1"}, {165, "0"}, {166, "1"}, {167, "0"}, {168, "1"}, {169, "0"},
      {172, "."}, {173, ","}, {174, "3"}, {175, ""}, {176, "-"}, {177, "0"}, {178, "0"}, {179, "0"},
      {180, "0"}, {181, "1"}, {182, "0"}, KLOC_FORMAT_ITEMS}},
};

#undef KLOC_FORMAT_ITEMS

void copy_mark(char (&mark)[2], std::string_view text) {
    mark[0] = text.size() > 0 ? text[0] : '\0';
    mark[1] = text.size() > 1 ? text[1] : '\0';
}

numeric_conventions make_record(const conventions_values& v) {
    numeric_conventions c{};
    const std::string_view symbol(v.symbol);
    symbol.copy(c.currency_symbol, sizeof c.currency_symbol - 1);
    copy_mark(c.decimal_mark, v.decimal);
    copy_mark(c.group_mark, v.group);
    c.group_size = v.group_size;
    copy_mark(c.positive_sign, v.positive);
    copy_mark(c.negative_sign, v.negative);
    c.p_cs_precedes = v.p.cs_precedes;
    c.p_sep_by_space = v.p.sep_by_space;
    c.p_sign_posn = v.p.sign_posn;
    c.n_cs_precedes = v.n.cs_precedes;
    c.n_sep_by_space = v.n.sep_by_space;
    c.n_sign_posn = v.n.sign_posn;
    return c;
}

const example_locale* find_example(std::string_view name) {
    for (const example_locale& e : kExamples) {
        if (name == e.name) return &e;
    }
    return nullptr;
}

}  // namespace

bool is_example_locale(std::string_view name) { return find_example(name) != nullptr; }

void fill_example_locale(locale_data& data) {
    const example_locale* e = find_example(data.name);
    if (e == nullptr) return;
    for (const item_text& item : e->items) {
        if (item.text != nullptr) put_item(data, item.item, item.text, 0);
    }
    data.currency_local = make_record(e->currency_local);
    data.currency_international = make_record(e->currency_international);
    data.decimal = make_record(e->decimal);
    data.percent = make_record(e->percent);
    data.record[7] = static_cast<std::uint8_t>(e->country[0]);
    data.record[8] = static_cast<std::uint8_t>(e->country[1]);
}

}  // namespace kloc::refhost
