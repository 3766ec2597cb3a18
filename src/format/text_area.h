// The engine's fixed working areas: 512 bytes that are never written past. A text that
// would pass the end is cut at the last whole character that fits, and from then on
// nothing more is stored; the length the whole text would have is still counted.
#pragma once

#include <cstdint>
#include <cstring>

namespace kloc {

inline constexpr std::int32_t WORK_AREA_SIZE = 512;

struct text_area {
    char bytes[WORK_AREA_SIZE];
    std::int32_t stored = 0;  // bytes held in `bytes`
    std::int64_t total = 0;   // bytes the whole text would have
    bool cut = false;         // some text was left out

    // Appends text[0, length); a text that does not fit is cut at a character boundary.
    void append(const char* text, std::int32_t length) {
        if (length <= 0) return;
        total += length;
        if (!cut && length <= WORK_AREA_SIZE - stored) {
            std::memcpy(bytes + stored, text, static_cast<std::size_t>(length));
            stored += length;
            return;
        }
        append_cut(text, length);
    }
    // Room for `length` more bytes at the end, or null when they do not fit; the caller
    // writes them and the area counts them as held.
    char* claim(std::int32_t length) {
        if (cut || length > WORK_AREA_SIZE - stored) return nullptr;
        char* at = bytes + stored;
        stored += length;
        total += length;
        return at;
    }
    void append_byte(char byte) {
        ++total;
        if (!cut && stored < WORK_AREA_SIZE) {
            bytes[stored++] = byte;
            return;
        }
        cut = true;
    }

private:
    void append_cut(const char* text, std::int32_t length);
};

}  // namespace kloc
