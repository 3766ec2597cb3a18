#include "numeric/number_core.h"

#include <array>
#include <cstring>

#include "frame/host_bridge.h"
#include "kloc/status.h"
#include "numeric/byte_set.h"
#include "numeric/number_core_steps.h"
#include "numeric/unaligned_doubles.h"
#include "numeric/text_utils.h"

namespace kloc {
namespace {

// What the host's plain form does without: group marks, symbols, closing parentheses
// and blanks.
constexpr byte_set DECORATION = byte_set_of(",$%) ");

// Characters of the source that are read: the width, the source size and the limit.
std::int32_t readable_length(const format_request& req) {
    if (req.source == nullptr) return 0;
    const std::int32_t n = min_int(min_int(req.width, req.source_size), NUMBER_TEXT_LIMIT);
    return n < 0 ? 0 : n;
}

// What the one pass over a number text tells of each byte, as bits.
enum byte_class : std::uint8_t {
    KEPT = 1,              // not decoration: kept for the host
    OPEN_PARENTHESIS = 2,  // '(': a sign, or a stray one
    PERCENT_SIGN = 4,
    DECIMAL_POINT = 8,
};

constexpr std::array<std::uint8_t, 256> BYTE_CLASSES = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        std::uint8_t bits = DECORATION.contains(c) ? 0 : KEPT;
        if (c == '(') bits |= OPEN_PARENTHESIS;
        if (c == '%') bits |= PERCENT_SIGN;
        if (c == '.') bits |= DECIMAL_POINT;
        classes[static_cast<std::size_t>(b)] = bits;
    }
    return classes;
}();

// What one pass over the readable bytes of the source finds: the bytes without their
// decoration (in the caller's buffer), and the classes of all the bytes read together.
struct plain_copy {
    std::int32_t length;
    std::uint8_t classes;
};

plain_copy copy_plain(char* to, const char* from, std::int32_t length) {
    std::uint8_t classes = 0;
    char* out = to;
    for (const char* in = from; in != from + length; ++in) {
        const std::uint8_t bits = BYTE_CLASSES[static_cast<unsigned char>(*in)];
        *out = *in;  // kept only when `out` moves past it
        out += bits & KEPT;
        classes |= bits;
    }
    return {static_cast<std::int32_t>(out - to), classes};
}

// Reads text[0, length), the plain copy of the bytes read, whose classes together are
// `classes`; the text may be changed (a second try drops stray signs).
std::int32_t read_plain_copy(format_request& req, const number_core_mode& mode, char* text, std::int32_t length,
                             std::uint8_t classes) {
    if (mode.whole_without_point && (classes & DECIMAL_POINT) == 0) req.decimals = 0;

    if (const std::int32_t status = check_limits(req); status != KLOC_OK) return status;
    if (req.target == nullptr) return KLOC_BAD_ARGUMENT;
    if (mode.percentage) req.length = sizeof(double);
    store_double(req.target, MISSING_VALUE);

    if (length == 0) return KLOC_OK;

    std::int32_t start = 0;
    const bool negative = text[0] == '(' || text[0] == '-';
    if (negative) start = 1;
    if ((classes & OPEN_PARENTHESIS) != 0 && holds_byte(text + start, length - start, '(')) {
        return KLOC_STRAY_PARENTHESIS;
    }
    while (start < length && text[start] == '-') ++start;
    if (start == length) return KLOC_ONLY_SIGNS;

    return read_by_host(req, text + start, length - start, negative,
                        mode.percentage && (classes & PERCENT_SIGN) != 0);
}

}  // namespace

std::int32_t read_number_core(format_request& req, const number_core_mode& mode) {
    // The pass writes only to the private copy, so it may come before the checks.
    char text[NUMBER_TEXT_LIMIT];
    const plain_copy copy = copy_plain(text, static_cast<const char*>(req.source), readable_length(req));
    return read_plain_copy(req, mode, text, copy.length, copy.classes);
}

std::int32_t read_number_core(format_request& req) { return read_number_core(req, {false, false}); }

std::int32_t read_percent_core(format_request& req) { return read_number_core(req, {true, false}); }

}  // namespace kloc
