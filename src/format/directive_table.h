// The directive letters: which datum each letter writes in its normal and alternate
// form. The engine reads a directive's modifiers, folds the letter to upper case and
// looks it up here; how a datum is written is directives.h's business.
#pragma once

#include <array>
#include <cstdint>

namespace kloc {

enum class datum : std::uint8_t {
    unrecognised,
    nothing,
    percent_sign,
    weekday_name,
    weekday_abbrev,
    weekday_name_padded,
    weekday_abbrev_padded,
    month_name,
    month_abbrev,
    month_name_padded,
    quarter_name,
    quarter_abbrev,
    day_of_month,
    day_of_month_blank,
    day_of_year,
    month_number,
    month_number_blank,
    whole_days,
    hour,
    hour_zero_as_24,
    hour_12,
    hour_12_from_zero,
    minute,
    second,          // fraction when the caller has rounded
    second_rounding,  // fraction, rounded here, when the caller has not rounded
    second_whole,     // never a fraction (inside the clock)
    clock,
    designator,
    year,
    year_two_digits,
    week_year,              // the ISO week-based year
    week_year_two_digits,
    sunday_week,            // weeks from the year's first Sunday, 0 before it
    monday_week,            // weeks from the year's first Monday, 0 before it
    iso_week,               // ISO 8601 week 1 to 53
    weekday_from_monday,    // 1 Monday .. 7 Sunday
    weekday_from_sunday,    // 0 Sunday .. 6 Saturday
    zone_abbrev,            // abbreviation of the zone in force
    zone_offset,            // numeric offset from UTC, recorded as the zone tail
};

inline constexpr std::size_t DATUM_COUNT = static_cast<std::size_t>(datum::zone_offset) + 1;

// The data of one letter: normal form, alternate form, and the form of one lower-case
// letter (`lower_byte`, the letter itself) where that differs from the alternate form
// ('n' and 's'; the alternate 'M' reads as 'N', so 'n' there too). The engine picks
// forms[0] without the alternate, else forms[1], or forms[2] for `lower_byte`; where
// forms[2] is forms[1], `lower_byte` does not matter. Four bytes: one index step.
struct alignas(4) directive_forms {
    std::array<datum, 3> forms{datum::unrecognised, datum::unrecognised, datum::unrecognised};
    std::uint8_t lower_byte = 0;

    // The form of a directive read with (`alternate`) or without the alternate choice;
    // `letter` is the byte that was written.
    constexpr datum form(bool alternate, std::uint8_t letter) const {
        const unsigned choice = alternate ? 1u + (letter == lower_byte) : 0u;
        return forms[choice];
    }
};
static_assert(sizeof(directive_forms) == 4);

constexpr directive_forms one_form(datum d) { return {{d, d, d}}; }
constexpr directive_forms two_forms(datum normal, datum alternate) { return {{normal, alternate, alternate}}; }
// A letter whose lower-case byte `lower` has a form of its own.
constexpr directive_forms three_forms(datum normal, datum alternate, datum lower, char lower_letter) {
    return {{normal, alternate, lower}, static_cast<std::uint8_t>(lower_letter)};
}

// Indexed by the upper-case letter. Letters absent here (R and X among them) are
// unrecognised directives.
inline constexpr std::array<directive_forms, 256> directive_table = [] {
    std::array<directive_forms, 256> t{};
    t['%'] = one_form(datum::percent_sign);
    t['A'] = two_forms(datum::weekday_name, datum::weekday_abbrev);
    t['B'] = two_forms(datum::month_name, datum::month_abbrev);
    t['C'] = one_form(datum::month_name_padded);
    t['D'] = one_form(datum::day_of_month);
    t['E'] = one_form(datum::day_of_month_blank);
    t['F'] = two_forms(datum::weekday_name_padded, datum::weekday_abbrev_padded);
    t['G'] = two_forms(datum::week_year, datum::week_year_two_digits);
    t['H'] = one_form(datum::hour);
    t['I'] = one_form(datum::hour_12);
    t['J'] = one_form(datum::day_of_year);
    t['K'] = one_form(datum::hour_zero_as_24);
    t['L'] = one_form(datum::hour_12_from_zero);
    // The alternate M is the alternate N: the month, or whole days for the letter 'n'.
    t['M'] = three_forms(datum::minute, datum::month_number, datum::whole_days, 'n');
    t['N'] = three_forms(datum::month_number, datum::month_number, datum::whole_days, 'n');
    t['O'] = one_form(datum::month_number_blank);
    t['P'] = one_form(datum::designator);
    t['Q'] = two_forms(datum::quarter_name, datum::quarter_abbrev);
    t['S'] = three_forms(datum::second, datum::second, datum::second_rounding, 's');
    t['T'] = two_forms(datum::clock, datum::nothing);
    t['U'] = two_forms(datum::sunday_week, datum::weekday_from_monday);
    t['V'] = two_forms(datum::iso_week, datum::nothing);
    t['W'] = two_forms(datum::monday_week, datum::weekday_from_sunday);
    t['Y'] = two_forms(datum::year, datum::year_two_digits);
    t['Z'] = two_forms(datum::zone_abbrev, datum::zone_offset);
    return t;
}();

}  // namespace kloc
