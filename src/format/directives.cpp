// Every datum has a writer in the table below that only chooses what to show (an item
// run and an index, a number with its width and fill, a literal text, a nested pattern,
// or a zone text) and hands it to one of the shared writers.
#include "format/directives.h"

#include <cmath>
#include <cstring>

#include "format/era_years.h"
#include "format/rounding.h"
#include "format/zone_texts.h"
#include "frame/host_bridge.h"
#include "kloc/item_catalog.h"
#include "numeric/text_utils.h"
#include "week/week_numbering.h"

namespace kloc {
namespace {

constexpr char MISSING_MARKER[] = "**";
constexpr std::int32_t MISSING_MARKER_LENGTH = 2;
constexpr std::int32_t ITEM_LOCID = item_number_of_key("LOCID");

// Fill of a number: the pad mode's ('0' with the width, or the natural width after
// '#'), or always blanks, or always zeros, or always the natural width.
enum class fill_rule : std::uint8_t { pad_mode, blank, zero, natural };

// One step of a nested pattern: a datum, or a literal byte when `what` is nothing.
struct nested_step {
    datum what;
    char literal;
};

// The clock: hour ':' minute ':' second, the seconds without fraction.
inline constexpr nested_step CLOCK_PATTERN[] = {
    {datum::hour, 0}, {datum::nothing, ':'}, {datum::minute, 0}, {datum::nothing, ':'}, {datum::second_whole, 0},
};

// "00" to "99", for the two-digit numbers that most directives write.
inline constexpr auto DIGIT_PAIRS = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// The writers.

void write_literal(const char* text, std::int32_t length, text_area& out) { out.append(text, length); }

void write_missing(text_area& out) { out.append(MISSING_MARKER, MISSING_MARKER_LENGTH); }

// The decimal point of the locale and `digits` fraction digits of x, digit by digit;
// only the last digit looks one place further. A missing x gives '*' digits.
void write_fraction(double x, std::int32_t digits, value_parts& v, text_area& out) {
    if (const locale_item* point = v.item(ITEM_NUM_DECIMAL_POINT)) {
        out.append(point->text, min_int(point->length, static_cast<std::int32_t>(sizeof point->text)));
    } else {
        out.append(".", 1);
    }
    char text[32];
    if (is_missing(x)) {
        for (std::int32_t i = 0; i < digits; ++i) text[i] = '*';
    } else {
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

struct number_form {
    std::int32_t width;
    fill_rule fill;
    bool wide_by_host = false;         // above 99 written in full by the host's print
    std::int32_t fraction_digits = 0;  // seconds: fraction digits that follow
};

// `value` truncated (negative as 0) in the form's width and fill; "**" when missing.
void write_any_number(double value, const number_form& form, const directive_style& style, value_parts& v,
                      text_area& out) {
    if (is_missing(value)) {
        write_missing(out);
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
            char text[16];
            out.append(text, put_digits(n, text, form.width, fill));
        }
    }
    if (form.fraction_digits > 0) write_fraction(value, form.fraction_digits, v, out);
}

// write_any_number, with the cases most directives meet handled here: a value from 0
// to 99 in two zero-filled digits or in its natural width, and a year in four digits.
inline void write_number(double value, const number_form& form, const directive_style& style, value_parts& v,
                         text_area& out) {
    if (form.fraction_digits == 0 && form.width == 4 && form.fill == fill_rule::zero && value >= 0 &&
        value < 10000) {
        if (char* four = out.claim(4)) {
            const auto n = static_cast<std::size_t>(value);
            const std::size_t high = 2 * (n / 100);
            const std::size_t low = 2 * (n % 100);
            four[0] = DIGIT_PAIRS[high];
            four[1] = DIGIT_PAIRS[high + 1];
            four[2] = DIGIT_PAIRS[low];
            four[3] = DIGIT_PAIRS[low + 1];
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

std::int32_t name_length(const locale_item& item) {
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

// Where a directive writes: the engine's output, and the zone tail it may record.
struct directive_output {
    text_area& text;
    zone_tail& tail;
};


template <std::size_t N>
void write_nested(const nested_step (&steps)[N], const directive_style& style, value_parts& v,
                  directive_output out) {
    for (const nested_step& step : steps) {
        if (step.what == datum::nothing) {
            out.text.append_byte(step.literal);
        } else {
            write_directive(step.what, style, v, out.text, out.tail);
        }
    }
}

// The runs of names, by pad mode: the stand-alone set after '#'.
item_run weekdays(bool alone) { return {alone ? ITEM_SA_DAY1 : ITEM_DAY1, 7}; }
item_run weekday_abbrevs(bool alone) { return {alone ? ITEM_SA_ABDAY1 : ITEM_ABDAY1, 7}; }
item_run months(bool alone) { return {alone ? ITEM_SA_MON01 : ITEM_MON01, 12}; }
item_run month_abbrevs(bool alone) { return {alone ? ITEM_SA_ABMON01 : ITEM_ABMON01, 12}; }
item_run quarters(bool alone) { return {alone ? ITEM_SA_QTR1 : ITEM_QTR1, 4}; }
item_run quarter_abbrevs(bool alone) { return {alone ? ITEM_SA_ABQTR1 : ITEM_ABQTR1, 4}; }

// Index into a month run (0 .. 11), or -1 when the month is missing or not 1 to 12.
inline std::int32_t month_index(value_parts& v) {
    const double month = v.month();
    if (is_missing(month) || month < 1 || month >= 13) return -1;
    return truncate_to_int32_saturating(month) - 1;
}

std::int32_t quarter_index(value_parts& v) {
    const std::int32_t m = month_index(v);
    return m < 0 ? -1 : m / 3;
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

// The date that the week and zone directives work on: day 0 when the value has none.
double week_date(value_parts& v) {
    const double date = v.date();
    return is_missing(date) ? 0 : date;
}

// Week of the year with weeks from Sunday: 0 before the year's first Sunday.
double sunday_week(value_parts& v) {
    const double day = std::trunc(week_date(v));
    const std::int32_t day_of_year = truncate_to_int32_saturating(v.julian()) % 1000;
    double first_sunday = day - day_of_year + 1;  // 1 January
    const std::int32_t weekday = truncate_to_int32_saturating(host_weekday(first_sunday));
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

double last_two_digits(double year) { return is_missing(year) ? year : std::fmod(std::trunc(year), 100.0); }

static_assert(zone_tail::LENGTH == ZONE_OFFSET_LENGTH + 1, "the tail is a blank and the offset");

void write_zone_offset(value_parts& v, directive_output out) {
    const zone_text offset = zone_offset(v.locale(), zone_instant(v.date(), v.hour(), v.minute(), v.second()));
    out.text.append(offset.bytes, offset.length);
    out.tail.bytes[0] = ' ';
    std::memcpy(out.tail.bytes + 1, offset.bytes, ZONE_OFFSET_LENGTH);
    out.tail.present = true;
}

constexpr number_form two_digits{2, fill_rule::pad_mode};
constexpr number_form two_digits_blank{2, fill_rule::blank};
constexpr number_form hour_digits{2, fill_rule::pad_mode, true};
constexpr number_form one_digit{1, fill_rule::pad_mode};
constexpr number_form four_digits{4, fill_rule::zero};

// The writer of each datum. Each one chooses its datum and hands it to a shared writer;
// the engine calls it straight from the letter's datum. The parameters are the
// directive's style, the value, the output and the zone tail.
constexpr std::array<directive_writer, DATUM_COUNT> make_directive_writers() {
    std::array<directive_writer, DATUM_COUNT> t{};
    const auto at = [&t](datum what) -> directive_writer& { return t[static_cast<std::size_t>(what)]; };
    at(datum::unrecognised) = [](auto&, auto&, auto&, auto&) {};
    at(datum::nothing) = [](auto&, auto&, auto&, auto&) {};
    at(datum::percent_sign) = [](auto&, auto&, auto& out, auto&) { write_literal("%", 1, out); };
    at(datum::weekday_name) = [](auto& style, auto& v, auto& out, auto&) {
        write_item_text(weekdays(style.pad_none), v.weekday(), false, v, out);
    };
    at(datum::weekday_abbrev) = [](auto& style, auto& v, auto& out, auto&) {
        write_item_text(weekday_abbrevs(style.pad_none), v.weekday(), false, v, out);
    };
    at(datum::weekday_name_padded) = [](auto& style, auto& v, auto& out, auto&) {
        write_item_text(weekdays(style.pad_none), v.weekday(), true, v, out);
    };
    at(datum::weekday_abbrev_padded) = [](auto& style, auto& v, auto& out, auto&) {
        write_item_text(weekday_abbrevs(style.pad_none), v.weekday(), true, v, out);
    };
    at(datum::month_name) = [](auto& style, auto& v, auto& out, auto&) {
        write_item_text(months(style.pad_none), month_index(v), false, v, out);
    };
    at(datum::month_abbrev) = [](auto& style, auto& v, auto& out, auto&) {
        write_item_text(month_abbrevs(style.pad_none), month_index(v), false, v, out);
    };
    at(datum::month_name_padded) = [](auto& style, auto& v, auto& out, auto&) {
        write_item_text(months(style.pad_none), month_index(v), true, v, out);
    };
    at(datum::quarter_name) = [](auto& style, auto& v, auto& out, auto&) {
        write_item_text(quarters(style.pad_none), quarter_index(v), false, v, out);
    };
    at(datum::quarter_abbrev) = [](auto& style, auto& v, auto& out, auto&) {
        write_item_text(quarter_abbrevs(style.pad_none), quarter_index(v), false, v, out);
    };
    at(datum::day_of_month) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(v.day(), two_digits, style, v, out);
    };
    at(datum::day_of_month_blank) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(v.day(), two_digits_blank, style, v, out);
    };
    at(datum::day_of_year) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(truncate_to_int32_saturating(v.julian()) % 1000, {3, fill_rule::pad_mode}, style, v, out);
    };
    at(datum::month_number) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(v.month(), two_digits, style, v, out);
    };
    at(datum::month_number_blank) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(v.month(), two_digits_blank, style, v, out);
    };
    at(datum::whole_days) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(std::trunc(v.hour() / 24), {0, fill_rule::natural}, style, v, out);
    };
    at(datum::hour) = [](auto& style, auto& v, auto& out, auto&) { write_number(v.hour(), hour_digits, style, v, out); };
    at(datum::hour_zero_as_24) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(v.hour() == 0 ? 24 : v.hour(), hour_digits, style, v, out);
    };
    at(datum::hour_12) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(v.hour12() == 0 ? 12 : v.hour12(), two_digits, style, v, out);
    };
    at(datum::hour_12_from_zero) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(v.hour12(), two_digits, style, v, out);
    };
    at(datum::minute) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(v.minute(), two_digits, style, v, out);
    };
    // A fraction when the caller has rounded (the clock writes second_whole).
    at(datum::second) = [](auto& style, auto& v, auto& out, auto&) {
        const std::int32_t digits = v.unrounded() ? 0 : v.decimals();
        write_number(v.second(), {2, fill_rule::pad_mode, false, digits}, style, v, out);
    };
    // Rounded here, with its fraction, when the caller has not rounded.
    at(datum::second_rounding) = [](auto& style, auto& v, auto& out, auto&) {
        if (!v.unrounded()) return write_number(v.second(), two_digits, style, v, out);
        double rounded = v.second();
        if (!is_missing(rounded)) {
            round_to_unit(rounded, 1 / pow10_table[static_cast<std::size_t>(v.decimals())], &rounded);
        }
        write_number(rounded, {2, fill_rule::pad_mode, false, v.decimals()}, style, v, out);
    };
    at(datum::second_whole) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(v.second(), two_digits, style, v, out);
    };
    at(datum::clock) = [](auto& style, auto& v, auto& out, auto& tail) {
        write_nested(CLOCK_PATTERN, style, v, directive_output{out, tail});
    };
    at(datum::designator) = [](auto&, auto& v, auto& out, auto&) {
        if (is_missing(v.hour())) return write_missing(out);
        const bool morning = truncate_to_int32_saturating(v.hour()) % 24 < 12;
        write_item_text({morning ? ITEM_AM : ITEM_PM, 1}, 0, false, v, out, morning ? "AM" : "PM");
    };
    at(datum::year) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(shown_year(v, style.era), four_digits, style, v, out);
    };
    at(datum::year_two_digits) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(last_two_digits(shown_year(v, style.era)), two_digits, style, v, out);
    };
    at(datum::week_year) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(weeks_of(v, week_convention::iso_weeks).year, four_digits, style, v, out);
    };
    at(datum::week_year_two_digits) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(last_two_digits(weeks_of(v, week_convention::iso_weeks).year), two_digits, style, v, out);
    };
    at(datum::sunday_week) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(sunday_week(v), two_digits, style, v, out);
    };
    at(datum::monday_week) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(weeks_of(v, week_convention::monday_weeks).week, two_digits, style, v, out);
    };
    at(datum::iso_week) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(weeks_of(v, week_convention::iso_weeks).week, two_digits, style, v, out);
    };
    at(datum::weekday_from_monday) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(weekday_number(v, 7), one_digit, style, v, out);
    };
    at(datum::weekday_from_sunday) = [](auto& style, auto& v, auto& out, auto&) {
        write_number(weekday_number(v, 0), one_digit, style, v, out);
    };
    at(datum::zone_abbrev) = [](auto&, auto& v, auto& out, auto&) {
        const zone_text abbrev = zone_abbreviation(v.locale(), zone_instant(v.date(), v.hour(), v.minute(), v.second()));
        write_literal(abbrev.bytes, abbrev.length, out);
    };
    at(datum::zone_offset) = [](auto&, auto& v, auto& out, auto& tail) {
        write_zone_offset(v, directive_output{out, tail});
    };
    return t;
}

}  // namespace

constexpr std::array<directive_writer, DATUM_COUNT> DIRECTIVE_WRITERS = make_directive_writers();

}  // namespace kloc
