// Reading a number written the way a locale writes it: a private copy of the input is
// rewritten into the host's plain form and handed to the reading core.
#pragma once

#include <cstdint>

#include "kloc/records.h"

namespace kloc {

enum class number_kind {
    plain,    // trailing blanks dropped; one edge sign or enclosing parentheses
    money,    // the currency symbol removed, its decimal mark kept; every sign byte
    percent,  // every sign byte; a '%' divides by 100
};

// Reads req.source (req.source_size bytes, req.width of them) by the conventions into
// the double at req.target. The request's width, decimals and source are the caller's
// again on return. Returns 0, -1 for a text enclosed in apostrophes (see
// normalize_marks), or the core's status.
std::int32_t read_localized_number(format_request& req, const numeric_conventions& c, number_kind kind);

}  // namespace kloc
