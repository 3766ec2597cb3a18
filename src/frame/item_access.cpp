// Slots 7 and 8: reading a locale item into a caller's buffer, and validating and
// storing a new item value through the host.
#include <cstring>

#include "frame/host_bridge.h"
#include "kloc/item_catalog.h"
#include "frame/slot_functions.h"
#include "kloc/status.h"

namespace kloc {
namespace {

struct text_view {
    const char* data;
    std::int32_t length;
};

// A font item holding "first;second" yields one alternative, chosen by the GSTYLE option.
text_view choose_font_alternative(const char* text, std::int32_t length) {
    const void* semicolon = length > 0 ? std::memchr(text, ';', static_cast<std::size_t>(length)) : nullptr;
    if (semicolon == nullptr) return {text, length};
    auto split = static_cast<std::int32_t>(static_cast<const char*>(semicolon) - text);
    std::uint64_t spare = 0;
    if (host_get_option(GSTYLE_OPTION, &spare) != 0) return {text + split + 1, length - split - 1};
    if (split == 0) return {text, length};
    return {text, split};
}

std::int32_t copy_out(text_view value, char* buffer, std::int32_t* length) {
    std::int32_t count = value.length < *length ? value.length : *length;
    if (count < 0) count = 0;
    // A buffer that is not there cannot take the text its capacity promises.
    if (count > 0 && buffer == nullptr) {
        *length = 0;
        return KLOC_BAD_ARGUMENT;
    }
    if (count > 0) std::memcpy(buffer, value.data, static_cast<std::size_t>(count));
    *length = count;
    return KLOC_OK;
}

}  // namespace
}  // namespace kloc

using namespace kloc;

extern "C" std::int32_t kloc_get_item(void* locale, std::int32_t item, char* buffer, std::int32_t* length,
                                       const char* default_text, std::int32_t default_len) {
    // The in/out length carries the buffer's capacity: without it nothing can be copied.
    if (length == nullptr) return KLOC_BAD_ARGUMENT;
    if (item < 0) {
        *length = 0;
        return KLOC_BAD_ARGUMENT;
    }
    const locale_item* record = nullptr;
    if (host_get_item(locale, item, &record) != 0 || record == nullptr) {
        if (default_text == nullptr) {
            *length = 0;
            return KLOC_OK;
        }
        return copy_out({default_text, default_len}, buffer, length);
    }
    text_view value{record->text, record->length};
    if (is_font_item(item)) value = choose_font_alternative(record->text, record->length);
    return copy_out(value, buffer, length);
}

extern "C" std::int32_t kloc_set_item(void* locale, std::int32_t item, const char* text, std::int32_t len) {
    if (item < 0 || item >= ITEM_COUNT) return KLOC_BAD_ARGUMENT;
    const item_def& def = item_catalog[item];
    if (len > def.max_length) return KLOC_BAD_ARGUMENT;
    if (def.kind == ITEM_INTEGER) {
        std::int32_t aux = 0;
        std::int32_t value = 0;
        std::int32_t status = host_text_to_int(text, len, &aux, &value);
        if (status != 0) return status;
        if (value > def.max_value || value < def.min_value) return KLOC_CUT;
    }
    return host_set_item(locale, item, text, len);
}
