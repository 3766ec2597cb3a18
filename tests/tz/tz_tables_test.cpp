// The invariants of the two zone tables, checked over the data itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "kloc/tz_generic_table.h"
#include "kloc/tz_main_table.h"

namespace kloc::testing {
namespace {

// The counts leave out the closing entry, which therefore sits at index 529 and 43. The loops
// below repeat these numbers, so adding a zone means changing them there as well as here.
static_assert(tz_entry_count(tz_main_table) == 529);
static_assert(tz_entry_count(tz_generic_table) == 43);

// A null text gives an empty view whatever the length says. Otherwise the stated length is used
// rather than the terminator, so a wrong length in a row shows up as a wrong text.
std::string_view view(const char* text, std::int32_t length) {
    return text == nullptr ? std::string_view() : std::string_view(text, static_cast<std::size_t>(length));
}

// Compares each field and not just the name. A null name is enough to end the walks below, but a
// half-filled closing row would go unnoticed by them.
bool is_sentinel(const tz_entry& e) {
    return e.name == nullptr && e.name_len == 0 && e.country == nullptr && e.std_abbr == nullptr && e.std_len == 0 &&
           e.std_offset == 0 && e.dst_abbr == nullptr && e.dst_len == 0 && e.dst_offset == 0 &&
           e.rule == dst_rule{};
}

TEST(tz_tables, each_table_is_closed_by_an_all_zero_entry_after_its_last_zone) {
    ASSERT_TRUE(is_sentinel(tz_main_table[529]));
    ASSERT_TRUE(is_sentinel(tz_generic_table[43]));
    // Naming the last zone ties the closing entry to its place: a row appended after it fails here
    // as well as at the count.
    EXPECT_EQ(view(tz_main_table[528].name, tz_main_table[528].name_len), "AFRICA/HARARE");
    EXPECT_EQ(view(tz_generic_table[42].name, tz_generic_table[42].name_len), "ZULU");
    for (std::size_t i = 0; i < 529; ++i) EXPECT_FALSE(is_sentinel(tz_main_table[i])) << i;
    for (std::size_t i = 0; i < 43; ++i) EXPECT_FALSE(is_sentinel(tz_generic_table[i])) << i;
}

void expect_text(const char* text, std::int32_t length, std::int32_t max_length, std::string_view alphabet,
                 const std::string& where) {
    // Leaves only this helper, not the calling test, so the remaining rows are still checked. It
    // has to come before strlen, which must not be given null.
    ASSERT_NE(text, nullptr) << where;
    EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(text)) << where;
    EXPECT_GE(length, 1) << where;
    EXPECT_LE(length, max_length) << where;
    for (std::int32_t i = 0; i < length; ++i) {
        EXPECT_NE(alphabet.find(text[i]), std::string_view::npos) << where << " byte " << i;
    }
}

// Upper case only, so a lower-case letter in a table name fails.
constexpr std::string_view NAME_BYTES = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/_-+";
constexpr std::string_view ABBREV_BYTES = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-";

TEST(tz_tables, texts_have_their_stated_lengths_and_bytes) {
    for (const tz_entry& e : tz_main_table) {
        // The loop runs over the whole array, closing entry included. Stopping here keeps its null
        // name from reaching the std::string constructor.
        if (e.name == nullptr) break;
        const std::string where(e.name);
        expect_text(e.name, e.name_len, 32, NAME_BYTES, where);
        expect_text(e.std_abbr, e.std_len, 5, ABBREV_BYTES, where + " std");
        if (e.dst_abbr != nullptr) expect_text(e.dst_abbr, e.dst_len, 5, ABBREV_BYTES, where + " dst");
        if (e.country != nullptr) {
            // Stops the test on any other length, so the second letter is read only when it
            // exists.
            ASSERT_EQ(std::strlen(e.country), 2u) << where;
            EXPECT_TRUE(e.country[0] >= 'A' && e.country[0] <= 'Z' && e.country[1] >= 'A' && e.country[1] <= 'Z')
                << where;
        }
    }
    for (const tz_entry& e : tz_generic_table) {
        if (e.name == nullptr) break;
        const std::string where(e.name);
        expect_text(e.name, e.name_len, 32, NAME_BYTES, where);
        // One byte more than in the main table, for abbreviations such as "GMT+05".
        expect_text(e.std_abbr, e.std_len, 6, ABBREV_BYTES, where + " std");
        EXPECT_EQ(e.country, nullptr) << where;
        EXPECT_EQ(e.dst_abbr, nullptr) << where;
        EXPECT_EQ(e.dst_len, 0) << where;
        EXPECT_EQ(e.dst_offset, 0) << where;
        EXPECT_EQ(e.rule, NO_DST_RULE) << where;
    }
}

TEST(tz_tables, daylight_abbreviation_present_exactly_when_a_rule_is) {
    std::size_t with_daylight = 0;
    for (std::size_t i = 0; i < 529; ++i) {
        const tz_entry& e = tz_main_table[i];
        const std::string where(e.name);
        EXPECT_TRUE(e.rule.kind == DST_NONE || e.rule.kind == DST_WEEKDAY || e.rule.kind == DST_WEEKDAY_ALIAS)
            << where;
        // Without a rule, each daylight field has to be empty, so code that reads one by mistake
        // finds nothing plausible.
        if (e.rule.kind == DST_NONE) {
            EXPECT_EQ(e.dst_abbr, nullptr) << where;
            EXPECT_EQ(e.dst_len, 0) << where;
            EXPECT_EQ(e.dst_offset, 0) << where;
            EXPECT_EQ(e.rule, NO_DST_RULE) << where;
        } else {
            ++with_daylight;
            EXPECT_NE(e.dst_abbr, nullptr) << where;
            const bool lord_howe = where == "AUSTRALIA/LHI" || where == "AUSTRALIA/LORD_HOWE";
            // Lord Howe moves by half an hour, 39600 - 37800 = 1800; the others move by a full
            // one, such as Chatham with 49500 - 45900 = 3600.
            EXPECT_EQ(e.dst_offset - e.std_offset, lord_howe ? 1800 : 3600) << where;
        }
    }
    EXPECT_EQ(with_daylight, 215u);
}

TEST(tz_tables, each_rule_serves_its_number_of_zones) {
    // The numbers add up to the 215 zones with daylight time counted in the test before. Moving a
    // zone to another rule changes two of them and leaves the sum alone.
    const std::map<char, int> expected = {{'A', 86}, {'B', 71}, {'C', 5}, {'D', 4},  {'E', 15}, {'F', 1}, {'G', 4},
                                          {'H', 2},  {'I', 2},  {'J', 1}, {'K', 3},  {'L', 1},  {'M', 1}, {'N', 10},
                                          {'O', 1},  {'P', 2},  {'Q', 2}, {'R', 1},  {'S', 1},  {'T', 1}, {'U', 1}};
    std::map<char, int> counted;
    int unlabelled = 0;
    for (std::size_t i = 0; i < 529; ++i) {
        const tz_entry& e = tz_main_table[i];
        if (e.rule.kind == DST_NONE) continue;
        char letter = 0;
        for (const named_dst_rule& r : tz_main_rules) {
            // Rules are matched by value. Were two letters to share one rule, the later would take
            // all its zones and the comparison of the maps would fail.
            if (r.rule == e.rule) letter = r.letter;
        }
        // A rule missing from the list is counted under letter 0, which `expected` does not have,
        // so both checks report it.
        if (letter == 0) ++unlabelled;
        ++counted[letter];
    }
    EXPECT_EQ(unlabelled, 0);
    EXPECT_EQ(counted, expected);
    // Rules over the new year start in a later month than they end.
    const std::set<char> over_new_year = {'C', 'D', 'E', 'G', 'J', 'O', 'P', 'R', 'T', 'U'};
    for (const named_dst_rule& r : tz_main_rules) {
        // Checked in both directions: October to April, 10 > 4, has to be in the set, and a rule
        // within one year must not be.
        EXPECT_EQ(r.rule.start_month > r.rule.end_month, over_new_year.count(r.letter) == 1) << r.letter;
    }
}

TEST(tz_tables, no_name_occurs_twice_or_in_both_tables) {
    std::set<std::string> names;
    std::size_t total = 0;
    // The plus turns each array into a pointer. The two differ in length, and the braced list
    // needs a single type.
    for (const tz_entry* table : {+tz_main_table, +tz_generic_table}) {
        for (const tz_entry* e = table; e->name != nullptr; ++e) {
            EXPECT_TRUE(names.insert(e->name).second) << e->name;
            ++total;
        }
    }
    // 529 + 43. The walks end at the first null name, so a nameless row in the middle of a table
    // would make this total too small.
    EXPECT_EQ(total, 572u);
}

TEST(tz_tables, posix_zones_come_first_then_countries_in_ascending_order) {
    const char* posix[] = {"CST6CDT", "EST5EDT", "MST7MDT", "PST8PDT"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(tz_main_table[i].name, posix[i]);
        EXPECT_EQ(tz_main_table[i].country, nullptr);
    }
    for (std::size_t i = 4; i < 529; ++i) {
        ASSERT_NE(tz_main_table[i].country, nullptr) << tz_main_table[i].name;
        // Row 3 is a POSIX zone with a null country, which strcmp must not be given, so comparing
        // starts with the second country row. Equal neighbours are allowed, since a country may
        // have several zones.
        if (i > 4) {
            EXPECT_LE(std::strcmp(tz_main_table[i - 1].country, tz_main_table[i].country), 0) << i;
        }
    }
    EXPECT_STREQ(tz_main_table[4].country, "AD");
    EXPECT_STREQ(tz_main_table[528].country, "ZW");
}

TEST(tz_tables, generic_names_lie_east_for_minus_and_west_for_plus) {
    for (const tz_entry* e = tz_generic_table; e->name != nullptr; ++e) {
        int hours = 0;
        char sign = 0;
        char rest = 0;
        // A result of 2 means that a sign and a number were read and nothing followed. Names
        // without such an offset, and those with 0 hours, go to the other branch and must have
        // offset 0.
        if (std::sscanf(e->name, "ETC/GMT%c%d%c", &sign, &hours, &rest) == 2 && hours != 0) {
            // The sign in the name is the reverse of the offset's: "ETC/GMT-5" gives east = 5, so
            // 18000 seconds and "GMT+05", while "ETC/GMT+12" gives -43200 and "GMT-12".
            const int east = sign == '-' ? hours : -hours;
            char abbrev[8];
            std::snprintf(abbrev, sizeof abbrev, "GMT%c%02d", east > 0 ? '+' : '-', hours);
            EXPECT_EQ(e->std_offset, east * 3600) << e->name;
            EXPECT_EQ(view(e->std_abbr, e->std_len), abbrev) << e->name;
        } else {
            EXPECT_EQ(e->std_offset, 0) << e->name;
        }
    }
}

// Exact, case-sensitive search, main table first. It gives null for an unknown name, so callers
// either check the result or pass a name they know is there.
const tz_entry* entry_named(std::string_view name) {
    for (const tz_entry* table : {+tz_main_table, +tz_generic_table}) {
        for (const tz_entry* e = table; e->name != nullptr; ++e) {
            if (view(e->name, e->name_len) == name) return e;
        }
    }
    return nullptr;
}

// Only for names in the main table: subtracting pointers has a meaning only within one array, and
// an unknown name would give null.
std::ptrdiff_t position(std::string_view name) { return entry_named(name) - tz_main_table; }

// Makes null and "" compare equal, and compares contents rather than addresses.
std::string_view optional_text(const char* text) { return text ? std::string_view(text) : std::string_view(); }

struct row_case {
    const char* name;
    const char* country;
    const char* std_abbr;
    std::int32_t std_offset;
    const char* dst_abbr;
    std::int32_t dst_offset;
};

TEST(tz_tables, rows_read_as_listed) {
    const row_case rows[] = {
        {"ETC/GMT-5", nullptr, "GMT+05", 18000, nullptr, 0},
        {"ETC/GMT+12", nullptr, "GMT-12", -43200, nullptr, 0},
        {"EIRE", "IE", "GMT", 0, "IST", 3600},
        {"EUROPE/DUBLIN", "IE", "GMT", 0, "IST", 3600},
        {"ASIA/CALCUTTA", "IN", "IST", 19800, nullptr, 0},
        {"AUSTRALIA/LORD_HOWE", "AU", "LHST", 37800, "LHDT", 39600},
        {"ASIA/KABUL", "AF", "AFT", 16200, nullptr, 0},
        {"ASIA/KATHMANDU", "NP", "NPT", 20700, nullptr, 0},
        {"PACIFIC/CHATHAM", "NZ", "CHAST", 45900, "CHADT", 49500},
        {"AMERICA/ST_JOHNS", "CA", "NST", -12600, "NDT", -9000},
        {"PACIFIC/MARQUESAS", "PF", "MART", -34200, nullptr, 0},
        {"CST6CDT", nullptr, "CST", -21600, "CDT", -18000},
        {"ZULU", nullptr, "UTC", 0, nullptr, 0},
    };
    for (const row_case& row : rows) {
        const tz_entry* e = entry_named(row.name);
        ASSERT_NE(e, nullptr) << row.name;
        EXPECT_EQ(optional_text(e->country), optional_text(row.country)) << row.name;
        EXPECT_EQ(view(e->std_abbr, e->std_len), row.std_abbr) << row.name;
        EXPECT_EQ(e->std_offset, row.std_offset) << row.name;
        EXPECT_EQ(view(e->dst_abbr, e->dst_len), optional_text(row.dst_abbr)) << row.name;
        EXPECT_EQ(e->dst_offset, row.dst_offset) << row.name;
    }
    // Rules are compared by value with the named constants, which catches a zone given a wrong but
    // otherwise valid rule.
    EXPECT_EQ(entry_named("AFRICA/CAIRO")->rule, RULE_I);
    EXPECT_EQ(entry_named("AMERICA/NEW_YORK")->rule, RULE_A);
    EXPECT_EQ(entry_named("PACIFIC/AUCKLAND")->rule, RULE_D);
}

TEST(tz_tables, order_decides_between_zones_sharing_an_abbreviation) {
    EXPECT_LT(position("CST6CDT"), position("AUSTRALIA/ADELAIDE"));
    // The ascending order of countries would still hold if two zones of one country changed
    // places, so the order of these two needs a check of its own.
    EXPECT_LT(position("AUSTRALIA/ADELAIDE"), position("AUSTRALIA/DARWIN"));
    EXPECT_LT(position("AUSTRALIA/DARWIN"), position("ASIA/SHANGHAI"));
}

}  // namespace
}  // namespace kloc::testing
