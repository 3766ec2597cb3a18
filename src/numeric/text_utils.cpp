/*
 * Works on byte buffers the caller owns, allocating nothing and keeping no state between calls.
 * Digits, removals and moves are written straight into the caller's buffer, while comparing,
 * searching and trimming only read. Only the case-blind comparison turns to the host, for its
 * encoding and its folding. Blank here means the space character alone, so tabs count as content.
 */
#include "numeric/text_utils.h"

#include <cstring>

#include "frame/host_bridge.h"

namespace kloc {

std::int32_t put_digits(std::int32_t value, char* buffer, std::int32_t width, char fill) {
    if (fill == '\0') {
        width = 1;
        // One position per division by ten, so 0 still gets one digit and 1234 gets four.
        for (std::int32_t rest = value / 10; rest != 0; rest /= 10) ++width;
    }
    std::int32_t rest = value;
    // Digits that do not fit are lost from the left: 1234 in width 2 gives "34".
    for (std::int32_t i = width - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    if (fill != '0') {
        // Stops at the first non-zero digit and before the last position, so 0 in width 3 with a
        // blank fill leaves "  0".
        for (std::int32_t i = 0; i < width - 1 && buffer[i] == '0'; ++i) buffer[i] = fill;
    }
    return width;
}

std::int32_t remove_chars(char* text, std::int32_t length, const char* set, std::int32_t set_length) {
    const bool terminated = length < 0;
    if (terminated) length = text ? static_cast<std::int32_t>(std::strlen(text)) : 0;
    if (length == 0) return 0;
    if (set_length < 0) set_length = set ? static_cast<std::int32_t>(std::strlen(set)) : 0;

    std::int32_t kept = length;
    if (set_length > 0) {
        kept = 0;
        for (std::int32_t i = 0; i < length; ++i) {
            if (std::memchr(set, static_cast<unsigned char>(text[i]), static_cast<std::size_t>(set_length)) ==
                nullptr) {
                // The write index never passes the read index, so compacting in place overwrites
                // no unread byte.
                text[kept++] = text[i];
            }
        }
    }
    if (terminated) {
        text[kept] = '\0';
    } else if (kept < length) {
        std::memset(text + kept, ' ', static_cast<std::size_t>(length - kept));
    }
    return kept;
}

std::int32_t equal_nocase(const char* a, std::int32_t a_length, const char* b, std::int32_t b_length) {
    if (a_length != b_length) return 0;
    if (host_encoding_is_multibyte()) return host_equal_nocase(a, a_length, b, b_length);
    const std::uint8_t* fold = host_case_fold_table();
    for (std::int32_t i = 0; i < a_length; ++i) {
        if (fold[static_cast<std::uint8_t>(a[i])] != fold[static_cast<std::uint8_t>(b[i])]) return 0;
    }
    return 1;
}

void justify_text(char* field, std::int32_t length, char mode, std::int32_t* content_length,
                  std::int32_t* content_start) {
    std::int32_t first = 0;
    while (first < length && field[first] == ' ') ++first;
    if (first == length) {
        if (content_length) *content_length = 0;
        if (content_start) *content_start = 0;
        return;
    }
    std::int32_t last = length - 1;
    while (field[last] == ' ') --last;
    const std::int32_t content = last - first + 1;

    std::int32_t shift = 0;
    switch (mode) {
        case 'L': case 'l': shift = -first; break;
        case 'R': case 'r': shift = length - 1 - last; break;
        // An odd blank goes to the right: 3 characters in a field of 10 start at 10 - 7 = 3,
        // leaving 3 blanks before and 4 after.
        case 'C': case 'c': shift = (length - ((length + content + 1) >> 1)) - first; break;
        default: break;
    }
    if (shift != 0) {
        // Old and new places may overlap, hence memmove.
        std::memmove(field + first + shift, field + first, static_cast<std::size_t>(content));
        if (shift > 0) {
            // Only vacated content needs blanking; with a shift longer than the content, the gap
            // between is blank already.
            std::memset(field + first, ' ', static_cast<std::size_t>(min_int(shift, content)));
        } else {
            const std::int32_t freed = min_int(-shift, content);
            std::memset(field + last + 1 - freed, ' ', static_cast<std::size_t>(freed));
        }
    }
    if (content_start) *content_start = first + shift;
    if (content_length) *content_length = content;
}

std::int32_t find_char(const char* text, std::int32_t length, char ch) {
    if (text == nullptr || length < 1) return -1;
    const void* hit = std::memchr(text, static_cast<unsigned char>(ch), static_cast<std::size_t>(length));
    return hit ? static_cast<std::int32_t>(static_cast<const char*>(hit) - text) : -1;
}

std::uint64_t trimmed_length(const char* text, std::uint64_t length) {
    if (text == nullptr || length == 0) return 0;
    // Eight equal bytes compare the same in either byte order.
    constexpr std::uint64_t EIGHT_BLANKS = 0x2020202020202020ull;
    while (length >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text + length - 8, 8);
        if (word != EIGHT_BLANKS) break;
        length -= 8;
    }
    while (length > 0 && text[length - 1] == ' ') --length;
    return length;
}

}  // namespace kloc
