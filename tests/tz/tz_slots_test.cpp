// Slots 16 to 25 over the active zone of the context settings and the host's default
// offset; slot 20's offset text and slot 21's parts of the current local datetime.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "host/loader.h"
#include "kloc/slots.h"
#include "support/host_fixture.h"
#include "tz/tz_instant.h"
#include "tz_test_support.h"

namespace kloc::testing {
namespace {

// Differs from each offset the tests put into a zone record, so 3600 from an offset slot shows
// that the host's default was used.
constexpr double DEFAULT_OFFSET = 3600;
// Negative and fractional, so no expected offset, shift or datetime can equal it: finding it after
// a call proves that the output was not written.
constexpr double UNTOUCHED = -999.5;
// Does the same for lengths, which are not negative when a slot reports them.
constexpr std::int32_t UNTOUCHED_LENGTH = -99;

class tz_slots : public host_fixture {
protected:
    // The clock is given in UTC with its offset, so local now is 13:00 on 1 July. Tests whose
    // result depends on another moment fix the clock again.
    tz_slots() { host.fix_clock(at(2015, 7, 1, 12), DEFAULT_OFFSET); }

    // What one call left behind. Length and offset start as the sentinels, so a test can tell "not
    // written" from "written as 0".
    struct copied {
        std::int32_t status;
        std::string text;
        std::int32_t length;
        double offset;
    };

    using active_text_slot = std::int32_t (*)(void*, char*, std::int32_t, std::int32_t*, double*);

    // Slot 18 or 19 into a 64-byte buffer of which `capacity` bytes are offered.
    copied active_text(active_text_slot slot, std::int32_t capacity) {
        char buffer[64];
        // No zone name or abbreviation here contains '#', so each byte that still holds it counts
        // as unwritten.
        std::memset(buffer, '#', sizeof buffer);
        copied c{0, "", UNTOUCHED_LENGTH, UNTOUCHED};
        c.status = slot(locale, buffer, capacity, &c.length, &c.offset);
        // The text is measured from the buffer, not from the reported length, so the two can be
        // checked against each other. A terminating zero would count as text: "EST" with one would
        // come back as four bytes and fail the comparison.
        std::size_t written = 0;
        while (written < sizeof buffer && buffer[written] != '#') ++written;
        c.text.assign(buffer, written);
        // Looks at the whole buffer, including the bytes past `capacity`, so a stray write behind
        // the text is caught too.
        for (std::size_t i = written; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << "byte " << i;
        return c;
    }

    // The record holds standard time although the fixture's clock stands in July. The recorded
    // offset, -18000, therefore differs from the one resolved for a summer instant, -14400, and a
    // test can tell which one a slot used.
    void new_york() { host.set_zone(locale, "AMERICA/NEW_YORK", "EST", -18000, false, 3600); }
};

TEST_F(tz_slots, no_zone_set_gives_the_hosts_default_offset) {
    // The first pass clears only the zone, the second the settings chain itself; both have to end
    // in the same answers.
    for (const bool without_record : {false, true}) {
        if (without_record) host.clear_settings_chain(locale);
        else host.clear_zone(locale);
        EXPECT_EQ(kloc_tz_active_offset(locale), DEFAULT_OFFSET);
        EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 1, 1), TZ_LOCAL), DEFAULT_OFFSET);
        EXPECT_EQ(kloc_tz_active_dst_shift(locale, at(2015, 7, 1), TZ_LOCAL), 0);
        for (const auto slot : {&kloc_tz_active_name, &kloc_tz_active_abbrev}) {
            // An unset zone is a success with an empty text, not a failure: length 0 is written,
            // and the default offset with it.
            const copied c = active_text(slot, 24);
            EXPECT_EQ(c.status, 0);
            EXPECT_EQ(c.text, "");
            EXPECT_EQ(c.length, 0);
            EXPECT_EQ(c.offset, DEFAULT_OFFSET);
        }
        char buffer[8] = "#######";
        std::int32_t length = UNTOUCHED_LENGTH;
        double offset = UNTOUCHED;
        double shift = UNTOUCHED;
        // The lookup answers differently from the slots above: status 0 says nothing was found,
        // the numbers are set to 0 rather than to the default offset, and the buffer stays as it
        // was.
        EXPECT_EQ(kloc_tz_lookup(locale, nullptr, 0, at(2015, 7, 1), buffer, 8, &length, &offset, &shift, TZ_LOCAL), 0);
        EXPECT_EQ(length, 0);
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(shift, 0);
        EXPECT_STREQ(buffer, "#######");
    }
}

TEST_F(tz_slots, a_daylight_saving_zone_is_resolved_at_the_instant) {
    new_york();
    EXPECT_EQ(kloc_tz_active_offset(locale), -18000) << "slot 16 gives the recorded offset";
    EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 1, 15, 12), TZ_LOCAL), -18000);
    EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 7, 15, 12), TZ_LOCAL), -14400);
    // One second apart, on either side of the expected return to standard time: the first instant
    // still gives -14400, the second -18000.
    EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 11, 1, 6, 59, 59), TZ_UTC), -14400);
    EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 11, 1, 7), TZ_UTC), -18000);
    // The shift is a property of the zone, not of the moment. January gives 3600 just as July
    // does, and so does a missing instant, so callers can't use it to ask whether daylight time is
    // in force.
    EXPECT_EQ(kloc_tz_active_dst_shift(locale, at(2015, 1, 15, 12), TZ_LOCAL), 3600);
    EXPECT_EQ(kloc_tz_active_dst_shift(locale, at(2015, 7, 15, 12), TZ_LOCAL), 3600);
    EXPECT_EQ(kloc_tz_active_dst_shift(locale, MISSING_VALUE, TZ_UTC), 3600);
}

TEST_F(tz_slots, a_zone_without_daylight_saving_uses_its_record_without_a_search) {
    // A made-up offset: Tokyo is 32400 seconds east, so 12345 can only have come from the record.
    // A shift of 0 in the record is what spares the search.
    host.set_zone(locale, "ASIA/TOKYO", "JST", 12345, false, 0);
    host.set_encoding(refhost::encoding::utf8);  // a search would compare through the host
    // Setup may have called the host as well, so the counters start again just before the calls
    // under test.
    host.reset_calls();
    EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 7, 1), TZ_LOCAL), 12345);
    EXPECT_EQ(kloc_tz_active_dst_shift(locale, at(2015, 7, 1), TZ_LOCAL), 0);
    EXPECT_EQ(host.calls(OP_EQUAL_NOCASE), 0u);
    EXPECT_EQ(host.calls(OP_LOCALE_RECORD), 0u);
}

TEST_F(tz_slots, an_abbreviation_as_active_zone_has_its_offset_and_no_shift) {
    // The record claims a shift of 3600, yet slot 24 has to give 0: an abbreviation names one
    // fixed offset, so neither the season nor a missing instant changes it.
    host.set_zone(locale, "EST", "EST", -18000, false, 3600);
    for (const double instant : {at(2015, 1, 15), at(2015, 7, 15), MISSING_VALUE}) {
        EXPECT_EQ(kloc_tz_active_offset_at(locale, instant, TZ_LOCAL), -18000);
        EXPECT_EQ(kloc_tz_active_dst_shift(locale, instant, TZ_LOCAL), 0);
    }
    // The mirror case: EDT keeps its daylight offset of -14400 even in January.
    host.set_zone(locale, "EDT", "EDT", -14400, true, 3600);
    EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 1, 15), TZ_LOCAL), -14400);
}

TEST_F(tz_slots, a_failed_resolution_falls_back_to_the_record) {
    // 111 is neither of New York's offsets, so it marks the fallback. The two slots fall back
    // differently: the offset slot to the recorded offset, the shift slot to 0 and not to the
    // recorded 3600.
    host.set_zone(locale, "AMERICA/NEW_YORK", "EST", 111, false, 3600);
    EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 7, 1), 7), 111);
    EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 7, 1), -1), 111);
    EXPECT_EQ(kloc_tz_active_offset_at(locale, END_DATETIME, TZ_LOCAL), 111);
    EXPECT_EQ(kloc_tz_active_dst_shift(locale, at(2015, 7, 1), 7), 0);
    EXPECT_EQ(kloc_tz_active_dst_shift(locale, -1e300, TZ_LOCAL), 0);
    // Here the instant and its reference are good and the name is what can't be resolved; the
    // fallbacks are the same.
    host.set_zone(locale, "NOWHERE/ZONE", "NWT", 222, false, 3600);
    EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 7, 1), TZ_LOCAL), 222);
    EXPECT_EQ(kloc_tz_active_dst_shift(locale, at(2015, 7, 1), TZ_LOCAL), 0);
}

TEST_F(tz_slots, the_shift_slot_ignores_whether_a_zone_is_set) {
    // Slot 24 looks at dst_shift only; slot 23 at abbrev_len first.
    context_settings& s = host.settings(locale);
    host.set_zone(locale, "AMERICA/NEW_YORK", "", -18000, false, 3600);
    // The empty abbreviation alone makes slot 23 treat the zone as unset and give 3600, although
    // name and offset are recorded.
    EXPECT_EQ(s.abbrev_len, 0);
    EXPECT_EQ(kloc_tz_active_dst_shift(locale, at(2015, 7, 1), TZ_LOCAL), 3600);
    EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 7, 1), TZ_LOCAL), DEFAULT_OFFSET);
}

TEST_F(tz_slots, active_name_and_abbreviation_are_copied_whole_or_not_at_all) {
    // The name has 28 bytes. With 24 offered it is not cut short: the call fails and leaves length
    // and offset alone. With exactly 28 it succeeds, so no room for a terminator is needed.
    host.set_zone(locale, "AMERICA/INDIANA/INDIANAPOLIS", "EST", -18000, false, 3600);
    copied c = active_text(&kloc_tz_active_name, 24);
    EXPECT_EQ(c.status, -1);
    EXPECT_EQ(c.length, UNTOUCHED_LENGTH);
    EXPECT_EQ(c.offset, UNTOUCHED);
    c = active_text(&kloc_tz_active_name, 28);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.text, "AMERICA/INDIANA/INDIANAPOLIS");
    EXPECT_EQ(c.length, 28);
    EXPECT_EQ(c.offset, -18000);
    c = active_text(&kloc_tz_active_abbrev, 6);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.text, "EST");
    c = active_text(&kloc_tz_active_abbrev, 2);
    EXPECT_EQ(c.status, -1);
    EXPECT_EQ(c.length, UNTOUCHED_LENGTH);
    host.clear_zone(locale);
    // A negative capacity fails even with nothing to copy, while capacity 0 is enough for an empty
    // text.
    EXPECT_EQ(active_text(&kloc_tz_active_abbrev, -1).status, -1) << "a negative capacity fails";
    EXPECT_EQ(active_text(&kloc_tz_active_name, 0).status, 0);
    // With no text to copy, the buffer and both outputs may be null.
    EXPECT_EQ(kloc_tz_active_name(locale, nullptr, 0, nullptr, nullptr), 0);
}

TEST_F(tz_slots, recorded_lengths_beyond_their_fields_are_not_read) {
    new_york();
    context_settings& s = host.settings(locale);
    // Each of these is refused although 64 bytes are offered. 13 would fit easily, so the -1 comes
    // from the check on the recorded length and not from the capacity.
    for (const std::int32_t bad : {13, 100, -1, std::numeric_limits<std::int32_t>::min()}) {
        s.abbrev_len = bad;
        EXPECT_EQ(active_text(&kloc_tz_active_abbrev, 64).status, -1) << bad;
        char buffer[64];
        std::int32_t length = UNTOUCHED_LENGTH;
        // Without a text the lookup copies the same recorded abbreviation, so it has to refuse the
        // same lengths.
        EXPECT_EQ(kloc_tz_lookup(locale, nullptr, 0, 0, buffer, 64, &length, nullptr, nullptr, TZ_LOCAL), -1);
        EXPECT_EQ(length, UNTOUCHED_LENGTH);
    }
    // Restores the abbreviation length that the loop above left broken; otherwise the offsets
    // below would be answered for a damaged abbreviation instead of a damaged name.
    new_york();
    for (const std::int32_t bad : {53, 1000, -5}) {
        s.zone_name_len = bad;
        EXPECT_EQ(active_text(&kloc_tz_active_name, 64).status, -1) << bad;
        // A name with a bad length can't be resolved, so July gives the recorded -18000 and not
        // -14400, and the shift drops to 0.
        EXPECT_EQ(kloc_tz_active_offset_at(locale, at(2015, 7, 1), TZ_LOCAL), -18000) << bad;
        EXPECT_EQ(kloc_tz_active_dst_shift(locale, at(2015, 7, 1), TZ_LOCAL), 0) << bad;
    }
}

TEST_F(tz_slots, a_missing_buffer_with_text_to_copy_fails) {
    new_york();
    std::int32_t length = UNTOUCHED_LENGTH;
    // Capacity 8 is ample for "EST", so the null buffer is the cause of the failure. It is
    // accepted only where there is nothing to copy or, as in the lookup, where the abbreviation is
    // not wanted.
    EXPECT_EQ(kloc_tz_active_abbrev(locale, nullptr, 8, &length, nullptr), -1);
    EXPECT_EQ(length, UNTOUCHED_LENGTH);
}

TEST_F(tz_slots, lookup_without_a_text_reports_the_record) {
    host.set_zone(locale, "AMERICA/NEW_YORK", "EDT", -14400, true, 3600);
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    std::int32_t length = UNTOUCHED_LENGTH;
    double offset = UNTOUCHED;
    double shift = UNTOUCHED;
    host.reset_calls();
    // With a null text the other inputs don't matter: length 5, a missing instant and reference 99
    // still give the record and status 1. Capacity 3 is an exact fit, and the '#' left in the
    // fourth byte shows that no terminator follows.
    EXPECT_EQ(kloc_tz_lookup(locale, nullptr, 5, MISSING_VALUE, buffer, 3, &length, &offset, &shift, 99), 1);
    EXPECT_EQ(std::string(buffer, 4), "EDT#");
    EXPECT_EQ(length, 3);
    EXPECT_EQ(offset, -14400);
    EXPECT_EQ(shift, 3600);
    // The answer comes from the record alone, so the host's clock must not be asked.
    EXPECT_EQ(host.calls(OP_NOW_LOCAL) + host.calls(OP_NOW_UTC), 0u);
    length = UNTOUCHED_LENGTH;
    offset = UNTOUCHED;
    // One byte too few fails before any output is written, so length and offset keep their
    // sentinels.
    EXPECT_EQ(kloc_tz_lookup(locale, nullptr, 0, 0, buffer, 2, &length, &offset, &shift, TZ_LOCAL), -1);
    EXPECT_EQ(length, UNTOUCHED_LENGTH);
    EXPECT_EQ(offset, UNTOUCHED);
    EXPECT_EQ(kloc_tz_lookup(locale, nullptr, 0, 0, nullptr, 0, &length, &offset, nullptr, TZ_LOCAL), 1);
    EXPECT_EQ(length, UNTOUCHED_LENGTH) << "the length goes with the buffer";
    EXPECT_EQ(offset, -14400);
}

TEST_F(tz_slots, offset_for_name_trims_blanks_and_reads_the_rule_now) {
    host.set_country(locale, "US");
    double offset = UNTOUCHED;
    EXPECT_EQ(kloc_tz_offset_for_name(locale, "EST   ", 6, &offset), 0);
    EXPECT_EQ(offset, -18000);
    // Sydney keeps daylight time in the southern summer: local now decides.
    host.fix_clock(at(2015, 6, 15, 2), DEFAULT_OFFSET);
    // Local now is 03:00 on 15 June, winter in Sydney, so the standard 36000 applies. In January
    // the same zone gives 36000 + 3600 = 39600, and the lower-case spelling is accepted as well.
    EXPECT_EQ(kloc_tz_offset_for_name(locale, "AUSTRALIA/SYDNEY", 16, &offset), 0);
    EXPECT_EQ(offset, 36000);
    host.fix_clock(at(2015, 1, 15, 2), DEFAULT_OFFSET);
    EXPECT_EQ(kloc_tz_offset_for_name(locale, "australia/sydney", 16, &offset), 0);
    EXPECT_EQ(offset, 39600);
    // 103 bytes, of which only the first three count: a great length is no reason to fail when the
    // rest is blank.
    const std::string long_blanks = "EST" + std::string(100, ' ');
    EXPECT_EQ(kloc_tz_offset_for_name(locale, long_blanks.data(), static_cast<std::int32_t>(long_blanks.size()),
                                      &offset),
              0);
    EXPECT_EQ(offset, -18000);
}

TEST_F(tz_slots, offset_for_name_edge_lengths) {
    // An active zone is set so that two kinds of "no name" can be told apart: length 0 gives the
    // host's 3600, a null text the recorded -18000. Blanks with a positive length are a third case
    // and fail.
    new_york();
    double offset = UNTOUCHED;
    EXPECT_EQ(kloc_tz_offset_for_name(locale, "EST", 0, &offset), 0);
    EXPECT_EQ(offset, DEFAULT_OFFSET) << "length 0: the default offset, whatever the text";
    offset = UNTOUCHED;
    EXPECT_EQ(kloc_tz_offset_for_name(locale, "EST", -3, &offset), 0);
    EXPECT_EQ(offset, DEFAULT_OFFSET) << "a negative length counts as 0";
    offset = UNTOUCHED;
    EXPECT_EQ(kloc_tz_offset_for_name(locale, "      ", 6, &offset), -1);
    EXPECT_EQ(offset, UNTOUCHED) << "blanks only resolve to nothing";
    EXPECT_EQ(kloc_tz_offset_for_name(locale, "NOWHERE", 7, &offset), -1);
    EXPECT_EQ(offset, UNTOUCHED);
    EXPECT_EQ(kloc_tz_offset_for_name(locale, nullptr, 7, &offset), 0);
    EXPECT_EQ(offset, -18000) << "an absent text gives the active zone's recorded offset";
    // 61 filler bytes and then a valid name, 77 in all. It has to fail, so a good name further
    // along must not be picked up.
    const std::string past_sixty = std::string(61, 'A') + "AMERICA/NEW_YORK";
    EXPECT_EQ(kloc_tz_offset_for_name(locale, past_sixty.data(), static_cast<std::int32_t>(past_sixty.size()),
                                      nullptr),
              -1);
    // The offset pointer may be null; the status alone then tells whether the name resolved.
    EXPECT_EQ(kloc_tz_offset_for_name(locale, "UTC", 3, nullptr), 0);
}

// `text` stands for the expected length too. Six bytes give sign, hours and minutes, three to five
// give sign and hours only, and fewer than three, or a negative capacity, give nothing.
struct offset_text_case {
    double seconds;
    std::int32_t capacity;
    const char* text;
};

TEST_F(tz_slots, utc_offset_text) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions are cut towards zero: -3599.9 gives 59 minutes, and -0.5 becomes zero and takes a
    // plus. 359999 seconds is 99:59:59, the last value that fits two hour digits; from 360000 on,
    // asterisks replace the digits. NaN and the missing value take a plus, while negative infinity
    // keeps its minus.
    const offset_text_case cases[] = {
        {0, 6, "+00:00"},        {19800, 6, "+05:30"},         {-34200, 6, "-09:30"},
        {20700, 6, "+05:45"},    {-3599.9, 6, "-00:59"},       {-0.5, 6, "+00:00"},
        {-18000, 4, "-05"},      {-18000, 5, "-05"},           {45900, 3, "+12"},
        {-18000, 2, ""},         {-18000, 0, ""},              {-18000, -4, ""},
        {359999, 6, "+99:59"},   {-359999.9, 6, "-99:59"},     {360000, 6, "+**:**"},
        {-1e12, 6, "-**:**"},    {nan, 6, "+**:**"},           {-inf, 4, "-**"},
        {MISSING_VALUE, 6, "+**:**"}, {50400, 100, "+14:00"},
    };
    for (const offset_text_case& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        std::int32_t length = UNTOUCHED_LENGTH;
        // The status is 0 even when nothing fits, so only the length tells a caller whether text
        // was written.
        EXPECT_EQ(kloc_format_utc_offset(c.seconds, buffer, c.capacity, &length), 0);
        // If the slot left the length at -99, the cast would turn it into a huge size; the maximum
        // makes that an ordinary failed comparison.
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max(length, 0))), c.text) << c.seconds;
        for (std::size_t i = std::strlen(c.text); i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << c.seconds;
    }
    std::int32_t length = UNTOUCHED_LENGTH;
    // A null buffer counts as no room: success, with length 0.
    EXPECT_EQ(kloc_format_utc_offset(3600, nullptr, 6, &length), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(kloc_format_utc_offset(3600, nullptr, 6, nullptr), 0);
}

TEST_F(tz_slots, now_parts_split_the_hosts_local_time) {
    // 13:45:30.75 UTC on a leap day is 14:45:30.75 local. The datetime keeps the fraction, while
    // the separate second is expected as a whole 30.
    host.fix_clock(at(2016, 2, 29, 13, 45, 30) + 0.75, DEFAULT_OFFSET);
    double datetime = UNTOUCHED;
    double second = UNTOUCHED;
    std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    EXPECT_EQ(kloc_now_parts(nullptr, &datetime, &year, &month, &day, &hour, &minute, &second), 0);
    EXPECT_EQ(datetime, at(2016, 2, 29, 14, 45, 30) + 0.75);
    EXPECT_EQ(year, 2016);
    EXPECT_EQ(month, 2);
    EXPECT_EQ(day, 29);
    EXPECT_EQ(hour, 14);
    EXPECT_EQ(minute, 45);
    EXPECT_EQ(second, 30.0);
    EXPECT_EQ(kloc_now_parts(locale, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    // A clock the calendar cannot split gives 0 parts, not undefined ones.
    host.fix_clock(MISSING_VALUE, 0);
    // The variables still hold the parts of the call before, so year and hour at 0 prove that they
    // were written. Datetime and second come back as missing instead.
    EXPECT_EQ(kloc_now_parts(nullptr, &datetime, &year, &month, &day, &hour, &minute, &second), 0);
    EXPECT_TRUE(is_missing(datetime));
    EXPECT_EQ(year, 0);
    EXPECT_EQ(hour, 0);
    EXPECT_TRUE(is_missing(second));
}

TEST_F(tz_slots, name_known_accepts_table_names_only) {
    EXPECT_EQ(kloc_tz_name_known("etc/gmt+3", 9), 0);
    EXPECT_EQ(kloc_tz_name_known("AMERICA/NEW_YORK", 16), 0);
    EXPECT_EQ(kloc_tz_name_known("zulu", 4), 0);
    // Abbreviations are refused here although kloc_tz_offset_for_name resolves them, and a
    // trailing blank is not trimmed either. Only letter case is forgiven.
    EXPECT_EQ(kloc_tz_name_known("EST", 3), -1);
    EXPECT_EQ(kloc_tz_name_known("ZULU ", 5), -1);
    EXPECT_EQ(kloc_tz_name_known("ZULU", 0), -1);
    EXPECT_EQ(kloc_tz_name_known("ZULU", -4), -1);
    EXPECT_EQ(kloc_tz_name_known(nullptr, 4), -1);
}

// The built module, loaded as a host loads it, answers through its interface record.
TEST(tz_module, slots_16_to_25_are_wired_in_the_interface_record) {
    // Declared before the module, so it is destroyed after it: the module is loaded against this
    // host.
    refhost::reference_host host;
    std::string error;
    auto module = refhost::loaded_module::load(refhost::default_module_path(), host, &error);
    // Has to stop the test, since each check below goes through the module pointer.
    ASSERT_NE(module, nullptr) << error;
    void* locale = host.default_locale();
    host.fix_clock(at(2015, 7, 1, 12), -7200);
    host.set_zone(locale, "AMERICA/NEW_YORK", "EST", -18000, false, 3600);
    // The recorded offset; the slot that takes an instant gives -14400 for July further down, so
    // the two can't be swapped unnoticed.
    EXPECT_EQ(module->tz_active_offset()(locale), -18000);
    double offset = 0;
    EXPECT_EQ(module->tz_offset_for_name()(locale, "UTC", 3, &offset), 0);
    char buffer[32];
    std::int32_t length = 0;
    EXPECT_EQ(module->tz_active_name()(locale, buffer, 32, &length, &offset), 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), "AMERICA/NEW_YORK");
    EXPECT_EQ(module->tz_active_abbrev()(locale, buffer, 32, &length, &offset), 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), "EST");
    EXPECT_EQ(module->format_utc_offset()(-12600, buffer, 6, &length), 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), "-03:30");
    std::int32_t year = 0;
    EXPECT_EQ(module->now_parts()(nullptr, nullptr, &year, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(year, 2015);
    double shift = 0;
    // 1 January is summer in Auckland, so the abbreviation is the daylight one. Status 1 means
    // found, unlike the 0 that the other slots return on success.
    EXPECT_EQ(module->tz_lookup()(locale, "PACIFIC/AUCKLAND", 16, at(2015, 1, 1), buffer, 32, &length, &offset,
                                  &shift, TZ_LOCAL),
              1);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), "NZDT");
    EXPECT_EQ(module->tz_active_offset_at()(locale, at(2015, 7, 1), TZ_LOCAL), -14400);
    EXPECT_EQ(module->tz_active_dst_shift()(locale, at(2015, 7, 1), TZ_LOCAL), 3600);
    EXPECT_EQ(module->tz_name_known()("GB-EIRE", 7), 0);
}

}  // namespace
}  // namespace kloc::testing
