// Stage 3: input tokens, ended by blanks, literal windows, separators and class changes.
#include <string>

#include "read/input_tokens.h"
#include "read_test_support.h"

namespace kloc::testing {
namespace {

using reader::input_tokens;
using reader::reading_mode;
using reader::token_class;

constexpr reading_mode LENIENT = reading_mode::lenient;
constexpr reading_mode STRICT = reading_mode::strict;

// Digit runs plain, other runs in brackets.
std::string describe(const input_tokens& t, const std::string& input) {
    // Tokens hold only offsets and lengths, so input must be the same text that was split. The
    // brackets make the token's class part of the comparison: a digit run marked as another class
    // would show as [15].
    std::string out;
    for (std::int32_t i = 0; i < t.count; ++i) {
        if (!out.empty()) out += ' ';
        const auto& token = t.tokens[i];
        const std::string text = input.substr(static_cast<std::size_t>(token.start), static_cast<std::size_t>(token.length));
        out += token.kind == token_class::digits ? text : "[" + text + "]";
    }
    return out;
}

// The input and the expected tokens are std::string so that a case can carry a NUL inside the
// text.
struct split_case {
    const char* pattern;
    std::string input;
    reading_mode mode;
    std::string tokens;
};

class input_tokens_test : public read_fixture {
protected:
    // The pattern is split first because split_input needs both its bytes and its tokens. The
    // result is still usable after the local copies are gone, as callers apply its offsets to
    // their own input string.
    input_tokens split(const std::string& pattern, const std::string& input, reading_mode mode) {
        const exact_text p(pattern);
        const exact_text in(input);
        reader::pattern_tokens pt;
        reader::split_pattern(p.data(), p.size(), pt);
        input_tokens t;
        reader::split_input(in.data(), in.size(), p.data(), pt, mode, reader::nocase_matcher(), t);
        return t;
    }
};

TEST_F(input_tokens_test, splits_input_into_digit_runs_and_other_runs) {
    // In lenient reading the '-' of "15-03-2020" disappears though the pattern has '.', while
    // strict reading keeps it as a token. An 'h' that is not in the pattern stays a token even in
    // lenient reading. In "12930" under "%H9%M" the literal 9 cuts the digit run into 12 and 30.
    // The literals "10\0" "30" are written in two parts because "\030" would be read as one octal
    // escape.
    const split_case cases[] = {
        {"%d.%m.%Y", "15.03.2020", STRICT, "15 03 2020"},
        {"%d.%m.%Y", "15-03-2020", LENIENT, "15 03 2020"},
        {"%d.%m.%Y", "15-03-2020", STRICT, "15 [-] 03 [-] 2020"},
        {"%Hh%M", "10h30", LENIENT, "10 30"},
        {"%H%M", "10h30", LENIENT, "10 [h] 30"},
        {"%b%d", "Mar15", LENIENT, "[Mar] 15"},
        {"%H", "  12  ", LENIENT, "12"},
        {"%H h.", "10 h", LENIENT, "10"},          // the 'h' at the end is the literal 'h.'
        {"%H H", "10 h", LENIENT, "10"},           // literals match without regard to case
        {"%d.%m.%Y", "1.2.3.4", STRICT, "1 2 3 [.] 4"},  // the third '.' is outside every window
        {"%d.%m.%Y", "1.2.3.4", LENIENT, "1 2 3 4"},
        {"%d%m.%Y", "15.03.2020", STRICT, "15 [.] 03 2020"},  // '.' is tried only after two tokens
        {"%H:%M", "10 :30", LENIENT, "10 30"},
        {"%H", "10\t30", LENIENT, "10 [\t] 30"},
        {"%H", std::string("10\0" "30", 5), LENIENT, std::string("10 [\0] 30", 9)},
        {"%H", "10\xC3\xA9" "30", LENIENT, "10 [\xC3\xA9] 30"},
        {"%H", "", LENIENT, ""},
        {"%H", "   ", LENIENT, ""},
        {"", "ab12", LENIENT, "[ab] 12"},
        // A literal ends a run of its own class where it matches.
        {"%bx%d", "MARX15", LENIENT, "[MAR] 15"},
        {"%H9%M", "12930", LENIENT, "12 30"},
        {"%H9%M", "12930", STRICT, "12 30"},
        {"%Y.%m", "2020.03", STRICT, "2020 03"},
        {"%Y.%m", "20-20.03", STRICT, "20 [-] 20 03"},  // a separator ends nothing in strict reading
    };
    for (const split_case& c : cases) {
        // describe gets the same c.input that was split, so the token offsets fit it.
        EXPECT_EQ(describe(split(c.pattern, c.input, c.mode), c.input), c.tokens)
            << "pattern '" << c.pattern << "' input '" << c.input << "'";
    }
}

TEST_F(input_tokens_test, keeps_64_tokens_of_a_longer_input) {
    std::string input;
    // The numbers run from 0, so the token at index i is the number i; the last one kept, index
    // 63, must therefore read "63". The 36 numbers after it are dropped and the count stays at 64.
    for (int i = 0; i < 100; ++i) input += std::to_string(i) + " ";
    const input_tokens t = split("%H", input, LENIENT);
    EXPECT_EQ(t.count, 64);
    EXPECT_EQ(input.substr(static_cast<std::size_t>(t.tokens[63].start), 2), "63");
}

TEST_F(input_tokens_test, tokens_start_unmarked) {
    const input_tokens t = split("%I:%M %p", "10:30 pm", LENIENT);
    // The tokens are 10, 30 and pm, with the ':' consumed as a literal. Without this check the
    // loop below would pass on an empty result.
    ASSERT_EQ(t.count, 3);
    // Even "pm", which stands where the pattern has %p, leaves the split with designator false.
    for (std::int32_t i = 0; i < t.count; ++i) EXPECT_FALSE(t.tokens[i].designator);
}

}  // namespace
}  // namespace kloc::testing
