// Patterns and names in a multi-byte encoding: no byte of a character is taken for a
// directive, and no field receives a part of a character.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "format_test_support.h"
#include "kloc/item_catalog.h"
#include "kloc/services.h"

namespace kloc::testing {
namespace {

// True when `text` is valid UTF-8 throughout (no character cut).
bool whole_utf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (lead >= 0x80 && lead < 0xC2) return false;
        if (i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

class multibyte : public format_fixture {
protected:
    void SetUp() override {
        host.set_encoding(refhost::encoding::utf8);
        host.set_item(locale, ITEM_DAY1 + 1, "Понедельник");  // 11 characters, 22 bytes
        host.set_item(locale, ITEM_MON01 + 5, "juin\xE2\x80\xAF\xF0\x9F\x8C\x9E");  // 3- and 4-byte characters
    }
    const double monday = day_of(2016, 6, 27);
};

TEST_F(multibyte, names_fitted_into_narrow_fields_keep_whole_characters) {
    const std::string full = "Понедельник 27 juin\xE2\x80\xAF\xF0\x9F\x8C\x9E";
    for (std::int32_t width = 0; width <= 40; ++width) {
        for (std::int32_t w : {width, -width}) {
            const formatted r = date(monday, "%A %d %B", w);
            if (static_cast<std::size_t>(width) >= full.size()) {
                EXPECT_EQ(r.status, KLOC_OK) << w;
                continue;
            }
            EXPECT_EQ(r.status, KLOC_CUT) << w;
            EXPECT_TRUE(whole_utf8(r.field)) << w << ": " << r.field;
            const std::string kept = r.field.substr(0, r.field.find_last_not_of(' ') + 1);
            EXPECT_EQ(full.compare(0, kept.size(), kept), 0) << w;
            EXPECT_GT(kept.size() + 4, static_cast<std::size_t>(width)) << w;  // as much as fits
        }
    }
}

TEST_F(multibyte, padded_names_count_bytes) {
    EXPECT_EQ(date(monday, "%F|").text(), "Понедельник|");
    EXPECT_EQ(date(day_of(2016, 6, 28), "%F|").text(), "Tuesday" + std::string(15, ' ') + "|");
}

TEST_F(multibyte, multi_byte_pattern_text_is_copied_and_its_directives_still_work) {
    EXPECT_EQ(date(monday, "«%d» — %Y年").text(), "«27» — 2016年");
    EXPECT_EQ(date(monday, "é%%é").text(), "é%é");
    // A character cut by the working area's end is left out whole.
    const formatted r = date(monday, std::string(511, 'a') + "é", 600);
    EXPECT_EQ(r.status, KLOC_CUT);
    EXPECT_EQ(r.field, std::string(511, 'a') + std::string(89, ' '));
}

TEST_F(multibyte, upper_casing_works_on_characters) {
    host.set_upcase_output(locale, true);
    EXPECT_EQ(date(monday, "%A").text(), "ПОНЕДЕЛЬНИК");
}

// A double-byte encoding whose trail bytes may equal '%': any byte of 0x80 and above
// starts a two-byte character.
std::int32_t double_byte_char_length(host_text_cursor* cursor, std::int32_t position) {
    std::int32_t i = 0;
    while (i < cursor->length) {
        const std::int32_t n = static_cast<unsigned char>(cursor->text[i]) >= 0x80 ? 2 : 1;
        if (position < i + n) return position + n > cursor->length ? 1 : n;
        i += n;
    }
    return 1;
}

// The reference host's character-length operation, and the bytes it was asked about.
host_char_length_fn g_host_char_length = nullptr;
std::string g_asked_bytes;

std::int32_t recording_char_length(host_text_cursor* cursor, std::int32_t position) {
    if (position >= 0 && position < cursor->length) g_asked_bytes += cursor->text[position];
    return g_host_char_length(cursor, position);
}

class multibyte_host_operation : public multibyte {
protected:
    // Formats with the host's character-length operation swapped for `char_length`.
    formatted date_with(host_char_length_fn char_length, const std::string& pattern, std::int32_t width = 64) {
        std::array<void* const*, HOST_SERVICE_COUNT> services{};
        for (int s = 0; s < HOST_SERVICE_COUNT; ++s) {
            services[static_cast<std::size_t>(s)] = host.handle()->services[s];
        }
        std::array<void*, HOST_SERVICE4_OPS> service4{};
        for (int k = 0; k < HOST_SERVICE4_OPS; ++k) {
            service4[static_cast<std::size_t>(k)] = host.handle()->services[4][k];
        }
        g_host_char_length = reinterpret_cast<host_char_length_fn>(service4[OP_CHAR_LENGTH.op]);
        service4[OP_CHAR_LENGTH.op] = reinterpret_cast<void*>(char_length);
        services[4] = service4.data();
        void* const* const* original = host.handle()->services;
        host.handle()->services = services.data();
        formatted r = date(monday, pattern, width);
        host.handle()->services = original;
        return r;
    }
};

TEST_F(multibyte_host_operation, a_trail_byte_equal_to_percent_is_not_a_directive) {
    const formatted r = date_with(&double_byte_char_length, "\x81%d %d\x82%Y", 32);
    EXPECT_EQ(r.status, KLOC_OK);
    EXPECT_EQ(r.text(), "\x81%d 27\x82%Y");
}

// Host answers outside [1, the rest of the pattern] are held to it: below 1 a byte is a
// character of its own, past the pattern's end the character ends with the pattern.
std::int32_t zero_char_length(host_text_cursor*, std::int32_t) { return 0; }
std::int32_t negative_char_length(host_text_cursor*, std::int32_t) { return -2147483647 - 1; }
std::int32_t huge_char_length(host_text_cursor*, std::int32_t) { return 2147483647; }
std::int32_t five_byte_char_length(host_text_cursor*, std::int32_t) { return 5; }
std::int32_t three_byte_char_length(host_text_cursor*, std::int32_t) { return 3; }

TEST_F(multibyte_host_operation, host_answers_outside_the_pattern_are_held_to_it) {
    struct case_row {
        host_char_length_fn char_length;
        const char* pattern;
        const char* text;
    };
    const case_row cases[] = {
        {&zero_char_length, "\x81%d\x82", "\x81" "27\x82"},
        {&negative_char_length, "\xE3\x81%d", "\xE3\x81" "27"},
        {&huge_char_length, "%d\xE3%d", "27\xE3%d"},        // the rest of the pattern is one character
        {&huge_char_length, "%d\xE3%d  ", "27\xE3%d"},      // trailing blanks are not part of it
        {&three_byte_char_length, "%d\xE3\x81", "27\xE3\x81"},  // one byte past the end: a short copy
        {&five_byte_char_length, "\xF8%d%d%d", "\xF8%d%d27"},  // longer than the engine copies itself
    };
    for (const case_row& c : cases) {
        const formatted r = date_with(c.char_length, c.pattern);
        EXPECT_EQ(r.status, KLOC_OK) << c.pattern;
        EXPECT_EQ(r.text(), c.text) << c.pattern;
    }
}

// The host is asked for character lengths only at bytes that may begin a character of
// more than one byte; ASCII text, directives and stray bytes come out as before.
TEST_F(multibyte_host_operation, character_lengths_are_asked_only_at_bytes_above_ascii) {
    struct case_row {
        const char* pattern;
        const char* text;
        bool asks;  // whether the host is asked at all
    };
    const case_row cases[] = {
        {"%d.%m.%Y", "27.06.2016", false},
        {"«%d» — %Y年", "«27» — 2016年", true},
        {"\xC3%d", "\xC3" "27", true},                  // a lead byte cut short by '%'
        {"\xE3\x81%d", "\xE3\x81" "27", true},        // a three-byte lead and a stray trail
        {"\x81%d\xF0\x9F\x8C\x9E", "\x81" "27\xF0\x9F\x8C\x9E", true},
        {"%A, %d %B", "Понедельник, 27 juin\xE2\x80\xAF\xF0\x9F\x8C\x9E", false},
    };
    for (const case_row& c : cases) {
        g_asked_bytes.clear();
        const formatted r = date_with(&recording_char_length, c.pattern);
        EXPECT_EQ(r.status, KLOC_OK) << c.pattern;
        EXPECT_EQ(r.text(), c.text) << c.pattern;
        EXPECT_EQ(!g_asked_bytes.empty(), c.asks) << c.pattern;
        for (const char byte : g_asked_bytes) {
            EXPECT_GE(static_cast<unsigned char>(byte), 0x80) << c.pattern;
        }
    }
}

}  // namespace
}  // namespace kloc::testing
