#include "format/field_fitting.h"

#include <cstring>

#include "format/character_walk.h"
#include "frame/context_settings.h"
#include "frame/host_bridge.h"
#include "kloc/status.h"

namespace kloc {
namespace {

void fill_blanks(char* field, std::int32_t from, std::int32_t to) {
    if (to > from) std::memset(field + from, ' ', static_cast<std::size_t>(to - from));
}

// Upper-cases the whole field when the settings of the host's current locale handle
// (not the caller's) ask for it.
void apply_upcase_setting(char* field, std::int32_t width) {
    if (width <= 0) return;
    const context_settings* settings = find_context_settings(host_current_locale());
    if (settings != nullptr && settings->upcase_output != 0) host_upcase(field, width);
}

}  // namespace

void fit_text(const char* source, std::int32_t source_length, char* field, std::int32_t width) {
    if (width <= 0) return;
    host_text_cursor from = make_cursor(source, source_length);
    host_text_cursor to = make_cursor(field, width);
    host_char_length(&from, 0);
    host_char_length(&to, 0);
    host_copy_text_fit(&from, &to);
    std::int32_t used = to.length;
    if (used > width) used = width;
    fill_blanks(field, used, width);
}

std::int32_t assemble_field(const text_area& text, bool text_complete, const zone_tail& tail, char* field,
                            std::int32_t width, bool right_align, std::int32_t* width_variable) {
    const std::int32_t length = text.stored;
    std::int32_t result = KLOC_CUT;
    if (text_complete && length <= width) {
        const std::int32_t start = right_align ? width - length : 0;
        fill_blanks(field, 0, start);
        std::memcpy(field + start, text.bytes, static_cast<std::size_t>(length));
        fill_blanks(field, start + length, width);
        *width_variable = length;
        result = KLOC_OK;
    } else if (length <= width) {
        // A text cut at the working area's end that the field can hold: all of it.
        std::memcpy(field, text.bytes, static_cast<std::size_t>(length));
        fill_blanks(field, length, width);
    } else if (tail.present && width >= zone_tail::LENGTH) {
        const std::int32_t room = width - zone_tail::LENGTH;
        const std::int32_t head = length >= zone_tail::LENGTH ? length - zone_tail::LENGTH : 0;
        fill_blanks(field, 0, width);
        fit_text(text.bytes, head, field, room);
        std::memcpy(field + room, tail.bytes, zone_tail::LENGTH);
    } else {
        fill_blanks(field, 0, width);
        fit_text(text.bytes, length, field, width);
    }
    apply_upcase_setting(field, width);
    return result;
}

}  // namespace kloc
