#include "read/match_nocase.h"

#include "frame/host_bridge.h"

namespace kloc::reader {
namespace {

// A piece ends up to this many bytes early so that it does not split a UTF-8 character.
constexpr std::int32_t PIECE_BACKOFF_BYTES = 3;

constexpr bool is_utf8_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Copies n bytes (at most COMPARE_AREA_BYTES) into a work area and has the host
// upper-case them there.
[[gnu::always_inline]] inline void upcase_copy(char* area, const char* text, std::int32_t n) {
    copy_bytes(area, text, n);
    host_upcase(area, n);
}

// One piece of at most COMPARE_AREA_BYTES, upper-cased by the host in two work areas.
bool piece_matches_by_host(const char* a, const char* b, std::int32_t n) {
    // Identical bytes upper-case identically: the host is not needed to say so.
    if (same_bytes(a, b, n)) return true;
    char area_a[COMPARE_AREA_BYTES];
    char area_b[COMPARE_AREA_BYTES];
    upcase_copy(area_a, a, n);
    upcase_copy(area_b, b, n);
    return same_bytes(area_a, area_b, n);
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

nocase_matcher::nocase_matcher() : fold_(host_has_encoding_descriptor() ? nullptr : host_case_fold_table()) {}

bool nocase_matcher::equal_by_host(const char* a, const char* b, std::int32_t n) {
    while (n > 0) {
        const std::int32_t piece = piece_length(a, b, n);
        if (!piece_matches_by_host(a, b, piece)) return false;
        a += piece;
        b += piece;
        n -= piece;
    }
    return true;
}

// The host upper-cases a copy of the same bytes the same way each time, so the input's
// copy of n bytes serves every text of n bytes compared at that position.
bool upcased_equal_at(const char* text, upcased_input& input, std::int32_t n) {
    if (input.length_ != n) {
        upcase_copy(input.bytes_, input.input_, n);
        input.length_ = n;
    }
    char area[COMPARE_AREA_BYTES];
    upcase_copy(area, text, n);
    return same_bytes(area, input.bytes_, n);
}

char nocase_matcher::upcased_byte(char byte) const {
    const auto index = static_cast<unsigned char>(byte);
    std::uint64_t& known = byte_known_[index >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (index & 63);
    if ((known & bit) == 0) {
        char copy = byte;
        host_upcase(&copy, 1);
        byte_upcased_[index] = copy;
        known |= bit;
    }
    return byte_upcased_[index];
}

std::int32_t match_nocase(const char* a, const char* b, std::int32_t n) {
    return nocase_matcher().equal(a, b, n) ? 1 : 0;
}

}  // namespace kloc::reader
