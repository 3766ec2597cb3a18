// The front doors' reading of written dates, datetimes and times.
#include "host/date_reading.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/calendar.h"
#include "host/date_input.h"
#include "host/host_text.h"
#include "host/icu_locale.h"
#include "host/reference_host.h"
#include "kloc/item_catalog.h"
#include "kloc/status.h"

namespace kloc::refhost {
namespace {

constexpr double SECONDS_PER_DAY = 86400;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where lenient reading ends a token.
bool ends_token(char c) { return c == ' ' || c == '-' || c == '.' || c == '/' || c == ':' || c == ','; }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_nocase(std::string_view text, std::string_view start) {
    if (start.empty() || text.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (ascii_lower(text[i]) != ascii_lower(start[i])) return false;
    }
    return true;
}

// The directive letters of a '%' pattern in order, '%%' left out.
std::string directives_of(std::string_view pattern) {
    std::string letters;
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        std::size_t k = i + 1;
        while (k < pattern.size() && std::string_view("#0123456789+?-_^").find(pattern[k]) != std::string_view::npos) {
            ++k;
        }
        if (k >= pattern.size()) break;
        if (pattern[k] != '%') letters += pattern[k];
        i = k;
    }
    return letters;
}

bool is_digit_field(char letter) { return std::string_view("deHImMSyY").find(letter) != std::string_view::npos; }

struct designators {
    std::string am;
    std::string pm;
};

// The length of the locale's AM or PM text at the start of `text`, ending where a token
// ends ("AM" of "Amazon Time" is none), 0 when neither is.
std::size_t designator_at(std::string_view text, const designators& d) {
    for (const std::string* t : {&d.am, &d.pm}) {
        if (!starts_with_nocase(text, *t)) continue;
        const std::size_t n = t->size();
        if (n == text.size() || ends_token(text[n]) || is_digit(text[n]) || ends_token((*t)[n - 1])) return n;
    }
    return 0;
}

// A designator that is not ASCII glued to the word before it and followed by the time
// or a blank ("星期五下午11:59"): the reader finds designators only as tokens of their
// own. One inside a word ("م" of "ديسمبر") is left alone.
void set_off_designators(std::string& text, const designators& d) {
    for (const std::string* t : {&d.am, &d.pm}) {
        if (t->empty() || static_cast<unsigned char>((*t)[0]) < 0x80) continue;
        for (std::size_t at = text.find(*t, 1); at != std::string::npos; at = text.find(*t, at + t->size() + 1)) {
            const char before = text[at - 1];
            const std::size_t after = at + t->size();
            if (before == ' ' || is_digit(before)) continue;
            if (after < text.size() && text[after] != ' ' && !is_digit(text[after])) continue;
            text.insert(at, 1, ' ');
            ++at;
        }
    }
}

// Whether the pattern's last field (zone directives aside) is a digit field or the
// designator: then nothing after the text's last digits is read but a designator.
bool cuts_after(std::string_view letters) {
    std::size_t last = letters.size();
    while (last > 0 && (letters[last - 1] == 'Z' || letters[last - 1] == 'z')) --last;
    return last > 0 && (is_digit_field(letters[last - 1]) || letters[last - 1] == 'p');
}

// A two-letter "am" or "pm" (any case) as the reader's designator scan takes it.
bool short_designator_at(std::string_view text) {
    if (text.size() < 2 || !(starts_with_nocase(text, "am") || starts_with_nocase(text, "pm"))) return false;
    return text.size() == 2 || text[2] == ' ';
}

// Cuts what follows the text's last digits, keeping a designator after them: the
// locale's own, or right after them a two-letter "am"/"pm" where the pattern reads a
// designator or it ends the text ("Am Uilíoch Lárnach" after a 24-hour time is a zone's
// name).
void cut_after_last_digits(std::string& text, const designators& d, bool pattern_has_designator) {
    std::size_t end = text.size();
    while (end > 0 && !is_digit(text[end - 1])) --end;
    if (end == 0) return;
    std::size_t next = end;
    while (next < text.size() && text[next] == ' ') ++next;
    const std::string_view rest = std::string_view(text).substr(next);
    // The locale's designator anywhere after the digits (bg "ч. пр.об."), at a word's start.
    for (std::size_t at = 0; at < rest.size(); ++at) {
        if (at > 0 && rest[at - 1] != ' ' && !ends_token(rest[at - 1])) continue;
        if (const std::size_t n = designator_at(rest.substr(at), d); n > 0) {
            text.resize(next + at + n);
            return;
        }
    }
    if (short_designator_at(rest) && (pattern_has_designator || rest.size() == 2)) {
        end = next + 2;
    }
    text.resize(end);
}

// A zone written as an offset from UTC glued to its word ("GMT+9", "日GMT+09:00",
// "UTC-5", "+9 GMT") is one token for the zone directive, which reads over one token:
// the sign and the offset's digits are dropped. Only for a pattern with a zone
// directive and no sign of its own.
void drop_zone_offsets(std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // After a letter either sign; alone ("+9 GMT") only '+', which no date uses.
        const bool after_word = i > 0 && text[i - 1] != ' ' && !is_digit(text[i - 1]) && (c == '+' || c == '-');
        const bool alone = (i == 0 || text[i - 1] == ' ') && c == '+';
        if ((after_word || alone) && i + 1 < text.size() && is_digit(text[i + 1])) {
            std::size_t end = i + 1;
            while (end < text.size() && (is_digit(text[end]) || (text[end] == ':' && end + 1 < text.size() &&
                                                                 is_digit(text[end + 1])))) {
                ++end;
            }
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    text = std::move(out);
}

// The glue ", " that ICU's styles put after a number, between a date and a time ("99,
// 11:59"), where the pattern has none: a comma ends no token, so "99," would not read
// as a year. A comma in a name ("siɛyɛ́, oóli") stays.
void drop_commas(std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',' && i > 0 && is_digit(text[i - 1]) && i + 1 < text.size() && text[i + 1] == ' ') continue;
        out += text[i];
    }
    text = std::move(out);
}

// The other readings of a zone directive before other fields ("%Z %H:%M:%S"): the zone
// may write nothing (no zone in force: the text is then " 13:45:10"), or a name of
// several words ("Japan Standard Time", "Giờ Chuẩn Nhật Bản"), where the directive reads
// over one token. The pattern without it, and with one to five more tokens read over
// after it; none when the pattern has no such directive. Shifted the wrong way, the
// fields after it read too little, or values the text's digits do not show.
constexpr int MORE_ZONE_WORDS = 5;

std::vector<std::string> zone_variants(std::string_view pattern) {
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (pattern[i + 1] != 'Z') {
            ++i;
            continue;
        }
        std::size_t end = i + 2;
        while (end < pattern.size() && pattern[end] == ' ') ++end;
        if (end + 1 >= pattern.size() || pattern[end] != '%') return {};
        const std::string before(pattern.substr(0, i));
        const std::string after(pattern.substr(end));
        std::vector<std::string> variants{before + after};
        std::string more = "%Z";
        for (int k = 0; k < MORE_ZONE_WORDS; ++k) {
            more += " %j";
            variants.push_back(before + more + " " + after);
        }
        return variants;
    }
    return {};
}

// The text's runs of digits, in order.
std::vector<std::string_view> digit_runs(std::string_view text) {
    std::vector<std::string_view> runs;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!is_digit(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && is_digit(text[end])) ++end;
        runs.push_back(text.substr(i, end - i));
        i = end;
    }
    return runs;
}

// The numbers the text's digit runs spell (of a longer run, its first nine digits).
std::vector<std::int64_t> numbers_in(std::string_view text) {
    std::vector<std::int64_t> numbers;
    for (const std::string_view run : digit_runs(text)) {
        std::int64_t n = 0;
        for (std::size_t k = 0; k < run.size() && k < 9; ++k) n = n * 10 + (run[k] - '0');
        numbers.push_back(n);
    }
    return numbers;
}

// Whether the text's digits show the day and year, and the hour and minute, of a value
// read (the year whole or by its last two digits, the hour on either clock).
bool digits_show(written_kind kind, double value, std::string_view text) {
    const std::vector<std::int64_t> numbers = numbers_in(text);
    const auto shows = [&](std::int64_t n) {
        for (std::int64_t m : numbers) {
            if (m == n) return true;
        }
        return false;
    };
    const double seconds = kind == written_kind::date ? 0 : value - (kind == written_kind::datetime
                                                                          ? std::floor(value / SECONDS_PER_DAY) * SECONDS_PER_DAY
                                                                          : 0);
    if (kind != written_kind::time) {
        const double days = kind == written_kind::date ? value : std::floor(value / SECONDS_PER_DAY);
        const civil_date date = civil_from_host_date(static_cast<std::int64_t>(days));
        if (!shows(date.day) || !(shows(date.year) || shows(date.year % 100))) return false;
    }
    if (kind != written_kind::date) {
        const auto hour = static_cast<std::int64_t>(std::floor(seconds / 3600));
        const auto minute = static_cast<std::int64_t>(std::floor((seconds - hour * 3600.0) / 60));
        if (!(shows(hour) || shows(hour - 12) || (hour % 12 == 0 && shows(12)))) return false;
        if (!shows(minute)) return false;
    }
    return true;
}

bool read_succeeded(std::int32_t status) { return status == KLOC_OK || status == KLOC_CUT || status == KLOC_PARTIAL; }

// How much of the time a status says was read: more is better.
int reading_rank(std::int32_t status) {
    if (status == KLOC_OK || status == KLOC_CUT) return 2;
    return status == KLOC_PARTIAL ? 1 : 0;
}

// Whether a run of digits of `text` spells `year` whole.
bool writes_year(std::string_view text, std::int64_t year) {
    const std::string digits = std::to_string(year);
    const std::vector<std::string_view> runs = digit_runs(text);
    return std::find(runs.begin(), runs.end(), digits) != runs.end();
}

// False when the date read may stand for a year of the locale's own calendar, whose year
// numbers run from `first` to `last`.
bool gregorian_year_read(std::int32_t first, std::int32_t last, written_kind kind, std::string_view text,
                         double value) {
    if (kind == written_kind::time || std::isnan(value)) return true;
    const double days = kind == written_kind::date ? value : std::floor(value / SECONDS_PER_DAY);
    const std::int64_t year = civil_from_host_date(static_cast<std::int64_t>(days)).year;
    if (year >= first && year <= last) return false;
    return writes_year(text, year);
}

// The first token of a name and whether more follow it.
std::string_view first_word(std::string_view name, bool* more) {
    std::size_t end = 0;
    while (end < name.size() && !ends_token(name[end])) ++end;
    std::size_t next = end;
    while (next < name.size() && ends_token(name[next])) ++next;
    *more = next < name.size();
    return name.substr(0, end);
}

// The full names of a run (count names from item `full`) that the reader does not take
// whole, each with its abbreviation (from item `abbreviated`) where that abbreviation is
// no other name's.
void add_abbreviations(const reference_host& host, void* locale, int full, int abbreviated, int count,
                       std::vector<std::pair<std::string, std::string>>& out) {
    std::vector<std::string> names;
    std::vector<std::string> abbreviations;
    for (int k = 0; k < count; ++k) {
        names.push_back(host.item(locale, full + k).value_or(""));
        abbreviations.push_back(host.item(locale, abbreviated + k).value_or(""));
    }
    for (int k = 0; k < count; ++k) {
        const std::string& name = names[static_cast<std::size_t>(k)];
        const std::string& abbreviation = abbreviations[static_cast<std::size_t>(k)];
        if (name.empty() || abbreviation.empty() || name == abbreviation) continue;
        bool more = false;
        const std::string_view first = first_word(name, &more);
        if (!more || !(first.size() <= 2 || first == abbreviation)) continue;
        int same = 0;
        for (const std::string& other : abbreviations) same += other == abbreviation ? 1 : 0;
        if (same == 1) out.emplace_back(name, abbreviation);
    }
}

// Replaces each full name standing as whole words in the text by its abbreviation.
void abbreviate_names(std::string& text, const std::vector<std::pair<std::string, std::string>>& names) {
    for (const auto& [name, abbreviation] : names) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            if ((at > 0 && !ends_token(text[at - 1]) && !is_digit(text[at - 1])) ||
                (end < text.size() && !ends_token(text[end]) && !is_digit(text[end]))) {
                continue;
            }
            text.replace(at, name.size(), abbreviation);
        }
    }
}

// Whether the text holds the locale's AM or PM text, or a two-letter "am" or "pm" token.
bool holds_designator(std::string_view text, const designators& d) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (at > 0 && !ends_token(text[at - 1]) && static_cast<unsigned char>(text[at]) < 0x80 &&
            !is_digit(text[at - 1])) {
            // Inside an ASCII word only the locale's texts count.
            if (designator_at(text.substr(at), d) > 0) return true;
            continue;
        }
        if (designator_at(text.substr(at), d) > 0 || short_designator_at(text.substr(at))) return true;
    }
    return false;
}

}  // namespace

written_text_reader::written_text_reader(const reference_host& host, void* locale, written_kind kind,
                                         kloc_read_fn slot, const char* pattern, std::int32_t pattern_length)
    : locale_(locale), kind_(kind), slot_(slot), has_pattern_(pattern != nullptr),
      pattern_(pattern != nullptr && pattern_length > 0 ? std::string(pattern, static_cast<std::size_t>(pattern_length))
                                                        : std::string()),
      item_(pattern == nullptr ? pattern_length : 0), am_(host.item(locale, ITEM_AM).value_or("")),
      pm_(host.item(locale, ITEM_PM).value_or("")) {
    if (!pattern_.empty()) {
        letters_ = directives_of(pattern_);
        drops_offsets_ = pattern_.find("%Z") != std::string::npos && pattern_.find_first_of("+-") == std::string::npos;
        drops_commas_ = pattern_.find(',') == std::string::npos;
        cuts_after_last_field_ = cuts_after(letters_);
        needs_designator_ = letters_.find('I') != std::string::npos && letters_.find('p') != std::string::npos;
        zone_variants_ = zone_variants(pattern_);
        if (letters_.find_first_of("bB") != std::string::npos) {
            add_abbreviations(host, locale, ITEM_MON01, ITEM_ABMON01, 12, abbreviated_);
        }
        if (letters_.find_first_of("aA") != std::string::npos) {
            add_abbreviations(host, locale, ITEM_DAY1, ITEM_ABDAY1, 7, abbreviated_);
        }
    }
    const own_calendar calendar = own_calendar_of(host.item(locale, ITEM_LOCALE).value_or(""));
    gregorian_ = calendar.gregorian;
    own_first_year_ = calendar.first_year;
    own_last_year_ = calendar.last_year;
}

bool written_text_reader::has_any_name(std::string_view text) const {
    for (const auto& name : abbreviated_) {
        if (text.find(name.first) != std::string_view::npos) return true;
    }
    return false;
}

std::int32_t written_text_reader::call(const std::string_view text, const char* pattern, std::int32_t length,
                                       double* value) const {
    *value = std::nan("");
    return slot_(locale_, text.data(), static_cast<std::int32_t>(text.size()), pattern, length, value);
}

std::int32_t written_text_reader::read(std::string_view text, double* value) const {
    std::int32_t status = read_any_calendar(text, value);
    if (read_succeeded(status) && !gregorian_ &&
        !gregorian_year_read(own_first_year_, own_last_year_, kind_, text, *value)) {
        status = KLOC_FAILED;
        *value = std::nan("");
    }
    return status;
}

bool written_text_reader::refused_for_own_calendar(std::string_view text) const {
    if (gregorian_) return false;
    double value = 0;
    return read_succeeded(read_any_calendar(text, &value)) &&
           !gregorian_year_read(own_first_year_, own_last_year_, kind_, text, value);
}

// read() without the check of the locale's own calendar.
std::int32_t written_text_reader::read_any_calendar(std::string_view text, double* value) const {
    *value = std::nan("");
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) return KLOC_BAD_ARGUMENT;
    // Most texts need nothing done: they are read as they are, without a copy.
    const std::size_t last_digit = text.find_last_of("0123456789");
    const bool work = !ascii_text(text) ||
                      (drops_offsets_ && text.find_first_of("+-") != std::string_view::npos) ||
                      (drops_commas_ && text.find(", ") != std::string_view::npos) ||
                      (cuts_after_last_field_ && last_digit != std::string_view::npos && last_digit + 1 < text.size()) ||
                      has_any_name(text);
    std::string prepared;
    if (work) {
        prepared = prepare_date_input(text);
        const designators d{am_, pm_};
        set_off_designators(prepared, d);
        abbreviate_names(prepared, abbreviated_);
        if (drops_offsets_) drop_zone_offsets(prepared);
        if (drops_commas_) drop_commas(prepared);
        if (cuts_after_last_field_) cut_after_last_digits(prepared, d, letters_.find('p') != std::string::npos);
        text = prepared;
        if (text.size() > static_cast<std::size_t>(INT32_MAX)) return KLOC_BAD_ARGUMENT;  // blanks set in
    }
    const char* pattern = has_pattern_ ? pattern_.data() : nullptr;
    const std::int32_t length = has_pattern_ ? static_cast<std::int32_t>(pattern_.size()) : item_;

    // The reading that reads most of the time wins; two as good that disagree are refused.
    std::int32_t status = call(text, pattern, length, value);
    bool disagree = false;
    for (const std::string& variant : zone_variants_) {
        double other = 0;
        const std::int32_t other_status = call(text, variant.data(), static_cast<std::int32_t>(variant.size()), &other);
        // A shifted reading whose values the text's digits do not show is not one.
        if (!read_succeeded(other_status) || !digits_show(kind_, other, text)) continue;
        if (reading_rank(other_status) > reading_rank(status)) {
            status = other_status;
            *value = other;
            disagree = false;
        } else if (reading_rank(other_status) == reading_rank(status) && read_succeeded(status) && other != *value) {
            disagree = true;
        }
    }
    if (disagree) status = KLOC_FAILED;
    // A 12-hour time without its designator is in the morning or the afternoon; a day
    // period the designators do not hold ("in the evening") leaves the reader none.
    if (read_succeeded(status) && needs_designator_ && !holds_designator(text, designators{am_, pm_})) {
        status = KLOC_FAILED;
    }
    if (!read_succeeded(status)) *value = std::nan("");
    return status;
}

std::int32_t read_written_text(const reference_host& host, void* locale, written_kind kind, kloc_read_fn slot,
                               std::string_view text, const char* pattern, std::int32_t pattern_length,
                               double* value, bool* own_calendar) {
    const written_text_reader reader(host, locale, kind, slot, pattern, pattern_length);
    const std::int32_t status = reader.read(text, value);
    if (own_calendar != nullptr) *own_calendar = status == KLOC_FAILED && reader.refused_for_own_calendar(text);
    return status;
}

}  // namespace kloc::refhost
