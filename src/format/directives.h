// Writing one directive: the datum it stands for, at the end of the output. The data
// most patterns show (names, two-digit numbers, the year, the clock) are written here,
// inline in the engine's switch, so that the value and the output stay in the engine's
// registers; the rarer ones (weeks, zones, fractions, wide numbers) are written out of
// line by directives.cpp.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "format/directive_table.h"
#include "format/era_years.h"
#include "format/text_area.h"
#include "format/value_parts.h"
#include "format/zone_tail.h"
#include "kloc/item_catalog.h"
#include "numeric/text_utils.h"

namespace kloc {

// How the directive was written, as the engine read it.
struct directive_style {
    bool pad_none;  // after '#': natural widths and stand-alone names
    bool era;       // a '+' has been seen in the pattern
};

// Fill of a number: the pad mode's ('0' with the width, or the natural width after
// '#'), or always blanks, or always zeros, or always the natural width.
enum class fill_rule : std::uint8_t { pad_mode, blank, zero, natural };

struct number_form {
    std::int32_t width;
    fill_rule fill;
    bool wide_by_host = false;         // above 99 written in full by the host's print
    std::int32_t fraction_digits = 0;  // seconds: fraction digits that follow
};

// `value` truncated (negative as 0) in the form's width and fill; "**" when missing.
void write_any_number(double value, const number_form& form, const directive_style& style, value_parts& v,
                      text_area& out);

// Appends the text of a datum that write_directive does not write inline: weeks, zones,
// quarters, padded names, whole days, the day of the year, rounded seconds.
void write_rare_directive(datum what, const directive_style& style, value_parts& value, text_area& out,
                          zone_tail& tail);

namespace directive_parts {

inline constexpr char MISSING_MARKER[] = "**";
inline constexpr std::int32_t MISSING_MARKER_LENGTH = 2;
inline constexpr std::int32_t ITEM_LOCID = item_number_of_key("LOCID");

// "00" to "99", for the two-digit numbers that most directives write.
inline constexpr auto DIGIT_PAIRS = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// The two digits of n (0 .. 99) at `at`, in one two-byte copy: a pair of pairs makes
// a year.
inline void put_digit_pair(char* at, std::size_t n) { std::memcpy(at, &DIGIT_PAIRS[2 * n], 2); }

inline void write_missing(text_area& out) { out.append(MISSING_MARKER, MISSING_MARKER_LENGTH); }

// write_any_number, with the cases most directives meet handled here: a value from 0
// to 99 in two zero-filled digits or in its natural width, and a year in four digits.
[[gnu::always_inline]] inline void write_number(double value, const number_form& form, const directive_style& style, value_parts& v,
                         text_area& out) {
    if (form.fraction_digits == 0 && form.width == 4 && form.fill == fill_rule::zero && value >= 0 &&
        value < 10000) {
        if (char* four = out.claim(4)) {
            const auto n = static_cast<std::size_t>(value);
            put_digit_pair(four, n / 100);
            put_digit_pair(four + 2, n % 100);
            return;
        }
    } else if (form.fraction_digits == 0 && value >= 0 && value <= 99) {
        const auto n = static_cast<std::size_t>(value);
        const bool natural =
            form.fill == fill_rule::natural || (form.fill == fill_rule::pad_mode && style.pad_none);
        if (natural) {
            const std::int32_t digits = n < 10 ? 1 : 2;
            if (char* at = out.claim(digits)) {
                if (digits == 1) {
                    at[0] = static_cast<char>('0' + n);
                } else {
                    at[0] = DIGIT_PAIRS[2 * n];
                    at[1] = DIGIT_PAIRS[2 * n + 1];
                }
                return;
            }
        } else if (form.width == 2 && form.fill == fill_rule::pad_mode) {
            if (char* two = out.claim(2)) {
                two[0] = DIGIT_PAIRS[2 * n];
                two[1] = DIGIT_PAIRS[2 * n + 1];
                return;
            }
        }
    }
    write_any_number(value, form, style, v, out);
}

inline std::int32_t name_length(const locale_item& item) {
    const std::int32_t length = item.length;
    if (length < 0) return 0;
    return min_int(length, static_cast<std::int32_t>(sizeof item.text));
}

struct item_run {
    std::int32_t first_item;
    std::int32_t length;
};

// Entry `index` of an item run, read `index` records after the run's first item;
// blank-filled to the run's longest entry when padded. When the index is outside the
// run or the host cannot supply the item, the two-byte `fallback` instead. Inline in
// each writer: the run, the padding and the fallback are then constants there.
[[gnu::always_inline]] inline void write_item_text(item_run run, std::int32_t index, bool padded, value_parts& v,
                                                   text_area& out, const char* fallback = MISSING_MARKER) {
    const locale_item* first = nullptr;
    if (index < 0 || index >= run.length || (first = v.item(run.first_item)) == nullptr) {
        out.append(fallback, 2);
        return;
    }
    const locale_item& item = first[index];
    const std::int32_t length = name_length(item);
    out.append_record_text(item.text, length);
    if (!padded) return;
    std::int32_t longest = 0;
    for (std::int32_t k = 0; k < run.length; ++k) {
        const std::int32_t n = name_length(first[k]);
        if (n > longest) longest = n;
    }
    for (std::int32_t k = length; k < longest; ++k) out.append_byte(' ');
}

// The runs of names, by pad mode: the stand-alone set after '#'.
inline item_run weekdays(bool alone) { return {alone ? ITEM_SA_DAY1 : ITEM_DAY1, 7}; }
inline item_run weekday_abbrevs(bool alone) { return {alone ? ITEM_SA_ABDAY1 : ITEM_ABDAY1, 7}; }
inline item_run months(bool alone) { return {alone ? ITEM_SA_MON01 : ITEM_MON01, 12}; }
inline item_run month_abbrevs(bool alone) { return {alone ? ITEM_SA_ABMON01 : ITEM_ABMON01, 12}; }

// Index into a month run (0 .. 11), or -1 when the month is missing or not 1 to 12.
inline std::int32_t month_index(value_parts& v) {
    const double month = v.month();
    // A missing month (a NaN or an infinity) fails the test as well.
    if (!(month >= 1 && month < 13)) return -1;
    return static_cast<std::int32_t>(month) - 1;
}

// The year shown: the calendar year, or after a '+' its era year by the locale's LOCID.
// Inline in the year writers, which call it once each.
[[gnu::always_inline]] inline double shown_year(value_parts& v, bool era) {
    const double year = v.year();
    if (!era || is_missing(year)) return year;
    const locale_item* locid = v.item(ITEM_LOCID);
    if (locid == nullptr) return year;
    return static_cast<double>(era_year(truncate_to_int32_saturating(year), v.date(), locid->text, locid->length));
}

inline double last_two_digits(double year) {
    return is_missing(year) ? year : std::fmod(std::trunc(year), 100.0);
}

inline constexpr number_form two_digits{2, fill_rule::pad_mode};
inline constexpr number_form two_digits_blank{2, fill_rule::blank};
inline constexpr number_form hour_digits{2, fill_rule::pad_mode, true};
inline constexpr number_form four_digits{4, fill_rule::zero};

[[gnu::always_inline]] inline void write_hour(const directive_style& style, value_parts& v, text_area& out) {
    write_number(v.hour(), hour_digits, style, v, out);
}
[[gnu::always_inline]] inline void write_minute(const directive_style& style, value_parts& v, text_area& out) {
    write_number(v.minute(), two_digits, style, v, out);
}
// Seconds without fraction (the clock's, and rounded ones when the caller has rounded).
[[gnu::always_inline]] inline void write_whole_second(const directive_style& style, value_parts& v, text_area& out) {
    write_number(v.second(), two_digits, style, v, out);
}

}  // namespace directive_parts

// Appends the text of `what` to `out`; a numeric zone offset is also recorded in `tail`.
// False, with nothing written, for an unrecognised directive. Inline: the engine's
// switch over the datum becomes a jump table, each case writing straight into the
// output, and the unrecognised case jumps to the engine's error.
[[gnu::always_inline]] inline bool write_directive(datum what, const directive_style& style, value_parts& v,
                                                   text_area& out, zone_tail& tail) {
    using namespace directive_parts;
    switch (what) {
        case datum::unrecognised:
            return false;
        case datum::nothing:
            return true;
        case datum::percent_sign:
            out.append("%", 1);
            return true;
        case datum::weekday_name:
            write_item_text(weekdays(style.pad_none), v.weekday(), false, v, out);
            return true;
        case datum::weekday_abbrev:
            write_item_text(weekday_abbrevs(style.pad_none), v.weekday(), false, v, out);
            return true;
        case datum::month_name:
            write_item_text(months(style.pad_none), month_index(v), false, v, out);
            return true;
        case datum::month_abbrev:
            write_item_text(month_abbrevs(style.pad_none), month_index(v), false, v, out);
            return true;
        case datum::day_of_month:
            write_number(v.day(), two_digits, style, v, out);
            return true;
        case datum::day_of_month_blank:
            write_number(v.day(), two_digits_blank, style, v, out);
            return true;
        case datum::month_number:
            write_number(v.month(), two_digits, style, v, out);
            return true;
        case datum::month_number_blank:
            write_number(v.month(), two_digits_blank, style, v, out);
            return true;
        case datum::hour:
            write_hour(style, v, out);
            return true;
        case datum::hour_12:
            write_number(v.hour12() == 0 ? 12 : v.hour12(), two_digits, style, v, out);
            return true;
        case datum::minute:
            write_minute(style, v, out);
            return true;
        case datum::second:
            // A fraction when the caller has rounded.
            if (v.unrounded() || v.decimals() == 0) {
                write_whole_second(style, v, out);
                return true;
            }
            write_any_number(v.second(), {2, fill_rule::pad_mode, false, v.decimals()}, style, v, out);
            return true;
        case datum::second_whole:
            write_whole_second(style, v, out);
            return true;
        case datum::clock:
            // hour ':' minute ':' second, the seconds without fraction.
            write_hour(style, v, out);
            out.append_byte(':');
            write_minute(style, v, out);
            out.append_byte(':');
            write_whole_second(style, v, out);
            return true;
        case datum::designator: {
            if (is_missing(v.hour())) {
                write_missing(out);
                return true;
            }
            const double hour = v.hour();
            const bool morning =
                hour >= 0 && hour < 24 ? hour < 12 : truncate_to_int32_saturating(hour) % 24 < 12;
            write_item_text({morning ? ITEM_AM : ITEM_PM, 1}, 0, false, v, out, morning ? "AM" : "PM");
            return true;
        }
        case datum::year:
            write_number(shown_year(v, style.era), four_digits, style, v, out);
            return true;
        case datum::year_two_digits:
            write_number(last_two_digits(shown_year(v, style.era)), two_digits, style, v, out);
            return true;
        default:
            write_rare_directive(what, style, v, out, tail);
            return true;
    }
}

}  // namespace kloc
