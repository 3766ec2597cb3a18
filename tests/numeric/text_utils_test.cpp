// The shared text utilities: digit writing, character removal, case-insensitive
// comparison, justification, character search and trimming.
#include <cstring>
#include <string>

#include "numeric/text_utils.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

// With a blank, '0' or '*' fill the result has exactly width characters, padded on the left or cut
// to the low digits: 1999 in width 2 gives "99". A '\0' fill pads nothing, so 10 in width 5 stays
// "10", and width 0 then writes the whole number.
struct digits_case {
    std::int32_t value;
    std::int32_t width;
    char fill;
    const char* expected;
};

TEST(put_digits, writes_exactly_width_characters) {
    // The row {1005, 2, ' '} shows the order of steps: the low two digits are 0 and 5, and the
    // leading zero then becomes the fill, giving " 5" and not "05".
    const digits_case cases[] = {
        {5, 2, '0', "05"},     {5, 2, ' ', " 5"},     {5, 2, '\0', "5"},       {0, 2, ' ', " 0"},
        {0, 3, ' ', "  0"},    {7, 2, ' ', " 7"},     {1999, 2, '0', "99"},    {2024, 2, '0', "24"},
        {0, 1, '\0', "0"},     {10, 5, '\0', "10"},   {123456789, 0, '\0', "123456789"},
        {2147483647, 0, '\0', "2147483647"},          {305, 4, '*', "*305"},   {1005, 2, ' ', " 5"},
        {7, 0, ' ', ""},       {42, 6, '0', "000042"},
    };
    for (const auto& c : cases) {
        char buffer[16];
        // The '#' bytes show how far the call wrote. The longest result is the ten digits of
        // 2147483647, so buffer[n] stays inside the 16 bytes.
        std::memset(buffer, '#', sizeof buffer);
        const std::int32_t n = put_digits(c.value, buffer, c.width, c.fill);
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), c.expected)
            << c.value << " width " << c.width << " fill " << int(c.fill);
        EXPECT_EQ(buffer[n], '#') << "no terminator or extra byte is written";
    }
}

TEST(remove_chars, field_mode_keeps_the_width_with_blanks) {
    char field[] = "1,234 ";
    // The result counts the characters kept, including the blank that was already at the end: six
    // minus one comma is 5. The freed sixth position is filled with a blank.
    EXPECT_EQ(remove_chars(field, 6, ",", 1), 5);
    EXPECT_EQ(std::string(field, 6), "1234  ");
}

TEST(remove_chars, terminated_mode_writes_a_nul) {
    char text[] = "1,234 ";
    EXPECT_EQ(remove_chars(text, -1, ",", -1), 5);
    // Six characters are compared so that the NUL written at index 5 is checked too. The expected
    // string needs its explicit length, since construction from a plain literal would stop at that
    // NUL.
    EXPECT_EQ(std::string(text, 6), std::string("1234 \0", 6));
}

TEST(remove_chars, empty_set_and_empty_text_change_nothing) {
    char text[] = "a,b";
    // A set length of 0 wins over the "," that is passed, and a null set with length -1 likewise
    // removes nothing.
    EXPECT_EQ(remove_chars(text, 3, ",", 0), 3);
    EXPECT_EQ(std::string(text), "a,b");
    EXPECT_EQ(remove_chars(text, 3, nullptr, -1), 3);
    EXPECT_EQ(std::string(text), "a,b");
    char untouched[] = "xyz";
    EXPECT_EQ(remove_chars(untouched, 0, "x", 1), 0);
    EXPECT_EQ(std::string(untouched), "xyz");
    EXPECT_EQ(remove_chars(nullptr, -1, "x", 1), 0);
}

TEST(remove_chars, set_may_hold_several_characters_and_everything_may_go) {
    char text[] = "(1 234,5)";
    // Four of the nine characters would go if ',' were in the set; only '(', ' ' and ')' are, so
    // six stay and three blanks follow.
    EXPECT_EQ(remove_chars(text, 9, "() ", 3), 6);
    EXPECT_EQ(std::string(text, 9), "1234,5   ");
    char all[] = "----";
    EXPECT_EQ(remove_chars(all, 4, "-", 1), 0);
    EXPECT_EQ(std::string(all, 4), "    ");
}

TEST(min_int, is_signed) {
    // An unsigned comparison would see -1 as the largest value and return 1.
    EXPECT_EQ(min_int(-1, 1), -1);
    EXPECT_EQ(min_int(3, 3), 3);
    EXPECT_EQ(min_int(INT32_MIN, 0), INT32_MIN);
}

class equal_nocase_test : public host_fixture {};

TEST_F(equal_nocase_test, single_byte_folds_through_the_host_table) {
    EXPECT_EQ(equal_nocase("abc", 3, "ABC", 3), 1);
    EXPECT_EQ(equal_nocase("abc", 3, "abd", 3), 0);
    EXPECT_EQ(equal_nocase("abc", 3, "abc ", 4), 0);
    EXPECT_EQ(equal_nocase("", 0, "", 0), 1);
    EXPECT_EQ(equal_nocase("\xE9t\xE9", 3, "\xC9T\xC9", 3), 1) << "Latin-1 letters fold too";
    // The counter is cleared first, so the check below covers this one comparison only:
    // single-byte text must not reach the host.
    host.reset_calls();
    EXPECT_EQ(equal_nocase("x", 1, "X", 1), 1);
    EXPECT_EQ(host.calls(OP_EQUAL_NOCASE), 0u);
}

TEST_F(equal_nocase_test, without_an_encoding_descriptor_it_is_single_byte) {
    host.set_encoding(refhost::encoding::none);
    EXPECT_EQ(equal_nocase("abc", 3, "ABC", 3), 1);
    EXPECT_EQ(host.calls(OP_EQUAL_NOCASE), 0u);
}

TEST_F(equal_nocase_test, multi_byte_asks_the_host_but_not_for_different_lengths) {
    host.set_encoding(refhost::encoding::utf8);
    host.reset_calls();
    // The test asks only for a nonzero result here, where the single-byte cases ask for exactly 1.
    // Each text is five bytes: two for each accented letter and one for the t.
    EXPECT_NE(equal_nocase("\xC3\xA9t\xC3\xA9", 5, "\xC3\x89T\xC3\x89", 5), 0);
    EXPECT_EQ(host.calls(OP_EQUAL_NOCASE), 1u);
    EXPECT_EQ(equal_nocase("abc", 3, "ab", 2), 0);
    // The counter was not reset, so a value still at 1 proves that the unequal lengths were
    // settled without a second host call.
    EXPECT_EQ(host.calls(OP_EQUAL_NOCASE), 1u);
    EXPECT_EQ(host.used(4), 1);
}

// start and length describe the content after the move: its offset in the field and its size
// without the outer blanks, inner blanks included, as "a b" has length 3.
struct justify_case {
    const char* field;
    char mode;
    const char* expected;
    std::int32_t start;
    std::int32_t length;
};

TEST(justify_text, moves_the_content_in_place) {
    // Centring puts half of the spare blanks, rounded down, on the left: "ab" in 7 has 5 spare and
    // starts at 2, in 8 it has 6 and starts at 3. An unknown mode such as 'X' moves nothing but
    // still reports the position, and a tab counts as content.
    const justify_case cases[] = {
        {"  ab   ", 'L', "ab     ", 0, 2}, {"  ab   ", 'l', "ab     ", 0, 2}, {"  ab   ", 'R', "     ab", 5, 2},
        {"  ab   ", 'r', "     ab", 5, 2}, {"  ab   ", 'C', "  ab   ", 2, 2}, {"  ab   ", 'X', "  ab   ", 2, 2},
        {"ab      ", 'C', "   ab   ", 3, 2}, {"ab      ", 'c', "   ab   ", 3, 2}, {"a b     ", 'R', "     a b", 5, 3},
        {"       ", 'R', "       ", 0, 0}, {"", 'L', "", 0, 0},            {"abc", 'C', "abc", 0, 3},
        {"  a\tb", 'L', "a\tb  ", 0, 3},   {"x       ", 'R', "       x", 7, 1},
    };
    for (const auto& c : cases) {
        std::string field = c.field;
        // No case expects -1, so an output left unwritten fails even for the blank and empty
        // fields, which expect 0.
        std::int32_t start = -1;
        std::int32_t length = -1;
        justify_text(field.data(), static_cast<std::int32_t>(field.size()), c.mode, &length, &start);
        EXPECT_EQ(field, c.expected) << "'" << c.field << "' " << c.mode;
        EXPECT_EQ(start, c.start) << "'" << c.field << "' " << c.mode;
        EXPECT_EQ(length, c.length) << "'" << c.field << "' " << c.mode;
    }
    std::string field = "  ab   ";
    justify_text(field.data(), 7, 'R', nullptr, nullptr);
    EXPECT_EQ(field, "     ab") << "outputs are optional";
}

TEST(find_char, finds_the_first_occurrence_within_the_length) {
    EXPECT_EQ(find_char("a;b;c", 5, ';'), 1);
    EXPECT_EQ(find_char("a;b", 1, ';'), -1);
    EXPECT_EQ(find_char("abc", 0, 'a'), -1);
    EXPECT_EQ(find_char("abc", -3, 'a'), -1);
    EXPECT_EQ(find_char(nullptr, 3, 'a'), -1);
    // A NUL inside the length is an ordinary character and does not end the search.
    EXPECT_EQ(find_char("a\0b", 3, 'b'), 2);
}

TEST(trimmed_length, drops_trailing_blanks_only) {
    EXPECT_EQ(trimmed_length("ab         ", 11), 2u);
    EXPECT_EQ(trimmed_length("                ", 16), 0u);
    EXPECT_EQ(trimmed_length("  ab", 4), 4u);
    // Only blanks are dropped: a tab, or the NUL in the next check, ends the trimming and is
    // counted.
    EXPECT_EQ(trimmed_length("ab\t ", 4), 3u);
    EXPECT_EQ(trimmed_length("ab\0 ", 4), 3u);
    EXPECT_EQ(trimmed_length(nullptr, 5), 0u);
    EXPECT_EQ(trimmed_length("abc", 0), 0u);
    // Every length and every position of the last non-blank, around the 8-byte steps.
    for (std::uint64_t n = 1; n <= 40; ++n) {
        // keep is the expected length: the last non-blank sits at index keep - 1, and 0 leaves the
        // text all blank.
        for (std::uint64_t keep = 0; keep <= n; ++keep) {
            std::string text(n, ' ');
            if (keep > 0) text[keep - 1] = 'x';
            ASSERT_EQ(trimmed_length(text.data(), n), keep) << n << " " << keep;
        }
    }
}

}  // namespace
}  // namespace kloc::testing
