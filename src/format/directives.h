// Writing one directive: the datum it stands for, written by one of a few shared
// writers (literal text, number, item text, nested pattern) at the end of the output.
#pragma once

#include <cstdint>

#include "format/directive_table.h"
#include "format/text_area.h"
#include "format/value_parts.h"
#include "format/zone_tail.h"

namespace kloc {

// How the directive was written, as the engine read it.
struct directive_style {
    bool pad_none;  // after '#': natural widths and stand-alone names
    bool era;       // a '+' has been seen in the pattern
};

// Appends the text of `what` to `out`; a numeric zone offset is also recorded in `tail`.
void write_directive(datum what, const directive_style& style, value_parts& value, text_area& out, zone_tail& tail);

}  // namespace kloc
