// Whether a text is plain ASCII: the number texts that the host's preparation leaves as
// they are (it changes only non-ASCII characters), so that reading them skips it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kloc::api {

inline bool plain_ascii(std::string_view text) {
    const char* const p = text.data();
    const std::size_t n = text.size();
    // The bytes' high bits gathered a word at a time; the last word (or half-word) is read
    // where it ends, overlapping the one before, so that no byte is read alone.
    const auto word = [p](std::size_t at) {
        std::uint64_t w = 0;
        std::memcpy(&w, p + at, 8);
        return w;
    };
    const auto half = [p](std::size_t at) {
        std::uint32_t w = 0;
        std::memcpy(&w, p + at, 4);
        return w;
    };
    if (n >= 8) {
        std::uint64_t high = word(n - 8);
        for (std::size_t i = 0; i + 8 <= n; i += 8) high |= word(i);
        return (high & 0x8080808080808080ull) == 0;
    }
    if (n >= 4) return ((half(0) | half(n - 4)) & 0x80808080u) == 0;
    unsigned high = 0;
    for (std::size_t i = 0; i < n; ++i) high |= static_cast<unsigned char>(p[i]);
    return high < 0x80;
}

}  // namespace kloc::api
