// A set of byte values held as 256 bits, so that removing a set of characters from a
// text costs one table look-up per character.
#pragma once

#include <cstdint>

namespace kloc {

struct byte_set {
    std::uint64_t words[4] = {0, 0, 0, 0};

    constexpr void add(char c) {
        const auto b = static_cast<unsigned char>(c);
        words[b >> 6] |= std::uint64_t{1} << (b & 63);
    }
    constexpr bool contains(char c) const {
        const auto b = static_cast<unsigned char>(c);
        return ((words[b >> 6] >> (b & 63)) & 1) != 0;
    }
};

// The set of the first `count` bytes of `chars`.
constexpr byte_set byte_set_of(const char* chars, std::int32_t count) {
    byte_set set;
    for (std::int32_t i = 0; i < count; ++i) set.add(chars[i]);
    return set;
}

template <std::size_t N>
constexpr byte_set byte_set_of(const char (&chars)[N]) {
    return byte_set_of(chars, static_cast<std::int32_t>(N - 1));
}

// Removes every byte of `set` from the field text[0, length): the kept bytes move left
// in order and the freed tail is blank-filled, as remove_chars does in field mode.
// Returns the number of bytes kept.
std::int32_t remove_bytes(char* text, std::int32_t length, const byte_set& set);

}  // namespace kloc
