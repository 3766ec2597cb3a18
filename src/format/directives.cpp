// The writers of the data that write_directive does not write inline, and the general
// number writer: each chooses what to show (an item run and an index, a number with its
// width and fill, or a zone text) and hands it to one of the shared writers.
#include "format/directives.h"

#include <cmath>
#include <cstring>

#include "format/rounding.h"
#include "format/zone_texts.h"
#include "frame/host_bridge.h"
#include "kloc/item_catalog.h"
#include "numeric/text_utils.h"
#include "week/week_numbering.h"

namespace kloc {
namespace {

using namespace directive_parts;

// The fraction of a second as `digits` decimal digits, correctly rounded (a half up)
// from the double's exact value; true when the rounding carries into the whole second.
// The fraction x - trunc(x) is exact, and as a fixed-point number of 113 fraction bits
// it is exact too for every second of 2^-60 or more (a double's 53 bits then end at or
// above 2^-113); ten times it fits 128 bits, so each digit comes out exactly.
constexpr int FRACTION_BITS = 113;
constexpr std::int32_t MAX_FRACTION_DIGITS = 31;  // the most decimals a call asks for

// From here on a whole number has more digits than the host's formatted print takes.
constexpr double WIDE_NUMBER_FROM = 0x1p31;
// A time's hours stay below this (slot 3 refuses longer times); a larger number is only a
// host's odd answer, written as the missing part.
constexpr double WIDE_NUMBER_END = 0x1p64;

bool fraction_digits(double x, std::int32_t digits, char* text) {
    using wide = unsigned __int128;
    // A negative second (only a host's odd answer) is written as 0, its fraction too.
    if (!(x >= 0)) {
        std::memset(text, '0', static_cast<std::size_t>(digits));
        return false;
    }
    int exponent = 0;
    const double mantissa = std::frexp(x - std::trunc(x), &exponent);  // in [0.5, 1), or 0
    const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    const int shift = FRACTION_BITS - 53 + exponent;
    wide fraction = shift >= 0 ? wide{bits} << shift : (shift > -64 ? wide{bits >> -shift} : 0);
    const wide one = wide{1} << FRACTION_BITS;
    for (std::int32_t i = 0; i < digits; ++i) {
        fraction *= 10;
        text[i] = static_cast<char>('0' + static_cast<int>(fraction >> FRACTION_BITS));
        fraction &= one - 1;
    }
    if (fraction < one / 2) return false;
    for (std::int32_t i = digits - 1; i >= 0; --i) {
        if (text[i] != '9') {
            ++text[i];
            return false;
        }
        text[i] = '0';
    }
    return true;
}

// The decimal point of the locale and the fraction digits (or '*' digits for a missing
// second).
void write_fraction(const char* digits_text, std::int32_t digits, value_parts& v, text_area& out) {
    if (const locale_item* point = v.item(ITEM_NUM_DECIMAL_POINT)) {
        out.append(point->text, min_int(point->length, static_cast<std::int32_t>(sizeof point->text)));
    } else {
        out.append(".", 1);
    }
    out.append(digits_text, digits);
}

// Every digit of a whole number of 2^31 or more (the hours and days of a long time),
// which the host's formatted print, taking a 32-bit number, cannot write.
void write_wide_number(double value, text_area& out) {
    char text[24];
    auto n = static_cast<std::uint64_t>(value);
    std::int32_t at = sizeof text;
    do {
        text[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    out.append(text + at, static_cast<std::int32_t>(sizeof text) - at);
}

item_run quarters(bool alone) { return {alone ? ITEM_SA_QTR1 : ITEM_QTR1, 4}; }
item_run quarter_abbrevs(bool alone) { return {alone ? ITEM_SA_ABQTR1 : ITEM_ABQTR1, 4}; }

std::int32_t quarter_index(value_parts& v) {
    const std::int32_t m = month_index(v);
    return m < 0 ? -1 : m / 3;
}

// The date that the week and zone directives work on: day 0 when the value has none.
double week_date(value_parts& v) {
    const double date = v.date();
    return is_missing(date) ? 0 : date;
}

// Week of the year with weeks from Sunday: 0 before the year's first Sunday; missing when
// the host gives 1 January no weekday.
double sunday_week(value_parts& v) {
    const double day = std::trunc(week_date(v));
    const std::int32_t day_of_year = truncate_to_int32_saturating(v.julian()) % 1000;
    double first_sunday = day - day_of_year + 1;  // 1 January
    const std::int32_t weekday = truncate_to_int32_saturating(host_weekday(first_sunday));
    if (weekday < 1 || weekday > 7) return MISSING_VALUE;  // the host names no weekday
    if (weekday != 1) first_sunday += 8 - weekday;
    return day < first_sunday ? 0 : std::floor((day - first_sunday) / 7) + 1;
}

struct week_facts {
    double year;  // the year the week belongs to
    double week;  // whole weeks
};

// The week and its year under a convention; both missing when the host cannot place
// the date.
week_facts weeks_of(value_parts& v, week_convention convention) {
    double year = -1;
    double week = -1;
    double weekday = -1;
    if (is_missing(v.date())) {
        // Without a date the weeks are those of day 0.
        if (date_to_week(week_date(v), convention, &year, &week, &weekday) != KLOC_OK) {
            return {MISSING_VALUE, MISSING_VALUE};
        }
        return {year, std::trunc(week)};
    }
    // The Julian form and the weekday the value has asked of the host already; the
    // weekday only for a date the host could place.
    std::int32_t calendar_year = 0;
    std::int32_t day_of_year = 0;
    if (!split_julian(v.julian(), &calendar_year, &day_of_year)) return {MISSING_VALUE, MISSING_VALUE};
    const std::int32_t day_of_week = v.weekday() + 1;  // 1 Sunday .. 7 Saturday
    if (day_of_week < 1 || day_of_week > 7) return {MISSING_VALUE, MISSING_VALUE};
    week_of_day(calendar_year, day_of_year, day_of_week, convention, &year, &week, &weekday);
    return {year, std::trunc(week)};
}

// A weekday index (0 Sunday .. 6 Saturday), Sunday renumbered to `sunday`; missing
// without a date.
double weekday_number(value_parts& v, std::int32_t sunday) {
    const std::int32_t index = v.weekday();
    if (index < 0) return MISSING_VALUE;
    return index == 0 ? sunday : index;
}

static_assert(zone_tail::LENGTH == ZONE_OFFSET_LENGTH + 1, "the tail is a blank and the offset");

void write_zone_offset(value_parts& v, text_area& out, zone_tail& tail) {
    const zone_text offset = zone_offset(v.locale(), zone_instant(v.date(), v.hour(), v.minute(), v.second()));
    out.append(offset.bytes, offset.length);
    tail.bytes[0] = ' ';
    std::memcpy(tail.bytes + 1, offset.bytes, ZONE_OFFSET_LENGTH);
    tail.present = true;
}

constexpr number_form one_digit{1, fill_rule::pad_mode};

}  // namespace

void write_any_number(double value, const number_form& form, const directive_style& style, value_parts& v,
                      text_area& out) {
    // The fraction first: its rounding may carry into the whole number.
    char fraction[MAX_FRACTION_DIGITS];
    const std::int32_t digits = min_int(form.fraction_digits, MAX_FRACTION_DIGITS);
    if (digits > 0) {
        if (is_missing(value)) {
            std::memset(fraction, '*', static_cast<std::size_t>(digits));
        } else if (fraction_digits(value, digits, fraction)) {
            value = std::trunc(value) + 1;
        }
    }
    if (is_missing(value)) {
        write_missing(out);
    } else if (value >= WIDE_NUMBER_FROM) {
        if (value < WIDE_NUMBER_END) write_wide_number(value, out);
        else write_missing(out);
    } else {
        std::int32_t n = truncate_to_int32_saturating(value);
        if (n < 0) n = 0;
        char fill = '0';
        if (form.fill == fill_rule::natural || (form.fill == fill_rule::pad_mode && style.pad_none)) fill = '\0';
        if (form.fill == fill_rule::blank) fill = ' ';
        char* two;
        if (form.wide_by_host && value > 99) {
            char text[16];
            std::int32_t length = host_format_print(v.locale(), text, static_cast<std::int32_t>(sizeof text), n);
            if (length < 0) length = 0;
            if (length > static_cast<std::int32_t>(sizeof text)) length = sizeof text;
            out.append(text, length);
        } else if (fill == '0' && form.width == 2 && n < 100 && (two = out.claim(2)) != nullptr) {
            two[0] = DIGIT_PAIRS[static_cast<std::size_t>(2 * n)];
            two[1] = DIGIT_PAIRS[static_cast<std::size_t>(2 * n + 1)];
        } else if (fill == '\0' && n < 100 && (two = out.claim(n < 10 ? 1 : 2)) != nullptr) {
            // A natural width of one or two digits.
            if (n < 10) {
                two[0] = static_cast<char>('0' + n);
            } else {
                two[0] = DIGIT_PAIRS[static_cast<std::size_t>(2 * n)];
                two[1] = DIGIT_PAIRS[static_cast<std::size_t>(2 * n + 1)];
            }
        } else if (fill == '0' && form.width == 4 && n < 10000 && (two = out.claim(4)) != nullptr) {
            // Four digits (the year) as two pairs.
            const auto high = static_cast<std::size_t>(2 * (n / 100));
            const auto low = static_cast<std::size_t>(2 * (n % 100));
            two[0] = DIGIT_PAIRS[high];
            two[1] = DIGIT_PAIRS[high + 1];
            two[2] = DIGIT_PAIRS[low];
            two[3] = DIGIT_PAIRS[low + 1];
        } else {
            // A number with more digits than its width (a year of 10000 or more) is
            // written whole.
            char text[16];
            const std::int32_t width = n >= pow10_table[static_cast<std::size_t>(min_int(form.width, 31))] ? 0 : form.width;
            out.append(text, put_digits(n, text, width, width == 0 ? '\0' : fill));
        }
    }
    if (digits > 0) write_fraction(fraction, digits, v, out);
}

void write_rare_directive(datum what, const directive_style& style, value_parts& v, text_area& out,
                          zone_tail& tail) {
    switch (what) {
        case datum::weekday_name_padded:
            return write_item_text(weekdays(style.pad_none), v.weekday(), true, v, out);
        case datum::weekday_abbrev_padded:
            return write_item_text(weekday_abbrevs(style.pad_none), v.weekday(), true, v, out);
        case datum::month_name_padded:
            return write_item_text(months(style.pad_none), month_index(v), true, v, out);
        case datum::quarter_name:
            return write_item_text(quarters(style.pad_none), quarter_index(v), false, v, out);
        case datum::quarter_abbrev:
            return write_item_text(quarter_abbrevs(style.pad_none), quarter_index(v), false, v, out);
        case datum::day_of_year:
            return write_number(truncate_to_int32_saturating(v.julian()) % 1000, {3, fill_rule::pad_mode}, style, v,
                                out);
        case datum::whole_days:
            return write_number(std::trunc(v.hour() / 24), {0, fill_rule::natural}, style, v, out);
        case datum::hour_zero_as_24:
            return write_number(v.hour() == 0 ? 24 : v.hour(), hour_digits, style, v, out);
        case datum::hour_12_from_zero:
            return write_number(v.hour12(), two_digits, style, v, out);
        case datum::second_rounding: {
            // Rounded here, with its fraction, when the caller has not rounded.
            if (!v.unrounded()) return write_number(v.second(), two_digits, style, v, out);
            double rounded = v.second();
            if (!is_missing(rounded)) {
                round_to_unit(rounded, 1 / pow10_table[static_cast<std::size_t>(v.decimals())], &rounded);
            }
            return write_number(rounded, {2, fill_rule::pad_mode, false, v.decimals()}, style, v, out);
        }
        case datum::week_year:
            return write_number(weeks_of(v, week_convention::iso_weeks).year, four_digits, style, v, out);
        case datum::week_year_two_digits:
            return write_number(last_two_digits(weeks_of(v, week_convention::iso_weeks).year), two_digits, style, v,
                                out);
        case datum::sunday_week:
            return write_number(sunday_week(v), two_digits, style, v, out);
        case datum::monday_week:
            return write_number(weeks_of(v, week_convention::monday_weeks).week, two_digits, style, v, out);
        case datum::iso_week:
            return write_number(weeks_of(v, week_convention::iso_weeks).week, two_digits, style, v, out);
        case datum::weekday_from_monday:
            return write_number(weekday_number(v, 7), one_digit, style, v, out);
        case datum::weekday_from_sunday:
            return write_number(weekday_number(v, 0), one_digit, style, v, out);
        case datum::zone_abbrev: {
            const zone_text abbrev =
                zone_abbreviation(v.locale(), zone_instant(v.date(), v.hour(), v.minute(), v.second()));
            return out.append(abbrev.bytes, abbrev.length);
        }
        case datum::zone_offset:
            return write_zone_offset(v, out, tail);
        default:
            // The engine writes the others itself.
            return;
    }
}

}  // namespace kloc
