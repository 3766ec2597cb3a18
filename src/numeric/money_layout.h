// Turning the host's plain number text into a localized amount: the locale's group
// and decimal marks, then the currency symbol and sign placed by a layout pattern.
#pragma once

#include <cstdint>
#include <string_view>

#include "kloc/records.h"
#include "numeric/bounded_text.h"

namespace kloc {

inline constexpr std::int32_t MONEY_WORK_SIZE = 256;
using money_text = bounded_text<MONEY_WORK_SIZE>;

// The localized number of one host text, and what localizing it found.
struct localized_number {
    money_text text;
    bool grouped = false;        // a group mark was written
    bool exponent_form = false;  // the host wrote E-notation
    bool point_missing = false;  // decimals were asked for but the text has no point
    bool unshowable = false;     // a fraction that an empty decimal mark cannot show
};

// Localizes `text` (the host's digits, an optional leading '-', '.', maybe an exponent)
// written with `decimals` decimals; groups the integer digits when `grouping_allowed`.
void localize_number(const char* text, std::int32_t length, std::int32_t decimals, bool grouping_allowed,
                     const numeric_conventions& c, localized_number& out);

// The laid-out amount: out.data[start, start + length) with the blanks around it cut.
struct money_span {
    std::int32_t start;
    std::int32_t length;
};

// Writes `pattern` (one of money_pattern_table) with the number, symbol and sign into
// `out`; when out.overflowed the text was longer than the work area.
money_span lay_out_money(std::string_view pattern, const money_text& number, const numeric_conventions& c,
                         bool negative, money_text& out);

}  // namespace kloc
