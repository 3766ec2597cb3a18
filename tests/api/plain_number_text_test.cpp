// Number texts of plain ASCII go to the reading slots without the host's preparation: it
// must leave every such text as it is, in every locale and for every reading item.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/host_text.h"
#include "host/number_input.h"
#include "host/reference_host.h"
#include "kloc/item_catalog.h"

namespace {

TEST(ApiPlainNumberText, PreparationLeavesPlainTextsAsTheyAre) {
    kloc::refhost::reference_host host;
    const char* const locales[] = {"en_US", "de_DE", "fr_FR", "de_CH", "en_US@accounting", "ar_EG", "fa_IR",
                                   "hi_IN", "sv_SE", "ja_JP", "bn_BD", "he_IL"};
    const std::int32_t items[] = {kloc::ITEM_DEC_FMT_L, kloc::ITEM_CURR_FMT_L, kloc::ITEM_CURR_FMT_I,
                                  kloc::ITEM_PCT_FMT_L};
    const char* const texts[] = {"1,234,567.891", "-1.234,5", "12 %", "(1,234.00)", "$1.00", "1'234.5", "EUR -3,5",
                                 "+7", "", " 42 ", "1e5", "CHF 1'000.-"};
    for (const char* name : locales) {
        void* locale = host.locale(name);
        for (const std::int32_t item : items) {
            for (const std::string_view text : texts) {
                ASSERT_TRUE(kloc::refhost::ascii_text(text));
                EXPECT_EQ(kloc::refhost::prepare_number_input(host, locale, item, text), text)
                    << name << " item " << item;
            }
        }
    }
}

TEST(ApiPlainNumberText, AnyByteAboveAsciiIsNotPlain) {
    const std::string base = "1234567890123456789";
    for (std::size_t at = 0; at < base.size(); ++at) {
        std::string text = base;
        text[at] = static_cast<char>(0xC2);
        EXPECT_FALSE(kloc::refhost::ascii_text(text)) << at;
        EXPECT_TRUE(kloc::refhost::ascii_text(std::string_view(text).substr(0, at)));
    }
    // Every length (the whole words, the overlapping last word and half-word, single
    // bytes) and every place in it, for each high byte that differs in one bit.
    for (std::size_t length = 1; length <= base.size(); ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const char high : {'\x80', '\xFF', '\xC3'}) {
                std::string text = base.substr(0, length);
                text[at] = high;
                EXPECT_FALSE(kloc::refhost::ascii_text(text)) << length << " " << at;
            }
        }
    }
}

}  // namespace
