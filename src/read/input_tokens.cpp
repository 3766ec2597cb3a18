#include "read/input_tokens.h"

#include <array>

#include "frame/host_bridge.h"

namespace kloc::reader {
namespace {

// How the splitter treats each byte before its class is known; ordered so that a byte
// whose role is at most a limit carries an open token on.
enum class byte_role : std::uint8_t { plain, separator, blank };

constexpr std::array<byte_role, 256> BYTE_ROLES = [] {
    std::array<byte_role, 256> table{};
    table[' '] = byte_role::blank;
    for (char c : {'-', '.', '/', ':'}) table[static_cast<unsigned char>(c)] = byte_role::separator;
    return table;
}();

// A literal can match only where the input byte may match the literal's first byte:
// under the case table a set of folded bytes lets most positions skip the literals. When
// the host upper-cases, it upper-cases a text as a whole, so any byte may begin a match.
class literal_first_bytes {
public:
    literal_first_bytes(const char* pattern, const pattern_tokens& tokens, const nocase_matcher& matcher)
        : fold_(matcher.case_table()) {
        if (fold_ == nullptr) return;
        for (std::int32_t i = 0; i < tokens.literal_count; ++i) {
            starts_[fold_[static_cast<unsigned char>(pattern[tokens.literals[i].start])]] = true;
        }
    }
    // False only when no literal can match at a byte.
    bool may_start(unsigned char byte) const { return fold_ == nullptr || starts_[fold_[byte]]; }

private:
    const std::uint8_t* fold_;  // the case table, or null when the host upper-cases
    bool starts_[256] = {};     // by folded byte
};

// Length of the first literal that matches at position k, or 0. A literal with j
// directives before it is tried only while j lies within `ends` of the tokens so far.
std::int32_t literal_length_at(const char* input, std::int32_t remaining, const char* pattern,
                               const pattern_tokens& tokens, std::int64_t so_far, std::int64_t ends,
                               const nocase_matcher& matcher) {
    const std::int64_t lowest = so_far - ends;
    const std::int64_t highest = so_far + ends;
    const pattern_literal* literal = tokens.literals;
    const pattern_literal* const last = literal + tokens.literal_count;
    for (; literal != last; ++literal) {
        if (literal->directives_before < lowest) continue;
        if (literal->directives_before > highest) break;
        const std::int32_t n = literal->length < remaining ? literal->length : remaining;
        if (matcher.equal(input, pattern + literal->start, n)) return literal->length;
    }
    return 0;
}

}  // namespace

// State: position k, open token start b (open while b < k), its class c, the tokens
// recorded T (at most 64) and the token ends made by blanks, separators and class
// changes C (counted on when the table is full).
void split_input(const char* input, std::int32_t length, const char* pattern, const pattern_tokens& tokens,
                 reading_mode mode, const nocase_matcher& matcher, input_tokens& out) {
    out.count = 0;
    if (input == nullptr || length <= 0) return;
    const std::uint8_t* classes = host_char_class_table();
    const bool lenient = mode == reading_mode::lenient;
    // A separator ends a token in lenient reading only.
    const byte_role carrying_roles = lenient ? byte_role::plain : byte_role::separator;
    const bool has_literals = tokens.literal_count > 0;
    const literal_first_bytes first_bytes(pattern, tokens, matcher);
    std::int32_t recorded = 0;
    std::int64_t ends = 0;
    std::int32_t k = 0;
    std::int32_t b = 0;
    token_class c = token_class::none;

    auto close = [&] {
        if (b < k && recorded < MAX_READ_TOKENS) out.tokens[recorded++] = {b, k - b, c, false};
    };
    while (k < length) {
        const auto byte = static_cast<unsigned char>(input[k]);
        const byte_role role = BYTE_ROLES[byte];
        if (role == byte_role::blank) {
            if (b < k) {
                ++ends;
                close();
            }
            b = ++k;
            continue;
        }
        if (has_literals && first_bytes.may_start(byte)) {
            const std::int64_t so_far = std::int64_t{recorded} + (b < k ? 1 : 0);
            if (const std::int32_t literal = literal_length_at(input + k, length - k, pattern, tokens, so_far, ends, matcher);
                literal > 0) {
                close();
                // A literal that runs past the end ends the input; nothing is left open.
                k = literal < length - k ? k + literal : length;
                b = k;
                continue;
            }
        }
        if (lenient && role == byte_role::separator) {
            if (b < k) {
                ++ends;
                close();
            }
            b = ++k;
            continue;
        }
        const bool digit = (classes[byte] & CLASS_DIGIT) != 0;
        const token_class kind = digit ? token_class::digits : token_class::other;
        if (kind != c) {
            if (b < k) {
                ++ends;
                close();
                b = k;
            }
            c = kind;
        }
        ++k;
        // The open token goes on over the bytes of its class that no blank, separator or
        // literal claims, as the steps above would decide one byte at a time.
        while (k < length) {
            const auto next = static_cast<unsigned char>(input[k]);
            if (BYTE_ROLES[next] > carrying_roles || first_bytes.may_start(next) ||
                ((classes[next] & CLASS_DIGIT) != 0) != digit) {
                break;
            }
            ++k;
        }
    }
    close();
    out.count = recorded;
}

}  // namespace kloc::reader
