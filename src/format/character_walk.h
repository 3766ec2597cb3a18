// Walking a text character by character in the host's encoding, through a host text
// cursor and the cache the host keeps in it.
#pragma once

#include <cstdint>

#include "frame/host_bridge.h"
#include "kloc/records.h"

namespace kloc {

// The longest text a host cursor can describe (its lengths are 16-bit).
inline constexpr std::int32_t CURSOR_TEXT_LIMIT = 0xFFFF;

// Fills a cursor over `text`: capacity and length `length`, cache fields cleared.
inline host_text_cursor make_cursor(const char* text, std::int32_t length) {
    host_text_cursor cursor{};
    const std::int32_t n = length < 0 ? 0 : (length > CURSOR_TEXT_LIMIT ? CURSOR_TEXT_LIMIT : length);
    cursor.capacity = static_cast<std::uint16_t>(n);
    cursor.length = static_cast<std::uint16_t>(n);
    cursor.text = text;
    cursor.cached_position = 0;
    cursor.cached_length = 0;
    cursor.spare = 0;
    cursor.extra = nullptr;
    return cursor;
}

// A cursor over one text. Lengths of single-byte encodings are 1 without asking the
// host. A multi-byte encoding is ASCII-compatible: a byte below 0x80 at a character
// boundary is a character of its own, so the host is asked only at the other bytes, and
// only where the cursor's cache has no answer.
class character_walk {
public:
    // `length` is clamped to 0..CURSOR_TEXT_LIMIT.
    character_walk(const char* text, std::int32_t length)
        : cursor_(make_cursor(text, length)), multibyte_(host_encoding_is_multibyte()) {}

    // Bytes of the character at `position` (a character boundary), never below 1 nor
    // past the end of the text.
    std::int32_t length_at(std::int32_t position) {
        // Past the end the answer is 1 as well: the text's rest holds no more.
        if (!multibyte_ || position < 0 || position >= cursor_.length) return 1;
        if (static_cast<std::uint8_t>(cursor_.text[position]) < 0x80) return 1;
        return non_ascii_length_at(position);
    }
    // length_at for a position inside the text whose byte is 0x80 or more (the engine
    // has looked at it already): only the host or its cache can tell.
    std::int32_t non_ascii_length_at(std::int32_t position) {
        if (!multibyte_) return 1;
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

    std::int32_t text_length() const { return cursor_.length; }
    host_text_cursor* cursor() { return &cursor_; }

private:
    host_text_cursor cursor_;
    bool multibyte_;
};

// The engine's walk under a multi-byte encoding, which its caller has found in use.
class multibyte_walk {
public:
    // A text of `length` bytes, which a cursor holds whole (the engine's texts are at
    // most a working area long).
    multibyte_walk(const char* text, std::uint16_t length) : cursor_(make_cursor(text, length)), text_(text) {}

    // The character length at `at` (inside the text, its byte 0x80 or more) as the
    // cursor's cache or else the host gives it, not held to the text: the caller
    // bounds it (character_walk::non_ascii_length_at is this held to [1, the rest]).
    std::int32_t asked_length_at(const char* at) {
        const auto position = static_cast<std::int32_t>(at - text_);
        if (position == cursor_.cached_position && cursor_.cached_length != 0) return cursor_.cached_length;
        return host_char_length(&cursor_, position);
    }

private:
    host_text_cursor cursor_;
    // The text's start, kept apart from the cursor (which the host is handed): a
    // position is found from it in memory after a host call, with no register kept.
    const char* text_;
};

// The longest prefix of text[0, length) of at most `room` bytes that ends on a
// character boundary.
std::int32_t whole_character_prefix(const char* text, std::int32_t length, std::int32_t room);

}  // namespace kloc
