// Slots 17, 22 and 25: zone texts given by the caller.
#include <algorithm>
#include <cstring>

#include "frame/slot_functions.h"
#include "kloc/status.h"
#include "numeric/text_utils.h"
#include "tz/tz_active_zone.h"
#include "tz/tz_instant.h"
#include "tz/tz_resolve.h"
#include "tz/tz_search.h"

using namespace kloc;

namespace {

// Slot 17 looks at no more of a text than this.
constexpr std::uint64_t MAX_OFFSET_TEXT = 60;

}  // namespace

// With len of 0 or less the host's own offset is given and `text` is not read. On failure
// offset_out is left alone.
extern "C" std::int32_t kloc_tz_offset_for_name(void* locale, const char* text, std::int32_t len,
                                                 double* offset_out) {
    if (len <= 0) {
        if (offset_out != nullptr) *offset_out = host_default_offset();
        return KLOC_OK;
    }
    // The cut cannot make an unknown text match: 60 bytes still exceed the 32 a table name may
    // have. A text that trims to nothing fails, unlike len <= 0.
    const auto trimmed = static_cast<std::int32_t>(
        std::min(trimmed_length(text, static_cast<std::uint64_t>(len)), MAX_OFFSET_TEXT));
    double offset = 0;
    // The missing instant means now, so a zone at -18000 standard and -14400 daylight yields
    // -14400 while its daylight time runs.
    if (kloc_tz_lookup(locale, text, trimmed, MISSING_VALUE, nullptr, 0, nullptr, &offset, nullptr, TZ_LOCAL) < 0) {
        return KLOC_FAILED;
    }
    if (offset_out != nullptr) *offset_out = offset;
    return KLOC_OK;
}

// `instant` and `basis` matter only when there is a text; without one the recorded daylight flag
// is returned.
extern "C" std::int32_t kloc_tz_lookup(void* locale, const char* text, std::int32_t len, double instant,
                                       char* buffer, std::int32_t capacity, std::int32_t* length_out,
                                       double* offset_out, double* shift_out, std::int32_t basis) {
    capacity = std::max(capacity, std::int32_t{0});
    if (text != nullptr) {
        tz_answer answer;
        answer.abbrev = buffer;
        answer.capacity = capacity;
        answer.abbrev_len = length_out;
        answer.offset = offset_out;
        answer.dst_shift = shift_out;
        return tz_resolve(locale, text, len, instant, basis, answer);
    }
    // No text: the zone in force, as recorded.
    const context_settings& zone = context_settings_or_empty(locale);
    // Checked before any output is written. Unlike a zone name's abbreviation, the recorded one is
    // not cut: 4 bytes into a capacity of 3 fail.
    if (buffer != nullptr) {
        const recorded_text abbrev = recorded_abbrev(zone);
        if (!abbrev.usable || abbrev.length > capacity) return KLOC_FAILED;
        std::memcpy(buffer, abbrev.text, static_cast<std::size_t>(abbrev.length));
        if (length_out != nullptr) *length_out = abbrev.length;
    }
    if (offset_out != nullptr) *offset_out = zone.offset;
    if (shift_out != nullptr) *shift_out = zone.dst_shift;
    return zone.is_daylight;
}

// Abbreviations do not count as names here, and the text is not trimmed first.
extern "C" std::int32_t kloc_tz_name_known(const char* text, std::int32_t len) {
    if (text == nullptr || len <= 0) return KLOC_FAILED;
    return tz_find_name(text, len) != nullptr || tz_find_generic(text, len) != nullptr ? KLOC_OK : KLOC_FAILED;
}
