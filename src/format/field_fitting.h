// Putting the engine's text into the caller's fixed-width field: fitting whole
// characters, keeping a zone offset whole at the end, alignment, upper-casing.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "format/text_area.h"
#include "format/zone_tail.h"
#include "frame/context_settings.h"
#include "frame/host_bridge.h"
#include "kloc/status.h"

namespace kloc {

// Copies the whole characters of source that fit into field[0, width) and blanks the
// rest of the field; never a part of a multi-byte character.
void fit_text(const char* source, std::int32_t source_length, char* field, std::int32_t width);

// field[from, to) blank. From 16 to 128 bytes as two fixed-size blocks that overlap
// (no call); others by one call.
inline void fill_blanks(char* field, std::int32_t from, std::int32_t to) {
    const std::int32_t count = to - from;
    if (count <= 0) return;
    char* const start = field + from;
    char* const end = field + to;
    const auto two_blocks = [start, end](auto block_size) {
        constexpr std::size_t SIZE = decltype(block_size)::value;
        std::memset(start, ' ', SIZE);
        std::memset(end - SIZE, ' ', SIZE);
    };
    if (count < 16 || count > 128) {
        std::memset(start, ' ', static_cast<std::size_t>(count));
    } else if (count <= 32) {
        two_blocks(std::integral_constant<std::size_t, 16>{});
    } else if (count <= 64) {
        two_blocks(std::integral_constant<std::size_t, 32>{});
    } else {
        two_blocks(std::integral_constant<std::size_t, 64>{});
    }
}

// Upper-cases the whole field when the settings of the host's current locale handle
// (not the caller's) ask for it.
inline void apply_upcase_setting(char* field, std::int32_t width) {
    if (width <= 0) return;
    const context_settings* settings = find_context_settings(host_current_locale());
    if (settings != nullptr && settings->upcase_output != 0) host_upcase(field, width);
}

// assemble_field for a text that is not complete or does not fit.
std::int32_t assemble_cut_field(const text_area& text, const zone_tail& tail, char* field, std::int32_t width);

// Writes `text` into field[0, width) (width >= 0). A complete text that fits is
// placed at the start, or at the end when right-aligned, the rest blank; its length is
// stored in *width_variable and the result is 0. A text that is too long, or that was
// cut because it passed the working area, is fitted (keeping the zone tail whole at the
// end when there is one and the field has room for it); the result is 1 and
// *width_variable is left alone. Afterwards the whole field is upper-cased when the
// host's current locale asks for it. Always inline in the engine: the common case is a
// few copies, and a call would cost as much as they do.
[[gnu::always_inline]] inline std::int32_t assemble_field(const text_area& text, bool text_complete,
                                                          const zone_tail& tail, char* field, std::int32_t width,
                                                          bool right_align, std::int32_t* width_variable) {
    const std::int32_t length = text.stored();
    if (!text_complete || length > width) return assemble_cut_field(text, tail, field, width);
    const std::int32_t start = right_align ? width - length : 0;
    constexpr std::int32_t SHORT_COPY = 32;
    static_assert(WORK_AREA_SIZE >= SHORT_COPY);
    if (start == 0 && length <= SHORT_COPY && SHORT_COPY <= width) {
        // A short text at the start of a field that has the room: a fixed-size copy of
        // the area's first bytes (no call), whose bytes past the text are then blanked.
        std::memcpy(field, text.bytes, SHORT_COPY);
    } else {
        fill_blanks(field, 0, start);
        std::memcpy(field + start, text.bytes, static_cast<std::size_t>(length));
    }
    fill_blanks(field, start + length, width);
    *width_variable = length;
    apply_upcase_setting(field, width);
    return KLOC_OK;
}

}  // namespace kloc
