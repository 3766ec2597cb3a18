#include "numeric/number_core.h"

#include <cstring>

#include "frame/host_bridge.h"
#include "kloc/status.h"
#include "numeric/byte_set.h"
#include "numeric/unaligned_doubles.h"
#include "numeric/text_utils.h"

namespace kloc {
namespace {

// What the host's plain form does without: group marks, symbols, closing parentheses
// and blanks; and, for a second try, signs left inside the digits.
constexpr byte_set DECORATION = byte_set_of(",$%) ");
constexpr byte_set LEFTOVER_SIGNS = byte_set_of("-(");
constexpr std::int32_t MAX_DECIMALS = 31;

std::int32_t check_limits(const format_request& req) {
    if ((req.flags & REQUEST_CHECK_LIMITS) == 0) return KLOC_OK;
    if (req.width < 1) return KLOC_WIDTH_TOO_SMALL;
    if (req.width > NUMBER_TEXT_LIMIT) return KLOC_WIDTH_TOO_LARGE;
    if (req.decimals < 0) return KLOC_DECIMALS_TOO_SMALL;
    if (req.decimals > MAX_DECIMALS) return KLOC_DECIMALS_TOO_LARGE;
    return KLOC_OK;
}

// Characters of the source that are read: the width, the source size and the limit.
std::int32_t readable_length(const format_request& req) {
    if (req.source == nullptr) return 0;
    const std::int32_t n = min_int(min_int(req.width, req.source_size), NUMBER_TEXT_LIMIT);
    return n < 0 ? 0 : n;
}

// Asks the host to read text[0, length); the request's source and width point there
// only for the call.
std::int32_t host_read(format_request& req, const char* text, std::int32_t length) {
    req.source = text;
    req.width = length;
    return host_read_number(&req);
}

}  // namespace

std::int32_t read_number_core(format_request& req) {
    if (const std::int32_t status = check_limits(req); status != KLOC_OK) return status;
    if (req.target == nullptr) return KLOC_BAD_ARGUMENT;
    store_double(req.target, MISSING_VALUE);

    char text[NUMBER_TEXT_LIMIT];
    const std::int32_t length =
        copy_bytes_except(text, static_cast<const char*>(req.source), readable_length(req), DECORATION);
    if (length == 0) return KLOC_OK;

    std::int32_t start = 0;
    const bool negative = text[0] == '(' || text[0] == '-';
    if (negative) start = 1;
    if (holds_byte(text + start, length - start, '(')) return KLOC_STRAY_PARENTHESIS;
    while (start < length && text[start] == '-') ++start;
    if (start == length) return KLOC_ONLY_SIGNS;

    const void* source = req.source;
    const std::int32_t width = req.width;
    std::int32_t status = host_read(req, text + start, length - start);
    if (status != KLOC_OK) {
        // Signs inside the digits ("12-") are dropped for a second try.
        const std::int32_t rest = remove_bytes(text + start, length - start, LEFTOVER_SIGNS);
        if (rest > 0) status = host_read(req, text + start, rest);
    }
    req.source = source;
    req.width = width;

    if (status == KLOC_OK) {
        const double result = load_double(req.target);
        if (negative && !is_missing(result)) store_double(req.target, 0.0 - result);
    } else {
        store_double(req.target, MISSING_VALUE);
    }
    req.length = sizeof(double);
    return status;
}

std::int32_t read_percent_core(format_request& req) {
    if (const std::int32_t status = check_limits(req); status != KLOC_OK) return status;
    if (req.target == nullptr) return KLOC_BAD_ARGUMENT;
    req.length = sizeof(double);
    const bool percent = holds_byte(static_cast<const char*>(req.source), readable_length(req), '%');
    const std::int32_t status = read_number_core(req);
    if (status == KLOC_OK && percent) {
        const double result = load_double(req.target);
        if (!is_missing(result)) store_double(req.target, result / 100);
    }
    return status;
}

}  // namespace kloc
