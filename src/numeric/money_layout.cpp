/*
 * Turns the host's plain number text into a money text in two steps. localize_number puts in the
 * locale's group and decimal marks, then lay_out_money places that number, the currency symbol and
 * the sign as a pattern directs. Both write into areas the caller owns and reset them first, so an
 * area can be reused. Text that does not fit only sets overflowed, so the caller must test that
 * flag, and unshowable, before using the result.
 */
#include "numeric/money_layout.h"

#include "numeric/conventions.h"
#include "numeric/text_utils.h"

namespace kloc {

void localize_number(const char* text, std::int32_t length, std::int32_t decimals, bool grouping_allowed,
                     const numeric_conventions& c, localized_number& out) {
    out.text.length = 0;
    out.text.overflowed = false;
    out.grouped = false;
    out.point_missing = false;
    out.unshowable = false;

    // The layout pattern supplies the sign.
    if (length > 0 && text[0] == '-') {
        ++text;
        --length;
    }
    // One scan for the point and the exponent of the few bytes the host wrote.
    std::int32_t point = -1;
    out.exponent_form = false;
    for (std::int32_t i = 0; i < length; ++i) {
        if (text[i] == '.' && point < 0) point = i;
        if (text[i] == 'E') out.exponent_form = true;
    }

    std::int32_t integer_length = length;
    std::int32_t fraction_length = 0;
    bool may_group = grouping_allowed && !out.exponent_form;
    // E-notation is split at its point even when no decimals were asked for: with a ',' mark,
    // "1.5E+40" becomes "1,5E+40".
    if (point >= 0 && (out.exponent_form || decimals > 0)) {
        integer_length = point;
        fraction_length = length - point - 1;
    } else if (decimals > 0) {
        // The host gave up the decimals to fit: no grouping from here on.
        out.point_missing = true;
        may_group = false;
    }

    const std::int32_t group_size = c.group_size;
    // The test for a positive size also guards the modulo below against zero. An integer part no
    // longer than one group gets no mark.
    if (may_group && group_size > 0 && group_size < integer_length) {
        const mark_text group = mark_of(c.group_mark);
        std::int32_t first = integer_length % group_size;
        // "1234567" in threes starts with 7 % 3 = 1 digit and gives 1,234,567. For "123456" the
        // remainder is 0, and without this line the text would begin with a mark.
        if (first == 0) first = group_size;
        out.text.append(text, first);
        for (std::int32_t at = first; at < integer_length; at += group_size) {
            out.text.append(group.bytes, group.length);
            out.text.append(text + at, group_size);
        }
        // An empty group mark adds no bytes, so giving up grouping could not shorten the text.
        out.grouped = group.length > 0;
    } else {
        out.text.append(text, integer_length);
    }

    if (fraction_length > 0) {
        const mark_text decimal = mark_of(c.decimal_mark);
        // Digits after an empty mark would run into the integer part and change the
        // amount (1.5E+40 would read 15E+40); such a text is not shown.
        if (decimal.length == 0) {
            out.unshowable = true;
            return;
        }
        out.text.append(decimal.bytes, decimal.length);
        out.text.append(text + point + 1, fraction_length);
    }
}

money_span lay_out_money(std::string_view pattern, const money_text& number, const numeric_conventions& c,
                         bool negative, money_text& out) {
    out.length = 0;
    out.overflowed = false;
    const mark_text sign = mark_of(negative ? c.negative_sign : c.positive_sign);
    const auto digits = static_cast<std::int32_t>(
        trimmed_length(number.data, static_cast<std::uint64_t>(number.length)));
    // The pattern "-$V" with the sign "-", the symbol "$" and the number "1,234.50" gives
    // "-$1,234.50".
    for (const char p : pattern) {
        switch (p) {
            case 'V': out.append(number.data, digits); break;
            case '$': out.append(c.currency_symbol, currency_symbol_length(c)); break;
            case '-': out.append(sign.bytes, sign.length); break;
            case '(':
            case ')':
                // A positive amount leaves out the parentheses of its pattern.
                if (negative) out.put(p);
                break;
            case ' ': out.put(' '); break;
            default: break;
        }
    }
    // An empty sign or symbol can leave blanks at the front. They are skipped by moving start, not
    // the text, so callers must read from data + start.
    std::int32_t start = 0;
    while (start < out.length && out.data[start] == ' ') ++start;
    const auto end = static_cast<std::int32_t>(trimmed_length(out.data, static_cast<std::uint64_t>(out.length)));
    return {start, end > start ? end - start : 0};
}

}  // namespace kloc
