// Every locale ICU lists, every date, datetime and time pattern item, a handful of values:
// each value is written by the item (slots 1-3) and read back (slots 4-6) by the item's
// reading pattern. Prints the rate by item and the failures by cause, and fails when an
// item reads back less often than its floor or a failure has no known cause.
//
// KLOC_SWEEP_STRIDE=N takes every N-th locale only (the sanitizer build does);
// KLOC_SWEEP_DUMP=1 prints every failure with its cause and patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/calendar.h"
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

struct sweep_value {
    double date;
    double time;  // seconds into the day
};

constexpr double clock(int h, int m, int s) { return h * 3600.0 + m * 60.0 + s; }

// First and last days of months, a leap day, single-digit days and months, a long month
// name with a short day; hours after midnight, before and after noon, at noon and late.
const sweep_value VALUES[] = {
    {static_cast<double>(host_date_from_civil(2026, 1, 1)), clock(0, 5, 9)},
    {static_cast<double>(host_date_from_civil(2024, 2, 29)), clock(9, 7, 5)},
    {static_cast<double>(host_date_from_civil(1999, 12, 31)), clock(12, 0, 30)},
    {static_cast<double>(host_date_from_civil(2026, 3, 14)), clock(13, 45, 10)},
    {static_cast<double>(host_date_from_civil(2031, 6, 30)), clock(23, 59, 59)},
    {static_cast<double>(host_date_from_civil(2025, 9, 5)), clock(17, 30, 0)},
};

enum class value_kind { date, datetime, time };

struct sweep_item {
    int number;
    value_kind kind;
};

// Items 28 to 43 write dates, 44 to 51 and 58 datetimes, 52 to 57 times.
std::vector<sweep_item> sweep_items() {
    std::vector<sweep_item> items;
    for (int n = ITEM_DATE_FORMAT; n <= ITEM_DATETIME_PATTERN; ++n) {
        const value_kind kind = n < ITEM_DATETIME_AMPM_FORMAT ? value_kind::date
                                : n >= ITEM_TIME_AMPM_FORMAT && n < ITEM_DATETIME_PATTERN ? value_kind::time
                                                                                        : value_kind::datetime;
        items.push_back({n, kind});
    }
    return items;
}

// Why a text is not read back. Every cause but `unexplained` is one of the reader's own
// rules, which the preparation of the pattern cannot change.
enum class sweep_cause {
    no_full_date,             // the item shows no day, month or year: no date is built
    digit_name,               // a month name starting with digits ("1월"): read as the month number
    short_first_word,         // a full month name whose first word has 1-2 bytes ("de gener"):
                              // full names are tried only on longer tokens
    abbreviation_first_word,  // an abbreviation that is the full name's first word
                              // ("quinta" of "quinta-feira"): the reader stops at it
    literal_inside_name,      // a literal glued to a directive occurs again in the text, inside
                              // a name or word (he "ב" in "בפברואר"): it splits that token
    not_written,              // the formatter refused the item
    unexplained,
};

struct cause_info {
    sweep_cause cause;
    const char* name;
};

constexpr cause_info CAUSES[] = {
    {sweep_cause::no_full_date, "no day, month or year in the pattern"},
    {sweep_cause::digit_name, "month name starting with digits"},
    {sweep_cause::short_first_word, "full month name with a first word of 1-2 bytes"},
    {sweep_cause::abbreviation_first_word, "abbreviation equal to the full name's first word"},
    {sweep_cause::literal_inside_name, "pattern literal found again inside a name or word"},
    {sweep_cause::not_written, "not written"},
    {sweep_cause::unexplained, "unexplained"},
};

const char* cause_name(sweep_cause c) {
    for (const cause_info& info : CAUSES) {
        if (info.cause == c) return info.name;
    }
    return "?";
}

bool has_any(const std::string& reading, std::initializer_list<const char*> directives) {
    for (const char* d : directives) {
        if (reading.find(d) != std::string::npos) return true;
    }
    return false;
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

// The cause of a failed read back, from the reading pattern and the names written.
template <class NameOf>
sweep_cause find_cause(value_kind kind, const std::string& reading, const std::string& text, int month, int weekday,
                       NameOf&& name_of) {
    const bool day = has_any(reading, {"%d", "%e"});
    const bool month_field = has_any(reading, {"%m", "%b", "%B", "%C", "%o"});
    const bool year = has_any(reading, {"%Y", "%y"});
    if (kind != value_kind::time && !(day && month_field && year)) return sweep_cause::no_full_date;
    if (has_any(reading, {"%b", "%B", "%C"})) {
        const std::string full = name_of(ITEM_MON01 + month - 1);
        const std::string abbreviated = name_of(ITEM_ABMON01 + month - 1);
        for (const std::string& n : {full, abbreviated, name_of(ITEM_SA_MON01 + month - 1),
                                     name_of(ITEM_SA_ABMON01 + month - 1)}) {
            if (!n.empty() && n[0] >= '0' && n[0] <= '9') return sweep_cause::digit_name;
        }
        const bool full_directive = has_any(reading, {"%B", "%C"});
        bool more = false;
        if (full_directive && first_token(full, &more).size() <= 2 && more) return sweep_cause::short_first_word;
        if (full_directive && is_first_word_of(abbreviated, full)) return sweep_cause::abbreviation_first_word;
    }
    if (has_any(reading, {"%A", "%a", "%F"})) {
        const std::string full = name_of(ITEM_DAY1 + weekday);
        const std::string abbreviated = name_of(ITEM_ABDAY1 + weekday);
        if (is_first_word_of(abbreviated, full)) return sweep_cause::abbreviation_first_word;
    }
    const std::string literal_text = without_directives(reading);
    for (const std::string& literal : glued_literals(reading)) {
        if (occurrences(text, literal) > occurrences(literal_text, literal)) return sweep_cause::literal_inside_name;
    }
    return sweep_cause::unexplained;
}

bool shows(const std::string& reading, const char* directive) { return reading.find(directive) != std::string::npos; }

// The value as far as the reading pattern shows it: a time keeps the hours, minutes and
// seconds it has directives for.
double expected_value(value_kind kind, const std::string& reading, double date, double time) {
    if (kind == value_kind::date) return date;
    const double hours = std::floor(time / 3600);
    const double minutes = std::floor((time - hours * 3600) / 60);
    const double seconds = time - hours * 3600 - minutes * 60;
    double shown = 0;
    if (shows(reading, "%H") || shows(reading, "%I")) shown += hours * 3600;
    if (shows(reading, "%M")) shown += minutes * 60;
    if (shows(reading, "%S")) shown += seconds;
    return kind == value_kind::time ? shown : date * SECONDS_PER_DAY + shown;
}

struct item_result {
    int cases = 0;
    int raw_read = 0;       // read back by the item as the host stores it
    int prepared_read = 0;  // read back by the item's reading pattern
    std::map<sweep_cause, int> causes;
};

// The least share (percent) of texts each item must read back: the full sweep's rates
// when they were measured, rounded down to allow the sample of the sanitizer build.
// Items 34 to 43 show no full date and read nothing back.
struct item_floor {
    int item;
    double percent;
};

constexpr item_floor FLOORS[] = {
    {28, 100},  {29, 100},  {30, 99.0}, {31, 97.0}, {32, 96.5}, {33, 98.5}, {44, 100}, {45, 100},
    {46, 100},  {47, 100},  {48, 98.5}, {49, 97.0}, {50, 96.5}, {51, 98.5}, {52, 100}, {53, 100},
    {54, 100},  {55, 100},  {56, 100},  {57, 100},  {58, 100},
};

double floor_of(int item) {
    for (const item_floor& f : FLOORS) {
        if (f.item == item) return f.percent;
    }
    return 0;
}

std::string percent(int part, int whole) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << (whole == 0 ? 0.0 : 100.0 * part / whole) << "%";
    return out.str();
}

// The rate by item (as the host stores the item, and by its reading pattern), the
// failures of each item by cause, and the totals by cause.
void print_rates(std::ostream& out, int locales, int stride, const std::map<int, item_result>& results,
                 const std::map<sweep_cause, int>& total_by_cause) {
    out << "reading sweep: " << locales << " locales" << (stride > 1 ? " (every " + std::to_string(stride) + "th)" : "")
        << ", " << std::size(VALUES) << " values each\n";
    out << "item key                      stored item   reading pattern   failures by cause\n";
    int cases = 0;
    int raw = 0;
    int prepared = 0;
    for (const auto& [number, r] : results) {
        cases += r.cases;
        raw += r.raw_read;
        prepared += r.prepared_read;
        out << std::setw(4) << number << " " << std::left << std::setw(24) << item_catalog[number].key << std::right
            << std::setw(13) << percent(r.raw_read, r.cases) << std::setw(18) << percent(r.prepared_read, r.cases)
            << "   ";
        for (const auto& [cause, count] : r.causes) out << cause_name(cause) << " " << count << "; ";
        out << "\n";
    }
    out << "all  " << std::setw(37) << percent(raw, cases) << std::setw(18) << percent(prepared, cases) << " of "
        << cases << " texts\n";
    const auto no_date = total_by_cause.find(sweep_cause::no_full_date);
    const int readable = cases - (no_date == total_by_cause.end() ? 0 : no_date->second);
    out << "items that show a whole date or time: " << readable << " texts, read back " << percent(raw, readable)
        << " by the stored items, " << percent(prepared, readable) << " by their reading patterns\n";
    for (const auto& [cause, count] : total_by_cause) out << "  " << cause_name(cause) << ": " << count << "\n";
}

int env_int(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text == nullptr ? fallback : std::atoi(text);
}

class reading_sweep : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        module = refhost::loaded_module::load(KLOC_MODULE_PATH, host, &error);
        ASSERT_TRUE(module) << error;
        host.set_encoding(refhost::encoding::utf8);
    }

    // The text slot 1, 2 or 3 writes for the value by the item; empty when not written.
    std::optional<std::string> write(void* locale, value_kind kind, int item, const sweep_value& v) {
        std::array<char, 512> field{};
        std::int32_t width = static_cast<std::int32_t>(field.size());
        std::int32_t status = 0;
        switch (kind) {
            case value_kind::date:
                status = module->format_date()(locale, field.data(), &width, nullptr, item, v.date);
                break;
            case value_kind::datetime:
                status = module->format_datetime()(locale, field.data(), &width, nullptr, item,
                                                   v.date * SECONDS_PER_DAY + v.time);
                break;
            case value_kind::time:
                status = module->format_time()(locale, field.data(), &width, nullptr, item, v.time);
                break;
        }
        if (status != KLOC_OK) return std::nullopt;
        return std::string(field.data(), static_cast<std::size_t>(width));
    }

    // Slot 4, 5 or 6 on the text; the value, or nothing when the slot did not succeed.
    std::optional<double> read(void* locale, value_kind kind, const std::string& text, const char* pattern,
                               std::int32_t pattern_length) {
        kloc_read_fn slot = kind == value_kind::date       ? module->read_date()
                            : kind == value_kind::datetime ? module->read_datetime()
                                                           : module->read_time();
        double out = std::nan("");
        const std::int32_t status = slot(locale, text.data(), static_cast<std::int32_t>(text.size()), pattern,
                                         pattern_length, &out);
        if (status != KLOC_OK && status != KLOC_PARTIAL) return std::nullopt;
        return out;
    }

    // Writes the value by the item and reads it back by the stored item and by the
    // reading pattern, counting both in `result`; the cause when the reading pattern
    // does not give the value back.
    std::optional<sweep_cause> write_and_read(void* locale, const sweep_item& item, const std::string& reading,
                                              const sweep_value& v, item_result& result, std::string& written) {
        ++result.cases;
        const std::optional<std::string> text = write(locale, item.kind, item.number, v);
        if (!text) return sweep_cause::not_written;
        written = *text;
        const double expected = expected_value(item.kind, reading, v.date, v.time);
        const std::optional<double> stored = read(locale, item.kind, *text, nullptr, item.number);
        if (stored && *stored == expected) ++result.raw_read;
        const std::optional<double> prepared =
            read(locale, item.kind, *text, reading.data(), static_cast<std::int32_t>(reading.size()));
        if (prepared && *prepared == expected) {
            ++result.prepared_read;
            return std::nullopt;
        }
        const auto date = static_cast<std::int64_t>(v.date);
        const int month = refhost::civil_from_host_date(date).month;
        const int weekday = refhost::host_weekday_of(date) - 1;  // 0 Sunday
        return find_cause(item.kind, reading, *text, month, weekday,
                          [&](int n) { return host.item(locale, n).value_or(""); });
    }

    refhost::reference_host host;
    std::unique_ptr<refhost::loaded_module> module;
};

TEST_F(reading_sweep, every_pattern_item_reads_back_what_it_writes) {
    const int stride = std::max(1, env_int("KLOC_SWEEP_STRIDE", 1));
    const bool dump = env_int("KLOC_SWEEP_DUMP", 0) != 0;
    const std::vector<std::string>& names = refhost::icu_locale_names();
    std::map<int, item_result> results;
    std::map<sweep_cause, int> total_by_cause;
    int locales = 0;
    for (std::size_t n = 0; n < names.size(); n += static_cast<std::size_t>(stride)) {
        void* locale = host.locale(names[n]);
        // A zone in force, so that the zone directives write text as a host's would.
        host.set_zone(locale, "ASIA/TOKYO", "JST", 9 * 3600.0, false, 0);
        ++locales;
        for (const sweep_item& item : sweep_items()) {
            const std::string reading = refhost::item_reading_pattern(host, locale, item.number).value_or("");
            item_result& result = results[item.number];
            for (const sweep_value& v : VALUES) {
                std::string text;
                const std::optional<sweep_cause> cause = write_and_read(locale, item, reading, v, result, text);
                if (!cause) continue;
                ++result.causes[*cause];
                ++total_by_cause[*cause];
                if (dump) {
                    std::cout << "FAIL " << names[n] << " " << item.number << " " << cause_name(*cause) << " ["
                              << host.item(locale, item.number).value_or("") << "] read by [" << reading << "]: ["
                              << text << "]\n";
                }
            }
        }
    }
    print_rates(std::cout, locales, stride, results, total_by_cause);
    for (const auto& [number, r] : results) {
        const double rate = 100.0 * r.prepared_read / r.cases;
        EXPECT_GE(rate, floor_of(number)) << item_catalog[number].key << " reads back less often than before";
    }
    EXPECT_EQ(total_by_cause[sweep_cause::unexplained], 0) << "failures without a known cause (KLOC_SWEEP_DUMP=1 lists them)";
    EXPECT_EQ(total_by_cause[sweep_cause::not_written], 0) << "items the formatter refused";
}

}  // namespace
}  // namespace kloc::testing
