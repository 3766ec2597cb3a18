// How a locale lays out money, percentages and plain numbers, read from ICU's number
// patterns: "#,##0.00 ¤" (symbol after the value, a blank between), "¤#,##0.00;(¤#,##0.00)"
// (symbol first, negative values in parentheses), "#,##0 %".
#pragma once

#include <cstdint>
#include <string_view>

namespace kloc::refhost {

// The three layout fields of numeric_conventions for one sign of value.
struct sign_layout {
    std::int32_t cs_precedes = 0;   // 1: the symbol comes before the value
    std::int32_t sep_by_space = 0;  // 1: a blank between symbol and value
    std::int32_t sign_posn = 1;     // 0 parentheses, 1 sign first, 2 sign last,
                                    // 3 sign just before the symbol, 4 just after it
};

struct number_layout {
    sign_layout positive;
    sign_layout negative;
};

// The currency sign of ICU's patterns (U+00A4), for `symbol` below.
inline constexpr std::string_view ICU_CURRENCY_SIGN = "\xC2\xA4";

// The layout of an ICU number pattern (UTF-8, as DecimalFormat::toPattern gives it).
// `symbol` is the pattern character that stands for the symbol: ICU_CURRENCY_SIGN for
// money, "%" for percentages, empty for plain numbers. Without a negative subpattern a
// negative value is the positive pattern with '-' in front, as ICU writes it.
number_layout layout_of_number_pattern(std::string_view pattern, std::string_view symbol);

}  // namespace kloc::refhost
