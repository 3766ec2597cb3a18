// The host variants keep the host interface with rules of their own: what each one
// answers where it differs from the standard host.
#include <gtest/gtest.h>

#include <string>

#include "host/variant_text.h"

namespace kloc::testing {
namespace {

using refhost::encoding;
using refhost::host_variant;

// A cursor over `text`, which must outlive it.
host_text_cursor cursor_over(const std::string& text) {
    host_text_cursor c{};
    c.capacity = c.length = static_cast<std::uint16_t>(text.size());
    c.text = text.data();
    return c;
}

std::string upcased(host_variant v, encoding e, std::string text) {
    refhost::variant_upcase(v, e, text.data(), static_cast<std::int32_t>(text.size()));
    return text;
}

bool equal(host_variant v, encoding e, const std::string& a, const std::string& b) {
    return refhost::variant_equal_nocase(v, e, a.data(), static_cast<std::int32_t>(a.size()), b.data(),
                                         static_cast<std::int32_t>(b.size()));
}

// A lead byte 0x81-0xFE and a trail byte make one character, an ASCII letter as trail too.
TEST(host_variant_text, double_byte_characters_hold_their_trail_bytes) {
    const std::string text = "a\x81" "d\x82\x90%\xFE";
    struct length_case {
        std::int32_t position;
        std::int32_t length;
    };
    const length_case cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {6, 1}};
    for (const length_case& c : cases) {
        host_text_cursor cursor = cursor_over(text);
        EXPECT_EQ(refhost::variant_char_length(host_variant::double_byte, encoding::utf8, &cursor, c.position), c.length)
            << c.position;
    }
    EXPECT_EQ(upcased(host_variant::double_byte, encoding::utf8, "ab\x81" "cd"), "AB\x81" "cD");
    EXPECT_TRUE(equal(host_variant::double_byte, encoding::utf8, "x\x81" "a", "X\x81" "a"));
    EXPECT_FALSE(equal(host_variant::double_byte, encoding::utf8, "x\x81" "a", "X\x81" "A"));
    // Whole characters only: the lead byte does not go without its trail byte.
    std::string out(8, '.');
    const std::string in = "a\x81" "d";
    host_text_cursor src = cursor_over(in);
    host_text_cursor dst = cursor_over(out);
    dst.length = 2;
    EXPECT_EQ(refhost::variant_copy_fit(host_variant::double_byte, encoding::utf8, &src, &dst), 1);
    EXPECT_EQ(dst.length, 1);
    // Under a single-byte encoding the variant is the standard host.
    EXPECT_EQ(upcased(host_variant::double_byte, encoding::single_byte, "ab\x81" "cd"), "AB\x81" "CD");
}

TEST(host_variant_text, each_variant_answers_by_its_own_rule) {
    EXPECT_EQ(upcased(host_variant::latin5_upcase, encoding::single_byte, "iI\xFD"), "\xDDII");
    EXPECT_FALSE(equal(host_variant::latin5_upcase, encoding::single_byte, "i", "I"));
    EXPECT_TRUE(equal(host_variant::latin5_upcase, encoding::single_byte, "\xFD", "I"));
    EXPECT_EQ(upcased(host_variant::latin5_upcase, encoding::utf8, "i"), "I");
    EXPECT_TRUE(equal(host_variant::dash_equals_underscore, encoding::utf8, "new-york", "NEW_YORK"));
    EXPECT_TRUE(equal(host_variant::dash_equals_underscore, encoding::single_byte, "a_-b", "A-_B"));
    EXPECT_FALSE(equal(host_variant::dash_equals_underscore, encoding::utf8, "new-york", "NEW YORK"));
    EXPECT_FALSE(equal(host_variant::standard, encoding::utf8, "new-york", "NEW_YORK"));

    const std::string text = "a\xC3\xA9z";
    host_text_cursor cursor = cursor_over(text);
    EXPECT_EQ(refhost::variant_char_length(host_variant::no_lookahead, encoding::utf8, &cursor, 1), 2);
    EXPECT_EQ(cursor.cached_length, 0) << "no look-ahead";
    EXPECT_EQ(refhost::variant_char_length(host_variant::standard, encoding::utf8, &cursor, 1), 2);
    EXPECT_EQ(cursor.cached_position, 3);
    EXPECT_EQ(cursor.cached_length, 1);
}

// A host whose case table folds nothing while it has a descriptor shows it in its handle.
TEST(host_variant_text, the_case_table_follows_the_variant_and_the_encoding) {
    refhost::reference_host host;
    host.set_variant(host_variant::table_folds_nothing);
    EXPECT_EQ(host.handle()->case_fold_table[static_cast<unsigned char>('a')], 'a');
    host.set_encoding(encoding::none);
    EXPECT_EQ(host.handle()->case_fold_table[static_cast<unsigned char>('a')], 'A');
    host.set_encoding(encoding::utf8);
    EXPECT_EQ(host.handle()->case_fold_table[static_cast<unsigned char>('a')], 'a');
    host.set_variant(host_variant::standard);
    EXPECT_EQ(host.handle()->case_fold_table[static_cast<unsigned char>('a')], 'A');
}

}  // namespace
}  // namespace kloc::testing
