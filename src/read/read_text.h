// Counted texts as the reader sees them, and the value text of a host item record.
#pragma once

#include <bit>
#include <cstdint>

#include "frame/missing_value.h"
#include "kloc/records.h"

namespace kloc::reader {

struct counted_text {
    const char* data;
    std::int32_t length;
};

// The value text of an item record. The length is kept within the record's text field,
// so a record with a corrupt length is never read past.
inline counted_text item_text(const locale_item& item) {
    constexpr std::int32_t capacity = sizeof(item.text);
    std::int32_t length = item.length;
    if (length < 0) length = 0;
    if (length > capacity) length = capacity;
    return {item.text, length};
}


}  // namespace kloc::reader
