// The one builder of numeric_conventions records: every record the host or a test
// makes is built here from named fields.
#pragma once

#include <cstdint>
#include <string>

#include "kloc/records.h"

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

// A conventions record by field name. Fields left out are empty or 0.
struct conventions_fields {
    std::string symbol;
    std::string decimal;
    std::string group;
    std::int32_t group_size = 0;
    std::string positive;
    std::string negative;
    std::int32_t p_cs_precedes = 0;
    std::int32_t p_sep_by_space = 0;
    std::int32_t p_sign_posn = 0;
    std::int32_t n_cs_precedes = 0;
    std::int32_t n_sep_by_space = 0;
    std::int32_t n_sign_posn = 0;
};

// The six layout fields in the order of the catalogue's layout items, which start at
// MON_P_CS_PRECEDES and NUM_P_CS_PRECEDES.
inline constexpr std::int32_t conventions_fields::*LAYOUT_ITEM_FIELDS[] = {
    &conventions_fields::p_cs_precedes, &conventions_fields::p_sep_by_space, &conventions_fields::n_cs_precedes,
    &conventions_fields::n_sep_by_space, &conventions_fields::p_sign_posn,    &conventions_fields::n_sign_posn,
};

// Sets the six layout fields from a layout.
void set_layout(conventions_fields& fields, const number_layout& layout);

// The record. Texts are copied byte for byte, as far as their places hold them: the
// symbol's first 49 bytes (a NUL always follows), each mark's and sign's first two.
numeric_conventions make_conventions(const conventions_fields& fields);

}  // namespace kloc::refhost
