// Character lengths of a reading pattern, as the host's multi-byte service gives them.
#pragma once

#include <cstdint>

#include "frame/host_bridge.h"
#include "kloc/records.h"

namespace kloc::reader {

// The host caches the length of one position in the cursor; the last answer is kept here
// too, so no position is asked twice in a row. A single-byte encoding has only one-byte
// characters: the host is not asked.
class pattern_characters {
public:
    pattern_characters(const char* pattern, std::int32_t length) : multibyte_(host_encoding_is_multibyte()) {
        cursor_.capacity = static_cast<std::uint16_t>(length);
        cursor_.length = static_cast<std::uint16_t>(length);
        cursor_.text = pattern;
        last_length_ = multibyte_ ? host_char_length(&cursor_, 0) : 1;
    }

    std::int32_t length_at(std::int32_t position) {
        if (!multibyte_ || position == last_position_) return last_length_;
        if (cursor_.cached_position == position && cursor_.cached_length != 0) {
            last_length_ = cursor_.cached_length;
        } else {
            last_length_ = host_char_length(&cursor_, position);
        }
        last_position_ = position;
        return last_length_;
    }

    bool single_byte_at(std::int32_t position) { return length_at(position) == 1; }

private:
    host_text_cursor cursor_{};
    bool multibyte_;
    std::int32_t last_position_ = 0;
    std::int32_t last_length_ = 0;
};

}  // namespace kloc::reader
