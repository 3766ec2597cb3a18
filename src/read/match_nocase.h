// Comparing two byte texts without regard to case, as the reader compares literals,
// names and designators.
#pragma once

#include <cstdint>
#include <cstring>

#include "numeric/short_bytes.h"

namespace kloc::reader {

// The host upper-cases copies in work areas of this size; longer texts are compared one
// area-sized piece after another.
inline constexpr std::int32_t COMPARE_AREA_BYTES = 160;

// The host's upper-cased copy of the first n bytes at one input position, kept while
// several locale texts of the same length are compared there (the month names of one
// list are mostly of one length).
class upcased_input {
public:
    explicit upcased_input(const char* input) : input_(input) {}

private:
    friend class nocase_matcher;
    friend bool upcased_equal_at(const char* text, upcased_input& input, std::int32_t n);
    const char* input_;
    std::int32_t length_ = -1;  // no copy yet
    char bytes_[COMPARE_AREA_BYTES];
};

// Upper-casing is the host's when it has an encoding descriptor, else the case table's.
// With a descriptor the host alone decides: its case table may fold otherwise than its
// host_upcase, or not at all. Identical bytes upper-case identically, so they compare
// equal without the host. A matcher looks at the host once; one reading uses one matcher
// for all its comparisons, and asks the host once per byte value for the one-byte
// comparisons (literals such as '.' or ':') of a reading.
class nocase_matcher {
public:
    nocase_matcher();

    // True when the first n bytes of a and of b are equal without regard to case; true for
    // n <= 0.
    bool equal(const char* a, const char* b, std::int32_t n) const {
        if (n <= 0) return true;
        if (fold_ != nullptr) return equal_by_table(a, b, n);
        if (n == 1) return a[0] == b[0] || upcased_byte(a[0]) == upcased_byte(b[0]);
        return equal_by_host(a, b, n);
    }

    // As equal(text, input's position, n), keeping the input's upper-cased copy for the
    // next text of the same length.
    bool equal_at(const char* text, upcased_input& input, std::int32_t n) const {
        if (n <= 1) return equal(text, input.input_, n);
        if (fold_ != nullptr) return equal_by_table(text, input.input_, n);
        if (n > COMPARE_AREA_BYTES) return equal_by_host(text, input.input_, n);
        return same_bytes(text, input.input_, n) || upcased_equal_at(text, input, n);
    }

    // False when two first bytes alone show that texts starting with them differ, as
    // equal() would find; a cheap test to pass over most texts before comparing them.
    // Only the case table tells that much: the host upper-cases a text as a whole.
    bool first_bytes_may_match(char a, char b) const {
        if (fold_ == nullptr) return true;
        return fold_[static_cast<std::uint8_t>(a)] == fold_[static_cast<std::uint8_t>(b)];
    }

    // The case table when comparisons fold through it, else null (the host upper-cases).
    const std::uint8_t* case_table() const { return fold_; }

private:
    bool equal_by_table(const char* a, const char* b, std::int32_t n) const {
        for (std::int32_t i = 0; i < n; ++i) {
            if (fold_[static_cast<std::uint8_t>(a[i])] != fold_[static_cast<std::uint8_t>(b[i])]) return false;
        }
        return true;
    }
    static bool equal_by_host(const char* a, const char* b, std::int32_t n);
    friend bool upcased_equal_at(const char* text, upcased_input& input, std::int32_t n);
    // The host's upper case of a one-byte text.
    char upcased_byte(char byte) const;

    const std::uint8_t* fold_;  // the case table, or null when the host upper-cases
    mutable std::uint64_t byte_known_[4] = {0, 0, 0, 0};
    mutable char byte_upcased_[256];  // valid where byte_known_ has the bit
};

// Whether the host's upper case of text's n bytes (1 to COMPARE_AREA_BYTES) equals its
// upper case of the input's, the input's kept for the next text of n bytes.
bool upcased_equal_at(const char* text, upcased_input& input, std::int32_t n);

// 1 when the first n bytes of a and of b are equal without regard to case, else 0; 1 for
// n <= 0.
std::int32_t match_nocase(const char* a, const char* b, std::int32_t n);

}  // namespace kloc::reader
