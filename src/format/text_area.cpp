#include "format/text_area.h"

#include "format/character_walk.h"

namespace kloc {

void text_area::append_cut(const char* text, std::int32_t length) {
    if (!cut) {
        const std::int32_t fitting = whole_character_prefix(text, length, WORK_AREA_SIZE - stored);
        std::memcpy(bytes + stored, text, static_cast<std::size_t>(fitting));
        stored += fitting;
    }
    cut = true;
}

}  // namespace kloc
