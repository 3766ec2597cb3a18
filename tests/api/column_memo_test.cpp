// The column memos' hash and comparison of texts, which read a word at a time: equal
// texts are found equal and hash alike, whatever their length and wherever they lie in
// memory; texts that differ in one byte, anywhere, are found different.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "api/column_memo.h"

namespace {

TEST(ApiColumnMemo, TextsCompareAndHashByTheirBytes) {
    const std::string base = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (std::size_t length = 0; length <= 33; ++length) {
        SCOPED_TRACE(length);
        // The same bytes at another place (shifted by one, so words fall elsewhere).
        const std::string padded = "#" + base.substr(0, length);
        const std::string_view a(base.data(), length);
        const std::string_view b(padded.data() + 1, length);
        EXPECT_TRUE(kloc::api::same_text(a, b));
        EXPECT_EQ(kloc::api::text_hash(a), kloc::api::text_hash(b));
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed(a);
            changed[at] = static_cast<char>(changed[at] ^ 0x01);
            EXPECT_FALSE(kloc::api::same_text(a, changed)) << at;
            EXPECT_NE(kloc::api::text_hash(a), kloc::api::text_hash(changed)) << at;
        }
        if (length > 0) {
            EXPECT_FALSE(kloc::api::same_text(a, a.substr(0, length - 1)));
            EXPECT_NE(kloc::api::text_hash(a), kloc::api::text_hash(a.substr(0, length - 1)));
        }
    }
    // Texts whose hashed words are alike: the length tells them apart.
    EXPECT_NE(kloc::api::text_hash(std::string_view("aaaa")), kloc::api::text_hash(std::string_view("aaaaa")));
    EXPECT_NE(kloc::api::text_hash(std::string_view("")), kloc::api::text_hash(std::string_view("\0", 1)));
}

}  // namespace
