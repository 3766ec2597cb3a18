// The engine's fixed working areas: 512 bytes that are never written past. A text that
// would pass the end is cut at the last whole character that fits, and from then on
// nothing more is stored; the length the whole text would have is still counted.
#pragma once

#include <cstdint>
#include <cstring>

#include "kloc/records.h"

namespace kloc {

inline constexpr std::int32_t WORK_AREA_SIZE = 512;

// The text of a locale item record.
inline constexpr std::size_t RECORD_TEXT_SIZE = sizeof(locale_item::text);

struct text_area {
    static constexpr std::int32_t SHORT_TEXT = 16;
    static_assert(RECORD_TEXT_SIZE >= SHORT_TEXT, "a record's text holds a whole short copy");

    char bytes[WORK_AREA_SIZE];
    // The text held is [bytes, end); bytes up to `room_end` may be held (`end` once
    // cut). Pointers, not counts: the engine's writers compare and store them as they
    // are.
    char* end = bytes;
    char* room_end = bytes + WORK_AREA_SIZE;
    std::int64_t lost = 0;  // bytes left out; some are once the text is cut

    text_area() = default;
    text_area(const text_area&) = delete;  // the pointers point into the area itself
    text_area& operator=(const text_area&) = delete;

    bool cut() const { return lost != 0; }
    // Bytes held.
    std::int32_t stored() const { return static_cast<std::int32_t>(end - bytes); }
    // Bytes that may still be held.
    std::int32_t room() const { return static_cast<std::int32_t>(room_end - end); }
    // Bytes the whole text would have.
    std::int64_t total() const { return stored() + lost; }

    // Appends text[0, length); a text that does not fit is cut at a character boundary.
    void append(const char* text, std::int32_t length) {
        if (length <= 0) return;
        if (length <= SHORT_TEXT && length <= room_end - end) {
            // Literal runs and names are mostly short: a copy call costs more.
            char* to = end;
            end += length;
            for (std::int32_t k = 0; k < length; ++k) to[k] = text[k];
            return;
        }
        append_long(text, length);
    }
    // append, for a text in a record of at least SHORT_TEXT bytes (a locale item's):
    // a short text is copied as SHORT_TEXT bytes at once, and only `length` are counted.
    void append_record_text(const char (&record)[RECORD_TEXT_SIZE], std::int32_t length) {
        if (length > 0 && length <= SHORT_TEXT && SHORT_TEXT <= room_end - end) {
            std::memcpy(end, record, SHORT_TEXT);
            end += length;
            return;
        }
        append(record, length);
    }
    // Room for `length` more bytes at the end, or null when they do not fit; the caller
    // writes them and the area counts them as held.
    char* claim(std::int32_t length) {
        if (length > room_end - end) return nullptr;
        char* at = end;
        end += length;
        return at;
    }
    void append_byte(char byte) {
        if (end != room_end) {
            *end++ = byte;
            return;
        }
        ++lost;
    }

private:
    void append_long(const char* text, std::int32_t length);
};

}  // namespace kloc
