// ICU writes, kloc reads: every locale ICU lists writes a handful of values in its own
// date styles (short, medium, long, full), datetime styles and the yMMdd skeleton, in
// its own calendar, digits and blanks, and kloc reads each text back through the front
// doors' reading (host/date_reading.h) by the locale's matching item: 28 for the
// skeleton, 29 to 32 for the date styles, 47 to 50 for the datetime styles.
//
// Prints the rate by item and the failures by cause, and fails when an item reads back
// less often than its floor, when a failure has no known cause, or when any text reads
// to a value other than the one written with a status of success (0, 1 or 2). Texts of
// other calendars than the Gregorian are not counted in the rates: each must be refused.
//
// Every locale is swept, each value with and without a zone in force, and a text that is
// ASCII under both encodings. KLOC_SWEEP_STRIDE=N takes every N-th locale only;
// KLOC_SWEEP_MORE_VALUES=N sweeps N more values; KLOC_SWEEP_DUMP=1 prints every failure
// with its cause and patterns.
#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/calendar.h"
#include "host/date_input.h"
#include "host/date_reading.h"
#include "host/icu_locale.h"
#include "host/loader.h"
#include "host/reading_pattern.h"
#include "host/reference_host.h"
#include "kloc/item_catalog.h"
#include "kloc/status.h"

namespace kloc::testing {
namespace {

using refhost::host_date_from_civil;

constexpr double SECONDS_PER_DAY = 86400;

struct written_value {
    int year, month, day, hour, minute, second;
};

// The year's last second, a leap day after midnight, a January and a September date
// (single-digit days and months), the afternoon, noon.
const written_value VALUES[] = {
    {1999, 12, 31, 23, 59, 58}, {2024, 2, 29, 0, 5, 9},    {2026, 1, 5, 8, 7, 6},
    {2025, 9, 17, 13, 45, 10},  {2031, 6, 30, 12, 0, 30}, {2008, 11, 11, 17, 30, 0},
};

// The values swept: VALUES, and `more` others spread over the years 1970 to 2039 and
// every month, day, hour, minute and second: 30 by default, KLOC_SWEEP_MORE_VALUES=N for
// a deeper search for wrong readings (400 take about 20 s in the g++ build).
constexpr int MORE_VALUES = 30;

std::vector<written_value> sweep_values(int more) {
    std::vector<written_value> values(std::begin(VALUES), std::end(VALUES));
    for (int k = 0; k < more; ++k) {
        values.push_back({1970 + (k * 7) % 70, 1 + k % 12, 1 + (k * 5) % 28, (k * 5) % 24, (k * 13) % 60, (k * 17) % 60});
    }
    return values;
}

const char* const ZONES[] = {"Asia/Tokyo",      "America/New_York", "Europe/Dublin", "Australia/Adelaide",
                             "Asia/Kolkata",    "America/Sao_Paulo", "Europe/Berlin", "Etc/UTC"};

enum class written_by { skeleton, date_style, datetime_style };

struct sweep_item {
    int number;
    written_by by;
    icu::DateFormat::EStyle style;
};

constexpr sweep_item ITEMS[] = {
    {ITEM_DATE_FORMAT, written_by::skeleton, icu::DateFormat::kNone},
    {ITEM_DATE_SHORT_FORMAT, written_by::date_style, icu::DateFormat::kShort},
    {30, written_by::date_style, icu::DateFormat::kMedium},
    {31, written_by::date_style, icu::DateFormat::kLong},
    {32, written_by::date_style, icu::DateFormat::kFull},
    {ITEM_DATETIME_SHORT_FORMAT, written_by::datetime_style, icu::DateFormat::kShort},
    {48, written_by::datetime_style, icu::DateFormat::kMedium},
    {49, written_by::datetime_style, icu::DateFormat::kLong},
    {50, written_by::datetime_style, icu::DateFormat::kFull},
};

// Why a text is not read back. Every cause but `unexplained` is one of the reader's own
// rules or a text that no item of the locale writes.
enum class sweep_cause {
    other_calendar,           // refused, as it must be: a calendar kloc does not read
    built_in_locale,          // en_US's built-in items, not ICU's styles ("12/31/99, 11:59 PM")
    flexible_day_period,      // a day period other than AM and PM ("晚上", 'B'): refused
    month_without_digits,     // a numeric month written otherwise (haw "xii")
    short_first_word,         // a full month name whose first word has 1-2 bytes ("de gener")
    abbreviation_first_word,  // an abbreviation that is the full name's first word ("sexta")
    zone_before_date,         // a zone name of several words before the date's fields
    name_like_designator,     // a month name the designator scan takes (yrl's "pm")
    literal_inside_name,      // a literal glued to a directive found again inside a name
    unexplained,
};

struct cause_info {
    sweep_cause cause;
    const char* name;
};

constexpr cause_info CAUSES[] = {
    {sweep_cause::other_calendar, "other calendar (refused)"},
    {sweep_cause::built_in_locale, "en_US's built-in items"},
    {sweep_cause::flexible_day_period, "day period other than AM/PM"},
    {sweep_cause::month_without_digits, "numeric month not in digits"},
    {sweep_cause::short_first_word, "full month name with a first word of 1-2 bytes"},
    {sweep_cause::abbreviation_first_word, "abbreviation equal to the full name's first word"},
    {sweep_cause::zone_before_date, "zone name of several words before the date"},
    {sweep_cause::name_like_designator, "month name taken for a designator"},
    {sweep_cause::literal_inside_name, "pattern literal found again inside a name or word"},
    {sweep_cause::unexplained, "unexplained"},
};

const char* cause_name(sweep_cause c) {
    for (const cause_info& info : CAUSES) {
        if (info.cause == c) return info.name;
    }
    return "?";
}

bool is_token_end(char c) { return c == ' ' || c == '-' || c == '.' || c == '/' || c == ':'; }

// The first token of a name as lenient reading splits it, and whether more follow.
std::string first_token(const std::string& name, bool* more) {
    std::size_t end = 0;
    while (end < name.size() && !is_token_end(name[end])) ++end;
    std::size_t next = end;
    while (next < name.size() && is_token_end(name[next])) ++next;
    *more = next < name.size();
    return name.substr(0, end);
}

bool is_first_word_of(const std::string& abbreviation, const std::string& full) {
    bool more = false;
    const std::string first = first_token(full, &more);
    return more && !first.empty() && abbreviation == first;
}

// The unquoted pattern letters of an ICU pattern, each run once ("EEEE, MMMM d" -> "EMd").
std::string letters_of(const std::string& icu_pattern, std::string* counts = nullptr) {
    std::string letters;
    bool quoted = false;
    for (std::size_t i = 0; i < icu_pattern.size(); ++i) {
        const char c = icu_pattern[i];
        if (c == '\'') quoted = !quoted;
        if (quoted || !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) continue;
        std::size_t end = i;
        while (end < icu_pattern.size() && icu_pattern[end] == c) ++end;
        letters += c;
        if (counts != nullptr) *counts += static_cast<char>('0' + std::min<std::size_t>(end - i, 9));
        i = end - 1;
    }
    return letters;
}

std::size_t digit_runs(const std::string& text) {
    std::size_t runs = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (digit && (i == 0 || !(text[i - 1] >= '0' && text[i - 1] <= '9'))) ++runs;
    }
    return runs;
}

// Literal pieces of the reading pattern glued to a directive ("ב" of "ב%B").
std::vector<std::string> glued_literals(const std::string& reading) {
    std::vector<std::string> pieces;
    std::size_t i = 0;
    while (i < reading.size()) {
        std::size_t end = reading.find(' ', i);
        if (end == std::string::npos) end = reading.size();
        const std::string run = reading.substr(i, end - i);
        if (run.find('%') != std::string::npos) {
            std::string piece;
            for (std::size_t k = 0; k < run.size(); ++k) {
                if (run[k] == '%' && k + 1 < run.size()) {
                    if (!piece.empty()) pieces.push_back(piece);
                    piece.clear();
                    ++k;
                } else {
                    piece += run[k];
                }
            }
            if (!piece.empty()) pieces.push_back(piece);
        }
        i = end + 1;
    }
    return pieces;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

std::string without_directives(const std::string& reading) {
    std::string out;
    for (std::size_t k = 0; k < reading.size(); ++k) {
        if (reading[k] == '%' && k + 1 < reading.size()) {
            ++k;
            out += ' ';
        } else {
            out += reading[k];
        }
    }
    return out;
}

// The cause of a Gregorian text not read back. `text` is the text as the front doors
// prepare it; name_of gives the locale's item texts.
template <class NameOf>
sweep_cause find_cause(const std::string& locale, const std::string& icu_pattern, const std::string& reading,
                       const std::string& text, int month, int weekday, NameOf&& name_of) {
    if (locale == "en_US") return sweep_cause::built_in_locale;
    std::string counts;
    const std::string letters = letters_of(icu_pattern, &counts);
    if (letters.find('B') != std::string::npos) return sweep_cause::flexible_day_period;
    std::size_t numeric_fields = 0;
    bool numeric_month = false;
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const bool month_letter = letters[k] == 'M' || letters[k] == 'L';
        numeric_month = numeric_month || (month_letter && counts[k] <= '2');
        if (std::string_view("dyHhKkms").find(letters[k]) != std::string_view::npos || (month_letter && counts[k] <= '2')) {
            ++numeric_fields;
        }
    }
    if (numeric_month && digit_runs(text) < numeric_fields) return sweep_cause::month_without_digits;
    const bool full_month = icu_pattern.find("MMMM") != std::string::npos || icu_pattern.find("LLLL") != std::string::npos;
    const bool named_month = icu_pattern.find("MMM") != std::string::npos || icu_pattern.find("LLL") != std::string::npos;
    if (named_month) {
        const std::string full = name_of(ITEM_MON01 + month - 1);
        const std::string abbreviated = name_of(ITEM_ABMON01 + month - 1);
        for (const std::string& n : {full, abbreviated}) {
            std::string lower;
            for (char c : n) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            if (lower == "am" || lower == "pm" || n == name_of(ITEM_AM) || n == name_of(ITEM_PM)) {
                return sweep_cause::name_like_designator;
            }
        }
        bool more = false;
        if (full_month && first_token(full, &more).size() <= 2 && more) return sweep_cause::short_first_word;
        if (full_month && is_first_word_of(abbreviated, full)) return sweep_cause::abbreviation_first_word;
    }
    if (letters.find('E') != std::string::npos || letters.find('c') != std::string::npos) {
        const std::string full = name_of(ITEM_DAY1 + weekday);
        const std::string abbreviated = name_of(ITEM_ABDAY1 + weekday);
        if (is_first_word_of(abbreviated, full)) return sweep_cause::abbreviation_first_word;
    }
    const std::size_t zone = letters.find_first_of("zv");
    if (zone != std::string::npos && letters.find_first_of("dMLy", zone) != std::string::npos) {
        return sweep_cause::zone_before_date;
    }
    const std::string literal_text = without_directives(reading);
    for (const std::string& literal : glued_literals(reading)) {
        if (occurrences(text, literal) > occurrences(literal_text, literal)) return sweep_cause::literal_inside_name;
    }
    return sweep_cause::unexplained;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool is_ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::unique_ptr<icu::DateFormat> icu_format(const sweep_item& item, const icu::Locale& locale) {
    switch (item.by) {
        case written_by::skeleton: {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createInstanceForSkeleton("yMMdd", locale, status));
            return U_SUCCESS(status) ? std::move(format) : nullptr;
        }
        case written_by::date_style:
            return std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateInstance(item.style, locale));
        case written_by::datetime_style:
            return std::unique_ptr<icu::DateFormat>(
                icu::DateFormat::createDateTimeInstance(item.style, item.style, locale));
    }
    return nullptr;
}

// The fields an ICU pattern shows: hours, minutes and seconds.
struct shown_fields {
    bool hours = false;
    bool minutes = false;
    bool seconds = false;
};

shown_fields fields_of(const std::string& pattern) {
    shown_fields shown;
    bool quoted = false;
    for (char c : pattern) {
        if (c == '\'') quoted = !quoted;
        if (quoted) continue;
        if (c == 'h' || c == 'H' || c == 'k' || c == 'K') shown.hours = true;
        if (c == 'm') shown.minutes = true;
        if (c == 's') shown.seconds = true;
    }
    return shown;
}

double expected_value(bool datetime, const written_value& v, const shown_fields& shown) {
    const double date = static_cast<double>(host_date_from_civil(v.year, v.month, v.day));
    if (!datetime) return date;
    double time = 0;
    if (shown.hours) time += v.hour * 3600.0;
    if (shown.minutes) time += v.minute * 60.0;
    if (shown.seconds) time += v.second;
    return date * SECONDS_PER_DAY + time;
}

struct item_result {
    int gregorian = 0;
    int read_back = 0;
    int other = 0;
    int other_refused = 0;
    int wrong = 0;
    std::map<sweep_cause, int> causes;
};

// The least share (percent) of Gregorian texts each item must read back: the rates of
// the whole sweep when they were measured, rounded down to allow the every-8th sample of
// the sanitizer build.
struct item_floor {
    int item;
    double percent;
};

constexpr item_floor FLOORS[] = {
    {28, 100}, {29, 98.5}, {30, 99.5}, {31, 99.0}, {32, 99.5}, {47, 98.5}, {48, 99.5}, {49, 99.0}, {50, 99.5},
};

double floor_of(int item) {
    for (const item_floor& f : FLOORS) {
        if (f.item == item) return f.percent;
    }
    return 100;
}

std::string percent(int part, int whole) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << (whole == 0 ? 0.0 : 100.0 * part / whole) << "%";
    return out.str();
}

int env_int(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text == nullptr ? fallback : std::atoi(text);
}

class icu_written_sweep : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        module = refhost::loaded_module::load(KLOC_MODULE_PATH, host, &error);
        ASSERT_TRUE(module) << error;
    }

    // The front doors' reading of the text by the item; the value and the status.
    std::int32_t read(void* locale, bool datetime, const std::string& text, int item, double* value) {
        const kloc_read_fn slot = datetime ? module->read_datetime() : module->read_date();
        const std::string reading = refhost::item_reading_pattern(host, locale, item).value_or("");
        *value = std::nan("");
        return refhost::read_written_text(host, locale,
                                          datetime ? refhost::written_kind::datetime : refhost::written_kind::date,
                                          slot, text, reading.data(),
                                          static_cast<std::int32_t>(reading.size()), value);
    }

    refhost::reference_host host;
    std::unique_ptr<refhost::loaded_module> module;
};

bool succeeded(std::int32_t status) { return status == KLOC_OK || status == KLOC_CUT || status == KLOC_PARTIAL; }

TEST_F(icu_written_sweep, every_locale_reads_what_icu_writes_or_refuses_it) {
    const int stride = std::max(1, env_int("KLOC_SWEEP_STRIDE", 1));
    const bool dump = env_int("KLOC_SWEEP_DUMP", 0) != 0;
    const std::vector<written_value> values = sweep_values(std::max(0, env_int("KLOC_SWEEP_MORE_VALUES", MORE_VALUES)));
    const std::vector<std::string>& names = refhost::icu_locale_names();
    // ICU writes each value in one of these zones in turn: names of one word and of
    // several, offsets east and west of UTC, whole and half hours, daylight saving.
    std::vector<std::unique_ptr<icu::Calendar>> zone_calendars;
    for (const char* id : ZONES) {
        UErrorCode status = U_ZERO_ERROR;
        zone_calendars.emplace_back(icu::Calendar::createInstance(icu::TimeZone::createTimeZone(id),
                                                                  icu::Locale("en@calendar=gregorian"), status));
        ASSERT_TRUE(U_SUCCESS(status)) << id;
    }
    constexpr double ZONE_OFFSET = 9 * 3600.0;  // the host's zone in force: Asia/Tokyo
    std::map<int, item_result> results;
    std::map<sweep_cause, int> total_by_cause;
    int locales = 0;
    int texts = 0;
    for (std::size_t n = 0; n < names.size(); n += static_cast<std::size_t>(stride)) {
        const icu::Locale icu_locale(names[n].c_str());
        void* locale = host.locale(names[n]);
        ++locales;
        for (const sweep_item& item : ITEMS) {
            std::unique_ptr<icu::DateFormat> format = icu_format(item, icu_locale);
            ASSERT_TRUE(format) << names[n] << " " << item.number;
            const bool gregorian = std::string(format->getCalendar()->getType()) == "gregorian";
            icu::UnicodeString icu_pattern;
            dynamic_cast<icu::SimpleDateFormat&>(*format).toPattern(icu_pattern);
            const bool datetime = item.by == written_by::datetime_style;
            const shown_fields shown = fields_of(utf8(icu_pattern));
            item_result& result = results[item.number];
            for (std::size_t k = 0; k < values.size(); ++k) {
                // The instant of the value's local time in the zone; a time that the zone
                // skips (a change to daylight saving) is what ICU makes of it.
                icu::Calendar& calendar = *zone_calendars[k % zone_calendars.size()];
                const written_value& asked = values[k];
                UErrorCode status = U_ZERO_ERROR;
                calendar.clear();
                calendar.set(asked.year, asked.month - 1, asked.day, asked.hour, asked.minute, asked.second);
                const UDate udate = calendar.getTime(status);
                const written_value v{calendar.get(UCAL_YEAR, status), calendar.get(UCAL_MONTH, status) + 1,
                                      calendar.get(UCAL_DATE, status), calendar.get(UCAL_HOUR_OF_DAY, status),
                                      calendar.get(UCAL_MINUTE, status), calendar.get(UCAL_SECOND, status)};
                ASSERT_TRUE(U_SUCCESS(status));
                format->setTimeZone(calendar.getTimeZone());
                icu::UnicodeString written;
                format->format(udate, written);
                const std::string text = utf8(written);
                const double expected = expected_value(datetime, v, shown);
                (gregorian ? result.gregorian : result.other) += 1;
                bool read_back = false;
                bool wrong = false;
                std::string wrong_note;
                for (const bool with_zone : {true, false}) {
                    if (with_zone) {
                        host.set_zone(locale, "ASIA/TOKYO", "JST", ZONE_OFFSET, false, 0);
                    } else {
                        host.clear_zone(locale);
                    }
                    for (const refhost::encoding e : {refhost::encoding::utf8, refhost::encoding::single_byte}) {
                        if (e == refhost::encoding::single_byte && !is_ascii(text)) continue;
                        host.set_encoding(e);
                        ++texts;
                        double value = 0;
                        const std::int32_t status = read(locale, datetime, text, item.number, &value);
                        const bool ok = succeeded(status);
                        const bool right = ok && gregorian && value == expected;
                        if (ok && !right) {
                            wrong = true;
                            wrong_note = "status " + std::to_string(status) + " value " + std::to_string(value) +
                                         " expected " + std::to_string(expected) + (with_zone ? " zone" : " no zone");
                        }
                        if (with_zone && e == refhost::encoding::utf8) read_back = right;
                    }
                }
                host.set_encoding(refhost::encoding::utf8);
                if (wrong) {
                    ++result.wrong;
                    std::cout << "WRONG " << names[n] << " " << item.number << " [" << text << "] by ["
                              << refhost::item_reading_pattern(host, locale, item.number).value_or("") << "] "
                              << wrong_note << "\n";
                    continue;
                }
                if (!gregorian) {
                    ++result.other_refused;
                    ++result.causes[sweep_cause::other_calendar];
                    ++total_by_cause[sweep_cause::other_calendar];
                    continue;
                }
                if (read_back) {
                    ++result.read_back;
                    continue;
                }
                const sweep_cause cause =
                    find_cause(names[n], utf8(icu_pattern),
                               refhost::item_reading_pattern(host, locale, item.number).value_or(""),
                               refhost::prepare_date_input(text), v.month,
                               refhost::host_weekday_of(host_date_from_civil(v.year, v.month, v.day)) - 1,
                               [&](int i) { return host.item(locale, i).value_or(""); });
                ++result.causes[cause];
                ++total_by_cause[cause];
                if (dump) {
                    std::cout << "FAIL " << names[n] << " " << item.number << " " << cause_name(cause) << " ["
                              << utf8(icu_pattern) << "] item ["
                              << host.item(locale, item.number).value_or("") << "] read by ["
                              << refhost::item_reading_pattern(host, locale, item.number).value_or("") << "]: ["
                              << text << "]\n";
                }
            }
        }
    }
    std::cout << "ICU-written sweep: " << locales << " locales"
              << (stride > 1 ? " (every " + std::to_string(stride) + "th)" : "") << ", " << values.size()
              << " values each, " << texts << " readings\n";
    std::cout << "item key                      Gregorian texts read back   other calendars refused   wrong\n";
    int gregorian = 0;
    int read_back = 0;
    int wrong = 0;
    for (const auto& [number, r] : results) {
        gregorian += r.gregorian;
        read_back += r.read_back;
        wrong += r.wrong;
        std::cout << std::setw(4) << number << " " << std::left << std::setw(24) << item_catalog[number].key
                  << std::right << std::setw(8) << r.gregorian << std::setw(9) << percent(r.read_back, r.gregorian)
                  << std::setw(16) << r.other << std::setw(9) << percent(r.other_refused, r.other) << std::setw(8)
                  << r.wrong << "   ";
        for (const auto& [cause, count] : r.causes) std::cout << cause_name(cause) << " " << count << "; ";
        std::cout << "\n";
        EXPECT_GE(100.0 * r.read_back / std::max(1, r.gregorian), floor_of(number))
            << item_catalog[number].key << " reads ICU's texts back less often than before";
    }
    std::cout << "all: " << read_back << " of " << gregorian << " Gregorian texts read back ("
              << percent(read_back, gregorian) << "), " << wrong << " read to a wrong value\n";
    for (const auto& [cause, count] : total_by_cause) std::cout << "  " << cause_name(cause) << ": " << count << "\n";
    EXPECT_EQ(wrong, 0) << "texts read to a value other than the one written, with a status of success";
    EXPECT_EQ(total_by_cause[sweep_cause::unexplained], 0) << "failures without a known cause (KLOC_SWEEP_DUMP=1)";
}

}  // namespace
}  // namespace kloc::testing
