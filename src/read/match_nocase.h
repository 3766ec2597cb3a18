// Comparing two byte texts without regard to case, as the reader compares literals,
// names and designators.
#pragma once

#include <cstdint>
#include <cstring>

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
    const char* input_;
    std::int32_t length_ = -1;  // no copy yet
    char bytes_[COMPARE_AREA_BYTES];
};

// Upper-casing is the host's when it has an encoding descriptor, else the case table's.
// A matcher looks at the host once; one reading uses one matcher for all its comparisons.
// The host upper-cases a one-byte copy by its byte alone, so the matcher asks it once per
// byte value for the one-byte comparisons (literals such as '.' or ':') of a reading.
class nocase_matcher {
public:
    nocase_matcher();

    // True when the first n bytes of a and of b are equal without regard to case; true for
    // n <= 0.
    bool equal(const char* a, const char* b, std::int32_t n) const {
        if (n <= 0) return true;
        if (fold_ != nullptr) return equal_by_table(a, b, n);
        if (const ascii_verdict v = ascii_prefix_verdict(a, b, n); v != ascii_verdict::open) return v == ascii_verdict::equal;
        if (n == 1) return a[0] == b[0] || upcased_byte(a[0]) == upcased_byte(b[0]);
        return equal_by_host(a, b, n);
    }

    // As equal(text, input's position, n), keeping the input's upper-cased copy for the
    // next text of the same length.
    bool equal_at(const char* text, upcased_input& input, std::int32_t n) const {
        if (n <= 1) return equal(text, input.input_, n);
        if (fold_ != nullptr) return equal_by_table(text, input.input_, n);
        if (const ascii_verdict v = ascii_prefix_verdict(text, input.input_, n); v != ascii_verdict::open) {
            return v == ascii_verdict::equal;
        }
        return equal_by_host_at(text, input, n);
    }

    // False when two first bytes alone show that texts starting with them differ, as
    // equal() would find; a cheap test to pass over most texts before comparing them.
    bool first_bytes_may_match(char a, char b) const {
        const auto x = static_cast<std::uint8_t>(a);
        const auto y = static_cast<std::uint8_t>(b);
        if (fold_ != nullptr) return fold_[x] == fold_[y];
        if (((x | y) & 0x80) != 0) return ((x ^ y) & 0x80) == 0;
        return ascii_fold_[x] == ascii_fold_[y];
    }

    // The case table when comparisons fold through it, else null (the host upper-cases).
    const std::uint8_t* case_table() const { return fold_; }

private:
    enum class ascii_verdict : std::uint8_t { equal, differ, open };

    // What the bytes up to the first non-ASCII one decide under the host's upper-casing.
    // An ASCII character upper-cases as the host's case table says, and a text keeps its
    // length. While both texts are ASCII every byte is a character of its own, so a
    // position where they differ under the table decides "differ", and texts that are
    // ASCII throughout compare as the table says: the host is not needed. At the first
    // byte, an ASCII byte never equals a non-ASCII one (no other byte upper-cases to
    // ASCII). When both reach a non-ASCII byte at once the rest starts a character in
    // both: the same bytes from there upper-case the same way (equal); anything else is
    // the host's to compare (open).
    ascii_verdict ascii_prefix_verdict(const char* a, const char* b, std::int32_t n) const {
        for (std::int32_t i = 0; i < n; ++i) {
            const auto x = static_cast<std::uint8_t>(a[i]);
            const auto y = static_cast<std::uint8_t>(b[i]);
            if (((x | y) & 0x80) != 0) {
                if (((x ^ y) & 0x80) != 0) return i == 0 ? ascii_verdict::differ : ascii_verdict::open;
                const auto rest = static_cast<std::size_t>(n - i);
                return std::memcmp(a + i, b + i, rest) == 0 ? ascii_verdict::equal : ascii_verdict::open;
            }
            if (x != y && ascii_fold_[x] != ascii_fold_[y]) return ascii_verdict::differ;
        }
        return ascii_verdict::equal;
    }

    bool equal_by_table(const char* a, const char* b, std::int32_t n) const {
        for (std::int32_t i = 0; i < n; ++i) {
            if (fold_[static_cast<std::uint8_t>(a[i])] != fold_[static_cast<std::uint8_t>(b[i])]) return false;
        }
        return true;
    }
    static bool equal_by_host(const char* a, const char* b, std::int32_t n);
    static bool equal_by_host_at(const char* text, upcased_input& input, std::int32_t n);
    // The host's upper case of a one-byte text.
    char upcased_byte(char byte) const;

    const std::uint8_t* fold_;        // the case table, or null when the host upper-cases
    const std::uint8_t* ascii_fold_;  // the host's case table, read for ASCII bytes only
    mutable std::uint64_t byte_known_[4] = {0, 0, 0, 0};
    mutable char byte_upcased_[256];  // valid where byte_known_ has the bit
};

// 1 when the first n bytes of a and of b are equal without regard to case, else 0; 1 for
// n <= 0.
std::int32_t match_nocase(const char* a, const char* b, std::int32_t n);

}  // namespace kloc::reader
