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
    storage = refhost::prepare_number_input(host, locale, item, text);
    return storage;
}

std::int32_t read_written_text(const refhost::reference_host& host, void* locale, value_kind kind, kloc_read_fn slot,
                               std::string_view text, const char* pattern, std::int32_t pattern_length,
                               double* value) {
    const refhost::written_kind written = kind == value_kind::date       ? refhost::written_kind::date
                                          : kind == value_kind::datetime ? refhost::written_kind::datetime
                                                                         : refhost::written_kind::time;
    return refhost::read_written_text(host, locale, written, slot, text, pattern, pattern_length, value);
}

}  // namespace kloc::api
