// A locale's four numeric_conventions records follow its items. Every record field that
// a money or number item holds (items 155 to 182) is built from that item's text, so
// that storing such an item, through slot 8 or the host's own calls, changes what slots
// 9 to 12 read. What no item holds is the locale's conventions_facts.
#pragma once

#include <cstdint>
#include <string>

#include "host/conventions_builder.h"

namespace kloc::refhost {

struct locale_data;

// What the records hold that no item does.
struct conventions_facts {
    // A blank between the international currency code (CURR_FMT_I) and the amount, for
    // values not below zero and below zero; the local record takes its blanks from the
    // items.
    std::int32_t international_p_sep_by_space = 1;
    std::int32_t international_n_sep_by_space = 1;
    // The percent record (PCT_FMT_L, PCT_FMT_I): its symbol and its layout. Its marks,
    // signs and grouping are the number items'.
    std::string percent_symbol = "%";
    number_layout percent_layout;
};

// True for the items that records are built from.
bool feeds_conventions(int item);

// Builds the four records of `data` from its items and facts.
void build_conventions(locale_data& data);

// Gives `data` these facts and builds its records again.
void set_conventions_facts(locale_data& data, const conventions_facts& facts);

// Points the items that carry a record (170, 171, 183 to 186) at `data`'s own records.
void wire_conventions(locale_data& data);

}  // namespace kloc::refhost
