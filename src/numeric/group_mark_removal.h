// Taking the group marks out of a short number text a run at a time: the bytes between
// two marks move with one 32-byte copy, whatever their number, instead of a test and a
// store per byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace kloc {

// The longest text the removal takes, and the size of the buffers it reads and writes:
// every run is copied whole from its start, so up to RUN_TEXT_LIMIT bytes past the text
// are read and written.
inline constexpr std::int32_t RUN_TEXT_LIMIT = 32;
inline constexpr std::int32_t RUN_BUFFER_SIZE = 2 * RUN_TEXT_LIMIT;

// Copies from[0, length) to `to` without the bytes whose bits are set in `marks` (bit i
// for byte i; bits at or past `length` do not count); returns the number of bytes kept.
// The bytes of `to` past them are left undefined. A length outside 0 to RUN_TEXT_LIMIT
// copies nothing.
inline std::int32_t copy_without_marks(char (&to)[RUN_BUFFER_SIZE], const char (&from)[RUN_BUFFER_SIZE],
                                       std::int32_t length, std::uint32_t marks) {
    if (length < 0 || length > RUN_TEXT_LIMIT) return 0;
    marks &= length == RUN_TEXT_LIMIT ? ~0u : (1u << length) - 1;
    // start <= length and kept <= start throughout: every copy lies inside both buffers.
    std::int32_t kept = 0;
    std::int32_t start = 0;
    for (std::uint32_t rest = marks; rest != 0; rest &= rest - 1) {
        const std::int32_t at = std::countr_zero(rest);
        std::memcpy(to + kept, from + start, RUN_TEXT_LIMIT);
        kept += at - start;
        start = at + 1;
    }
    std::memcpy(to + kept, from + start, RUN_TEXT_LIMIT);
    return kept + length - start;
}

}  // namespace kloc
