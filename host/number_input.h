// A number, amount or percentage as a person or ICU writes it in a locale, made into
// the text that the module's reading slots (9, 11, 12) take: the front doors call this
// before they hand a text to those slots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/reference_host.h"
#include "kloc/item_catalog.h"
#include "kloc/kloc.h"

namespace kloc::refhost {

// Which reading slot the text goes to: it decides whether the locale's money marks or
// its number marks apply.
enum class number_input_kind { number, money, percent };

// The kind of reading an item's conventions record serves: CURR_FMT_L and CURR_FMT_I
// money, PCT_FMT_L and PCT_FMT_I percentages, any other item numbers.
inline number_input_kind number_input_kind_of_item(std::int32_t item) {
    if (item == ITEM_CURR_FMT_L || item == ITEM_CURR_FMT_I) return number_input_kind::money;
    if (item == ITEM_PCT_FMT_L || item == ITEM_PCT_FMT_I) return number_input_kind::percent;
    return number_input_kind::number;
}

// The UTF-8 text `text` prepared for the reading slots of locale `locale_name` (spelled
// as ICU spells it; a name ICU does not know gets no locale marks), whose conventions
// record for the slot's item is `conventions`:
// - bidirectional marks and embedding controls are dropped;
// - the locale's own decimal mark, group mark, minus sign and percent sign (as ICU has
//   them for the locale's default digits and for Latin digits), where they are not
//   ASCII, become the record's decimal mark, group mark and negative sign ('-' when it
//   has none) and '%';
// - no-break, narrow no-break, thin, figure and hair spaces become a blank, U+2212 '-';
// - a decimal digit of any script becomes its ASCII digit.
// Everything else, and bytes that are not UTF-8, are kept as they are. The result is
// never longer than `text`. Safe to call from several threads. A host built without ICU
// has no such data: its texts go to the readers as they are.
std::string prepare_number_input(std::string_view text, std::string_view locale_name, number_input_kind kind,
                                 const numeric_conventions& conventions);

// The same for a locale handle of `host` and the item number that the reading slot will
// be called with (170 or 171 for slot 11, 185 for slot 12, 183 for slot 9). When that
// item carries no conventions record only the locale-independent rules apply.
std::string prepare_number_input(reference_host& host, void* locale, std::int32_t item, std::string_view text);

}  // namespace kloc::refhost
