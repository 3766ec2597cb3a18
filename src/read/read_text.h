// Counted texts as the reader sees them, and the value text of a host item record.
#pragma once

#include <bit>
#include <cstdint>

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

// True when all eleven exponent bits are ones: the host's missing values, every other
// NaN and both infinities.
inline bool is_missing(double value) {
    constexpr std::uint64_t exponent_bits = 0x7FF0000000000000ull;
    return (std::bit_cast<std::uint64_t>(value) & exponent_bits) == exponent_bits;
}

}  // namespace kloc::reader
