// The twenty money layouts, indexed by sep_by_space * 10 + cs_precedes * 5 + sign_posn.
// 'V' the localized digits, '$' the currency symbol, '-' the sign text, '(' and ')'
// written for values below zero only, ' ' a blank; other characters write nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kloc {

inline constexpr std::array<std::string_view, 20> money_pattern_table = {
    "(V$)", "-V$",  "V$-",  "V-$",  "V$-",    // no blank, symbol after
    "($V)", "-$V",  "$V-",  "-$V",  "$-V",    // no blank, symbol before
    "(V $)", "-V $", "V $-", "V- $", "V $-",  // blank, symbol after
    "($ V)", "-$ V", "$ V-", "-$ V", "$ -V",  // blank, symbol before
};

// The layout for one sign's triple of the conventions record. Values outside the
// table are read the way a C library reads unspecified ones: any non-zero precedes or
// sep_by_space counts as 1, and a sign position outside 0 to 4 counts as 1 (sign
// before value and symbol).
constexpr std::string_view money_pattern(std::int32_t sep_by_space, std::int32_t cs_precedes,
                                         std::int32_t sign_posn) {
    const int sep = sep_by_space != 0 ? 1 : 0;
    const int cs = cs_precedes != 0 ? 1 : 0;
    const int posn = sign_posn >= 0 && sign_posn <= 4 ? sign_posn : 1;
    return money_pattern_table[static_cast<std::size_t>(sep * 10 + cs * 5 + posn)];
}

static_assert(money_pattern(0, 1, 0) == "($V)");
static_assert(money_pattern(1, 0, 3) == "V- $");
static_assert(money_pattern(1, 1, 4) == "$ -V");
static_assert(money_pattern(127, -1, 127) == "-$ V");

}  // namespace kloc
