// Stage 1 (pattern tokens and date order) and stage 2 (lenient or strict reading).
#include <string>

#include "read/pattern_tokens.h"
#include "read/reading_mode.h"
#include "read_test_support.h"

namespace kloc::testing {
namespace {

using reader::field_kind;
using reader::pattern_tokens;
using reader::reading_mode;

// One letter per directive kind; literals are shown in quotes.
char kind_letter(field_kind kind) {
    // There is no default case, so a kind added to the enumeration without a letter here falls
    // through to the final '?'. `describe` handles literals itself and does not ask for their
    // letter.
    switch (kind) {
        case field_kind::short_year: return 'y';
        case field_kind::full_year: return 'Y';
        case field_kind::month: return 'M';
        case field_kind::day: return 'D';
        case field_kind::hour: return 'H';
        // Minutes are N because M is taken by the month.
        case field_kind::minute: return 'N';
        case field_kind::second: return 'S';
        case field_kind::designator: return 'P';
        case field_kind::weekday: return 'W';
        case field_kind::quarter: return 'Q';
        case field_kind::skipped: return 'X';
        case field_kind::literal: return '?';
    }
    return '?';
}

// Tokens carry offsets into the pattern, not text, so the pattern given here must be the one that
// was split; another would show the wrong literals.
std::string describe(const pattern_tokens& t, const std::string& pattern) {
    std::string out;
    for (std::int32_t i = 0; i < t.count; ++i) {
        if (!out.empty()) out += ' ';
        const auto& token = t.tokens[i];
        if (token.kind == field_kind::literal) {
            out += "'" + pattern.substr(static_cast<std::size_t>(token.start), static_cast<std::size_t>(token.length)) + "'";
        } else {
            out += kind_letter(token.kind);
        }
    }
    return out;
}

class pattern_tokens_test : public read_fixture {
protected:
    // The copy of the pattern ends with this call. `describe` therefore takes the pattern again
    // and cuts the literals out by start and length.
    pattern_tokens split(const std::string& pattern) {
        const exact_text text(pattern);
        pattern_tokens t;
        reader::split_pattern(text.data(), text.size(), t);
        return t;
    }
};

struct split_case {
    const char* pattern;
    const char* tokens;
    // Always three characters, filled with blanks on the right when the pattern has fewer than
    // three date directives: "%m/%d" gives "MD ".
    const char* date_order;
};

TEST_F(pattern_tokens_test, splits_patterns_into_literals_and_directives) {
    const split_case cases[] = {
        {"%d.%m.%Y", "D '.' M '.' Y", "DMY"},
        {"%H:%M", "H ':' N", "   "},
        {"%m/%d", "M '/' D", "MD "},
        {"%#d.%m", "'%#d.' M", "M  "},  // no modifiers when reading
        {"at %H", "'at' H", "   "},
        {"%T:%M", "'%T:' N", "   "},   // T is no reading directive
        {"%x", "'%x'", "   "},
        {"100%%", "'100' '%'", "   "},
        {"%%d", "'%d'", "   "},
        {"50%", "'50' '%'", "   "},    // a '%' at the end is literal text
        {"% d", "'% d'", "   "},       // the blank after the '%' is not examined
        {"  %Y  ", "Y", "Y  "},
        {"%y%B%e", "y M D", "YMD"},
        {"%Y%m%d%Y%d", "Y M D Y D", "YMD"},  // only the first three date directives count
        {"%a %A %F %u %w", "W W W W W", "   "},
        {"%q %Q %G %U %V %W %Z %j", "Q Q X X X X X X", "   "},
        {"%I:%M:%S %p", "H ':' N ':' S P", "   "},
        {"%b%C%o", "M M M", "MMM"},
        {"", "", "   "},
    };
    for (const split_case& c : cases) {
        const pattern_tokens t = split(c.pattern);
        EXPECT_EQ(describe(t, c.pattern), c.tokens) << "pattern '" << c.pattern << "'";
        // The length is given explicitly, so the comparison covers exactly three characters,
        // blanks included, and relies on no terminator.
        EXPECT_EQ(std::string(t.date_order, 3), c.date_order) << "pattern '" << c.pattern << "'";
    }
}

TEST_F(pattern_tokens_test, literals_know_how_many_directives_come_before_them) {
    const pattern_tokens t = split("%d.%m.%Y at x");
    // An assertion that stops the test, because the entries read below mean something only if four
    // literals were recorded.
    ASSERT_EQ(t.literal_count, 4);
    EXPECT_EQ(t.literals[0].directives_before, 1);
    // Directives are counted, not tokens: the second '.' is the fourth token but has only %d and
    // %m before it. The blank splits "at" and "x" into two literals, both after all three
    // directives.
    EXPECT_EQ(t.literals[1].directives_before, 2);
    EXPECT_EQ(t.literals[2].directives_before, 3);
    EXPECT_EQ(t.literals[3].directives_before, 3);
}

TEST_F(pattern_tokens_test, keeps_64_tokens_and_still_records_the_date_order) {
    std::string pattern;
    // Seventy %H directives fill the 64 places, so %d, %m and %Y find no room as tokens, yet the
    // date order must still come out as DMY.
    for (int i = 0; i < 70; ++i) pattern += "%H ";
    pattern += "%d%m%Y";
    const pattern_tokens t = split(pattern);
    EXPECT_EQ(t.count, 64);
    EXPECT_EQ(std::string(t.date_order, 3), "DMY");

    // The same limit with literals only: of 100 literals 64 are kept, and the separate literal
    // count must stop there too.
    std::string literals;
    for (int i = 0; i < 100; ++i) literals += "x ";
    EXPECT_EQ(split(literals).count, 64);
    EXPECT_EQ(split(literals).literal_count, 64);
}

TEST_F(pattern_tokens_test, passes_over_the_bytes_of_multi_byte_characters) {
    host.set_encoding(refhost::encoding::utf8);
    EXPECT_EQ(describe(split("%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5"), "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5"),
              "Y '\xE5\xB9\xB4' M '\xE6\x9C\x88' D '\xE6\x97\xA5'");  // %Y年%m月%d日
    // A '%' followed by a multi-byte character begins literal text.
    EXPECT_EQ(describe(split("%\xC3\xA9%d"), "%\xC3\xA9%d"), "'%\xC3\xA9' D");
}

TEST_F(pattern_tokens_test, the_cursor_cache_spares_host_calls) {
    const std::string pattern(40, 'x');
    // Resetting just before the split keeps earlier host calls out of the count.
    host.reset_calls();
    split(pattern);
    // An upper bound: 40 bytes allow one call for every two bytes and one more, where a call at
    // every byte would make 40.
    EXPECT_LE(host.calls(OP_CHAR_LENGTH), 21u);
}

// Under a multi-byte encoding the host is asked where a blank or a '%' stands (and at the
// start), not at every byte of the literal text between them.
TEST_F(pattern_tokens_test, asks_character_lengths_only_at_blanks_and_percent_signs) {
    host.set_encoding(refhost::encoding::utf8);
    const std::string pattern = std::string(40, 'x') + "\xE5\xB9\xB4%d %m";
    host.reset_calls();
    // `describe` makes no host calls itself, so the count below belongs to the split alone.
    EXPECT_EQ(describe(split(pattern), pattern), "'" + std::string(40, 'x') + "\xE5\xB9\xB4' D M");
    // Four places may ask: the start, the '%' of %d, the blank and the '%' of %m. The 43 bytes of
    // literal text before %d add none beyond the start.
    EXPECT_LE(host.calls(OP_CHAR_LENGTH), 4u);
}

struct mode_case {
    const char* pattern;
    const char* datestyle;  // null: the host has no DATESTYLE
    reading_mode mode;
};

TEST_F(pattern_tokens_test, datestyle_decides_between_lenient_and_strict_reading) {
    const mode_case cases[] = {
        {"%d.%m.%Y", "DMY", reading_mode::lenient},
        {"%d.%m.%Y", "dmy", reading_mode::lenient},
        {"%d.%m.%Y", "MDY", reading_mode::strict},
        {"%d.%m.%Y", nullptr, reading_mode::lenient},
        {"%m/%d", "MDY", reading_mode::strict},   // "MD " is not "MDY"
        {"%m/%d", "MD", reading_mode::strict},    // DATESTYLE must have three letters
        {"%H:%M", "DMY", reading_mode::lenient},
        {"%Y-%m-%d", "YMD", reading_mode::lenient},
    };
    for (const mode_case& c : cases) {
        // Each case either sets or removes DATESTYLE, so none inherits the setting of the one
        // before.
        if (c.datestyle) {
            set_datestyle(c.datestyle);
        } else {
            host.remove_item(locale, ITEM_DATESTYLE);
        }
        // The pattern's date order is compared with DATESTYLE without regard to case: equal gives
        // lenient, different gives strict. With no DATESTYLE or no date directive there is nothing
        // to compare, and the reading is lenient.
        EXPECT_EQ(reader::choose_reading_mode(locale, split(c.pattern), reader::nocase_matcher()), c.mode)
            << "pattern '" << c.pattern << "' DATESTYLE " << (c.datestyle ? c.datestyle : "(none)");
    }
}

TEST_F(pattern_tokens_test, a_pattern_without_date_directives_does_not_fetch_datestyle) {
    host.reset_calls();
    EXPECT_EQ(reader::choose_reading_mode(locale, split("%H:%M"), reader::nocase_matcher()), reading_mode::lenient);
    // The mode alone would not show a needless fetch, since a pattern without date directives is
    // lenient under a DATESTYLE of DMY as well; hence the count of item calls.
    EXPECT_EQ(host.calls(OP_GET_ITEM), 0u);
}

}  // namespace
}  // namespace kloc::testing
