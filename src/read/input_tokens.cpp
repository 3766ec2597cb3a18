#include "read/input_tokens.h"

#include <array>

#include "frame/host_bridge.h"
#include "read/match_nocase.h"

namespace kloc::reader {
namespace {

// '-', '.', '/' and ':' end tokens in lenient reading.
constexpr std::array<bool, 256> SEPARATORS = [] {
    std::array<bool, 256> table{};
    for (char c : {'-', '.', '/', ':'}) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// The splitter's state: position k, open token start b, its class c, the tokens recorded
// (T, at most 64) and the token ends made by blanks, separators and class changes (C).
class input_splitter {
public:
    input_splitter(const char* input, std::int32_t length, const char* pattern, const pattern_tokens& tokens,
                   reading_mode mode, input_tokens& out)
        : input_(input), length_(length), pattern_(pattern), tokens_(tokens),
          lenient_(mode == reading_mode::lenient), classes_(host_char_class_table()), out_(out) {}

    void run() {
        while (k_ < length_) {
            const char byte = input_[k_];
            if (byte == ' ') {
                end_by_break();
                continue;
            }
            if (const std::int32_t literal = literal_length_at_position(); literal > 0) {
                close();
                // A literal that runs past the end ends the input; nothing is left open.
                k_ = literal < length_ - k_ ? k_ + literal : length_;
                b_ = k_;
                continue;
            }
            if (lenient_ && SEPARATORS[static_cast<unsigned char>(byte)]) {
                end_by_break();
                continue;
            }
            const token_class kind =
                (classes_[static_cast<unsigned char>(byte)] & CLASS_DIGIT) != 0 ? token_class::digits : token_class::other;
            if (kind != class_) {
                if (is_open()) {
                    ++ends_;
                    close();
                    b_ = k_;
                }
                class_ = kind;
            }
            ++k_;
        }
        close();
    }

private:
    bool is_open() const { return b_ < k_; }

    void close() {
        if (is_open() && out_.count < MAX_READ_TOKENS) out_.tokens[out_.count++] = {b_, k_ - b_, class_, false};
    }

    // A blank, or a separator in lenient reading: ends the open token and is skipped.
    void end_by_break() {
        if (is_open()) {
            ++ends_;
            close();
        }
        b_ = k_ + 1;
        ++k_;
    }

    // Length of the first literal that matches at k within its window, or 0. A literal
    // with j directives before it is tried while j lies within C of the tokens so far.
    std::int32_t literal_length_at_position() const {
        const std::int64_t so_far = std::int64_t{out_.count} + (is_open() ? 1 : 0);
        const std::int64_t lowest = so_far - ends_;
        const std::int64_t highest = so_far + ends_;
        const std::int32_t remaining = length_ - k_;
        for (std::int32_t i = 0; i < tokens_.literal_count; ++i) {
            const pattern_literal& literal = tokens_.literals[i];
            if (literal.directives_before < lowest) continue;
            if (literal.directives_before > highest) break;
            const std::int32_t n = literal.length < remaining ? literal.length : remaining;
            if (match_nocase(input_ + k_, pattern_ + literal.start, n) == 1) return literal.length;
        }
        return 0;
    }

    const char* input_;
    std::int32_t length_;
    const char* pattern_;
    const pattern_tokens& tokens_;
    bool lenient_;
    const std::uint8_t* classes_;
    input_tokens& out_;
    std::int32_t k_ = 0;
    std::int32_t b_ = 0;
    token_class class_ = token_class::none;
    std::int64_t ends_ = 0;
};

}  // namespace

void split_input(const char* input, std::int32_t length, const char* pattern, const pattern_tokens& tokens,
                 reading_mode mode, input_tokens& out) {
    out.count = 0;
    if (input == nullptr || length <= 0) return;
    input_splitter(input, length, pattern, tokens, mode, out).run();
}

}  // namespace kloc::reader
