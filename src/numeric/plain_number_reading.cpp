#include "numeric/plain_number_reading.h"

#include <cstring>

#include "numeric/group_mark_removal.h"
#include "numeric/number_core_steps.h"
#include "numeric/plain_number_survey.h"
#include "numeric/short_number_text.h"

namespace kloc {
namespace {

// The hand-off and the core for text[0, length), what the core's pass over the bytes
// would leave of the prepared text of `prepared_length` bytes (the core's width): only
// digits and points after a '-' that may begin it. `decimal_point` and `percent_sign`
// tell whether the prepared text held a '.' and a final '%'. The request is left as the
// hand-off and the core leave it, its source the caller's again.
[[gnu::always_inline]] inline std::int32_t read_digits_text(format_request& req, bool percentage,
                                                            std::int32_t prepared_length, char* text,
                                                            std::int32_t length, bool decimal_point,
                                                            bool percent_sign) {
    // The request as the hand-off gives it to the core: the prepared text's length as the
    // width, no decimals for a whole number (never one with implied decimals). The
    // source stays the caller's: only the host's reading looks at it, and is given the
    // digits.
    const std::int32_t width = req.width;
    const std::int32_t decimals = req.decimals;
    req.width = prepared_length;
    if (!decimal_point) req.decimals = 0;
    std::int32_t status = check_limits(req);
    if (status == KLOC_OK && req.target == nullptr) status = KLOC_BAD_ARGUMENT;
    if (status == KLOC_OK) {
        if (percentage) req.length = sizeof(double);
        store_double(req.target, MISSING_VALUE);
        // Only digits and points follow the one '-' that the text may begin with.
        const bool negative = length > 0 && text[0] == '-';
        const std::int32_t start = negative ? 1 : 0;
        if (length > 0) {
            status = start == length ? KLOC_ONLY_SIGNS
                                     : read_by_host(req, text + start, length - start, negative,
                                                    percentage && percent_sign);
        }
    }
    req.width = width;
    req.decimals = decimals;
    return status;
}

}  // namespace

bool read_plain_form(format_request& req, bool percentage, const char* input, std::int32_t n, std::int32_t& status) {
    if (n < 0 || n > NUMBER_TEXT_LIMIT) return false;
    if (n <= SHORT_TEXT_LIMIT) {
        // Surveyed and rid of its marks in registers.
        const short_text text = load_short_text(input, n);
        const char first = n > 0 ? input[0] : '\0';
        const char last = n > 0 ? input[n - 1] : '\0';
        const plain_number_survey plain = survey_plain_number(short_text_vector(text), n, first, last, percentage);
        if (!plain.plain) return false;
        const counted_short_text kept =
            without_marked_bytes(text, n - (plain.percent_sign ? 1 : 0), plain.group_marks);
        alignas(16) char digits[SHORT_TEXT_LIMIT];
        store_short_text(digits, kept.text);
        status = read_digits_text(req, percentage, n, digits, kept.length, plain.decimal_point, plain.percent_sign);
        return true;
    }
    // Longer: surveyed in a copy, zero past the text, and rid of its marks a run at a time.
    char copy[RUN_BUFFER_SIZE] = {};
    std::memcpy(copy, input, SHORT_TEXT_LIMIT);
    std::memcpy(copy + n - SHORT_TEXT_LIMIT, input + n - SHORT_TEXT_LIMIT, SHORT_TEXT_LIMIT);
    const plain_number_survey plain = survey_plain_number(copy, n, percentage);
    if (!plain.plain) return false;
    char digits[RUN_BUFFER_SIZE];
    const std::int32_t kept = copy_without_marks(digits, copy, n - (plain.percent_sign ? 1 : 0), plain.group_marks);
    status = read_digits_text(req, percentage, n, digits, kept, plain.decimal_point, plain.percent_sign);
    return true;
}

}  // namespace kloc
