// A fixed-size work area that text is appended to; nothing is ever written past its
// end, and an append that does not fit is remembered instead.
#pragma once

#include <cstdint>
#include <cstring>

namespace kloc {

template <std::int32_t Capacity>
struct bounded_text {
    char data[Capacity];
    std::int32_t length = 0;
    bool overflowed = false;

    void append(const char* text, std::int32_t count) {
        if (count <= 0) return;
        if (count > Capacity - length) {
            overflowed = true;
            return;
        }
        std::memcpy(data + length, text, static_cast<std::size_t>(count));
        length += count;
    }
    void put(char c) { append(&c, 1); }
};

}  // namespace kloc
