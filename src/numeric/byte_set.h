// Sets of byte values as 256-entry tables, and the scans over short number texts that
// use them: one table look-up per character, no library call per character.
#pragma once

#include <array>
#include <cstdint>

namespace kloc {

struct byte_set {
    std::array<bool, 256> members{};

    constexpr void add(char c) { members[static_cast<unsigned char>(c)] = true; }
    constexpr bool contains(char c) const { return members[static_cast<unsigned char>(c)]; }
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

// As remove_bytes for the one byte `c`.
std::int32_t remove_byte(char* text, std::int32_t length, char c);

// True when text[0, length) holds `c`. For the few bytes of a number text a plain loop
// costs less than a library search.
constexpr bool holds_byte(const char* text, std::int32_t length, char c) {
    for (std::int32_t i = 0; i < length; ++i) {
        if (text[i] == c) return true;
    }
    return false;
}

}  // namespace kloc
