// Formatting and reading one value at a time through kloc::locale.
#include <gtest/gtest.h>

#include <chrono>
#include <span>
#include <string>

#include "kloc/kloc.hpp"
#include "kloc/status.h"

namespace {

using namespace std::chrono;

// Month and day count from 1. The conversion does not check the day against the month: 30 February
// 2026 would quietly become 2 March.
constexpr kloc::date day(int y, unsigned m, unsigned d) { return kloc::date{year{y} / month{m} / d}; }

TEST(ApiFormat, DatesByPatternInSeveralLocales) {
    struct case_row {
        const char* locale;
        const char* pattern;
        const char* expected;
    };
    // The same date in each row, so the differences come only from the locale's names and the
    // pattern's order.
    const case_row cases[] = {
        {"en_US", "%A %d %B %Y", "Saturday 14 March 2026"},
        {"de_DE", "%A %d %B %Y", "Samstag 14 März 2026"},
        {"de_DE", "%d.%m.%Y", "14.03.2026"},
        {"fr_FR", "%A %d %B %Y", "samedi 14 mars 2026"},
        {"en_US", "%Y-%m-%d", "2026-03-14"},
    };
    for (const case_row& c : cases) {
        const kloc::locale loc(c.locale);
        EXPECT_EQ(loc.format(day(2026, 3, 14), c.pattern), c.expected) << c.locale << " " << c.pattern;
    }
}

TEST(ApiFormat, ItemsDatetimesAndTimes) {
    const kloc::locale en;
    // Item 32 is the same number in both locales, but the order, the punctuation and the names
    // come from the locale.
    EXPECT_EQ(en.format(day(2016, 6, 27), kloc::item{32}), "Monday, June 27, 2016");
    const kloc::locale de("de_DE");
    EXPECT_EQ(de.format(day(2016, 6, 27), kloc::item{32}), "Montag, 27. Juni 2016");
    const kloc::datetime dt = sys_days{year{2016} / 6 / 27} + 13h + 45min + 10s;
    // Without a pattern the locale's own form for a date with a time is used.
    EXPECT_EQ(de.format(dt), "27.06.2016, 13:45:10");
    EXPECT_EQ(en.format(dt, "%Y-%m-%d %H:%M:%S"), "2016-06-27 13:45:10");
    EXPECT_EQ(en.format_time(kloc::time_of_day{(13h + 5min + 9s)}, "%H:%M:%S"), "13:05:09");
}

TEST(ApiRead, RoundTripsInSeveralLocales) {
    struct case_row {
        const char* locale;
        bool names;  // month names read back by %B
    };
    // For ja_JP the patterns with %B are skipped in the loop below; its numeric patterns and its
    // default form are still checked.
    const case_row locales[] = {{"en_US", true}, {"de_DE", true}, {"fr_FR", true}, {"sv_SE", true}, {"ja_JP", false}};
    // Besides an ordinary day these are the last day of a year, a leap day and the first day of
    // the Gregorian calendar.
    const kloc::date dates[] = {day(2026, 3, 14), day(1999, 12, 31), day(2024, 2, 29), day(1582, 10, 15)};
    for (const auto& [name, names] : locales) {
        const kloc::locale loc(name);
        for (const kloc::date d : dates) {
            for (const char* p : {"%d %B %Y", "%Y-%m-%d", "%d.%m.%Y"}) {
                if (!names && std::string(p).find("%B") != std::string::npos) continue;
                const std::string text = loc.format(d, p);
                EXPECT_EQ(loc.read_date(text, p), d) << name << " " << p << " " << text;
            }
            // The default form must keep the whole year, or 1582 could not come back from it.
            const std::string short_text = loc.format(d);
            EXPECT_EQ(loc.read_date(short_text), d) << name << " " << short_text;
        }
    }
}

TEST(ApiRead, DatetimesAndTimesRoundTrip) {
    const kloc::locale de("de_DE");
    const kloc::datetime dt = sys_days{year{2024} / 2 / 29} + 23h + 59min + 58s;
    const std::string text = de.format(dt, "%d.%m.%Y %H:%M:%S");
    EXPECT_EQ(de.read_datetime(text, "%d.%m.%Y %H:%M:%S"), dt);
    EXPECT_EQ(de.read_time("07:08:09", "%H:%M:%S"), kloc::time_of_day{7h + 8min + 9s});
    // The default form has to carry the seconds as well, or the 58 would be lost.
    EXPECT_EQ(de.read_datetime(de.format(dt)), dt);
}

TEST(ApiRead, ItemReadsWhatTheItemWrites) {
    const kloc::locale ja("ja_JP");
    EXPECT_EQ(ja.read_date("2016/06/27"), day(2016, 6, 27));
    const kloc::locale en;
    // 27 cannot be a month, so this reads only if the item puts the month first.
    EXPECT_EQ(en.read_date("06/27/2016", kloc::item{28}), day(2016, 6, 27));
}

TEST(ApiRead, TextsAsOtherProgramsWriteThem) {
    // The locale's digits and bidi marks, a narrow no-break space before the day period.
    const kloc::locale ar("ar_EG");
    EXPECT_EQ(ar.read_date("\u0662\u0669\u200F/\u0662\u200F/\u0662\u0660\u0662\u0664", kloc::item{29}),
              day(2024, 2, 29));
    const kloc::locale en;
    EXPECT_EQ(en.read_datetime("Dec 31, 1999, 11:59:58\u202FPM", kloc::item{48}),
              sys_days{day(1999, 12, 31)} + hours{23} + minutes{59} + seconds{58});
    // A Buddhist year is refused, not read as a Gregorian one.
    const kloc::locale th("th");
    std::int32_t status = 0;
    EXPECT_FALSE(th.try_read_date("31/12/42", kloc::item{29}, &status).has_value());
    EXPECT_LT(status, 0);
    EXPECT_EQ(th.read_date("31/12/1999", kloc::item{29}), day(1999, 12, 31));
    // The message says why; a text that reads in no calendar does not get that reason.
    const auto message_of = [&th](std::string_view text) {
        try {
            (void)th.read_date(text, kloc::item{29});
        } catch (const kloc::error& e) {
            return std::string(e.what());
        }
        return std::string("read");
    };
    EXPECT_NE(message_of("31/12/42").find("own calendar"), std::string::npos) << message_of("31/12/42");
    EXPECT_NE(message_of("31/12/2542").find("own calendar"), std::string::npos) << message_of("31/12/2542");
    EXPECT_EQ(message_of("no date").find("own calendar"), std::string::npos) << message_of("no date");
}

TEST(ApiErrors, FailuresCarryTheModulesStatus) {
    const kloc::locale de("de_DE");
    try {
        (void)de.read_date("14 Foo 2026", "%d %B %Y");
        // Reached only when the read did not throw; without it a missing error would pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const kloc::error& e) {
        EXPECT_LT(e.status(), 0);
        // The message quotes the text that failed, so a caller can tell which input it was.
        EXPECT_NE(std::string(e.what()).find("14 Foo 2026"), std::string::npos) << e.what();
    }
    std::int32_t status = 0;
    // The try form does not throw: failure shows as an empty optional, with the reason in status.
    EXPECT_FALSE(de.try_read_date("nonsense", "%d.%m.%Y", &status).has_value());
    EXPECT_NE(status, 0);
    EXPECT_THROW((void)de.format(day(2026, 3, 14), ""), kloc::error);
    EXPECT_THROW((void)de.format(day(2026, 3, 14), kloc::item{189}), kloc::error);
    // std::chrono can hold the year 30000, so the error comes from formatting and not from
    // building the date.
    EXPECT_THROW((void)de.format(day(30000, 1, 1), "%Y"), kloc::error);
    EXPECT_THROW(kloc::locale("xx_NOWHERE_42"), kloc::error);
    // An unknown zone fails when the locale is made, not at the first call that needs the zone.
    EXPECT_THROW(kloc::locale("de_DE", {.zone = "Nowhere/Zone"}), kloc::error);
}

TEST(ApiFormat, TextsUpToTheModulesLimitAreWhole) {
    const kloc::locale en;
    std::string pattern;
    for (int i = 0; i < 50; ++i) pattern += "%A,";
    // 14 March 2026 is a Saturday, so each "%A," writes 9 bytes: 50 of them make 450, which fits
    // into 512, while the doubled pattern below needs 900.
    EXPECT_EQ(en.format(day(2026, 3, 14), pattern).size(), 50 * std::string("Saturday,").size());
    // Beyond the 512 bytes the module writes, the text would be cut: an error, not a cut text.
    try {
        (void)en.format(day(2026, 3, 14), pattern + pattern);
        FAIL() << "no error";
    } catch (const kloc::error& e) {
        // The exact status matters here, as it tells a text that is too long from a pattern that
        // is wrong.
        EXPECT_EQ(e.status(), kloc::KLOC_CUT);
    }
}

// Texts of every length around the bounds of the scalar call's fields (its own field of
// 64 bytes, the string's buffer of 15, the module's 512) are whole and equal the column
// call's, for the three kinds of value.
TEST(ApiFormat, TextsAroundTheFieldBoundsAreWhole) {
    const kloc::locale en;
    const kloc::date d = day(2026, 3, 14);
    const kloc::datetime dt = kloc::datetime{sys_days{d}} + hours{13} + minutes{5};
    const kloc::time_of_day t = hours{7} + minutes{30};
    for (const std::size_t length : {2, 3, 14, 15, 16, 17, 63, 64, 65, 100, 511, 512}) {
        SCOPED_TRACE(length);
        // "x...x%d": a text of `length` bytes that ends in what the slot writes.
        const std::string filler(length - 2, 'x');
        EXPECT_EQ(en.format(d, filler + "%d"), filler + "14");
        EXPECT_EQ(en.format(std::span<const kloc::date>(&d, 1), filler + "%d")[0], filler + "14");
        EXPECT_EQ(en.format(dt, filler + "%H"), filler + "13");
        EXPECT_EQ(en.format(std::span<const kloc::datetime>(&dt, 1), filler + "%H")[0], filler + "13");
        EXPECT_EQ(en.format_time(t, filler + "%H"), filler + "07");
        EXPECT_EQ(en.format_times(std::span<const kloc::time_of_day>(&t, 1), filler + "%H")[0], filler + "07");
    }
}

}  // namespace

namespace {

// One value read after another on a thread, by patterns and items that change from read
// to read (a pattern's buffer rewritten in place among them), in two locales and both
// encodings, with a refused pattern between: each read as by a fresh reader.
TEST(ApiRead, ReadsOneAfterAnotherByChangingPatterns) {
    const kloc::locale de("de_DE");
    const kloc::locale en("en_US");
    const kloc::locale de_single("de_DE", {.zone = "", .text_encoding = kloc::encoding::single_byte, .threads = 1});
    const kloc::date d = day(2026, 3, 14);
    std::string buffer = "%d.%m.%Y";
    struct read_case {
        const kloc::locale* loc;
        std::string text;
        kloc::pattern p;
    };
    for (int round = 0; round < 2; ++round) {
        buffer = "%d.%m.%Y";
        const read_case cases[] = {
            {&de, "14.03.2026", kloc::pattern(buffer)},
            {&de, "14.03.2026", kloc::pattern("%d.%m.%Y")},
            {&en, "03/14/2026", kloc::pattern("%m/%d/%Y")},
            {&de, de.format(d, kloc::item{28}), kloc::pattern(kloc::item{28})},
            {&en, en.format(d, kloc::item{28}), kloc::pattern(kloc::item{28})},
            {&de, "14 März 2026", kloc::pattern("%d %B %Y")},
            {&de_single, de_single.format(d, "%d %B %Y"), kloc::pattern("%d %B %Y")},
        };
        for (const read_case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(c.loc->read_date(c.text, c.p), d);
            EXPECT_THROW((void)c.loc->read_date(c.text, kloc::item{9999}), kloc::error);
            EXPECT_EQ(c.loc->read_date(c.text, c.p), d);
        }
        // The same buffer, rewritten: read by what it holds now.
        buffer = "%Y-%m-%d";
        EXPECT_EQ(de.read_date("2026-03-14", kloc::pattern(buffer)), d);
        EXPECT_FALSE(de.try_read_date("14.03.2026", kloc::pattern(buffer)).has_value());
        buffer = "%d.%m.%Y";
        EXPECT_EQ(de.read_date("14.03.2026", kloc::pattern(buffer)), d);
    }
}

// A pattern item reads what it writes: the item is prepared for reading (de_DE's
// DATE_LONG_FORMAT is "%#d. %B %Y", whose '%#d' the reader would take as literal text).
TEST(ApiRead, PatternItemsReadWhatTheyWrite) {
    struct case_row {
        const char* locale;
        int item;
    };
    // The locales differ in the order and the literal text around the fields, and that text has to
    // be matched again when reading.
    const case_row cases[] = {{"de_DE", 31}, {"de_DE", 32}, {"pt_BR", 31}, {"fr_FR", 32}, {"ja_JP", 31}, {"en_US", 30}};
    for (const case_row& c : cases) {
        const kloc::locale loc(c.locale);
        for (const kloc::date d : {day(2026, 3, 14), day(1999, 12, 31), day(2024, 2, 29)}) {
            const std::string text = loc.format(d, kloc::item{c.item});
            // The same item number is used both ways, so the test holds without knowing the text
            // any locale gives it.
            EXPECT_EQ(loc.read_date(text, kloc::item{c.item}), d) << c.locale << " " << c.item << " " << text;
        }
    }
}

}  // namespace
