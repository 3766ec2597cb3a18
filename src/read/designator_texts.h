// The locale's AM and PM texts compared with the run of letters that one %p reads,
// inline so that the one-pass walk reads a designator without a call of its own.
#pragma once

#include <cstdint>

#include "frame/host_bridge.h"
#include "kloc/item_catalog.h"
#include "read/match_nocase.h"
#include "read/read_text.h"

namespace kloc::reader::one_pass {

// A text with a byte beyond ASCII compared with letters by the reader's matcher under the
// case table, out of line. `letters` keeps the input's upper-cased copy for the next text
// of the same length.
bool text_equal_by_matcher(const char* text, upcased_input& letters, std::int32_t length);

// A locale text compared with input bytes that are ASCII letters, as the reader's matcher
// compares them. Under the case table (`fold`, no encoding descriptor) a text of ASCII
// bytes is compared here by the table, and a text whose ASCII first byte differs there
// is passed over at once (texts are not empty here). With a descriptor (`fold` null) the
// host upper-cases both, unless their bytes are the same.
[[gnu::always_inline]] inline bool equal_to_letters(counted_text text, upcased_input& letters,
                                                    const char* letter_bytes, const std::uint8_t* fold) {
    if (fold == nullptr) {
        return same_bytes(text.data, letter_bytes, text.length) || upcased_equal_at(text.data, letters, text.length);
    }
    const auto first = static_cast<std::uint8_t>(text.data[0]);
    std::int32_t i = 0;
    if (first < 0x80) {  // compared here, and then neither beyond ASCII nor differing
        if (fold[first] != fold[static_cast<std::uint8_t>(letter_bytes[0])]) return false;
        i = 1;
    }
    std::uint8_t beyond_ascii = 0;
    std::uint8_t differ = 0;
    for (; i < text.length; ++i) {
        const auto x = static_cast<std::uint8_t>(text.data[i]);
        beyond_ascii |= x;
        differ |= static_cast<std::uint8_t>(fold[x] ^ fold[static_cast<std::uint8_t>(letter_bytes[i])]);
    }
    if ((beyond_ascii & 0x80) == 0) return differ == 0;
    return text_equal_by_matcher(text.data, letters, text.length);
}

static_assert(sizeof(locale_item::text) <= COMPARE_AREA_BYTES, "an item's text is upper-cased in one work area");

// What the designator reads: a morning or an afternoon, or nothing the one-pass walk
// can answer.
enum class designator_reading : std::uint8_t { declined, morning, afternoon };

// How one designator text of the locale meets the run of letters at the input.
enum class text_meets_run : std::uint8_t { not_found, equal, reaches_past };

// The text of `item` compared with the run from its start. A text the host does not have
// is not found; a shorter text ends inside the run, where the scan finds no designator.
[[gnu::always_inline]] inline text_meets_run meet_designator_text(void* locale, std::int32_t item, const char* run,
                                                                 std::int32_t length, std::int32_t room,
                                                                 const std::uint8_t* fold, upcased_input& run_copy) {
    const locale_item* record = nullptr;
    if (host_get_item_inline(locale, item, &record) != 0 || record == nullptr) return text_meets_run::not_found;
    // The length kept within the record's text field, as item_text keeps it; a negative
    // length is shorter than the run, as item_text's 0 is.
    constexpr std::int32_t capacity = sizeof(record->text);
    const counted_text text{record->text, record->length < capacity ? record->length : capacity};
    if (text.length < length || text.length > room || !equal_to_letters(text, run_copy, run, fold)) return text_meets_run::not_found;
    return text.length == length ? text_meets_run::equal : text_meets_run::reaches_past;
}

// The designator as the general reader's scan finds it when the input's only run of
// letters is the run of one %p, `length` letters at `run` with `room` bytes of input
// from there: the AM text, then the PM text, equal to the run from its start, then a
// two-byte "am" or "pm". Declined where the scan would mark other tokens (a text reaching
// past the run) or none (the run is then read by the next directive). The PM text is
// fetched only when the AM text is not found there. `fold` is the host's case table; it
// decides only without an encoding descriptor.
[[gnu::always_inline]] inline designator_reading read_designator(void* locale, const char* run, std::int32_t length,
                                                                std::int32_t room, const std::uint8_t* case_table) {
    const std::uint8_t* fold = host_has_encoding_descriptor() ? nullptr : case_table;
    upcased_input run_copy(run);
    switch (meet_designator_text(locale, ITEM_AM, run, length, room, fold, run_copy)) {
        case text_meets_run::equal: return designator_reading::morning;
        case text_meets_run::reaches_past: return designator_reading::declined;
        case text_meets_run::not_found: break;
    }
    switch (meet_designator_text(locale, ITEM_PM, run, length, room, fold, run_copy)) {
        case text_meets_run::equal: return designator_reading::afternoon;
        case text_meets_run::reaches_past: return designator_reading::declined;
        case text_meets_run::not_found: break;
    }
    if (length == 2 && (run[1] == 'm' || run[1] == 'M')) {
        switch (run[0]) {
            case 'a': case 'A': return designator_reading::morning;
            case 'p': case 'P': return designator_reading::afternoon;
            default: break;
        }
    }
    return designator_reading::declined;
}

}  // namespace kloc::reader::one_pass
