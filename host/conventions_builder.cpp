/*
 * Turns named fields into a numeric_conventions record: set_layout writes the six layout fields of
 * a conventions_fields, so it has to run before make_conventions, which copies them into the
 * record with the texts and group size.
 */
#include "host/conventions_builder.h"

#include <string_view>

namespace kloc::refhost {
namespace {

// Writes both bytes each time: "." becomes '.' and NUL, an empty mark two NULs. A two-byte mark
// fills the place with no NUL after it.
void copy_mark(char (&place)[2], std::string_view mark) {
    place[0] = mark.size() > 0 ? mark[0] : '\0';
    place[1] = mark.size() > 1 ? mark[1] : '\0';
}

}  // namespace

void set_layout(conventions_fields& fields, const number_layout& layout) {
    fields.p_cs_precedes = layout.positive.cs_precedes;
    fields.p_sep_by_space = layout.positive.sep_by_space;
    fields.p_sign_posn = layout.positive.sign_posn;
    fields.n_cs_precedes = layout.negative.cs_precedes;
    fields.n_sep_by_space = layout.negative.sep_by_space;
    fields.n_sign_posn = layout.negative.sign_posn;
}

numeric_conventions make_conventions(const conventions_fields& fields) {
    // The zeroing supplies the symbol's closing NUL, since string_view::copy writes none.
    numeric_conventions c{};
    std::string_view(fields.symbol).copy(c.currency_symbol, sizeof c.currency_symbol - 1);
    copy_mark(c.decimal_mark, fields.decimal);
    copy_mark(c.group_mark, fields.group);
    c.group_size = fields.group_size;
    copy_mark(c.positive_sign, fields.positive);
    copy_mark(c.negative_sign, fields.negative);
    c.p_cs_precedes = fields.p_cs_precedes;
    c.p_sep_by_space = fields.p_sep_by_space;
    c.p_sign_posn = fields.p_sign_posn;
    c.n_cs_precedes = fields.n_cs_precedes;
    c.n_sep_by_space = fields.n_sep_by_space;
    c.n_sign_posn = fields.n_sign_posn;
    return c;
}

}  // namespace kloc::refhost
