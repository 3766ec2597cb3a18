#include "numeric/number_reading.h"

#include <cstring>

#include "kloc/status.h"
#include "numeric/currency_symbol_removal.h"
#include "numeric/number_core.h"
#include "numeric/number_marks.h"
#include "numeric/number_signs.h"
#include "numeric/plain_number_reading.h"
#include "numeric/plain_number_survey.h"
#include "numeric/text_utils.h"

namespace kloc {
namespace {

// The private copy: the first characters of the input, with room for the '-' that
// sign normalization may put in front.
struct number_copy {
    char text[NUMBER_TEXT_LIMIT + 1];
    std::int32_t length;
};

// Copies the n (0 to 32) bytes at `from` as two overlapping blocks of 16, 8 or 4 bytes,
// or byte by byte when n is below 4: a few instructions instead of a library call for
// texts this short.
void copy_short(char* to, const char* from, std::int32_t n) {
    if (n >= 16) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
        for (std::int32_t i = 0; i < n; ++i) to[i] = from[i];
    }
}

// Step 2's count: the input's bytes that are copied (0 to 32), trailing blanks dropped
// first for a plain number.
std::int32_t copied_length(const format_request& req, number_kind kind) {
    const auto* input = static_cast<const char*>(req.source);
    std::int32_t available = input == nullptr || req.source_size < 0 ? 0 : req.source_size;
    // Most texts end in a digit: the trimming is asked only of one that ends in a blank.
    if (kind == number_kind::plain && available > 0 && input[available - 1] == ' ') {
        available = static_cast<std::int32_t>(trimmed_length(input, static_cast<std::uint64_t>(available)));
    }
    const std::int32_t n = min_int(min_int(req.width, available), NUMBER_TEXT_LIMIT);
    return n < 0 ? 0 : n;
}

}  // namespace

std::int32_t read_localized_number(format_request& req, const numeric_conventions& c, number_kind kind) {
    const auto* input = static_cast<const char*>(req.source);
    const std::int32_t n = copied_length(req, kind);
    const number_core_mode mode{kind == number_kind::percent, true};
    // A number or percentage that the locale writes as the host does needs none of the
    // rewriting.
    if (kind != number_kind::money && conventions_in_plain_form(c)) {
        std::int32_t status = KLOC_OK;
        if (read_plain_form(req, mode.percentage, input, n, status)) return status;
    }

    number_copy copy;
    copy_short(copy.text, input, n);
    copy.length = kind == number_kind::money ? remove_currency_symbol(copy.text, n, c) : n;
    if (!normalize_marks(copy.text, copy.length, c)) return KLOC_FAILED;
    if (kind == number_kind::plain) {
        normalize_edge_sign(copy.text, copy.length, c);
    } else {
        normalize_every_sign(copy.text, copy.length, c);
    }

    const std::int32_t width = req.width;
    const std::int32_t decimals = req.decimals;
    const void* source = req.source;
    req.source = copy.text;
    req.width = copy.length;
    // A text without a point is a whole number, never one with implied decimals (the
    // mode says so).
    const std::int32_t status = read_number_core(req, mode);
    req.width = width;
    req.decimals = decimals;
    req.source = source;
    return status;
}

}  // namespace kloc
