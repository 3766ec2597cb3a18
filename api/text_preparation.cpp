/*
 * Forwards to the host's preparations, turning an absent item pattern into an empty string and
 * keeping prepared number text in the caller's string, which must outlive the returned view.
 */
#include "api/text_preparation.h"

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

}  // namespace kloc::api
