// Writing one directive: the datum it stands for, written by one of a few shared
// writers (literal text, number, item text, nested pattern) at the end of the output.
#pragma once

#include <array>
#include <cstddef>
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

// Appends the text of one datum to `out`; a numeric zone offset is also recorded in `tail`.
using directive_writer = void (*)(const directive_style& style, value_parts& value, text_area& out,
                                  zone_tail& tail);

// The writer of each datum, indexed by the datum.
extern const std::array<directive_writer, DATUM_COUNT> DIRECTIVE_WRITERS;

// Appends the text of `what` to `out`; a numeric zone offset is also recorded in `tail`.
inline void write_directive(datum what, const directive_style& style, value_parts& value, text_area& out,
                            zone_tail& tail) {
    DIRECTIVE_WRITERS[static_cast<std::size_t>(what)](style, value, out, tail);
}

}  // namespace kloc
