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

// With an encoding descriptor the host upper-cases every pair of texts that differ in
// their bytes, ASCII or not; texts of the same bytes are equal without it.
TEST_F(match_nocase_test, asks_the_host_for_every_pair_that_differs_under_a_descriptor) {
    const ascii_case cases[] = {
        {"March", "MARCH", 1, true},
        {"March", "MARCo", 0, true},
        {"10:30", "10:30", 1, false},
        {"abc\xC3\xA9", "abd\xC3\x89", 0, true},
        {"ab\xC3\xA9", "AB\xC3\xA9", 1, true},
        {"M\xC3\xA4rz", "M\xC3\xA4rz", 1, false},
    };
    for (const auto e : {refhost::encoding::utf8, refhost::encoding::single_byte}) {
        host.set_encoding(e);
        for (const ascii_case& c : cases) {
            const auto n = static_cast<std::int32_t>(std::string(c.a).size());
            host.reset_calls();
            EXPECT_EQ(match_nocase(c.a, c.b, n), c.expected) << c.a << " / " << c.b;
            EXPECT_EQ(host.calls(OP_UPCASE) > 0, c.host_asked) << c.a << " / " << c.b;
        }
    }
}

// The host's upper-casing decides even where its case table says otherwise: a table
// that folds nothing, and a Latin-5 host whose host_upcase gives 'i' its dotted capital.
TEST_F(match_nocase_test, the_host_decides_where_its_case_table_disagrees) {
    struct variant_case {
        refhost::host_variant variant;
        refhost::encoding encoding;
        const char* a;
        const char* b;
        std::int32_t expected;
    };
    const variant_case cases[] = {
        {refhost::host_variant::table_folds_nothing, refhost::encoding::single_byte, "mar", "MAR", 1},
        {refhost::host_variant::table_folds_nothing, refhost::encoding::utf8, "march", "MARCH", 1},
        {refhost::host_variant::table_folds_nothing, refhost::encoding::none, "march", "MARCH", 1},
        {refhost::host_variant::latin5_upcase, refhost::encoding::single_byte, "APRIL", "April", 0},
        {refhost::host_variant::latin5_upcase, refhost::encoding::single_byte, "APR\xDDL", "April", 1},
        {refhost::host_variant::latin5_upcase, refhost::encoding::single_byte, "APRIL", "Apr\xFDl", 1},
        {refhost::host_variant::latin5_upcase, refhost::encoding::none, "APRIL", "April", 1},  // the table
    };
    for (const variant_case& c : cases) {
        host.set_variant(c.variant);
        host.set_encoding(c.encoding);
        const auto n = static_cast<std::int32_t>(std::string(c.a).size());
        EXPECT_EQ(match_nocase(c.a, c.b, n), c.expected)
            << refhost::host_variant_name_of(c.variant) << ": " << c.a << " / " << c.b;
    }
    host.set_variant(refhost::host_variant::standard);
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
