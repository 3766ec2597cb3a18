// UTF-8 to and from the code points of NumPy's fixed-width str arrays (UCS-4), with a
// quick way through for ASCII, which dates and amounts nearly always are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/host_text.h"

namespace kloc::python {

constexpr char32_t REPLACEMENT = 0xFFFD;

inline bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Writes the UTF-8 of `c` (at most 4 bytes) at `out`; returns the end.
inline char* put_utf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The code points of a UTF-8 text, to `sink`; a byte that does not begin a well-formed
// sequence counts as one (it becomes U+FFFD).
template <typename Sink>
void decode_utf8(std::string_view text, Sink sink) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            sink(char32_t{b});
            ++p;
            continue;
        }
        const int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || end - p <= extra) {
            sink(REPLACEMENT);
            ++p;
            continue;
        }
        char32_t c = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80) good = false;
            c = (c << 6) | (p[k] & 0x3F);
        }
        if (!good) {
            sink(REPLACEMENT);
            ++p;
            continue;
        }
        sink(c);
        p += extra + 1;
    }
}

inline std::size_t code_points(std::string_view text) {
    if (refhost::ascii_text(text)) return text.size();
    std::size_t n = 0;
    decode_utf8(text, [&n](char32_t) { ++n; });
    return n;
}

// Writes the code points of `text` at `out` (room for code_points(text)); returns the end.
inline char32_t* put_ucs4(char32_t* out, std::string_view text) {
    if (refhost::ascii_text(text)) {
        for (const char c : text) *out++ = static_cast<unsigned char>(c);
        return out;
    }
    decode_utf8(text, [&out](char32_t c) { *out++ = c; });
    return out;
}

}  // namespace kloc::python
