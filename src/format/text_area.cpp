#include "format/text_area.h"

#include "format/character_walk.h"

namespace kloc {

void text_area::append_long(const char* text, std::int32_t length) {
    if (length <= room_end - end) {
        std::memcpy(end, text, static_cast<std::size_t>(length));
        end += length;
        return;
    }
    // The text does not fit: cut it at a character boundary.
    std::int32_t fitting = 0;
    if (!cut()) {
        fitting = whole_character_prefix(text, length, WORK_AREA_SIZE - stored());
        std::memcpy(end, text, static_cast<std::size_t>(fitting));
        end += fitting;
    }
    room_end = end;
    lost += length - fitting;
}

}  // namespace kloc
