// Putting the engine's text into the caller's fixed-width field: fitting whole
// characters, keeping a zone offset whole at the end, alignment, upper-casing.
#pragma once

#include <cstdint>

#include "format/text_area.h"
#include "format/zone_tail.h"

namespace kloc {

// Copies the whole characters of source that fit into field[0, width) and blanks the
// rest of the field; never a part of a multi-byte character.
void fit_text(const char* source, std::int32_t source_length, char* field, std::int32_t width);

// Writes `text` into field[0, width) (width >= 0). A complete text that fits is
// placed at the start, or at the end when right-aligned, the rest blank; its length is
// stored in *width_variable and the result is 0. A text that is too long, or that was
// cut because it passed the working area, is fitted (keeping the zone tail whole at the
// end when there is one and the field has room for it); the result is 1 and
// *width_variable is left alone. Afterwards the whole field is upper-cased when the
// host's current locale asks for it.
std::int32_t assemble_field(const text_area& text, bool text_complete, const zone_tail& tail, char* field,
                            std::int32_t width, bool right_align, std::int32_t* width_variable);

}  // namespace kloc
