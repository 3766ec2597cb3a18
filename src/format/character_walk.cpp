#include "format/character_walk.h"

#include "frame/host_bridge.h"

namespace kloc {

std::int32_t character_walk::length_at(std::int32_t position) {
    // Past the end the answer is 1 as well: the text's rest holds no more.
    if (!multibyte_ || position < 0 || position >= cursor_.length) return 1;
    if (static_cast<std::uint8_t>(cursor_.text[position]) < 0x80) return 1;
    std::int32_t length;
    if (position == cursor_.cached_position && cursor_.cached_length != 0) {
        length = cursor_.cached_length;
    } else {
        length = host_char_length(&cursor_, position);
    }
    // A host answer outside the text is held to it, so no walk can leave its text.
    const std::int32_t rest = static_cast<std::int32_t>(cursor_.length) - position;
    if (length > rest) length = rest;
    return length < 1 ? 1 : length;
}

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
