// Dates, datetimes and times as the tool reads and writes them: ISO 8601 texts and the
// host's numbers (days or seconds from 1 January 1960), both ways.
#pragma once

#include <string>

namespace kloc::tool {

// "YYYY-MM-DD" within the host's calendar, a number of days, or "." (the missing
// value); anything else is a usage_error naming `what`.
double parse_date_value(const std::string& text, const std::string& what);

// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS[.F]]" (or a blank for 'T'), a number of seconds,
// or "."; anything else is a usage_error naming `what`.
double parse_datetime_value(const std::string& text, const std::string& what);

// A day count as "YYYY-MM-DD", a second count as "YYYY-MM-DDTHH:MM:SS" and a time as
// "HH:MM:SS" (hours not cut at 24); "missing" for a missing value, "out of range" for
// a value beyond the host's calendar.
std::string iso_date(double date);
std::string iso_datetime(double datetime);
std::string iso_time(double seconds);

// The host's number: whole values without a point, others with the digits that read
// back to the same double; "." for the missing value.
std::string host_number(double value);

// True for the host's missing values (every exponent bit set).
bool is_missing(double value);

}  // namespace kloc::tool
