// Example locales beside the built-in en_US, with real number and money conventions,
// for tests and the tool. Each starts as a copy of en_US; its identity items, money
// and number items (155 to 186), the conventions records built from them and its
// country are its own.
#include <string_view>

#include "host/reference_host.h"

namespace kloc::refhost {
namespace {

struct item_text {
    int item;
    const char* text;
};

struct example_locale {
    const char* name;
    const char* country;
    conventions_facts facts;  // what the conventions records do not take from the items
    item_text items[38];      // identity items 0-5 and the money and number items 155-186
};

// Locales whose format items read the locale's conventions.
#define KLOC_FORMAT_ITEMS \
    {170, "NLMNY"}, {171, "NLMNYI"}, {183, "NLNUM"}, {184, "NLNUMI"}, {185, "NLPCT"}, {186, "NLPCTI"}

const example_locale EXAMPLE_LOCALE_RECORDS[] = {
    // ',' decimal mark, '.' groups, symbol after the amount: "1.234,50 €", "-1.234,50 €".
    {"de_DE",
     "DE",
     {.international_p_sep_by_space = 1,
      .international_n_sep_by_space = 1,
      .percent_symbol = "%",
      .percent_layout = {{0, 1, 1}, {0, 1, 1}}},  // "12,5 %"
     {{0, "de_DE"}, {1, "German"}, {2, ""}, {3, "Germany"}, {4, "de"}, {5, "DE"},
      {155, "EUR"}, {156, "\u20AC"}, {157, ","}, {158, "."}, {159, "3"}, {160, ""}, {161, "-"}, {162, "2"},
      {163, "1"}, {164, "0"}, {165, "1"}, {166, "0"}, {167, "1"}, {168, "1"}, {169, "1"},
      {172, ","}, {173, "."}, {174, "3"}, {175, ""}, {176, "-"}, {177, "0"}, {178, "0"}, {179, "0"},
      {180, "0"}, {181, "1"}, {182, "1"}, KLOC_FORMAT_ITEMS}},
    // A blank as the group mark, symbol after the amount: "1 234,50 €", "-1 234,50 €".
    {"fr_FR",
     "FR",
     {.international_p_sep_by_space = 1,
      .international_n_sep_by_space = 1,
      .percent_symbol = "%",
      .percent_layout = {{0, 1, 1}, {0, 1, 1}}},  // "12,5 %"
     {{0, "fr_FR"}, {1, "French"}, {2, ""}, {3, "France"}, {4, "fr"}, {5, "FR"},
      {155, "EUR"}, {156, "\u20AC"}, {157, ","}, {158, " "}, {159, "3"}, {160, ""}, {161, "-"}, {162, "2"},
      {163, "1"}, {164, "0"}, {165, "1"}, {166, "0"}, {167, "1"}, {168, "1"}, {169, "1"},
      {172, ","}, {173, " "}, {174, "3"}, {175, ""}, {176, "-"}, {177, "0"}, {178, "0"}, {179, "0"},
      {180, "0"}, {181, "1"}, {182, "1"}, KLOC_FORMAT_ITEMS}},
    // An apostrophe as the group mark, the sign right after the symbol for negatives:
    // "CHF 1'234.50", "CHF-1'234.50".
    {"de_CH",
     "CH",
     {.international_p_sep_by_space = 1,
      .international_n_sep_by_space = 0,  // the international record too: "CHF-1'234.50"
      .percent_symbol = "%",
      .percent_layout = {{0, 0, 1}, {0, 0, 1}}},
     {{0, "de_CH"}, {1, "German"}, {2, ""}, {3, "Switzerland"}, {4, "de"}, {5, "CH"},
      {155, "CHF"}, {156, "CHF"}, {157, "."}, {158, "'"}, {159, "3"}, {160, ""}, {161, "-"}, {162, "2"},
      {163, "1"}, {164, "1"}, {165, "1"}, {166, "1"}, {167, "0"}, {168, "1"}, {169, "4"},
      {172, "."}, {173, "'"}, {174, "3"}, {175, ""}, {176, "-"}, {177, "0"}, {178, "0"}, {179, "0"},
      {180, "0"}, {181, "1"}, {182, "1"}, KLOC_FORMAT_ITEMS}},
    // US accounting style: negatives in parentheses (sign position 0), positives keep
    // a place for the ')': "$1,234.50 ", "($1,234.50)".
    {"en_US@accounting",
     "US",
     {.international_p_sep_by_space = 1,
      .international_n_sep_by_space = 1,
      .percent_symbol = "%",
      .percent_layout = {{0, 0, 1}, {0, 0, 0}}},  // "(12.5%)"
     {{0, "en_US@accounting"}, {1, "English"}, {2, ""}, {3, "United States"}, {4, "en"}, {5, "US"},
      {155, "USD"}, {156, "$"}, {157, "."}, {158, ","}, {159, "3"}, {160, ""}, {161, "-"}, {162, "2"},
      {163, "1"}, {164, "1"}, {165, "0"}, {166, "1"}, {167, "0"}, {168, "1"}, {169, "0"},
      {172, "."}, {173, ","}, {174, "3"}, {175, ""}, {176, "-"}, {177, "0"}, {178, "0"}, {179, "0"},
      {180, "0"}, {181, "1"}, {182, "0"}, KLOC_FORMAT_ITEMS}},
};

#undef KLOC_FORMAT_ITEMS

const example_locale* find_example(std::string_view name) {
    for (const example_locale& e : EXAMPLE_LOCALE_RECORDS) {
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
    set_conventions_facts(data, e->facts);
    data.record[7] = static_cast<std::uint8_t>(e->country[0]);
    data.record[8] = static_cast<std::uint8_t>(e->country[1]);
}

}  // namespace kloc::refhost
