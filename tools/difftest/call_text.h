// Texts that show a call's inputs and outcomes exactly: bytes escaped, reals with
// their bits, so that two outcomes are equal as texts only when they are equal.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace kloc::difftest {

// The host's standard missing value.
inline double missing_double() { return std::bit_cast<double>(std::uint64_t{0xFFFFD10000000000ull}); }

inline std::string escaped(std::string_view bytes) {
    std::string s;
    s.reserve(bytes.size() + 8);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            s += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            s += hex;
        }
    }
    return s;
}

inline std::string quoted(std::string_view bytes) { return "\"" + escaped(bytes) + "\""; }

inline std::string real_text(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (0x%016llX)", v,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return text;
}

// The bytes of an area that differ from its prefill, as the range [first, last] relative
// to `origin` and its contents; "untouched" when none differs.
inline std::string changed_bytes(const char* area, const char* prefill, std::size_t size, std::size_t origin) {
    std::size_t first = size;
    std::size_t last = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (area[i] != prefill[i]) {
            if (first == size) first = i;
            last = i;
        }
    }
    if (first == size) return "untouched";
    const auto offset = [&](std::size_t i) { return std::to_string(static_cast<long long>(i) - static_cast<long long>(origin)); };
    return "bytes [" + offset(first) + ", " + offset(last) + "] " +
           quoted(std::string_view(area + first, last - first + 1));
}

}  // namespace kloc::difftest
