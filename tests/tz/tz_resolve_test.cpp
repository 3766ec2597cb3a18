// Resolving a zone text (slot 22 with a text, over tz_resolve): names, abbreviations by
// country, generic names, capacities, missing instants, and every failure leaving the
// outputs as they were.
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "support/host_fixture.h"
#include "tz/tz_instant.h"
#include "tz/tz_resolve.h"
#include "tz_test_support.h"

namespace kloc::testing {
namespace {

// Each output holds one of these before a call, so an output that still has it afterwards was not
// written. Neither can be a real result here: a length is not negative, and the offsets and shifts
// expected below are whole seconds.
constexpr std::int32_t UNTOUCHED_LENGTH = -99;
constexpr double UNTOUCHED_REAL = -999.5;
// Twice the default capacity of `lookup`, which leaves bytes behind the permitted room where a
// stray write shows.
constexpr std::size_t BUFFER_SIZE = 32;

struct resolved {
    std::int32_t status;
    std::string abbrev;
    std::int32_t length;
    double offset;
    double shift;
};

// Tests go through `lookup` so that each call also gets its buffer checked; the tests that need a
// null handle or null outputs call `kloc_tz_lookup` directly.
class tz_resolve_test : public host_fixture {
protected:
    // Slot 22 with every output; checks that nothing lands past the bytes reported.
    resolved lookup(const std::string& text, double instant, std::int32_t basis, std::int32_t capacity = 16,
                    std::optional<std::int32_t> length = std::nullopt) {
        char buffer[BUFFER_SIZE];
        // The fill must be a character that no expected abbreviation contains, or a stray write of
        // it would pass unseen.
        std::memset(buffer, '#', sizeof buffer);
        resolved r{0, "", UNTOUCHED_LENGTH, UNTOUCHED_REAL, UNTOUCHED_REAL};
        // `length` replaces the text's real size when given, which lets a case pass zero, a
        // negative length or one that stops short of the name.
        r.status = kloc_tz_lookup(locale, text.data(), length.value_or(static_cast<std::int32_t>(text.size())),
                                  instant, buffer, capacity, &r.length, &r.offset, &r.shift, basis);
        // On a failure the length is still -99, so `written` becomes 0: the abbreviation is empty
        // and the loop below requires all 32 bytes to be unchanged. For "EDT" it is 3 and bytes 3
        // to 31 are checked, so even a terminating NUL would be reported.
        const std::size_t written = r.length > 0 ? static_cast<std::size_t>(r.length) : 0;
        r.abbrev.assign(buffer, written);
        for (std::size_t i = written; i < sizeof buffer; ++i) {
            EXPECT_EQ(buffer[i], '#') << "byte " << i << " written past the abbreviation for '" << text << "'";
        }
        return r;
    }
};

// One lookup and its expected result. Status 0 means standard time and 1 daylight time. `offset`
// is in seconds east of UTC and already includes the daylight shift in force, while `shift` is
// what the zone adds in summer, given in winter too: New York has -18000 and 3600 in January, and
// -18000 + 3600 = -14400 in July. A text that is itself an abbreviation gives status 0 and shift
// 0, even "EDT".
struct resolve_case {
    const char* text;
    double instant;
    std::int32_t basis;
    const char* country;
    std::int32_t status;
    const char* abbrev;
    double offset;
    double shift;
};

TEST_F(tz_resolve_test, names_abbreviations_and_generic_names) {
    // Named for the northern hemisphere: Auckland and Lord Howe are on daylight time at `winter`.
    const double winter = at(2015, 1, 15, 12);
    const double summer = at(2015, 7, 15, 12);
    // The New York rows stand one second before and exactly at each change. Local instants change
    // at 02:00. A `TZ_UTC` instant is judged by standard time, so in November the change comes at
    // 07:00 UTC, because 07:00 less 18000 seconds is 02:00. The forced bases override the season,
    // but Tokyo has no daylight time to force. "CST" depends on the country: -21600 for US, 28800
    // for CN, and -21600 again for FR. The ETC names have the opposite sign of their result:
    // "ETC/GMT-5" gives "GMT+05".
    const resolve_case cases[] = {
        {"AMERICA/NEW_YORK", at(2015, 3, 8, 1, 59, 59), TZ_LOCAL, "US", 0, "EST", -18000, 3600},
        {"AMERICA/NEW_YORK", at(2015, 3, 8, 2, 0, 0), TZ_LOCAL, "US", 1, "EDT", -14400, 3600},
        {"AMERICA/NEW_YORK", at(2015, 11, 1, 1, 59, 59), TZ_LOCAL, "US", 1, "EDT", -14400, 3600},
        {"AMERICA/NEW_YORK", at(2015, 11, 1, 2, 0, 0), TZ_LOCAL, "US", 0, "EST", -18000, 3600},
        {"AMERICA/NEW_YORK", at(2015, 11, 1, 6, 59, 59), TZ_UTC, "US", 1, "EDT", -14400, 3600},
        {"AMERICA/NEW_YORK", at(2015, 11, 1, 7, 0, 0), TZ_UTC, "US", 0, "EST", -18000, 3600},
        {"america/new_york", summer, TZ_LOCAL, "US", 1, "EDT", -14400, 3600},
        {"AMERICA/NEW_YORK", summer, TZ_FORCE_STANDARD, "US", 0, "EST", -18000, 3600},
        {"AMERICA/NEW_YORK", winter, TZ_FORCE_DAYLIGHT, "US", 1, "EDT", -14400, 3600},
        {"ASIA/TOKYO", winter, TZ_FORCE_DAYLIGHT, "US", 0, "JST", 32400, 0},
        {"ASIA/TOKYO", summer, TZ_LOCAL, "US", 0, "JST", 32400, 0},
        {"PACIFIC/AUCKLAND", winter, TZ_LOCAL, "NZ", 1, "NZDT", 46800, 3600},
        {"PACIFIC/AUCKLAND", summer, TZ_LOCAL, "NZ", 0, "NZST", 43200, 3600},
        {"AUSTRALIA/LORD_HOWE", winter, TZ_LOCAL, "AU", 1, "LHDT", 39600, 1800},
        {"AFRICA/CAIRO", at(2015, 9, 24, 23, 59, 59), TZ_LOCAL, "EG", 1, "EEST", 10800, 3600},
        {"AFRICA/CAIRO", at(2015, 9, 25), TZ_LOCAL, "EG", 0, "EET", 7200, 3600},
        {"CST", summer, TZ_LOCAL, "US", 0, "CST", -21600, 0},
        {"MST", summer, TZ_LOCAL, "US", 0, "MST", -25200, 0},
        {"EDT", winter, TZ_LOCAL, "US", 0, "EDT", -14400, 0},
        {"est", summer, TZ_LOCAL, "US", 0, "EST", -18000, 0},
        {"CST", summer, TZ_LOCAL, "CN", 0, "CST", 28800, 0},
        {"CST", summer, TZ_LOCAL, "FR", 0, "CST", -21600, 0},
        {"CST", summer, TZ_LOCAL, "", 0, "CST", 34200, 0},
        {"IST", summer, TZ_LOCAL, "IE", 0, "IST", 3600, 0},
        {"IST", summer, TZ_LOCAL, "IN", 0, "IST", 19800, 0},
        {"GMT+05", summer, TZ_LOCAL, "US", 0, "GMT+05", 18000, 0},
        {"UTC", summer, TZ_UTC, "US", 0, "UTC", 0, 0},
        {"ETC/GMT-5", summer, TZ_LOCAL, "US", 0, "GMT+05", 18000, 0},
        {"etc/gmt+12", summer, TZ_FORCE_DAYLIGHT, "US", 0, "GMT-12", -43200, 0},
        {"ZULU", summer, TZ_FORCE_STANDARD, "US", 0, "UTC", 0, 0},
    };
    for (const resolve_case& c : cases) {
        // Must come before the lookup, since the country decides which zone an ambiguous
        // abbreviation means. Every row sets it, because the locale is shared and would otherwise
        // keep the previous row's country.
        host.set_country(locale, c.country);
        const resolved r = lookup(c.text, c.instant, c.basis);
        EXPECT_EQ(r.status, c.status) << c.text;
        // The result has the case of the zone data, not of the text: "est" comes back as "EST".
        EXPECT_EQ(r.abbrev, c.abbrev) << c.text;
        EXPECT_EQ(r.length, static_cast<std::int32_t>(std::strlen(c.abbrev))) << c.text;
        EXPECT_EQ(r.offset, c.offset) << c.text;
        EXPECT_EQ(r.shift, c.shift) << c.text;
    }
}

TEST_F(tz_resolve_test, a_host_without_a_locale_record_means_the_united_states) {
    // CN would give "CST" 28800, so the -21600 below proves that the country is no longer
    // consulted once the record is unavailable.
    host.set_country(locale, "CN");
    host.set_locale_record_available(locale, false);
    EXPECT_EQ(lookup("CST", at(2015, 7, 1), TZ_LOCAL).offset, -21600);
    EXPECT_EQ(lookup("MST", at(2015, 7, 1), TZ_LOCAL).offset, -25200);
    // Calls the function directly because `lookup` always passes the fixture's locale. Only status
    // and offset are real results here; the other fields are filler and are not checked.
    const resolved no_handle = [] {
        double offset = UNTOUCHED_REAL;
        const std::int32_t status =
            kloc_tz_lookup(nullptr, "CST", 3, at(2015, 7, 1), nullptr, 0, nullptr, &offset, nullptr, TZ_LOCAL);
        return resolved{status, "", 0, offset, 0};
    }();
    EXPECT_EQ(no_handle.status, 0);
    EXPECT_EQ(no_handle.offset, -21600);
}

// A null `abbrev` marks a call that must fail and leave its outputs alone; an empty one is a
// success that writes no bytes.
struct capacity_case {
    const char* text;
    std::int32_t capacity;
    std::int32_t status;
    const char* abbrev;
};

TEST_F(tz_resolve_test, names_are_cut_to_the_capacity_and_abbreviations_fit_whole_or_fail) {
    // The capacity counts only the bytes of the abbreviation, with no room for a terminator:
    // "CHADT" fits in 5 and fails in 4. The way the text is matched decides between cutting and
    // failing: at capacity 5 "GMT+05" fails as an abbreviation, while "ETC/GMT-5" is a name and
    // gives "GMT+0".
    const capacity_case cases[] = {
        {"EST", 2, -1, nullptr},                  // the abbreviation does not fit
        {"AMERICA/NEW_YORK", 2, 1, "ED"},        // a name's abbreviation is cut
        {"AMERICA/NEW_YORK", 0, 1, ""},
        {"AMERICA/NEW_YORK", -5, 1, ""},         // a negative capacity counts as 0
        {"UTC", 2, 0, "UT"},                     // too long as abbreviation, cut as generic name
        {"CHADT", 5, 0, "CHADT"},
        {"CHADT", 4, -1, nullptr},
        {"GMT+05", 6, 0, "GMT+05"},
        {"GMT+05", 5, -1, nullptr},
        {"ETC/GMT-5", 5, 0, "GMT+0"},
        {"EST", -1, -1, nullptr},
        {"EST", 3, 0, "EST"},
        {"EST", 1000, 0, "EST"},
    };
    for (const capacity_case& c : cases) {
        const resolved r = lookup(c.text, at(2015, 7, 1), TZ_LOCAL, c.capacity);
        EXPECT_EQ(r.status, c.status) << c.text << " " << c.capacity;
        if (c.abbrev == nullptr) {
            EXPECT_EQ(r.length, UNTOUCHED_LENGTH) << c.text;
            EXPECT_EQ(r.offset, UNTOUCHED_REAL) << c.text;
            EXPECT_EQ(r.shift, UNTOUCHED_REAL) << c.text;
        } else {
            EXPECT_EQ(r.abbrev, c.abbrev) << c.text << " " << c.capacity;
            // The length is that of the cut text, so "ED" reports 2 and not the 3 of "EDT".
            EXPECT_EQ(r.length, static_cast<std::int32_t>(std::strlen(c.abbrev))) << c.text;
        }
    }
}

TEST_F(tz_resolve_test, absent_outputs_are_not_written_and_need_no_room) {
    double offset = UNTOUCHED_REAL;
    std::int32_t length = UNTOUCHED_LENGTH;
    // Without a buffer a matched abbreviation needs no capacity, and no length is given.
    EXPECT_EQ(kloc_tz_lookup(locale, "EST", 3, at(2015, 7, 1), nullptr, 0, &length, &offset, nullptr, TZ_LOCAL), 0);
    EXPECT_EQ(offset, -18000);
    EXPECT_EQ(length, UNTOUCHED_LENGTH);
    // With every output null the status still tells daylight from standard time.
    EXPECT_EQ(kloc_tz_lookup(locale, "AMERICA/NEW_YORK", 16, at(2015, 7, 1), nullptr, 0, nullptr, nullptr, nullptr,
                             TZ_LOCAL),
              1);
}

TEST_F(tz_resolve_test, missing_instants_are_the_hosts_current_time) {
    // Besides the host's own missing value these are NaNs with different signs and payloads, and
    // both infinities. They are kept as bits because such NaNs have no plain literal. Finite
    // values outside the range are not missing: they fail, as `failures_write_nothing` checks.
    const std::uint64_t missing_bits[] = {MISSING_VALUE_BITS, 0x7FF8000000000000ull, 0xFFF8000000000001ull,
                                          0x7FF0000000000001ull, 0x7FF0000000000000ull, 0xFFF0000000000000ull};
    for (const std::uint64_t bits : missing_bits) {
        const double instant = std::bit_cast<double>(bits);
        // Local now is 2015-07-01 07:00, daylight in New York; UTC now 12:00 is 07:00 standard.
        host.fix_clock(at(2015, 7, 1, 12), -18000);
        EXPECT_EQ(lookup("AMERICA/NEW_YORK", instant, TZ_LOCAL).status, 1) << std::hex << bits;
        EXPECT_EQ(lookup("AMERICA/NEW_YORK", instant, TZ_UTC).status, 1) << std::hex << bits;
        EXPECT_EQ(lookup("AMERICA/NEW_YORK", instant, TZ_FORCE_DAYLIGHT).abbrev, "EDT") << std::hex << bits;
        // Local now becomes 07:00 in January, so the same instant must now give standard time. The
        // clock is set twice inside the loop because each pass has to start in July again.
        host.fix_clock(at(2015, 1, 1, 12), -18000);
        EXPECT_EQ(lookup("AMERICA/NEW_YORK", instant, TZ_LOCAL).abbrev, "EST") << std::hex << bits;
        EXPECT_EQ(lookup("AMERICA/NEW_YORK", instant, TZ_UTC).abbrev, "EST") << std::hex << bits;
    }
}

TEST_F(tz_resolve_test, abbreviations_and_generic_names_ask_the_time_but_do_not_depend_on_it) {
    const double missing = MISSING_VALUE;
    // One time in winter and one in summer: equal offsets in both passes show that the season has
    // no effect.
    for (const double now : {at(2015, 1, 1), at(2015, 7, 1)}) {
        host.fix_clock(now, 0);
        host.reset_calls();
        EXPECT_EQ(lookup("EDT", missing, TZ_LOCAL).offset, -14400);
        // The counts add up within a pass and start again at `reset_calls`. A forced basis reads
        // the UTC clock, which is why the third lookup raises that count to 2.
        EXPECT_EQ(host.calls(OP_NOW_LOCAL), 1u);
        EXPECT_EQ(lookup("UTC", missing, TZ_UTC).offset, 0);
        EXPECT_EQ(host.calls(OP_NOW_UTC), 1u);
        EXPECT_EQ(lookup("GMT+05", missing, TZ_FORCE_STANDARD).offset, 18000);
        EXPECT_EQ(host.calls(OP_NOW_UTC), 2u);
    }
}

TEST_F(tz_resolve_test, failures_write_nothing) {
    const double valid = at(2015, 7, 1);
    struct failure {
        // A `std::string` rather than a C string, so that the case with a NUL byte keeps its full
        // size of 3.
        std::string text;
        std::optional<std::int32_t> length;  // none: the text's size
        double instant;
        std::int32_t basis;
        const char* what;
    };
    // The range includes `FIRST_DATETIME` and excludes `END_DATETIME`, so the two range rows are
    // the nearest whole seconds outside it. A bad basis fails even when the instant is missing,
    // and blanks are not trimmed from the text. With length 15 only "AMERICA/NEW_YOR" is seen,
    // which is no zone.
    const failure failures[] = {
        {"AMERICA/NEW_YORK", {}, valid, 4, "basis 4"},
        {"AMERICA/NEW_YORK", {}, valid, 7, "basis 7"},
        {"AMERICA/NEW_YORK", {}, valid, -1, "basis -1"},
        {"AMERICA/NEW_YORK", {}, valid, std::numeric_limits<std::int32_t>::min(), "lowest basis"},
        {"AMERICA/NEW_YORK", {}, MISSING_VALUE, 9, "basis 9 with a missing instant"},
        {"AMERICA/NEW_YORK", {}, FIRST_DATETIME - 1, TZ_LOCAL, "before the range"},
        {"AMERICA/NEW_YORK", {}, END_DATETIME, TZ_UTC, "after the range"},
        {"EST", {}, 1e300, TZ_LOCAL, "far after the range"},
        {"UTC", {}, -1e300, TZ_LOCAL, "far before the range"},
        {"", {}, valid, TZ_LOCAL, "empty text"},
        {"   ", {}, valid, TZ_LOCAL, "blanks"},
        {"AMERICA/NEW_YORK ", {}, valid, TZ_LOCAL, "trailing blank"},
        {"EST ", {}, valid, TZ_LOCAL, "abbreviation with a trailing blank"},
        {"XYZ", {}, valid, TZ_LOCAL, "unknown"},
        {"AMERICA/NEW_YORK", 0, valid, TZ_LOCAL, "length 0"},
        {"AMERICA/NEW_YORK", -16, valid, TZ_LOCAL, "negative length"},
        {"EST", std::numeric_limits<std::int32_t>::min(), valid, TZ_LOCAL, "lowest length"},
        {"AMERICA/NEW_YORK", 15, valid, TZ_LOCAL, "length short of the name"},
        {std::string(200, 'A'), {}, valid, TZ_LOCAL, "over-long"},
        {"\xC5\xA0ST", {}, valid, TZ_LOCAL, "bytes above 0x7F"},
        {std::string("ES\0", 3), {}, valid, TZ_LOCAL, "a NUL byte"},
    };
    // Both encodings are run because names are compared differently in UTF-8, through the host.
    for (const refhost::encoding e : {refhost::encoding::single_byte, refhost::encoding::utf8}) {
        host.set_encoding(e);
        for (const failure& f : failures) {
            const resolved r = lookup(f.text, f.instant, f.basis, 16, f.length);
            EXPECT_EQ(r.status, -1) << f.what;
            EXPECT_EQ(r.length, UNTOUCHED_LENGTH) << f.what;
            EXPECT_EQ(r.offset, UNTOUCHED_REAL) << f.what;
            EXPECT_EQ(r.shift, UNTOUCHED_REAL) << f.what;
        }
    }
}

TEST_F(tz_resolve_test, utf8_compares_through_the_host) {
    host.set_encoding(refhost::encoding::utf8);
    // Clears the count so that the check below sees only comparisons made by this lookup.
    host.reset_calls();
    EXPECT_EQ(lookup("america/new_york", at(2015, 7, 1), TZ_LOCAL).abbrev, "EDT");
    // Only checks that the host was asked; the number of comparisons is left open.
    EXPECT_GT(host.calls(OP_EQUAL_NOCASE), 0u);
    EXPECT_EQ(lookup("est", at(2015, 7, 1), TZ_LOCAL).offset, -18000);
}

}  // namespace
}  // namespace kloc::testing
