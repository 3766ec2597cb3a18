// Date and time patterns written in ICU's pattern letters ("dd.MM.y, HH:mm"), turned
// into the module's '%' language ("%d.%m.%Y, %H:%M") with the width each needs, and the
// date facts a locale derives from its short date pattern (order and separator).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kloc::refhost {

// Byte lengths of the longest text of each run of names, and of the designators: the
// widths of the name directives when a pattern's field width is computed.
struct name_widths {
    std::int32_t month_full = 0;
    std::int32_t month_abbrev = 0;
    std::int32_t sa_month_full = 0;
    std::int32_t sa_month_abbrev = 0;
    std::int32_t weekday_full = 0;
    std::int32_t weekday_abbrev = 0;
    std::int32_t sa_weekday_full = 0;
    std::int32_t sa_weekday_abbrev = 0;
    std::int32_t quarter_full = 0;
    std::int32_t quarter_abbrev = 0;
    std::int32_t sa_quarter_full = 0;
    std::int32_t sa_quarter_abbrev = 0;
    std::int32_t designator = 0;
};

// A run of month names that are the month's number followed by one suffix ("1월" to
// "12월", "1-р сар" to "12-р сар"). The pattern then writes the number and the suffix,
// the same text, which the reader reads as a number; it cannot read such names.
struct numbered_months {
    bool applies = false;
    bool padded = false;  // "01월": two digits
    std::string suffix;
};

// The numbered form of a run of twelve names, January first; `applies` is false unless
// every name is its number and the common suffix.
numbered_months numbered_month_names(const std::string (&names)[12]);

// What the conversion needs to know of the locale.
struct pattern_names {
    name_widths widths;
    std::string era;  // the era of the common calendar, written as literal text for 'G'
    numbered_months month_full;
    numbered_months month_abbrev;
    numbered_months sa_month_full;
    numbered_months sa_month_abbrev;
};

struct converted_pattern {
    std::string text;        // '%' pattern, UTF-8
    std::int32_t width = 0;  // bytes of the longest text the pattern can write
};

// Converts an ICU date/time pattern (UTF-8). Fields follow the table in icu_pattern.cpp;
// literal text is copied with '%' doubled and no-break and thin spaces made plain blanks.
// The result is cut at a whole directive or character so that it is at most `max_length`
// bytes long, and its width counts only what was kept.
converted_pattern convert_icu_pattern(std::string_view icu_pattern, const pattern_names& names,
                                      std::size_t max_length = 128);

// The order of day, month and year in an ICU date pattern as the three letters of
// DATESTYLE ("DMY", "MDY", "YMD", ...); empty when one of the three is missing.
std::string date_order(std::string_view icu_pattern);

// The character between the first two date fields of an ICU date pattern: the first
// ASCII punctuation there, else a blank when there are only blanks, else '\0' (none,
// also when the pattern has fewer than two date fields).
char date_separator(std::string_view icu_pattern);

}  // namespace kloc::refhost
