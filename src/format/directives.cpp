// Every directive is one case below that only chooses its datum (an item run and an
// index, a number with its width and fill, a literal text, or a nested pattern); one of
// four shared writers then writes it.
#include "format/directives.h"

#include <cmath>

#include "format/era_years.h"
#include "format/rounding.h"
#include "frame/host_bridge.h"
#include "kloc/item_catalog.h"
#include "numeric/text_utils.h"

namespace kloc {
namespace {

constexpr char MISSING_MARKER[] = "**";
constexpr std::int32_t ITEM_LOCID = item_number_of_key("LOCID");
constexpr std::int32_t MISSING_MARKER_LENGTH = 2;

enum class writer : std::uint8_t { none, literal, number, item_text, nested_pattern };

// Fill of a number: the pad mode's ('0' with the width, or the natural width after
// '#'), or always blanks, or always zeros, or always the natural width.
enum class fill_rule : std::uint8_t { pad_mode, blank, zero, natural };

// One step of a nested pattern: a datum, or a literal byte when `what` is nothing.
struct nested_step {
    datum what;
    char literal;
};

// The clock: hour ':' minute ':' second, the seconds without fraction.
inline constexpr nested_step clock_pattern[] = {
    {datum::hour, 0}, {datum::nothing, ':'}, {datum::minute, 0}, {datum::nothing, ':'}, {datum::second_whole, 0},
};

struct piece {
    writer how = writer::none;
    // literal, and the text an item writes when the host cannot supply it
    const char* text = nullptr;
    std::int32_t length = 0;
    // number
    double value = 0;
    std::int32_t width = 0;
    fill_rule fill = fill_rule::pad_mode;
    bool wide_by_host = false;         // above 99 written in full by the host's print
    std::int32_t fraction_digits = 0;  // seconds: fraction digits that follow
    // item text: entry `index` of the run of `run_length` items from `first_item`
    std::int32_t first_item = 0;
    std::int32_t index = 0;
    std::int32_t run_length = 0;
    bool padded = false;  // blank-filled to the longest of the run
    // nested pattern
    const nested_step* steps = nullptr;
    std::int32_t step_count = 0;
};

piece literal(const char* text, std::int32_t length) {
    piece p;
    p.how = writer::literal;
    p.text = text;
    p.length = length;
    return p;
}

piece missing_marker() { return literal(MISSING_MARKER, MISSING_MARKER_LENGTH); }

piece number(double value, std::int32_t width, fill_rule fill) {
    piece p;
    p.how = writer::number;
    p.value = value;
    p.width = width;
    p.fill = fill;
    return p;
}

piece hour_number(double value) {
    piece p = number(value, 2, fill_rule::pad_mode);
    p.wide_by_host = true;
    return p;
}

piece seconds(double value, std::int32_t fraction_digits) {
    piece p = number(value, 2, fill_rule::pad_mode);
    p.fraction_digits = fraction_digits;
    return p;
}

piece item_text(std::int32_t first_item, std::int32_t run_length, std::int32_t index, bool padded = false) {
    piece p;
    p.how = writer::item_text;
    p.first_item = first_item;
    p.run_length = run_length;
    p.index = index;
    p.padded = padded;
    p.text = MISSING_MARKER;
    p.length = MISSING_MARKER_LENGTH;
    return p;
}

template <std::size_t N>
piece nested(const nested_step (&steps)[N]) {
    piece p;
    p.how = writer::nested_pattern;
    p.steps = steps;
    p.step_count = static_cast<std::int32_t>(N);
    return p;
}

// Index into a month run (0 .. 11), or -1 when the month is missing or not 1 to 12.
std::int32_t month_index(const value_parts& v) {
    if (is_missing(v.month) || v.month < 1 || v.month >= 13) return -1;
    return truncate_to_int32(v.month) - 1;
}

std::int32_t quarter_index(const value_parts& v) {
    const std::int32_t m = month_index(v);
    return m < 0 ? -1 : m / 3;
}

// Shown year: the calendar year, or its era year after a '+'.
std::int64_t shown_year(const value_parts& v, bool era) {
    const std::int64_t year = truncate_to_int32(v.year);
    if (!era) return year;
    const locale_item* locid = nullptr;
    if (host_get_item(v.locale, ITEM_LOCID, &locid) != 0 || locid == nullptr) return year;
    return era_year(year, v.date, locid->text, locid->length);
}

piece choose(datum what, const directive_style& style, const value_parts& v) {
    const bool alone = style.pad_none;  // stand-alone names after '#'
    switch (what) {
        case datum::unrecognised:
        case datum::nothing: return {};
        case datum::percent_sign: return literal("%", 1);
        case datum::weekday_name: return item_text(alone ? ITEM_SA_DAY1 : ITEM_DAY1, 7, v.weekday);
        case datum::weekday_abbrev: return item_text(alone ? ITEM_SA_ABDAY1 : ITEM_ABDAY1, 7, v.weekday);
        case datum::weekday_name_padded: return item_text(alone ? ITEM_SA_DAY1 : ITEM_DAY1, 7, v.weekday, true);
        case datum::weekday_abbrev_padded:
            return item_text(alone ? ITEM_SA_ABDAY1 : ITEM_ABDAY1, 7, v.weekday, true);
        case datum::month_name: return item_text(alone ? ITEM_SA_MON01 : ITEM_MON01, 12, month_index(v));
        case datum::month_abbrev: return item_text(alone ? ITEM_SA_ABMON01 : ITEM_ABMON01, 12, month_index(v));
        case datum::month_name_padded:
            return item_text(alone ? ITEM_SA_MON01 : ITEM_MON01, 12, month_index(v), true);
        case datum::quarter_name: return item_text(alone ? ITEM_SA_QTR1 : ITEM_QTR1, 4, quarter_index(v));
        case datum::quarter_abbrev: return item_text(alone ? ITEM_SA_ABQTR1 : ITEM_ABQTR1, 4, quarter_index(v));
        case datum::day_of_month: return number(v.day, 2, fill_rule::pad_mode);
        case datum::day_of_month_blank: return number(v.day, 2, fill_rule::blank);
        case datum::day_of_year: return number(truncate_to_int32(v.julian) % 1000, 3, fill_rule::pad_mode);
        case datum::month_number: return number(v.month, 2, fill_rule::pad_mode);
        case datum::month_number_blank: return number(v.month, 2, fill_rule::blank);
        case datum::whole_days: return number(std::trunc(v.hour / 24), 0, fill_rule::natural);
        case datum::hour: return hour_number(v.hour);
        case datum::hour_zero_as_24: return hour_number(v.hour == 0 ? 24 : v.hour);
        case datum::hour_12: return number(v.hour12 == 0 ? 12 : v.hour12, 2, fill_rule::pad_mode);
        case datum::hour_12_from_zero: return number(v.hour12, 2, fill_rule::pad_mode);
        case datum::minute: return number(v.minute, 2, fill_rule::pad_mode);
        case datum::second: return seconds(v.second, v.unrounded ? 0 : v.decimals);
        case datum::second_rounding: {
            if (!v.unrounded) return seconds(v.second, 0);
            double rounded = v.second;
            if (!is_missing(rounded)) round_to_unit(rounded, 1 / pow10_table[static_cast<std::size_t>(v.decimals)], &rounded);
            return seconds(rounded, v.decimals);
        }
        case datum::second_whole: return seconds(v.second, 0);
        case datum::clock: return nested(clock_pattern);
        case datum::designator: {
            if (is_missing(v.hour)) return missing_marker();
            const bool morning = truncate_to_int32(v.hour) % 24 < 12;
            piece p = item_text(morning ? ITEM_AM : ITEM_PM, 1, 0);
            p.text = morning ? "AM" : "PM";
            return p;
        }
        case datum::year:
            if (is_missing(v.year)) return missing_marker();
            return number(static_cast<double>(shown_year(v, style.era)), 4, fill_rule::zero);
        case datum::year_two_digits:
            if (is_missing(v.year)) return missing_marker();
            return number(static_cast<double>(shown_year(v, style.era) % 100), 2, fill_rule::pad_mode);
    }
    return {};
}

// The writers.

void write_fraction(double x, std::int32_t digits, const value_parts& v, text_area& out) {
    const locale_item* point = nullptr;
    if (host_get_item(v.locale, ITEM_NUM_DECIMAL_POINT, &point) == 0 && point != nullptr) {
        out.append(point->text, min_int(point->length, static_cast<std::int32_t>(sizeof point->text)));
    } else {
        out.append(".", 1);
    }
    char text[32];
    if (is_missing(x)) {
        for (std::int32_t i = 0; i < digits; ++i) text[i] = '*';
    } else {
        // Digit by digit from the fraction; only the last digit looks one place further.
        double k = std::trunc(x);
        for (std::int32_t i = 0; i < digits; ++i) {
            x = (x - k) * 10;
            k = std::trunc(x);
            if (i == digits - 1 && std::trunc((x - k) * 10) >= 5 && k < 9) {
                x = x + 1;
                k = std::trunc(x);
            }
            text[i] = static_cast<char>('0' + (k < 0 ? 0 : (k > 9 ? 9 : static_cast<int>(k))));
        }
    }
    out.append(text, digits);
}

void write_number(const piece& p, const directive_style& style, const value_parts& v, text_area& out) {
    if (is_missing(p.value)) {
        out.append(MISSING_MARKER, MISSING_MARKER_LENGTH);
    } else {
        std::int32_t n = truncate_to_int32(p.value);
        if (n < 0) n = 0;
        char text[16];
        std::int32_t length;
        if (p.wide_by_host && p.value > 99) {
            length = host_format_print(v.locale, text, static_cast<std::int32_t>(sizeof text), n);
            if (length < 0) length = 0;
            if (length > static_cast<std::int32_t>(sizeof text)) length = sizeof text;
        } else {
            char fill = '0';
            if (p.fill == fill_rule::natural || (p.fill == fill_rule::pad_mode && style.pad_none)) fill = '\0';
            if (p.fill == fill_rule::blank) fill = ' ';
            length = put_digits(n, text, p.width, fill);
        }
        out.append(text, length);
    }
    if (p.fraction_digits > 0) write_fraction(p.value, p.fraction_digits, v, out);
}

std::int32_t name_length(const locale_item& item) {
    const std::int32_t length = item.length;
    if (length < 0) return 0;
    return min_int(length, static_cast<std::int32_t>(sizeof item.text));
}

void write_item_text(const piece& p, const value_parts& v, text_area& out) {
    const locale_item* first = nullptr;
    if (p.index < 0 || p.index >= p.run_length || host_get_item(v.locale, p.first_item, &first) != 0 ||
        first == nullptr) {
        out.append(p.text, p.length);
        return;
    }
    // The run's items follow the first one in the host's array.
    const locale_item& item = first[p.index];
    const std::int32_t length = name_length(item);
    out.append(item.text, length);
    if (!p.padded) return;
    std::int32_t longest = 0;
    for (std::int32_t k = 0; k < p.run_length; ++k) {
        const std::int32_t n = name_length(first[k]);
        if (n > longest) longest = n;
    }
    for (std::int32_t k = length; k < longest; ++k) out.append_byte(' ');
}

void write_piece(const piece& p, const directive_style& style, const value_parts& v, text_area& out) {
    switch (p.how) {
        case writer::none: return;
        case writer::literal: out.append(p.text, p.length); return;
        case writer::number: write_number(p, style, v, out); return;
        case writer::item_text: write_item_text(p, v, out); return;
        case writer::nested_pattern:
            for (std::int32_t i = 0; i < p.step_count; ++i) {
                const nested_step& step = p.steps[i];
                if (step.what == datum::nothing) {
                    out.append_byte(step.literal);
                } else {
                    write_piece(choose(step.what, style, v), style, v, out);
                }
            }
            return;
    }
}

}  // namespace

void write_directive(datum what, const directive_style& style, const value_parts& value, text_area& out) {
    write_piece(choose(what, style, value), style, value, out);
}

}  // namespace kloc
