// Comparing and copying the short texts that names, designators and zone texts are: a
// word at a time, without a library call.
#pragma once

#include <cstdint>
#include <cstring>

namespace kloc {

// Whether the first n bytes (n >= 0) of a and of b are the same.
[[gnu::always_inline]] inline bool same_bytes(const char* a, const char* b, std::int32_t n) {
    std::int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    if (i + 4 <= n) {
        std::uint32_t x;
        std::uint32_t y;
        std::memcpy(&x, a + i, 4);
        std::memcpy(&y, b + i, 4);
        if (x != y) return false;
        i += 4;
    }
    if (i + 2 <= n) {
        std::uint16_t x;
        std::uint16_t y;
        std::memcpy(&x, a + i, 2);
        std::memcpy(&y, b + i, 2);
        if (x != y) return false;
        i += 2;
    }
    return i == n || a[i] == b[i];
}

// Copies n bytes (n >= 0).
[[gnu::always_inline]] inline void copy_bytes(char* to, const char* from, std::int32_t n) {
    std::int32_t i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(to + i, from + i, 8);
    if (i + 4 <= n) {
        std::memcpy(to + i, from + i, 4);
        i += 4;
    }
    if (i + 2 <= n) {
        std::memcpy(to + i, from + i, 2);
        i += 2;
    }
    if (i < n) to[i] = from[i];
}

}  // namespace kloc
