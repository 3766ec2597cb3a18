// Preparing a written date, datetime or time for the reading slots.
#include "host/date_input.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "host/host_text.h"

namespace kloc::refhost {
namespace {

// Characters that steer how text is shown and carry nothing a reader needs.
bool is_bidi_control(UChar32 c) {
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

constexpr UChar32 MINUS_SIGN = 0x2212;  // in zone offsets ("GMT\u22125")

}  // namespace

std::string prepare_date_input(std::string_view text) {
    if (ascii_text(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    std::int32_t at = 0;
    while (at < length) {
        const std::int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c < 0) {  // not UTF-8: the byte is kept alone
            at = start + 1;
            out += text[static_cast<std::size_t>(start)];
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (is_bidi_control(c)) {
            continue;
        } else if (c == MINUS_SIGN) {
            out += '-';
        } else if (u_charType(c) == U_SPACE_SEPARATOR) {
            out += ' ';
        } else if (u_charType(c) == U_DECIMAL_DIGIT_NUMBER) {
            out += static_cast<char>('0' + u_charDigitValue(c));
        } else {
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
        }
    }
    // Text past the first INT32_MAX bytes (never met in practice) is kept as it is.
    if (static_cast<std::size_t>(length) < text.size()) out.append(text.substr(static_cast<std::size_t>(length)));
    return out;
}

}  // namespace kloc::refhost
