// The front doors' reading of written dates, datetimes and times: texts as ICU and
// people's programs write them (other digits, no-break spaces, bidi marks, zone names,
// other calendars) read to the value written or refused, never to another value.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "frame/slot_functions.h"
#include "host/calendar.h"
#include "host/date_input.h"
#include "host/date_reading.h"
#include "host/reading_pattern.h"
#include "kloc/item_catalog.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

using refhost::prepare_date_input;
using refhost::written_kind;

TEST(prepare_date_input, makes_digits_blanks_and_marks_what_the_reader_takes) {
    struct prepared_case {
        std::string_view text;
        std::string_view expected;
    };
    const prepared_case cases[] = {
        {"12/31/1999 11:59 PM", "12/31/1999 11:59 PM"},                        // ASCII: unchanged
        {"\u0662\u0669\u200F/\u0662\u200F/\u0662\u0660\u0662\u0664", "29/2/2024"},  // Arabic-Indic, RLM
        {"\u06F1\u06F3\u06F7\u06F8/\u06F1\u06F0", "1378/10"},                 // Extended Arabic-Indic
        {"\u0969\u0967 \u0967\u0967:\u096B\u096F", "31 11:59"},               // Devanagari
        {"\u0E53\u0E51/\u0E51\u0E52", "31/12"},                               // Thai
        {"\u1041\u1049\u1049\u1049", "1999"},                                 // Myanmar
        {"\uFF12\uFF10\uFF12\uFF14", "2024"},                                 // fullwidth
        {"11:59:58\u202FPM", "11:59:58 PM"},                                  // narrow no-break space
        {"31\u00A0d\u00E9c.\u2009 1999\u3000x", "31 d\u00E9c.  1999 x"},      // no-break, thin, ideographic
        {"\u2066GMT\u22125\u2069", "GMT-5"},                                  // isolates, minus sign
        {"\xFF" "12\xC3", "\xFF" "12\xC3"},                                   // bytes that are not UTF-8 stay
        {"", ""},
    };
    for (const prepared_case& c : cases) {
        const std::string out = prepare_date_input(c.text);
        EXPECT_EQ(out, c.expected) << c.text;
        EXPECT_LE(out.size(), c.text.size()) << c.text;
    }
}

class date_reading : public host_fixture {
protected:
    void SetUp() override { host.set_encoding(refhost::encoding::utf8); }

    // The front doors' reading by the locale's item; the status, the value in *value.
    std::int32_t read(const char* locale_name, written_kind kind, int item, std::string_view text, double* value) {
        void* l = host.locale(locale_name);
        const std::string reading = refhost::item_reading_pattern(host, l, item).value_or("");
        const kloc_read_fn slot = kind == written_kind::date       ? kloc_read_date
                                  : kind == written_kind::datetime ? kloc_read_datetime
                                                                   : kloc_read_time;
        return refhost::read_written_text(host, l, kind, slot, text, reading.data(),
                                          static_cast<std::int32_t>(reading.size()), value);
    }
};

double datetime_value(int y, int mo, int d, int h, int mi, int s) {
    return static_cast<double>(refhost::host_date_from_civil(y, mo, d)) * 86400 + h * 3600 + mi * 60 + s;
}

struct reading_case {
    const char* locale;
    written_kind kind;
    int item;
    std::string_view text;
    double expected;  // NaN: the text must be refused
};

const double REFUSED = std::nan("");

TEST_F(date_reading, texts_as_icu_writes_them_read_to_the_value_written) {
    const reading_case cases[] = {
        // A day period after a narrow no-break space.
        {"en_US", written_kind::datetime, 48, "Dec 31, 1999, 11:59:58\u202FPM", datetime_value(1999, 12, 31, 23, 59, 58)},
        {"es_US", written_kind::datetime, 47, "31/12/1999, 11:59\u00A0p.\u00A0m.", datetime_value(1999, 12, 31, 23, 59, 0)},
        // The locale's digits and bidi marks.
        {"ar_EG", written_kind::date, 29, "\u0662\u0669\u200F/\u0662\u200F/\u0662\u0660\u0662\u0664",
         static_cast<double>(refhost::host_date_from_civil(2024, 2, 29))},
        // The datetime styles' own glue and date part.
        {"ca", written_kind::datetime, 48, "5 de gen. 2026, 8:07:06", datetime_value(2026, 1, 5, 8, 7, 6)},
        {"fr", written_kind::datetime, 49, "31 d\u00E9cembre 1999 \u00E0 23:59:58 UTC+9", datetime_value(1999, 12, 31, 23, 59, 58)},
        // A zone name holding "Am" after the time is not the designator.
        {"ga", written_kind::datetime, 50, "D\u00E9 hAoine 31 Nollaig 1999 ag 12:00:30 Am Uil\u00EDoch L\u00E1rnach",
         datetime_value(1999, 12, 31, 12, 0, 30)},
        // A zone before the time: written as nothing, as an offset glued to GMT, as words.
        {"zh", written_kind::time, 57, " 13:45:10", 13 * 3600 + 45 * 60 + 10},
        {"zh", written_kind::time, 57, "JST 13:45:10", 13 * 3600 + 45 * 60 + 10},
        {"yue_Hans", written_kind::datetime, 49, "1999\u5E7412\u670831\u65E5GMT+9 23:59:58", datetime_value(1999, 12, 31, 23, 59, 58)},
        {"my", written_kind::datetime, 50,
         "\u1041\u1049\u1049\u1049\u104A \u1012\u102E\u1007\u1004\u103A\u1018\u102C \u1043\u1041\u104A "
         "\u101E\u1031\u102C\u1000\u103C\u102C \u1002\u103B\u1015\u1014\u103A \u1005\u1036\u1010\u1031\u102C\u103A"
         "\u1001\u103B\u102D\u1014\u103A \u1042\u1043:\u1045\u1049:\u1045\u1048",
         datetime_value(1999, 12, 31, 23, 59, 58)},
        // Full names the reader does not take whole, read as their abbreviations.
        {"ca", written_kind::date, 31, "5 de gener de 2026", static_cast<double>(refhost::host_date_from_civil(2026, 1, 5))},
        {"pt_PT", written_kind::date, 32, "sexta-feira, 31 de dezembro de 1999",
         static_cast<double>(refhost::host_date_from_civil(1999, 12, 31))},
        // A zone name of several words before the date's fields.
        {"vi", written_kind::datetime, 50,
         "l\u00FAc 23:59:58 Gi\u1EDD Chu\u1EA9n Nh\u1EADt B\u1EA3n Th\u1EE9 S\u00E1u, 31 th\u00E1ng 12, 1999",
         datetime_value(1999, 12, 31, 23, 59, 58)},
        // A designator written against the weekday.
        {"yue", written_kind::datetime, 50, "1999\u5E7412\u670831\u65E5 \u661F\u671F\u4E94\u4E0B\u534811:59:58 [JST]",
         datetime_value(1999, 12, 31, 23, 59, 58)},
        // Gregorian texts in locales of other calendars, written with the whole year.
        {"th", written_kind::date, 29, "31/12/1999", static_cast<double>(refhost::host_date_from_civil(1999, 12, 31))},
    };
    for (const reading_case& c : cases) {
        double value = 0;
        const std::int32_t status = read(c.locale, c.kind, c.item, c.text, &value);
        EXPECT_TRUE(status == KLOC_OK || status == KLOC_PARTIAL) << c.locale << " " << c.text << ": " << status;
        EXPECT_EQ(value, c.expected) << c.locale << " " << c.text;
    }
}

TEST_F(date_reading, texts_that_could_stand_for_another_value_are_refused) {
    const reading_case cases[] = {
        // Other calendars: Buddhist years whole and in two digits, a Persian year.
        {"th", written_kind::date, 29, "31/12/42", REFUSED},
        {"th", written_kind::date, 31, "31 \u0E18\u0E31\u0E19\u0E27\u0E32\u0E04\u0E21 2542", REFUSED},
        {"th_TH", written_kind::datetime, 48, "31 \u0E18.\u0E04. 2542 23:59:58", REFUSED},
        {"fa", written_kind::date, 29, "\u06F1\u06F3\u06F7\u06F8/\u06F1\u06F0/\u06F1\u06F0", REFUSED},
        {"ar_SA", written_kind::date, 29, "23/9/1420", REFUSED},
        // A day period the designators do not hold, before the time and after it.
        {"zh_Hant", written_kind::datetime, 47, "1999/12/31 \u665A\u4E0A11:59", REFUSED},
        {"en_AU", written_kind::datetime, 47, "31/12/99, 11:59 in the evening", REFUSED},
    };
    for (const reading_case& c : cases) {
        double value = 0;
        const std::int32_t status = read(c.locale, c.kind, c.item, c.text, &value);
        EXPECT_LT(status, 0) << c.locale << " " << c.text << ": read as " << value;
        EXPECT_TRUE(std::isnan(value)) << c.locale << " " << c.text;
    }
}

TEST_F(date_reading, only_a_designator_is_read_after_the_times_last_digits) {
    struct cut_case {
        const char* locale;
        const char* pattern;
        std::string_view text;
        double expected;
    };
    const cut_case cases[] = {
        {"en_US", "%I:%M %p", "10:30 pm EST", 22 * 3600 + 30 * 60},  // the designator stays, the zone goes
        {"en_US", "%H:%M", "10:30 PM Eastern Time", 22 * 3600 + 30 * 60},
        {"ga", "%H:%M", "10:30 pm", 22 * 3600 + 30 * 60},  // "pm" ending the text
        {"ga", "%H:%M:%S %Z", "12:00:30 Am Uil\u00EDoch L\u00E1rnach", 12 * 3600 + 30},  // a zone's name
        {"en_US", "%H:%M:%S %Z", "12:00:30 Amazon Time", 12 * 3600 + 30},  // "AM" starts a word only
        {"bg", "%I:%M:%S %j %p", "11:59:58 \u0447. \u0441\u043B.\u043E\u0431.", 23 * 3600 + 59 * 60 + 58},
    };
    for (const cut_case& c : cases) {
        double value = 0;
        const std::string pattern = c.pattern;
        const std::int32_t status = refhost::read_written_text(host, host.locale(c.locale), written_kind::time,
                                                               kloc_read_time, c.text, pattern.data(),
                                                               static_cast<std::int32_t>(pattern.size()), &value);
        EXPECT_TRUE(status == KLOC_OK || status == KLOC_PARTIAL) << c.text << ": " << status;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

TEST_F(date_reading, a_shifted_reading_whose_values_the_digits_do_not_show_is_not_taken) {
    // Three more words read over after the zone put "5" in the month and "20" of "2026"
    // in the day: 2026-05-20, status 0. The text's digits show no day 20.
    double value = 0;
    const std::string pattern = "%I:%M:%S %p %Z %j %B %d, %Y";
    const std::int32_t status = refhost::read_written_text(
        host, host.locale("or"), written_kind::datetime, kloc_read_datetime,
        "8:07:06 AM GMT \u0B20\u0B3E\u0B30\u0B47 \u0B1C\u0B3E\u0B28\u0B41\u0B06\u0B30\u0B40 5, 2026",
        pattern.data(), static_cast<std::int32_t>(pattern.size()), &value);
    EXPECT_NE(value, datetime_value(2026, 5, 20, 8, 7, 6));
    if (status == KLOC_OK || status == KLOC_PARTIAL) {
        EXPECT_EQ(value, datetime_value(2026, 1, 5, 8, 7, 6));
    } else {
        EXPECT_TRUE(std::isnan(value));
    }
}

TEST_F(date_reading, a_zone_before_the_time_that_two_readings_take_differently_is_refused) {
    // "%Z %H:%M" over "1 2:3": the zone read over leaves 2:03, the zone missing 1:02, both
    // with the minutes read: the text is refused rather than one of them guessed.
    double value = 0;
    const std::string pattern = "%Z %H:%M";
    EXPECT_LT(refhost::read_written_text(host, locale, written_kind::time, kloc_read_time, "1 2:3", pattern.data(),
                                         static_cast<std::int32_t>(pattern.size()), &value),
              0);
    EXPECT_TRUE(std::isnan(value));
}

}  // namespace
}  // namespace kloc::testing
