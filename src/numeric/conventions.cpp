/*
 * Fetches a call's conventions record through the host and measures the currency symbol in it.
 */
#include "numeric/conventions.h"

#include <cstring>

#include "frame/host_bridge.h"

namespace kloc {

conventions_lookup look_up_conventions(void* locale, std::int32_t selector, std::int32_t item) {
    if (selector != 0 || item <= 0) return {nullptr, false};
    const locale_item* record = nullptr;
    if (host_get_item(locale, item, &record) != 0 || record == nullptr || record->conventions == nullptr) {
        return {nullptr, true};
    }
    // Points at the record the host's item refers to; nothing is copied here.
    return {record->conventions, false};
}

std::int32_t currency_symbol_length(const numeric_conventions& c) {
    // The bound lets a symbol fill its whole field without a NUL.
    return static_cast<std::int32_t>(strnlen(c.currency_symbol, sizeof c.currency_symbol));
}

}  // namespace kloc
