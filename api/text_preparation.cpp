/*
 * Passes each preparation on to the reference host's functions and adapts the types between them:
 * an absent pattern becomes an empty string, a prepared number text is kept in the caller's
 * storage, and a value kind becomes a written kind.
 */
#include "api/text_preparation.h"

#include "host/date_reading.h"
#include "host/number_input.h"
#include "host/reading_pattern.h"

namespace kloc::api {

std::string prepare_item_pattern_for_reading(const refhost::reference_host& host, void* locale, std::int32_t item) {
    return refhost::item_reading_pattern(host, locale, item).value_or(std::string());
}

std::string_view prepare_number_text(refhost::reference_host& host, void* locale, std::int32_t item,
                                     std::string_view text, std::string& storage) {
    // The returned view lasts until storage next changes, so a caller that reuses one string must
    // finish with a text first.
    storage = refhost::prepare_number_input(host, locale, item, text);
    return storage;
}

refhost::written_text_reader make_written_text_reader(const refhost::reference_host& host, void* locale,
                                                      value_kind kind, kloc_read_fn slot, const char* pattern,
                                                      std::int32_t pattern_length) {
    // Any kind other than date and datetime is read as a time.
    const refhost::written_kind written = kind == value_kind::date       ? refhost::written_kind::date
                                          : kind == value_kind::datetime ? refhost::written_kind::datetime
                                                                         : refhost::written_kind::time;
    return refhost::written_text_reader(host, locale, written, slot, pattern, pattern_length);
}

}  // namespace kloc::api
