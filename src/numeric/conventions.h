// A locale's number and money conventions as the module reads them: the record that a
// currency, decimal or percent format item carries, and the lengths of its marks.
#pragma once

#include <cstdint>

#include "kloc/records.h"

namespace kloc {

// The conventions record for a call: `record` is null when no item was asked for (a
// non-zero selector or an item number of 0 or less); `failed` is set when the item was
// asked for but the host could not supply it or it carries no record.
struct conventions_lookup {
    const numeric_conventions* record;
    bool failed;
};

conventions_lookup look_up_conventions(void* locale, std::int32_t selector, std::int32_t item);

// A two-byte mark (decimal, group, sign): its non-zero bytes, in order.
struct mark_text {
    char bytes[2];
    std::int32_t length;
};

constexpr mark_text mark_of(const char (&mark)[2]) {
    mark_text m{{0, 0}, 0};
    for (char c : mark) {
        if (c != '\0') m.bytes[m.length++] = c;
    }
    return m;
}

// Length of the currency symbol: up to its NUL, at most the 50 bytes of its field.
std::int32_t currency_symbol_length(const numeric_conventions& c);

}  // namespace kloc
