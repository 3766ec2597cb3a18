// Week numbers under the three week conventions, and the day arithmetic that the
// week-date operations share. The calendar itself is the host's.
#pragma once

#include <cstdint>

#include "frame/calendar_facts.h"

namespace kloc {

// The week conventions, named by their letter.
enum class week_convention : char {
    sunday_weeks = 'U',  // weeks from Sunday; days before the first Sunday are week 0
    monday_weeks = 'W',  // weeks from Monday; days before the first Monday are week 0
    iso_weeks = 'V',     // ISO 8601 weeks 1-53 of the week-based year
    unknown = 0,
};

// The convention named by the first byte of a convention text; a null text names none.
// The text's length is not consulted: a caller that passes a pointer passes at least
// one readable byte, whatever length it gives.
week_convention week_convention_of(const char* text);

// For a date (days from 1 January 1960) under the convention named by the first byte of
// `convention` (`convention_length` is not consulted):
// - year: the ISO week-based year under 'V', the calendar year otherwise;
// - week: 'U' and 'W' give the real quotient (truncate it for the week 0-53), 'V' the
//   whole ISO week 1-53; any other letter leaves -1;
// - weekday: 1 Sunday ... 7 Saturday under 'U', 1 Monday ... 7 Sunday otherwise.
// Returns 0; returns KLOC_OUT_OF_RANGE with all three outputs at -1 when the host
// cannot place the date in its calendar (a missing date or one outside its range).
std::int32_t date_to_week(double date, const char* convention, std::int32_t convention_length, double* year,
                          double* week, double* weekday);

// The same under a convention already named: the module's own callers (the formatting
// engine's week directives) use this entry.
std::int32_t date_to_week(double date, week_convention convention, double* year, double* week, double* weekday);

// The week facts of a day the host has placed: its calendar year and day of the year
// (1 on 1 January) from the host's Julian form, and its host weekday `w` (1 Sunday ...
// 7 Saturday); outputs as date_to_week's. For a caller that has both answers already.
void week_of_day(std::int32_t calendar_year, std::int32_t day_of_year, std::int32_t w, week_convention convention,
                 double* year, double* week, double* weekday);

// Stores the number of days from the first calendar date to the second (the first not
// after the second) in `days`.
void days_between(std::int32_t month1, std::int32_t day1, std::int32_t year1, std::int32_t month2, std::int32_t day2,
                  std::int32_t year2, std::int32_t* days);

// Splits a date into month, day and year through the host. False, with the outputs
// untouched, when the host cannot split it.
bool date_to_mdy(double date, std::int32_t* month, std::int32_t* day, std::int32_t* year);

}  // namespace kloc
