// The steps that every way of reading a number in the core shares: the check of the
// request's limits and the host's reading of the digits with what follows it. Inline,
// so that the short plain-form path keeps them in one function with its own work.
#pragma once

#include <cstdint>

#include "frame/host_bridge.h"
#include "kloc/records.h"
#include "kloc/status.h"
#include "numeric/byte_set.h"
#include "numeric/number_core.h"
#include "numeric/unaligned_doubles.h"

namespace kloc {

// Signs left inside the digits, dropped for a second try.
inline constexpr byte_set LEFTOVER_SIGNS = byte_set_of("-(");
inline constexpr std::int32_t MAX_DECIMALS = 31;

// When the request asks for it (flags bit 0): its width 1 to 32 and decimals 0 to 31.
inline std::int32_t check_limits(const format_request& req) {
    if ((req.flags & REQUEST_CHECK_LIMITS) == 0) return KLOC_OK;
    if (req.width < 1) return KLOC_WIDTH_TOO_SMALL;
    if (req.width > NUMBER_TEXT_LIMIT) return KLOC_WIDTH_TOO_LARGE;
    if (req.decimals < 0) return KLOC_DECIMALS_TOO_SMALL;
    if (req.decimals > MAX_DECIMALS) return KLOC_DECIMALS_TOO_LARGE;
    return KLOC_OK;
}

inline // Asks the host to read text[0, length); the request's source and width point there
// only for the call.
std::int32_t host_read(format_request& req, const char* text, std::int32_t length) {
    req.source = text;
    req.width = length;
    return host_read_number(&req);
}

// The host's reading of digits[0, length), which no sign is left in front of, and what
// the core makes of its answer: the sign, the division by 100 when `per_hundred`, the
// missing value after a failure. The request's source and width are as they were on
// return, and its length field is 8.
[[gnu::always_inline]] inline std::int32_t read_by_host(format_request& req, char* digits, std::int32_t length, bool negative, bool per_hundred) {
    const void* source = req.source;
    const std::int32_t width = req.width;
    std::int32_t status = host_read(req, digits, length);
    if (status != KLOC_OK) {
        // Signs inside the digits ("12-") are dropped for a second try.
        const std::int32_t rest = remove_bytes(digits, length, LEFTOVER_SIGNS);
        if (rest > 0) status = host_read(req, digits, rest);
    }
    req.source = source;
    req.width = width;
    req.length = sizeof(double);

    if (status != KLOC_OK) {
        store_double(req.target, MISSING_VALUE);
        return status;
    }
    double result = load_double(req.target);
    if (negative && !is_missing(result)) result = 0.0 - result;
    if (per_hundred && !is_missing(result)) result = result / 100;
    store_double(req.target, result);
    return KLOC_OK;
}

}  // namespace kloc
