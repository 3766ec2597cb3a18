/*
 * Fills a fixed-width field from text that was cut or is too long, blanking what is left over. The
 * host's copy decides which characters fit, and upper-casing runs last, over the finished field.
 */
#include "format/field_fitting.h"

#include <cstring>

#include "format/character_walk.h"
#include "frame/context_settings.h"
#include "frame/host_bridge.h"
#include "kloc/status.h"

namespace kloc {

void fit_text(const char* source, std::int32_t source_length, char* field, std::int32_t width) {
    if (width <= 0) return;
    host_text_cursor from = make_cursor(source, source_length);
    host_text_cursor to = make_cursor(field, width);
    host_char_length(&from, 0);
    host_char_length(&to, 0);
    host_copy_text_fit(&from, &to);
    // After the copy, to.length is taken as the bytes used, and blanks start there.
    std::int32_t used = to.length;
    if (used > width) used = width;
    fill_blanks(field, used, width);
}

std::int32_t assemble_cut_field(const text_area& text, const zone_tail& tail, char* field, std::int32_t width) {
    const std::int32_t length = text.stored();
    if (length <= width) {
        // A text cut at the working area's end that the field can hold: all of it.
        std::memcpy(field, text.bytes, static_cast<std::size_t>(length));
        fill_blanks(field, length, width);
    } else if (tail.present && width >= zone_tail::LENGTH) {
        const std::int32_t room = width - zone_tail::LENGTH;
        // The text's last LENGTH bytes are left out because tail.bytes takes their place. When
        // width equals LENGTH, room is 0, fit_text returns at once and the field holds only the
        // zone.
        const std::int32_t head = length >= zone_tail::LENGTH ? length - zone_tail::LENGTH : 0;
        fill_blanks(field, 0, width);
        fit_text(text.bytes, head, field, room);
        std::memcpy(field + room, tail.bytes, zone_tail::LENGTH);
    } else {
        fill_blanks(field, 0, width);
        fit_text(text.bytes, length, field, width);
    }
    apply_upcase_setting(field, width);
    return KLOC_CUT;
}

}  // namespace kloc
