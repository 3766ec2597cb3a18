// match_nocase: the case table without an encoding descriptor, the host's upper-casing
// with one, and texts longer than the 160-byte work areas.
#include <string>

#include "read/match_nocase.h"
#include "read_test_support.h"

namespace kloc::testing {
namespace {

using reader::match_nocase;

class match_nocase_test : public read_fixture {};

TEST_F(match_nocase_test, folds_case_through_the_table_without_an_encoding_descriptor) {
    host.set_encoding(refhost::encoding::none);
    EXPECT_EQ(match_nocase("abc", "ABC", 3), 1);
    EXPECT_EQ(match_nocase("abc", "ABD", 3), 0);
    EXPECT_EQ(match_nocase("abc", "xyz", 0), 1);
    EXPECT_EQ(host.calls(OP_UPCASE), 0u);
}

TEST_F(match_nocase_test, asks_the_host_to_upper_case_when_an_encoding_descriptor_exists) {
    host.set_encoding(refhost::encoding::single_byte);
    EXPECT_EQ(match_nocase("\xE9t\xE9", "\xC9T\xC9", 3), 1);  // été, ÉTÉ in Latin-1
    EXPECT_EQ(match_nocase("\xE9t\xE9", "\xC9T\xC8", 3), 0);
    EXPECT_GT(host.calls(OP_UPCASE), 0u);
}

struct ascii_case {
    const char* a;
    const char* b;
    std::int32_t expected;
    bool host_asked;
};

// Under the host's upper-casing, ASCII characters upper-case by the case table: texts
// that are ASCII throughout, a difference before the first non-ASCII byte, and texts
// that are the same bytes from there on are decided without the host; anything else is
// the host's to decide.
TEST_F(match_nocase_test, decides_ascii_text_without_the_host) {
    const ascii_case cases[] = {
        {"March", "MARCH", 1, false},
        {"March", "MARCo", 0, false},
        {"10:30", "10:30", 1, false},
        {"abc\xC3\xA9", "abd\xC3\x89", 0, false},  // 'c' and 'd' differ before the é
        {"a\xC3\xA9", "\xC3\xA9" "a", 0, false},   // a first byte: non-ASCII never equals ASCII
        {"ab\xC3\xA9", "abc\xC3", 0, true},         // further on, the host decides
        {"ab\xC3\xA9", "AB\xC3\x89", 1, true},     // abé, ABÉ
        {"\xC3\xA9x", "\xC3\x89y", 0, true},       // the host sees the é first
        {"M\xC3\xA4rz", "m\xC3\xA4rz", 1, false},    // März, märz: the same bytes after the M
    };
    host.set_encoding(refhost::encoding::utf8);
    for (const ascii_case& c : cases) {
        const auto n = static_cast<std::int32_t>(std::string(c.a).size());
        host.reset_calls();
        EXPECT_EQ(match_nocase(c.a, c.b, n), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(host.calls(OP_UPCASE) > 0, c.host_asked) << c.a << " / " << c.b;
    }
    host.set_encoding(refhost::encoding::single_byte);
    host.reset_calls();
    EXPECT_EQ(match_nocase("March", "MARCH", 5), 1);
    EXPECT_EQ(match_nocase("March", "MARCo", 5), 0);
    EXPECT_EQ(host.calls(OP_UPCASE), 0u);
}

TEST_F(match_nocase_test, compares_only_the_first_n_bytes) {
    EXPECT_EQ(match_nocase("March", "MARS", 3), 1);
    EXPECT_EQ(match_nocase("March", "MARS", 4), 0);
}

TEST_F(match_nocase_test, compares_utf8_letters_by_the_hosts_upper_case) {
    host.set_encoding(refhost::encoding::utf8);
    EXPECT_EQ(match_nocase("m\xC3\xA4rz", "M\xC3\x84RZ", 5), 1);  // märz, MÄRZ
    EXPECT_EQ(match_nocase("m\xC3\xA4rz", "M\xC3\x96RZ", 5), 0);  // MÖRZ
}

// Texts longer than the work areas are compared piece by piece, every byte of them,
// with or without a descriptor, and a piece never splits a UTF-8 character.
TEST_F(match_nocase_test, compares_texts_longer_than_the_work_areas_in_full) {
    for (const auto e : {refhost::encoding::none, refhost::encoding::single_byte, refhost::encoding::utf8}) {
        host.set_encoding(e);
        const std::string lower(400, 'x');
        const std::string upper(400, 'X');
        EXPECT_EQ(match_nocase(lower.data(), upper.data(), 400), 1);
        for (int at : {0, 159, 160, 161, 399}) {
            std::string other = upper;
            other[static_cast<std::size_t>(at)] = 'Y';
            const exact_text a(lower);
            const exact_text b(other);
            EXPECT_EQ(match_nocase(a.data(), b.data(), 400), 0) << "difference at " << at;
        }
    }
    host.set_encoding(refhost::encoding::utf8);
    // Led by a non-ASCII character, the host compares every piece.
    const std::string lower = "\xC3\xA9" + std::string(398, 'x');
    const std::string upper = "\xC3\x89" + std::string(398, 'X');
    EXPECT_EQ(match_nocase(lower.data(), upper.data(), 400), 1);
    for (int at : {2, 159, 160, 161, 399}) {
        std::string other = upper;
        other[static_cast<std::size_t>(at)] = 'Y';
        EXPECT_EQ(match_nocase(lower.data(), other.data(), 400), 0) << "difference at " << at;
    }
    for (int lead = 157; lead <= 160; ++lead) {  // é / É across the end of the first piece
        const std::string a = std::string(static_cast<std::size_t>(lead), 'a') + "\xC3\xA9" + std::string(30, 'b');
        const std::string b = std::string(static_cast<std::size_t>(lead), 'A') + "\xC3\x89" + std::string(30, 'B');
        EXPECT_EQ(match_nocase(a.data(), b.data(), static_cast<std::int32_t>(a.size())), 1) << "lead " << lead;
    }
}

}  // namespace
}  // namespace kloc::testing
