// Formatter patterns prepared for the reader, and the reading patterns of locale items.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "host/reading_pattern.h"
#include "kloc/item_catalog.h"
#include "kloc/status.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

using refhost::reading_context;
using refhost::reading_pattern;

constexpr int ITEM_DATE_LONG_FORMAT = item_number_of_key("DATE_LONG_FORMAT");
constexpr int ITEM_DATE_FULL_FORMAT = item_number_of_key("DATE_FULL_FORMAT");

struct preparation_case {
    const char* written;
    const char* reading;
};

TEST(reading_pattern, maps_every_directive_to_what_the_reader_reads_it_by) {
    const preparation_case cases[] = {
        // Modifiers go: '#' or '0', one digit, '+', '?' (the alternate form).
        {"%#d.%#m.%Y", "%d.%m.%Y"},
        {"%0d %5d %+Y %?B %?A", "%d %d %Y %b %a"},
        // Letters the reader lacks become its own; case picks the form as in the formatter.
        {"%D %E %O %N %J", "%d %e %o %m %j"},
        {"%L:%M %P", "%I:%M %p"},
        {"%K:%M", "%H:%M"},
        {"%T|%t|", "%H:%M:%S||"},
        {"%C %c %F %f", "%C %C %F %F"},
        {"%Q %q", "%Q %q"},
        // Week and zone directives are read over; the ones that write nothing go.
        {"%G %g %U %u %W %w %V|%v|", "%G %G %U %U %W %W %V||"},
        {"%H:%M:%S %Z %z", "%H:%M:%S %Z %Z"},
        // Whole days are already in a time's hours.
        {"%n day %K:%M", "%j %j %H:%M"},
        // '%%', directives the formatter refuses and a '%' cut off are copied.
        {"100%%", "100%%"},
        {"%R %#R %d", "%R %#R %d"},
        {"%d %#", "%d %#"},
        {"", ""},
    };
    for (const preparation_case& c : cases) EXPECT_EQ(reading_pattern(c.written), c.reading) << c.written;
}

TEST(reading_pattern, expands_x_once_as_the_formatter_does) {
    const reading_context context{"%#d.%#m.%Y %x", "%H:%M", {}};
    EXPECT_EQ(reading_pattern("%x %X", context), "%d.%m.%Y %x %H:%M");
    // '#' separates '%' from 'x': the formatter refuses that; so it is copied.
    EXPECT_EQ(reading_pattern("%#x", context), "%#x");
}

TEST(reading_pattern, reads_directives_written_together_over_as_one_token) {
    // yue_Hans writes "星期四JST 00:05:09" by "%A%Z %H:%M:%S": the weekday and the zone are
    // one token, which a second read-over would take from the hour. The last stays: a
    // zone directive tells the front doors that a zone is read there.
    const reading_context context{"", "", {1, 1, 1, 1}};
    EXPECT_EQ(reading_pattern("%Y年%m月%d日%A%Z %H:%M:%S", context), "%Y年%m月%d日%Z %H:%M:%S");
    EXPECT_EQ(reading_pattern("%j%U%Z %H", context), "%Z %H");
    EXPECT_EQ(reading_pattern("%j %Z %H", context), "%j %Z %H");  // apart: two tokens
}

TEST(reading_pattern, reads_literal_words_over_where_no_other_literal_meets_them) {
    const preparation_case cases[] = {
        // "de" before "dezembro" would match the month's first letters.
        {"%#d de %B de %Y", "%d %j %B %j %Y"},
        {"%#d %B %Y г. у %H:%M:%S", "%d %B %Y %j %j %H:%M:%S"},
        {"د %Y د %B %#d", "%j %Y %j %B %d"},
        // The same text in another literal would take the word's token ("," of "%a,").
        {"%a, %#d %b , %Y", "%a, %d %b , %Y"},
        // A kept literal at the word's start leaves one token ("ב" of "בשעה").
        {"%#d ב%B %Y בשעה %H:%M", "%d ב%B %Y %j %H:%M"},
        // ... but one inside it would split it.
        {"%dxy%m axyb", "%dxy%m axyb"},
        // The designator scan takes "am"; separators alone are no token in lenient
        // reading; digits and inner separators make more than one token.
        {"%#d %B %Y am %H:%M", "%d %B %Y am %H:%M"},
        {"%d - %m", "%d - %m"},
        {"%Y d.C. W1 %m", "%Y d.C. W1 %m"},
    };
    for (const preparation_case& c : cases) EXPECT_EQ(reading_pattern(c.written), c.reading) << c.written;
}

TEST(reading_pattern, reads_weekday_names_over_word_by_word_when_every_name_has_as_many) {
    reading_context context;
    context.weekday_words = {1, 1, 2, 0};  // full, abbreviated, stand-alone full, stand-alone abbreviated
    EXPECT_EQ(reading_pattern("%A, %#d. %B", context), "%j, %d. %B");
    EXPECT_EQ(reading_pattern("%a %F", context), "%j %j");
    EXPECT_EQ(reading_pattern("%#A %#d", context), "%j %j %d");
    EXPECT_EQ(reading_pattern("%#a %d", context), "%a %d");  // names of differing words: matched
}

TEST(reading_pattern, counts_the_words_the_reader_takes_as_one_token_each) {
    const struct {
        const char* name;
        int words;
    } cases[] = {
        {"Monday", 1}, {"Mo.", 1}, {"yom rishon", 2}, {"  two  words ", 2},
        {"sexta-feira", 0}, {"1월", 0}, {"", 0}, {"-", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(refhost::words_of_name(c.name), c.words) << c.name;
}

class item_reading_pattern : public host_fixture {};

TEST_F(item_reading_pattern, prepares_the_locales_own_item) {
    if (!KLOC_HAS_ICU) GTEST_SKIP() << "de_DE's and fi_FI's patterns come from ICU";
    void* de = host.locale("de_DE");
    EXPECT_EQ(host.item(de, ITEM_DATE_LONG_FORMAT), "%#d. %B %Y");
    EXPECT_EQ(refhost::item_reading_pattern(host, de, ITEM_DATE_LONG_FORMAT), "%d. %B %Y");
    // fi_FI's full date starts with a stand-alone weekday, which the reader's lists lack.
    void* fi = host.locale("fi_FI");
    EXPECT_EQ(host.item(fi, ITEM_DATE_FULL_FORMAT), "%#A %#d. %B %Y");
    EXPECT_EQ(refhost::item_reading_pattern(host, fi, ITEM_DATE_FULL_FORMAT), "%j %d. %B %Y");
    // %x takes the locale's own DATE_FORMAT.
    host.set_item(de, ITEM_DATETIME_FORMAT, "%x, %#H:%M");
    EXPECT_EQ(refhost::item_reading_pattern(host, de, ITEM_DATETIME_FORMAT), "%d.%m.%Y, %H:%M");
}

TEST_F(item_reading_pattern, is_empty_for_an_item_the_host_lacks) {
    EXPECT_FALSE(refhost::item_reading_pattern(host, locale, 500));
    host.remove_item(locale, ITEM_DATE_FULL_FORMAT);
    EXPECT_FALSE(refhost::item_reading_pattern(host, locale, ITEM_DATE_FULL_FORMAT));
}

TEST_F(item_reading_pattern, reads_back_what_the_item_writes_where_the_stored_item_does_not) {
    if (!KLOC_HAS_ICU) GTEST_SKIP() << "pt_BR comes from ICU";
    host.set_encoding(refhost::encoding::utf8);
    void* pt = host.locale("pt_BR");
    const double date = 14609;  // 1999-12-31
    std::array<char, 128> field{};
    std::int32_t width = static_cast<std::int32_t>(field.size());
    ASSERT_EQ(kloc_format_date(pt, field.data(), &width, nullptr, ITEM_DATE_LONG_FORMAT, date), KLOC_OK);
    const std::string text(field.data(), static_cast<std::size_t>(width));
    EXPECT_EQ(text, "31 de dezembro de 1999");
    double out = missing_value();
    EXPECT_EQ(kloc_read_date(pt, text.data(), width, nullptr, ITEM_DATE_LONG_FORMAT, &out), KLOC_OUT_OF_RANGE);
    const std::string reading = refhost::item_reading_pattern(host, pt, ITEM_DATE_LONG_FORMAT).value_or("");
    ASSERT_EQ(kloc_read_date(pt, text.data(), width, reading.data(), static_cast<std::int32_t>(reading.size()), &out),
              KLOC_OK);
    EXPECT_EQ(out, date);
}

}  // namespace
}  // namespace kloc::testing
