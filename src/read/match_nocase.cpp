#include "read/match_nocase.h"

#include <cstring>

#include "frame/host_bridge.h"

namespace kloc::reader {
namespace {

// The host upper-cases copies in two work areas of this size; longer texts are compared
// one area-sized piece after another.
constexpr std::int32_t COMPARE_AREA_BYTES = 160;
// A piece ends up to this many bytes early so that it does not split a UTF-8 character.
constexpr std::int32_t PIECE_BACKOFF_BYTES = 3;

constexpr bool is_utf8_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Without an encoding descriptor every byte folds on its own through the case table.
std::int32_t match_by_case_table(const char* a, const char* b, std::int32_t n) {
    const std::uint8_t* fold = host_case_fold_table();
    for (std::int32_t i = 0; i < n; ++i) {
        if (fold[static_cast<std::uint8_t>(a[i])] != fold[static_cast<std::uint8_t>(b[i])]) return 0;
    }
    return 1;
}

// One piece of at most COMPARE_AREA_BYTES, upper-cased by the host in two work areas.
bool piece_matches_by_host(const char* a, const char* b, std::int32_t n) {
    const auto size = static_cast<std::size_t>(n);
    // Identical bytes upper-case identically: the host is not needed to say so.
    if (std::memcmp(a, b, size) == 0) return true;
    char area_a[COMPARE_AREA_BYTES];
    char area_b[COMPARE_AREA_BYTES];
    std::memcpy(area_a, a, size);
    std::memcpy(area_b, b, size);
    host_upcase(area_a, n);
    host_upcase(area_b, n);
    return std::memcmp(area_a, area_b, size) == 0;
}

// Length of the next piece of a text of n bytes; the bytes after it exist when it is
// shorter than n.
std::int32_t piece_length(const char* a, const char* b, std::int32_t n) {
    if (n <= COMPARE_AREA_BYTES) return n;
    std::int32_t piece = COMPARE_AREA_BYTES;
    while (piece > COMPARE_AREA_BYTES - PIECE_BACKOFF_BYTES &&
           (is_utf8_continuation(a[piece]) || is_utf8_continuation(b[piece]))) {
        --piece;
    }
    return piece;
}

}  // namespace

std::int32_t match_nocase(const char* a, const char* b, std::int32_t n) {
    if (n <= 0) return 1;
    if (!host_has_encoding_descriptor()) return match_by_case_table(a, b, n);
    while (n > 0) {
        const std::int32_t piece = piece_length(a, b, n);
        if (!piece_matches_by_host(a, b, piece)) return 0;
        a += piece;
        b += piece;
        n -= piece;
    }
    return 1;
}

}  // namespace kloc::reader
