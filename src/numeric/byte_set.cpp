/*
 * Compacts a text in place by copying kept bytes left; the write index never passes the read
 * index, so no unread byte is overwritten.
 */
#include "numeric/byte_set.h"

#include <cstring>

namespace kloc {

std::int32_t remove_bytes(char* text, std::int32_t length, const byte_set& set) {
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < length; ++i) {
        if (!set.contains(text[i])) text[kept++] = text[i];
    }
    if (kept < length) std::memset(text + kept, ' ', static_cast<std::size_t>(length - kept));
    return kept;
}

std::int32_t remove_byte(char* text, std::int32_t length, char c) {
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < length; ++i) {
        if (text[i] != c) text[kept++] = text[i];
    }
    // Removing ',' from "1,234" leaves "1234" plus one blank and returns 4.
    if (kept < length) std::memset(text + kept, ' ', static_cast<std::size_t>(length - kept));
    return kept;
}

}  // namespace kloc
