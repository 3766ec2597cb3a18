// The request records a caller of the number slots fills: an amount to write (slot 10)
// and a text to read (slots 9, 11 and 12). Every other field stays zero.
#pragma once

#include <cstdint>

#include "kloc/records.h"

namespace kloc {

// `amount` written with `decimals` places in a field of `width` bytes, into `field`,
// which holds `capacity` bytes.
inline format_request amount_request(const double& amount, std::int32_t width, std::int32_t decimals, char* field,
                                     std::int32_t capacity, void* locale) {
    format_request req{};
    req.width = width;
    req.decimals = decimals;
    req.source = &amount;
    req.source_size = sizeof amount;
    req.target = field;
    req.capacity = capacity;
    req.locale = locale;
    return req;
}

// The `length` bytes of `text` read whole into `*value`.
inline format_request text_request(const char* text, std::int32_t length, double* value, void* locale) {
    format_request req{};
    req.width = length;
    req.source = text;
    req.source_size = length;
    req.target = value;
    req.locale = locale;
    return req;
}

}  // namespace kloc
