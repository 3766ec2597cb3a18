#include "format/character_walk.h"

#include "frame/host_bridge.h"

namespace kloc {

std::int32_t whole_character_prefix(const char* text, std::int32_t length, std::int32_t room) {
    if (room <= 0 || length <= 0) return 0;
    if (length <= room) return length;
    if (!host_encoding_is_multibyte()) return room;
    // A window a little longer than the room holds every character that starts in it.
    constexpr std::int32_t LONGEST_CHARACTER = 8;
    const std::int32_t window = room > CURSOR_TEXT_LIMIT - LONGEST_CHARACTER ? CURSOR_TEXT_LIMIT
                                                                              : room + LONGEST_CHARACTER;
    character_walk walk(text, length < window ? length : window);
    std::int32_t position = 0;
    while (position < room) {
        const std::int32_t step = walk.length_at(position);
        if (position + step > room) break;
        position += step;
    }
    return position;
}

}  // namespace kloc
