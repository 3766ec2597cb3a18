// Slots 1, 2 and 3: choose the pattern, check the value's range and round it, then hand
// it to the pattern engine, which asks the host only for the parts the pattern shows.
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "format/format_pattern.h"
#include "format/rounding.h"
#include "format/value_parts.h"
#include "frame/calendar_facts.h"
#include "frame/host_bridge.h"
#include "frame/slot_functions.h"
#include "kloc/slots.h"
#include "kloc/status.h"

namespace kloc {
namespace {

// Times whose whole hours no longer fit 63 bits: '%H' could not write them in full.
constexpr double LONGEST_TIME = 0x1p63 * 3600;

constexpr char ZONE_SUFFIX[] = " %z";
constexpr std::int32_t ZONE_SUFFIX_LENGTH = 3;
constexpr std::int32_t ZONE_PATTERN_SIZE = 136;

struct pattern_text {
    const char* text = nullptr;
    std::int32_t length = 0;
};

// The text of a pattern item, or a null text when the host cannot supply it. Returned
// by value, so that a slot's chosen pattern may stay in registers; inline in each slot,
// where a call would cost more than reading the record.
[[gnu::always_inline]] inline pattern_text fetch_pattern(void* locale, std::int32_t item,
                                                        std::int32_t* item_width = nullptr) {
    const locale_item* record = nullptr;
    if (host_get_item(locale, item, &record) != 0 || record == nullptr) return {};
    std::int32_t length = record->length;
    if (length > static_cast<std::int32_t>(sizeof record->text)) length = sizeof record->text;
    if (item_width != nullptr) *item_width = record->width;
    return {record->text, length};
}

// The decimals word of slots 2 and 3, split.
struct decimals_word {
    std::int32_t flags = 0;  // handed to the engine as received
    std::int32_t places = 0;
    bool unrounded = false;
};

// 0, or the status for decimal places outside 0 to 31.
std::int32_t check_decimals(const decimals_word& word) {
    if (word.places < 0) return KLOC_DECIMALS_TOO_SMALL;
    if (word.places > 31) return KLOC_DECIMALS_TOO_LARGE;
    return KLOC_OK;
}

// The value rounded to the word's decimal places by round_to_unit.
double rounded_to_places(double value, std::int32_t places) {
    double rounded = value;
    round_to_unit(value, 1 / pow10_table[static_cast<std::size_t>(places)], &rounded);
    return rounded;
}

// True when the value is not its own rounding to the word's decimal places. To whole
// seconds, a whole number other than zero is its own rounding (zero is rounded to +0);
// so is every value of 2^52 and more.
inline bool needs_rounding(double value, const decimals_word& word) {
    if (word.unrounded) return false;
    constexpr double ALL_WHOLE = 0x1p52;
    return word.places != 0 || value == 0 ||
           (std::fabs(value) < ALL_WHOLE && static_cast<double>(static_cast<std::int64_t>(value)) != value);
}

inline double rounded_value(double value, const decimals_word& word) {
    return needs_rounding(value, word) ? rounded_to_places(value, word.places) : value;
}

decimals_word read_decimals(std::int32_t* selector, va_list* rest) {
    decimals_word word;
    if ((*selector & SELECTOR_HAS_DECIMALS) == 0) return word;
    *selector &= ~SELECTOR_HAS_DECIMALS;
    word.flags = va_arg(*rest, std::int32_t);
    word.places = word.flags & ~FLAG_UNROUNDED;
    word.unrounded = (word.flags & FLAG_UNROUNDED) != 0;
    return word;
}

// Slot 2 for a value that needs rounding. Out of line, so that the common path keeps
// nothing in registers across a call.
[[gnu::noinline]] std::int32_t format_rounded_datetime(void* locale, double datetime, decimals_word word,
                                                       pattern_text chosen, char* field, std::int32_t* width) {
    value_parts parts = value_parts::of_datetime(locale, rounded_to_places(datetime, word.places), word.flags);
    return format_value(parts, chosen.text, chosen.length, field, width);
}

// Slot 2 once its pattern is chosen: the range, the rounding, the engine.
[[gnu::always_inline]] inline std::int32_t format_chosen_datetime(void* locale, double datetime, decimals_word word,
                                                                  pattern_text chosen, char* field,
                                                                  std::int32_t* width) {
    // One test for the range and the missing value: a NaN fails it, an infinity is outside.
    if (!(datetime >= FIRST_DATETIME && datetime < END_DATETIME)) return KLOC_OUT_OF_RANGE;
    if (needs_rounding(datetime, word)) return format_rounded_datetime(locale, datetime, word, chosen, field, width);
    value_parts parts = value_parts::of_datetime(locale, datetime, word.flags);
    return format_value(parts, chosen.text, chosen.length, field, width);
}

// Slot 2 with a null pattern: the pattern item in the selector's low byte (none when it
// is 0), with " %z" added under the zone bit. Out of line: the item and its copy are
// kept out of the common path's frame.
[[gnu::noinline]] std::int32_t format_datetime_by_item(void* locale, char* field, std::int32_t* width,
                                                       std::int32_t selector, double datetime, decimals_word word) {
    pattern_text chosen;
    char with_zone[ZONE_PATTERN_SIZE];
    if (selector > 0) {
        chosen = fetch_pattern(locale, selector & SELECTOR_ITEM);
        if (chosen.text == nullptr) return KLOC_FAILED;
        if ((selector & SELECTOR_ZONE_OFFSET) != 0) {
            // Item texts are at most 132 bytes, so the suffix always fits.
            const std::int32_t length = chosen.length < 0 ? 0 : chosen.length;
            std::memcpy(with_zone, chosen.text, static_cast<std::size_t>(length));
            std::memcpy(with_zone + length, ZONE_SUFFIX, ZONE_SUFFIX_LENGTH);
            chosen = {with_zone, length + ZONE_SUFFIX_LENGTH};
        }
    }
    return format_chosen_datetime(locale, datetime, word, chosen, field, width);
}

// Slot 1's list of pattern items ending with 0: the text of the first whose width fits
// the field, or a null text when none does or the host cannot supply one before it.
// Out of line: the common paths keep fewer registers.
[[gnu::noinline]] pattern_text first_fitting_pattern(void* locale, const std::int32_t* items,
                                                   const std::int32_t* width) {
    for (const std::int32_t* item = items; *item != 0; ++item) {
        std::int32_t item_width = 0;
        const pattern_text chosen = fetch_pattern(locale, *item, &item_width);
        if (chosen.text == nullptr || item_width <= *width) return chosen;
    }
    return {};
}

}  // namespace
}  // namespace kloc

using namespace kloc;

extern "C" std::int32_t kloc_format_date(void* locale, char* field, std::int32_t* width, const void* pattern,
                                         std::int32_t count, double date) {
    if (width == nullptr) return KLOC_BAD_ARGUMENT;
    pattern_text chosen;
    if (pattern != nullptr && count >= 0) {
        chosen = {static_cast<const char*>(pattern), count};
    } else if (pattern != nullptr) {
        chosen = first_fitting_pattern(locale, static_cast<const std::int32_t*>(pattern), width);
        if (chosen.text == nullptr) return KLOC_FAILED;
    } else if (count > 0) {
        chosen = fetch_pattern(locale, count);
        if (chosen.text == nullptr) return KLOC_FAILED;
    }
    // One test for the range and the missing value: a NaN fails it, an infinity is outside.
    if (!(date >= FIRST_DATE && date < END_DATE)) return KLOC_OUT_OF_RANGE;
    value_parts parts = value_parts::of_date(locale, date);
    return format_value(parts, chosen.text, chosen.length, field, width);
}

extern "C" std::int32_t kloc_format_datetime(void* locale, char* field, std::int32_t* width, const char* pattern,
                                             std::int32_t selector, double datetime, ...) {
    va_list rest;
    va_start(rest, datetime);
    const decimals_word word = read_decimals(&selector, &rest);
    va_end(rest);
    if (width == nullptr) return KLOC_BAD_ARGUMENT;
    if (const std::int32_t status = check_decimals(word); status != KLOC_OK) return status;

    if (pattern == nullptr) return format_datetime_by_item(locale, field, width, selector, datetime, word);
    return format_chosen_datetime(locale, datetime, word, {pattern, selector}, field, width);
}

extern "C" std::int32_t kloc_format_time(void* locale, char* field, std::int32_t* width, const char* pattern,
                                         std::int32_t selector, double time, ...) {
    va_list rest;
    va_start(rest, time);
    const decimals_word word = read_decimals(&selector, &rest);
    va_end(rest);
    if (width == nullptr) return KLOC_BAD_ARGUMENT;
    if (const std::int32_t status = check_decimals(word); status != KLOC_OK) return status;

    pattern_text chosen;
    if (pattern != nullptr) {
        chosen = {pattern, selector};
    } else if (selector > 0) {
        chosen = fetch_pattern(locale, selector & SELECTOR_ITEM);
        if (chosen.text == nullptr) return KLOC_FAILED;
    }
    if (is_missing(time) || time < 0 || time >= LONGEST_TIME) return KLOC_OUT_OF_RANGE;
    value_parts parts = value_parts::of_time(locale, rounded_value(time, word), word.flags);
    return format_value(parts, chosen.text, chosen.length, field, width);
}
