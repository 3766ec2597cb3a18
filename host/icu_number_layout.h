// How a locale lays out money, percentages and plain numbers, read from ICU's number
// patterns: "#,##0.00 ¤" (symbol after the value, a blank between), "¤#,##0.00;(¤#,##0.00)"
// (symbol first, negative values in parentheses), "#,##0 %".
#pragma once

#include <string_view>

#include "host/conventions_builder.h"

namespace kloc::refhost {

// The currency sign of ICU's patterns (U+00A4), for `symbol` below.
inline constexpr std::string_view ICU_CURRENCY_SIGN = "\xC2\xA4";

// The layout of an ICU number pattern (UTF-8, as DecimalFormat::toPattern gives it).
// `symbol` is the pattern character that stands for the symbol: ICU_CURRENCY_SIGN for
// money, "%" for percentages, empty for plain numbers. Without a negative subpattern a
// negative value is the positive pattern with '-' in front, as ICU writes it.
number_layout layout_of_number_pattern(std::string_view pattern, std::string_view symbol);

}  // namespace kloc::refhost
