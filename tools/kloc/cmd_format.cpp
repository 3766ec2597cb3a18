// kloc format date|datetime|time VALUE [PATTERN]: one value written by slot 1, 2 or 3
// (the common option --zone NAME sets the zone in force for the call).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/calendar.h"
#include "kloc/item_catalog.h"
#include "kloc/records.h"
#include "kloc/slots.h"
#include "kloc/status.h"
#include "tools/kloc/tool.h"
#include "tools/kloc/values.h"

namespace kloc::tool {
namespace {

// Turns one date, datetime or time value into text through the module's format slots. run_format
// takes the options off the argument list, parse_value turns the VALUE text into a double, and
// that number goes to a slot together with either a pattern or a locale item number. The kind
// decides which text forms are read, which item is the default and which slot is called. Wrong
// usage is thrown as usage_error, while a status other than KLOC_OK is reported on stderr and
// gives exit code 1.
enum class value_kind { date, datetime, time };

constexpr long LONGEST_SELECTOR_PATTERN = 0xFFF;  // longer lengths would carry the decimals bit
constexpr long WIDEST_FIELD = 65536;

const char* const VALUE_FORMS =
    "expected YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS[.F]], H:MM[:SS[.F]], a number or now";

// A small reader over the VALUE text; every step checks what is left.
struct reader {
    std::string_view text;
    // Index of the next unread byte, at most text.size(). A failed step can leave it part way
    // through the text, so a reader is given up after the first false.
    std::size_t at = 0;

    bool done() const { return at == text.size(); }
    bool take(char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    // Up to max_digits decimal digits (at least one) as a number.
    bool digits(std::size_t min_digits, std::size_t max_digits, long* out) {
        std::size_t n = 0;
        long value = 0;
        while (at < text.size() && n < max_digits && text[at] >= '0' && text[at] <= '9') {
            // The widest call allows nine digits, so the value stays below 1000000000 and fits a
            // 32-bit long.
            value = value * 10 + (text[at] - '0');
            ++at;
            ++n;
        }
        if (n < min_digits) return false;
        // With two digits allowed, "123" stops after 12 and is refused here, instead of leaving
        // the 3 to the next step.
        if (at < text.size() && text[at] >= '0' && text[at] <= '9') return false;  // too many digits
        *out = value;
        return true;
    }
    // '.' and at least one digit, as a fraction.
    bool fraction(double* out) {
        *out = 0;
        // No point at all is a success with fraction 0; a point without a digit after it fails
        // through n.
        if (!take('.')) return true;
        double scale = 0.1;
        std::size_t n = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // ".25" adds 2 * 0.1 and then 5 * 0.01. Digits after the 17th are below what a double
            // can show, so they are consumed but not added.
            if (n < 17) *out += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
            ++n;
        }
        return n > 0;
    }
};

// "[-+]digits[.digits][e[-+]digits]" as a finite double.
bool parse_number(std::string_view text, double* out) {
    // The form is checked by hand because strtod alone would also take "inf", "nan" and
    // hexadecimal. A date such as 2024-03-01 stops at its first inner '-', fails the end test
    // below and is left to the date reader.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t mantissa = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissa;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissa;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-" do
    // not.
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        std::size_t exponent = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent;
        if (exponent == 0) return false;
    }
    if (i != text.size()) return false;
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    *out = std::strtod(copy.c_str(), nullptr);
    // A well-formed number can still overflow: "1e999" becomes infinity and is refused.
    return std::isfinite(*out);
}

// YYYY-MM-DD as a day count from 1 January 1960.
bool parse_iso_date(reader& r, double* days) {
    long year = 0;
    long month = 0;
    long day = 0;
    if (!r.digits(4, 5, &year) || !r.take('-') || !r.digits(2, 2, &month) || !r.take('-') ||
        !r.digits(2, 2, &day)) {
        return false;
    }
    // The month is tested first, so days_in_month is asked only about months 1 to 12.
    if (month < 1 || month > 12 || day < 1 || day > refhost::days_in_month(year, static_cast<int>(month))) {
        return false;
    }
    *days = static_cast<double>(refhost::host_date_from_civil(year, static_cast<int>(month), static_cast<int>(day)));
    return true;
}

// H:MM[:SS[.F]] as seconds; hours unbounded when `any_hour`, else 0 to 23.
bool parse_clock(reader& r, bool any_hour, double* seconds) {
    long hour = 0;
    long minute = 0;
    long second = 0;
    double fraction = 0;
    // A time value may run past one day: "100:30" is 100 * 3600 + 30 * 60 = 361800 seconds. The
    // clock of a datetime has at most two hour digits.
    if (!r.digits(1, any_hour ? 9 : 2, &hour) || !r.take(':') || !r.digits(2, 2, &minute)) return false;
    // Seconds are optional, but a second colon demands them, and a fraction is read only after
    // them. "1:30.5" therefore leaves ".5" unread and fails the caller's done() test.
    if (r.take(':') && (!r.digits(2, 2, &second) || !r.fraction(&fraction))) return false;
    if ((!any_hour && hour > 23) || minute > 59 || second > 59) return false;
    *seconds = static_cast<double>(hour) * 3600 + static_cast<double>(minute) * 60 + static_cast<double>(second) +
               fraction;
    return true;
}

// The host's current local datetime split into the kind's value: today's date, the
// datetime itself or the time of day.
double current_value(const session& s, value_kind kind) {
    const double now = host_now(s);
    // Rounding down, not toward zero, keeps the time of day positive before 1960: for -3600 the
    // day is -1 and the time is -3600 + 86400 = 82800, which is 23:00.
    const double today = std::floor(now / refhost::SECONDS_PER_DAY);
    switch (kind) {
        case value_kind::date: return today;
        case value_kind::datetime: return now;
        case value_kind::time: return now - today * refhost::SECONDS_PER_DAY;
    }
    return now;
}

double parse_value(const session& s, value_kind kind, const std::string& text) {
    if (text == "now") return current_value(s, kind);
    if (text == ".") return std::bit_cast<double>(MISSING_VALUE_BITS);  // the host's missing value
    double number = 0;
    // Plain numbers come before the date and clock forms and are taken as the host's own value:
    // days for a date, seconds for a datetime or time. "20240301" is thus a day count, not a date
    // in March.
    if (parse_number(text, &number)) return number;
    reader r{text};
    double value = 0;
    bool ok = false;
    switch (kind) {
        case value_kind::date: ok = parse_iso_date(r, &value) && r.done(); break;
        case value_kind::time: ok = parse_clock(r, true, &value) && r.done(); break;
        case value_kind::datetime: {
            double days = 0;
            double clock = 0;
            ok = parse_iso_date(r, &days);
            // A date alone is a full datetime at midnight, because clock keeps its 0.
            if (ok && !r.done()) ok = (r.take('T') || r.take(' ')) && parse_clock(r, false, &clock);
            ok = ok && r.done();
            // 1960-01-02T01:00 gives 1 * 86400 + 3600 = 90000. After a failed step the sum means
            // nothing, and the throw below drops it.
            value = days * refhost::SECONDS_PER_DAY + clock;
            break;
        }
    }
    if (!ok) throw usage_error("bad VALUE " + quote_input(text) + ": " + VALUE_FORMS);
    return value;
}

value_kind parse_kind(const std::string& text) {
    if (text == "date") return value_kind::date;
    if (text == "datetime") return value_kind::datetime;
    if (text == "time") return value_kind::time;
    throw usage_error("format needs date, datetime or time, not " + quote_input(text));
}

std::int32_t default_item(value_kind kind) {
    switch (kind) {
        case value_kind::date: return ITEM_DATE_FORMAT;
        case value_kind::datetime: return ITEM_DATETIME_FORMAT;
        case value_kind::time: return ITEM_TIME_FORMAT;
    }
    return ITEM_DATE_FORMAT;
}

// The pattern item of --item: a number from 1 or a key.
std::int32_t pattern_item(const std::string& text) {
    const std::int32_t item = parse_item(text);
    if (item < 1 || item >= ITEM_COUNT) {
        throw usage_error("--item must be an item number from 1 to " + std::to_string(ITEM_COUNT - 1) +
                          " or an item key, not " + quote_input(text));
    }
    return item;
}

}  // namespace

int run_format(session& s, arguments& args) {
    const std::optional<std::string> item_text = take_option(args, "--item");
    const std::optional<std::string> width_text = take_option(args, "--width");
    const std::optional<std::string> decimals_text = take_option(args, "--decimals");
    const bool unrounded = take_flag(args, "--unrounded");
    const bool as_field = take_flag(args, "--field");
    end_options(args);
    if (args.size() < 2) throw usage_error("format needs date|datetime|time and a VALUE");
    expect_no_more(args, 3);
    const value_kind kind = parse_kind(args[0]);
    const double value = parse_value(s, kind, args[1]);
    const std::optional<std::string> pattern = args.size() > 2 ? std::optional(args[2]) : std::nullopt;
    if (pattern && item_text) throw usage_error("give a PATTERN or --item, not both");

    const std::int32_t item = item_text ? pattern_item(*item_text) : default_item(kind);
    // A negative width asks for right-aligned text in a field of its absolute size. The range also
    // bounds the buffer allocated below.
    const auto width = static_cast<std::int32_t>(
        width_text ? parse_integer(*width_text, -WIDEST_FIELD, WIDEST_FIELD, "--width") : 512);
    // The date slot has no parameter for decimals, so these options would be lost without a word.
    if (kind == value_kind::date && (decimals_text || unrounded)) {
        throw usage_error("--decimals and --unrounded are for datetime and time");
    }
    // The pattern length shares the selector with SELECTOR_HAS_DECIMALS and must stay within the
    // low twelve bits. The date slot gets the plain length, so dates are not held to this limit.
    if (kind != value_kind::date && pattern && static_cast<long>(pattern->size()) > LONGEST_SELECTOR_PATTERN) {
        throw usage_error("a datetime or time PATTERN is at most 4095 bytes");
    }
    const bool has_decimals = decimals_text || unrounded;
    // The count, 0 to 31, and the unrounded flag share one word. With --unrounded alone the count
    // is 0, and has_decimals still tells the slot to look at the word.
    std::int32_t decimals_word = decimals_text ? static_cast<std::int32_t>(parse_integer(*decimals_text, 0, 31, "--decimals")) : 0;
    if (unrounded) decimals_word |= DECIMALS_UNROUNDED;

    // The missing value is written as no text, as the other front doors write it.
    if (is_missing(value)) {
        std::cout << shown_text({}, std::string(static_cast<std::size_t>(width_text ? std::abs(width) : 0), ' '), as_field)
                  << "\n";
        return 0;
    }
    // The extra byte keeps the buffer non-empty for width 0; it is not part of the field and is
    // left out of whole below.
    std::vector<char> field(static_cast<std::size_t>(width < 0 ? -width : width) + 1, '\0');
    // The slot gets the width by address and hands back the written length in it, so width itself
    // keeps the sign that decides the alignment.
    std::int32_t width_variable = width;
    std::int32_t status = 0;
    // A null pattern goes with an item number in the next argument, a pattern with its length.
    const char* pattern_text = pattern ? pattern->data() : nullptr;
    const auto length = static_cast<std::int32_t>(pattern ? pattern->size() : 0);
    if (kind == value_kind::date) {
        status = s.module->format_date()(s.locale, field.data(), &width_variable, pattern_text,
                                         pattern ? length : item, value);
    } else {
        std::int32_t selector = pattern ? length : item;
        if (has_decimals) selector |= SELECTOR_HAS_DECIMALS;
        auto slot = kind == value_kind::datetime ? s.module->format_datetime() : s.module->format_time();
        status = slot(s.locale, field.data(), &width_variable, pattern_text, selector, value, decimals_word);
    }

    if (status == KLOC_OK || status == KLOC_CUT) {
        // The field holds the text at its start, or right-aligned at its end; a cut text
        // fills the whole field.
        const std::string_view whole(field.data(), field.size() - 1);
        const auto written = static_cast<std::size_t>(std::max(width_variable, 0));
        // With --width -20 and 10 bytes written, the text is the last 10 of the 20 bytes. The
        // minimum keeps a larger reported length inside the field.
        const std::size_t text_length = status == KLOC_CUT ? whole.size() : std::min(whole.size(), written);
        const std::string_view text =
            width < 0 ? whole.substr(whole.size() - text_length) : whole.substr(0, text_length);
        // --field shows the field of the --width given; without one, the text alone.
        std::cout << shown_text(text, width_text ? whole : text, as_field) << "\n";
    }
    // A cut text has been printed by now, but it still ends with exit code 1.
    if (status != KLOC_OK) {
        std::cerr << "kloc: status " << status << ": " << status_meaning(status) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace kloc::tool
