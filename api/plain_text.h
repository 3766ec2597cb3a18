// Whether a text is plain ASCII: the number texts that the host's preparation leaves as
// they are (it changes only non-ASCII characters), so that reading them skips it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kloc::api {

inline bool plain_ascii(std::string_view text) {
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & HIGH_BITS) != 0) return false;
    }
    for (; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    }
    return true;
}

}  // namespace kloc::api
