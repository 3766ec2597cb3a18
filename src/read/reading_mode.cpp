/*
 * Picks the reading mode by holding the pattern's date order against the host's DATESTYLE item.
 */
#include "read/reading_mode.h"

#include "frame/host_bridge.h"
#include "kloc/item_catalog.h"
#include "read/read_text.h"

namespace kloc::reader {

reading_mode choose_reading_mode(void* locale, const pattern_tokens& pattern, const nocase_matcher& matcher) {
    return choose_reading_mode(locale, pattern.date_order, pattern.date_letters, matcher);
}

reading_mode choose_reading_mode(void* locale, const char (&date_order)[3], std::int32_t date_letters,
                                 const nocase_matcher& matcher) {
    // Settled before the host is asked, so a pattern of time fields alone fetches no item.
    if (date_letters == 0) return reading_mode::lenient;
    const locale_item* item = nullptr;
    if (host_get_item(locale, ITEM_DATESTYLE, &item) != 0 || item == nullptr) return reading_mode::lenient;
    const counted_text style = item_text(*item);
    constexpr std::int32_t order_length = sizeof(date_order);
    // Blanks count too: a pattern naming only month and day gives "MD ", which differs from "MDY"
    // and so reads strict.
    if (style.length == order_length && matcher.equal(date_order, style.data, order_length)) {
        return reading_mode::lenient;
    }
    return reading_mode::strict;
}

}  // namespace kloc::reader
