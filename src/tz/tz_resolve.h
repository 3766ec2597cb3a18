// Resolving a zone text at an instant: a zone name, else an abbreviation (preferring
// the locale's country), else a generic name.
#pragma once

#include <cstdint>

namespace kloc {

// The outputs of a resolution; each is optional, and an absent one is never written.
// Nothing is written when the resolution fails.
struct tz_answer {
    char* abbrev = nullptr;               // the abbreviation in force; no terminator
    std::int32_t capacity = 0;            // bytes `abbrev` holds (negative counts as 0)
    std::int32_t* abbrev_len = nullptr;   // bytes written; written only with a buffer
    double* offset = nullptr;             // seconds east of UTC
    double* dst_shift = nullptr;          // daylight offset less standard offset of a named zone, else 0
};

// Resolves `text` at `instant` read by `basis` (TZ_LOCAL ... TZ_FORCE_DAYLIGHT); a
// missing instant is the host's current time. Returns 1 for daylight time of a named
// zone, 0 for its standard time or for an abbreviation or generic name, -1 on failure
// (invalid basis, instant out of range, text unknown, or an abbreviation that matched
// but is longer than the buffer while the text is no generic name).
// A zone name's or generic name's abbreviation is cut to the capacity; a matched
// abbreviation is written whole or not at all. `locale` gives the country.
std::int32_t tz_resolve(void* locale, const char* text, std::int32_t length, double instant, std::int32_t basis,
                        const tz_answer& answer);

}  // namespace kloc
