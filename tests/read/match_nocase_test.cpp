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
    EXPECT_EQ(match_nocase("abc", "ABC", 3), 1);
    EXPECT_EQ(match_nocase("abc", "ABD", 3), 0);
    EXPECT_GT(host.calls(OP_UPCASE), 0u);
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
    for (int lead = 157; lead <= 160; ++lead) {  // é / É across the end of the first piece
        const std::string a = std::string(static_cast<std::size_t>(lead), 'a') + "\xC3\xA9" + std::string(30, 'b');
        const std::string b = std::string(static_cast<std::size_t>(lead), 'A') + "\xC3\x89" + std::string(30, 'B');
        EXPECT_EQ(match_nocase(a.data(), b.data(), static_cast<std::int32_t>(a.size())), 1) << "lead " << lead;
    }
}

}  // namespace
}  // namespace kloc::testing
