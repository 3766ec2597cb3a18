// Locales the reference host fills from ICU, checked against facts of those locales that
// do not change between ICU versions, and every ICU locale checked against the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "frame/slot_functions.h"
#include "host/icu_locale.h"
#include "host/reference_host.h"
#include "kloc/item_catalog.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

// Looks up catalogue items by key in locales the host loads on first use, and compares their text,
// byte width and conventions records with expected values. The fixture's helpers turn a key into
// an item number and ask the host, which belongs to the fixture, so each test starts with a new
// one and an item changed in one test does not reach another. The sweep near the end goes round
// the host and builds each locale with make_icu_locale, checking it against the catalogue's
// limits. The last test reads an item through the module's slot, on a host from host_fixture.
class icu_locale : public ::testing::Test {
protected:
    // An item the locale lacks comes back as "<missing>", so a comparison fails with readable text
    // instead of throwing.
    std::string item(const char* locale_name, const char* key) {
        const std::int32_t n = item_number_of_key(key);
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void. The lookup still runs after a failure here.
        EXPECT_GE(n, 0) << key;
        return host.item(host.locale(locale_name), n).value_or("<missing>");
    }
    // The width is the room the formatted output needs, not the pattern's own length: "%m/%d/%Y
    // %I:%M:%S %p" is 20 bytes long and has width 22.
    std::int32_t width(const char* locale_name, const char* key) {
        return host.item_width(host.locale(locale_name), item_number_of_key(key));
    }
    // The byte length of the longest of `count` names starting at item `first`.
    std::int32_t longest(const char* locale_name, const char* first, int count) {
        // Relies on the names of a run having consecutive item numbers. A missing name counts as
        // empty, so a run without names gives 0.
        std::int32_t most = 0;
        for (int k = 0; k < count; ++k) {
            const std::string name = host.item(host.locale(locale_name), item_number_of_key(first) + k).value_or("");
            // Bytes, not characters: "März" counts 5.
            most = std::max(most, static_cast<std::int32_t>(name.size()));
        }
        return most;
    }

    refhost::reference_host host;
};

struct item_fact {
    const char* locale;
    const char* key;
    const char* value;
};

TEST_F(icu_locale, names_of_months_weekdays_quarters_and_designators) {
    // DAY1 is Sunday, so Monday is DAY2. A hex escape takes every hex digit that follows it: a new
    // name with a letter a to f or a digit right after an escape needs its literal split in two.
    const item_fact facts[] = {
        {"de_DE", "MON03", "M\xC3\xA4rz"},
        {"de_DE", "DAY2", "Montag"},
        {"de_DE", "SA_MON12", "Dezember"},
        {"de_DE", "QTR1", "1. Quartal"},
        {"fr_FR", "ABDAY2", "lun."},
        {"fr_FR", "MON08", "ao\xC3\xBBt"},
        {"fr_FR", "DAY1", "dimanche"},
        {"sv_SE", "MON01", "januari"},
        {"sv_SE", "DAY1", "s\xC3\xB6ndag"},
        {"ja_JP", "MON01", "1\xE6\x9C\x88"},                  // 1月
        {"ja_JP", "DAY1", "\xE6\x97\xA5\xE6\x9B\x9C\xE6\x97\xA5"},  // 日曜日
        {"ja_JP", "AM", "\xE5\x8D\x88\xE5\x89\x8D"},          // 午前
        {"ja_JP", "PM", "\xE5\x8D\x88\xE5\xBE\x8C"},          // 午後
        {"ar_EG", "MON01", "\xD9\x8A\xD9\x86\xD8\xA7\xD9\x8A\xD8\xB1"},  // يناير
        {"en_GB", "MON09", "September"},
    };
    for (const item_fact& f : facts) EXPECT_EQ(item(f.locale, f.key), f.value) << f.locale << " " << f.key;
}

TEST_F(icu_locale, stand_alone_names_are_their_own_run) {
    // German abbreviates March "März" inside a date and "Mär" on its own.
    EXPECT_EQ(item("de_DE", "ABMON03"), "M\xC3\xA4rz");
    EXPECT_EQ(item("de_DE", "SA_ABMON03"), "M\xC3\xA4r");
    // Only the presence of the seven French names is checked. An absent item and an empty one fail
    // alike through value_or("").
    for (int k = 0; k < 7; ++k) {
        EXPECT_FALSE(host.item(host.locale("fr_FR"), ITEM_SA_DAY1 + k).value_or("").empty()) << k;
    }
}

TEST_F(icu_locale, date_order_separator_and_first_day_of_the_week) {
    struct calendar_fact {
        const char* locale;
        const char* datestyle;
        const char* date_sep;
        const char* first_day;  // 0 Sunday to 6 Saturday
    };
    // The item holds the day's number as text. The rows cover weeks that start on Sunday (ja_JP),
    // Monday and Saturday (ar_EG).
    const calendar_fact facts[] = {
        {"de_DE", "DMY", ".", "1"}, {"fr_FR", "DMY", "/", "1"}, {"ja_JP", "YMD", "/", "0"},
        {"sv_SE", "YMD", "-", "1"}, {"ar_EG", "DMY", "/", "6"}, {"en_GB", "DMY", "/", "1"},
    };
    for (const calendar_fact& f : facts) {
        EXPECT_EQ(item(f.locale, "DATESTYLE"), f.datestyle) << f.locale;
        EXPECT_EQ(item(f.locale, "DATE_SEP"), f.date_sep) << f.locale;
        EXPECT_EQ(item(f.locale, "FIRST_DAY_OF_WEEK"), f.first_day) << f.locale;
    }
}

TEST_F(icu_locale, datetime_items_are_icu_datetime_styles_with_the_locales_glue) {
    struct datetime_fact {
        const char* locale;
        const char* key;
        const char* value;
    };
    // The glue is what stands between date and time: ", " in German, " à " in the French long
    // style, a single blank in Chinese, where the zone comes before the time. "%#d" stands for a
    // day written without a leading zero, "%d" for one padded to two digits.
    const datetime_fact facts[] = {
        {"de_DE", "DATETIME_SHORT_FORMAT", "%d.%m.%y, %H:%M"},
        {"de_DE", "DATETIME_MEDIUM_FORMAT", "%d.%m.%Y, %H:%M:%S"},
        {"fr", "DATETIME_LONG_FORMAT", "%#d %B %Y \xC3\xA0 %H:%M:%S %Z"},
        {"ca", "DATETIME_MEDIUM_FORMAT", "%#d %b %Y, %#H:%M:%S"},  // the date style's month, not "de"
        {"zh", "DATETIME_LONG_FORMAT", "%Y\xE5\xB9\xB4%#m\xE6\x9C\x88%#d\xE6\x97\xA5 %Z %H:%M:%S"},
    };
    for (const datetime_fact& f : facts) EXPECT_EQ(item(f.locale, f.key), f.value) << f.locale << " " << f.key;
}

TEST_F(icu_locale, names_and_designators_hold_plain_blanks_and_digits) {
    // Texts to be read have their no-break spaces and other digits made plain first, so the names
    // they are compared with need the plain forms too.
    EXPECT_EQ(item("es_US", "AM"), "a. m.");  // ICU: "a.\u00A0m."
    EXPECT_EQ(item("es_US", "PM"), "p. m.");
    // Item k is month k + 1, so its name must hold "1" for k = 0 and "12" for k = 11, in ASCII
    // digits. The search allows for other text around the number.
    for (int k = 0; k < 12; ++k) {
        const std::string name = host.item(host.locale("bo"), ITEM_ABMON01 + k).value_or("");
        EXPECT_NE(name.find(std::to_string(k + 1)), std::string::npos) << name;  // ICU: Tibetan digits
    }
}

TEST_F(icu_locale, locales_of_other_calendars_write_the_whole_year) {
    // A two-digit year there may be a year of the locale's calendar (th "42" of 2542).
    EXPECT_EQ(item("th", "DATE_SHORT_FORMAT"), "%#d/%#m/%Y");
    // The contrast: a locale of the Gregorian calendar keeps the two-digit year of its short
    // style.
    EXPECT_EQ(item("de_DE", "DATE_SHORT_FORMAT"), "%d.%m.%y");
    EXPECT_FALSE(refhost::own_calendar_of("th").gregorian);
    EXPECT_EQ(refhost::own_calendar_of("th").first_year, 2343);
    EXPECT_FALSE(refhost::own_calendar_of("fa").gregorian);
    EXPECT_TRUE(refhost::own_calendar_of("de_DE").gregorian);
    // An unknown name is answered as Gregorian here, while host.locale() throws for it.
    EXPECT_TRUE(refhost::own_calendar_of("xx_NOWHERE").gregorian);
}

TEST_F(icu_locale, patterns_are_converted_with_the_width_their_names_need) {
    EXPECT_EQ(item("de_DE", "DATE_SHORT_FORMAT"), "%d.%m.%y");
    // Two digits for each of the three fields and two dots: 2 + 1 + 2 + 1 + 2.
    EXPECT_EQ(width("de_DE", "DATE_SHORT_FORMAT"), 8);
    EXPECT_EQ(item("de_DE", "TIME_FORMAT"), "%H:%M:%S");
    EXPECT_EQ(item("de_DE", "DATE_FULL_FORMAT"), "%A, %#d. %B %Y");
    // Donnerstag (10 bytes) and September (9): the longest names of their runs.
    EXPECT_EQ(width("de_DE", "DATE_FULL_FORMAT"), longest("de_DE", "DAY1", 7) + 2 + 2 + 2 +
                                                      longest("de_DE", "MON01", 12) + 1 + 4);
    // The same sum in plain numbers, 10 + 2 + 2 + 2 + 9 + 1 + 4, so that a wrong result from
    // longest() cannot agree with an equally wrong width. "%#d" counts two bytes, as the day may
    // have two digits.
    EXPECT_EQ(width("de_DE", "DATE_FULL_FORMAT"), 30);
    // UTF-8 literal text counts in bytes: y年M月d日.
    EXPECT_EQ(item("ja_JP", "DATE_LONG_FORMAT"), "%Y\xE5\xB9\xB4%#m\xE6\x9C\x88%#d\xE6\x97\xA5");
    // 4 for the year, 2 each for month and day, and 3 bytes for each of the three ideographs: 4 +
    // 3 + 2 + 3 + 2 + 3.
    EXPECT_EQ(width("ja_JP", "DATE_LONG_FORMAT"), 17);
    EXPECT_EQ(item("fr_FR", "DATE_FORMAT"), "%d/%m/%Y");
    EXPECT_EQ(item("sv_SE", "DATE_FORMAT"), "%Y-%m-%d");
    // The short ISO week date is the same everywhere.
    EXPECT_EQ(item("ar_EG", "DATE_YYWW_SHORT_FORMAT"), "%g-W%V");
    // Two digits of the year, "-W" and two digits of the week.
    EXPECT_EQ(width("ar_EG", "DATE_YYWW_SHORT_FORMAT"), 6);
    // AMPM patterns take the designator, with its width.
    const std::string ampm = item("ar_EG", "TIME_AMPM_FORMAT");
    EXPECT_NE(ampm.find("%p"), std::string::npos) << ampm;
    EXPECT_NE(ampm.find("%I"), std::string::npos) << ampm;
    // 9 is "hh:mm:ss" and a blank. The designator adds the longer of the two in bytes, since
    // either may be written.
    EXPECT_EQ(width("ar_EG", "TIME_AMPM_FORMAT"), 9 + std::max(item("ar_EG", "AM").size(), item("ar_EG", "PM").size()));
}

TEST_F(icu_locale, number_and_money_items) {
    struct number_fact {
        const char* locale;
        const char* decimal;
        const char* group;
        const char* int_currency;
        const char* symbol_first;
        const char* blank_between;
        const char* fraction_digits;
    };
    // Flags and counts are text in the items. Japanese money puts the symbol first with no blank
    // and has no fraction digits; the other rows put it after the value, with a blank.
    const number_fact facts[] = {
        {"it_IT", ",", ".", "EUR", "0", "1", "2"},
        {"fr_BE", ",", " ", "EUR", "0", "1", "2"},  // a narrow no-break space, as a blank
        {"sv_SE", ",", " ", "SEK", "0", "1", "2"},
        {"ja_JP", ".", ",", "JPY", "1", "0", "0"},
        {"ar_EG", ".", ",", "EGP", "0", "1", "2"},  // the Latin-digit marks
    };
    for (const number_fact& f : facts) {
        EXPECT_EQ(item(f.locale, "NUM_DECIMAL_POINT"), f.decimal) << f.locale;
        EXPECT_EQ(item(f.locale, "NUM_THOUSANDS_SEP"), f.group) << f.locale;
        EXPECT_EQ(item(f.locale, "MON_DECIMAL_POINT"), f.decimal) << f.locale;
        EXPECT_EQ(item(f.locale, "INT_CURRENCY_SYMBOL"), f.int_currency) << f.locale;
        EXPECT_EQ(item(f.locale, "MON_P_CS_PRECEDES"), f.symbol_first) << f.locale;
        EXPECT_EQ(item(f.locale, "MON_P_SEP_BY_SPACE"), f.blank_between) << f.locale;
        EXPECT_EQ(item(f.locale, "MON_INT_FRAC_DIGITS"), f.fraction_digits) << f.locale;
        EXPECT_EQ(item(f.locale, "NUM_GROUPING"), "3") << f.locale;
        EXPECT_EQ(item(f.locale, "NUM_POSITIVE_SIGN"), "") << f.locale;
    }
    // The locale's own symbol, where INT_CURRENCY_SYMBOL gives the three-letter code.
    EXPECT_EQ(item("it_IT", "CURRENCY_SYMBOL"), "\xE2\x82\xAC");  // €
    EXPECT_EQ(item("sv_SE", "CURRENCY_SYMBOL"), "kr");
}

TEST_F(icu_locale, conventions_records_behind_the_format_items) {
    const refhost::locale_data& d = host.data(host.locale("it_IT"));
    const numeric_conventions& money = d.currency_local;
    EXPECT_STREQ(money.currency_symbol, "\xE2\x82\xAC");
    // Both bytes of the field are compared by count, so the zero after the mark is checked and
    // nothing beyond the field is read. The expected string needs its length too, or it would end
    // at the zero.
    EXPECT_EQ(std::string(money.decimal_mark, 2), std::string(",\0", 2));
    EXPECT_EQ(std::string(money.group_mark, 2), std::string(".\0", 2));
    EXPECT_EQ(money.group_size, 3);
    EXPECT_EQ(money.negative_sign[0], '-');
    EXPECT_EQ(money.positive_sign[0], '\0');
    // 1.234,50 € and -1.234,50 €: symbol after the value, a blank between, sign first.
    EXPECT_EQ(money.p_cs_precedes, 0);
    EXPECT_EQ(money.p_sep_by_space, 1);
    EXPECT_EQ(money.n_cs_precedes, 0);
    EXPECT_EQ(money.n_sep_by_space, 1);
    EXPECT_EQ(money.n_sign_posn, 1);
    EXPECT_STREQ(d.currency_international.currency_symbol, "EUR");
    EXPECT_EQ(d.currency_international.n_sep_by_space, 1);
    // The percent record keeps its sign where money keeps the currency symbol, and the plain
    // number record leaves that field empty.
    EXPECT_STREQ(d.percent.currency_symbol, "%");
    EXPECT_STREQ(d.decimal.currency_symbol, "");
    EXPECT_EQ(d.decimal.decimal_mark[0], ',');

    // Each format item carries its own locale's record.
    EXPECT_EQ(d.items[ITEM_CURR_FMT_L].conventions, &d.currency_local);
    // Addresses are compared, not contents: an equal record in another locale's data would fail.
    // Only money has separate local and international records; for numbers and percent both items
    // point to one.
    EXPECT_EQ(d.items[ITEM_CURR_FMT_I].conventions, &d.currency_international);
    EXPECT_EQ(d.items[ITEM_DEC_FMT_L].conventions, &d.decimal);
    EXPECT_EQ(d.items[ITEM_DEC_FMT_I].conventions, &d.decimal);
    EXPECT_EQ(d.items[ITEM_PCT_FMT_L].conventions, &d.percent);
    EXPECT_EQ(d.items[ITEM_PCT_FMT_I].conventions, &d.percent);

    // Marks longer than the record's two bytes become their plain form.
    const refhost::locale_data& fr = host.data(host.locale("fr_BE"));
    // The narrow no-break space takes three bytes in UTF-8, too many for the field, and becomes a
    // blank. The Swedish minus sign, also three bytes, becomes "-" in the same way.
    EXPECT_EQ(std::string(fr.decimal.group_mark, 2), std::string(" \0", 2));
    const refhost::locale_data& sv = host.data(host.locale("sv_SE"));
    EXPECT_EQ(std::string(sv.decimal.negative_sign, 2), std::string("-\0", 2));
    EXPECT_EQ(std::string(sv.decimal.decimal_mark, 2), std::string(",\0", 2));  // the Swedish decimal comma
    const refhost::locale_data& ja = host.data(host.locale("ja_JP"));
    EXPECT_EQ(ja.currency_local.p_cs_precedes, 1);
    EXPECT_EQ(ja.currency_local.p_sep_by_space, 0);
}

TEST_F(icu_locale, identity_items_and_the_locale_records_country) {
    const refhost::locale_data& it = host.data(host.locale("it_IT"));
    EXPECT_EQ(item("it_IT", "LOCALE"), "it_IT");
    EXPECT_EQ(item("it_IT", "LANGUAGE"), "Italian");
    EXPECT_EQ(item("it_IT", "TERRITORY"), "Italy");
    EXPECT_EQ(item("it_IT", "LANGID"), "it");
    EXPECT_EQ(item("it_IT", "LOCID"), "IT");
    // The locale record repeats the two letters of LOCID at bytes 7 and 8.
    EXPECT_EQ(it.record[7], 'I');
    EXPECT_EQ(it.record[8], 'T');
    EXPECT_EQ(item("ja_JP", "LOCID"), "JP");  // the era directive's key
    EXPECT_EQ(item("it_IT", "PAPERSIZE"), "A4");
    // Millimetres: an A4 sheet is 297 by 210.
    EXPECT_EQ(item("it_IT", "HEIGHT"), "297");
    EXPECT_EQ(item("it_IT", "WIDTH"), "210");
    // A language alone takes its most likely territory for country, money and paper.
    EXPECT_EQ(item("de", "LOCID"), "DE");
    EXPECT_EQ(item("de", "INT_CURRENCY_SYMBOL"), "EUR");
    // LOCALE stays the name that was asked for; the likely territory is not added to it.
    EXPECT_EQ(item("de", "LOCALE"), "de");
    const refhost::locale_data& ja = host.data(host.locale("ja"));
    EXPECT_EQ(ja.record[7], 'J');
    EXPECT_EQ(ja.record[8], 'P');
}

TEST_F(icu_locale, en_us_stays_built_in) {
    // ICU would put a comma after the date; the built-in pattern has none.
    EXPECT_EQ(item("en_US", "DATETIME_AMPM_FORMAT"), "%m/%d/%Y %I:%M:%S %p");
    // Ten bytes of date, a blank, eight of time, a blank and a two-letter designator: 10 + 1 + 8 +
    // 1 + 2.
    EXPECT_EQ(width("en_US", "DATETIME_AMPM_FORMAT"), 22);
    EXPECT_EQ(host.data(host.default_locale()).name, "en_US");
}

TEST_F(icu_locale, a_locale_is_filled_once_and_keeps_its_handle) {
    void* first = host.locale("sv_SE");
    // The changed separator serves as a mark. Filling the locale again in place would keep the
    // handle but bring back "-", which the handle comparison alone would not show.
    host.set_item(first, ITEM_DATE_SEP, "x");
    EXPECT_EQ(host.locale("sv_SE"), first);
    EXPECT_EQ(item("sv_SE", "DATE_SEP"), "x");
}

TEST_F(icu_locale, unknown_names_are_refused_with_a_clear_error) {
    // ICU falls back to a parent or the root for names it does not hold, so its opening a locale
    // proves nothing about the name. Suffixes, a hyphen, keywords and other letter case are
    // refused even where the language and country exist.
    for (const char* name : {"xx_YY", "", "de_DE.UTF-8", "de-DE", "de_DE@calendar=japanese", "DE_de", "root"}) {
        EXPECT_FALSE(host.has_locale(name)) << name;
        try {
            host.locale(name);
            // Reached only when no exception came. An exception of another type passes the handler
            // and fails the test too.
            ADD_FAILURE() << "no error for " << name;
        } catch (const std::invalid_argument& e) {
            // The name is quoted, so the empty one still gives a readable message: unknown locale
            // ''.
            EXPECT_EQ(std::string(e.what()), "unknown locale '" + std::string(name) + "'");
        }
    }
    EXPECT_TRUE(host.has_locale("en_US"));
    EXPECT_TRUE(host.has_locale("ar_EG"));
    // A hand-made copy under a new name is still possible, and then known.
    host.add_locale("test_LOCALE");
    EXPECT_TRUE(host.has_locale("test_LOCALE"));
}

// The keys of the '%' directives a converted pattern may hold.
bool only_known_directives(const std::string& pattern) {
    // The last '%' allows "%%", a literal percent sign.
    static const std::string letters = "YyGgqQmbBVdjaAuHIpLKMSZz%";
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        // Moves onto the directive's letter, past an optional '#'. The loop's own step then passes
        // that letter, so the second '%' of "%%" does not start a new directive.
        if (++i < pattern.size() && pattern[i] == '#') ++i;
        // A pattern that ends after "%" or "%#" is refused here, before the letter is read.
        if (i >= pattern.size() || letters.find(pattern[i]) == std::string::npos) return false;
    }
    return true;
}

bool valid_utf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the character's length: 0xC3 gives 2, 0xE6 gives 3. A
        // continuation byte in lead position, or 0xF8 and above, gives 0.
        const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // Checked before the inner loop, so a character cut off at the end is refused without
        // reading past the text.
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            // Every byte after the lead must have the form 10xxxxxx.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

// Every ICU locale, in eight shards of every eighth name so that each stays quick in a
// sanitized build (ICU's many allocations are what cost there).
constexpr int SHARDS = 8;
class icu_locales : public ::testing::TestWithParam<int> {};

TEST_P(icu_locales, every_icu_locale_fills_within_the_catalogue) {
    const auto& names = refhost::icu_locale_names();
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_GT(names.size(), 100u);
    // Shard 3 takes names 3, 11, 19 and so on.
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < names.size(); i += SHARDS) {
        const std::string& name = names[i];
        std::unique_ptr<refhost::locale_data> d;
        // Fatal, since d is still null after a throw and is dereferenced below. The pointer is
        // declared outside because the macro runs its statement in a block of its own.
        ASSERT_NO_THROW(d = refhost::make_icu_locale(name)) << name;
        for (int n = 0; n < ITEM_COUNT; ++n) {
            const locale_item& record = d->items[static_cast<std::size_t>(n)];
            const item_def& def = item_catalog[n];
            // Built from the record's length, so it does not depend on a terminating zero.
            const std::string text(record.text, static_cast<std::size_t>(record.length));
            ASSERT_TRUE(d->present[static_cast<std::size_t>(n)]) << name << " item " << n;
            // The catalogue's limit is taken by magnitude, as max_length may be negative.
            EXPECT_LE(record.length, std::abs(def.max_length)) << name << " " << def.key << " \"" << text << '"';
            EXPECT_TRUE(valid_utf8(text)) << name << " " << def.key;
            if (def.kind == ITEM_INTEGER) {
                // Text that does not start with a number makes stoi throw, which fails the test.
                const int value = std::stoi(text);
                EXPECT_GE(value, def.min_value) << name << " " << def.key;
                EXPECT_LE(value, def.max_value) << name << " " << def.key;
            }
            // Relies on the pattern items being one unbroken run of item numbers.
            if (n >= ITEM_DATE_FORMAT && n <= ITEM_DATETIME_PATTERN) {
                EXPECT_TRUE(only_known_directives(text)) << name << " " << def.key << " \"" << text << '"';
                // A loose lower bound that catches a width left at zero. A directive takes up to
                // three bytes of pattern ("%#d") and writes at least one, and literal bytes count
                // one each, so the width cannot be under a third of the pattern.
                EXPECT_GE(record.width, static_cast<std::int32_t>(text.size() / 3)) << name << " " << def.key;
            }
        }
        for (const numeric_conventions* c : {&d->currency_local, &d->currency_international, &d->decimal, &d->percent}) {
            EXPECT_NE(c->decimal_mark[0], '\0') << name;
            // Leaves room for the terminating zero inside the field.
            EXPECT_LT(std::strlen(c->currency_symbol), sizeof c->currency_symbol) << name;
            // 0 to 4 are the sign positions of C's localeconv. Its CHAR_MAX, for a position not
            // given, is not accepted.
            EXPECT_TRUE(c->p_sign_posn >= 0 && c->p_sign_posn <= 4 && c->n_sign_posn >= 0 && c->n_sign_posn <= 4) << name;
        }
        EXPECT_EQ(d->items[ITEM_CURR_FMT_L].conventions, &d->currency_local) << name;
        const std::string order(d->items[ITEM_DATESTYLE].text, 3);
        // Each letter exactly once, in any order: "YMD" passes, "DDY" does not. The order is cut
        // to three bytes above, so the second range needs no end.
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), std::string("DMY").begin())) << name << " " << order;
    }
}

// Range leaves out its end, giving shards 0 to 7. With the loop's step also SHARDS, each name
// falls in exactly one shard.
INSTANTIATE_TEST_SUITE_P(shard, icu_locales, ::testing::Range(0, SHARDS));

// The module reads ICU-filled items through its own item slot.
class icu_locale_through_the_module : public host_fixture {};

TEST_F(icu_locale_through_the_module, get_item_reads_the_german_name_of_march) {
    void* de = host.locale("de_DE");
    char buffer[64];
    // Goes in as the buffer's size and comes back as the length of the text, which is read by that
    // length.
    std::int32_t length = sizeof buffer;
    // Fatal, because the buffer is not initialised and holds no text to compare if the call fails.
    ASSERT_EQ(kloc_get_item(de, ITEM_MON01 + 2, buffer, &length, nullptr, 0), KLOC_OK);
    EXPECT_EQ(text_of(buffer, length), "M\xC3\xA4rz");
}

}  // namespace
}  // namespace kloc::testing
