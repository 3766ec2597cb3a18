// Slots 13 to 15: week dates written, read and counted.
#include <cstring>

#include "frame/slot_functions.h"
#include "kloc/status.h"
#include "week/week_date_layout.h"
#include "week/week_date_reader.h"
#include "week/week_numbering.h"

namespace kloc {
namespace {

void fill_field(char* field, std::int32_t width, char ch) {
    if (width > 0) std::memset(field, ch, static_cast<std::size_t>(width));
}

}  // namespace
}  // namespace kloc

using namespace kloc;

// Each slot names its convention by the first byte of the convention text: the length is
// not consulted (a host may pass 0 or less), and a null text names no convention.

// Slot 13: the date as a week date in the layout that the requested width selects. The
// field is blank-filled to the requested width; a date without a week date (missing,
// outside the host's calendar, or an unknown convention) and a field narrower than two
// characters are filled with '*' instead.
extern "C" std::int32_t kloc_format_week(char* field, std::int32_t* width, const char* convention,
                                         std::int32_t convention_len, double date) {
    if (width == nullptr) return KLOC_BAD_ARGUMENT;
    const std::int32_t requested = *width > 0 ? *width : 0;
    if (field == nullptr && requested > 0) return KLOC_BAD_ARGUMENT;

    double year = -1;
    double week = -1;
    double weekday = -1;
    const bool fits = requested >= WEEK_DATE_MIN_WIDTH;
    if (!fits || date_to_week(date, convention, convention_len, &year, &week, &weekday) != KLOC_OK || week < 0 ||
        year < 0) {
        fill_field(field, requested, '*');
        *width = requested;
        return KLOC_OK;
    }
    fill_field(field, requested, ' ');
    *width = write_week_date(field, requested, static_cast<std::int32_t>(year), static_cast<std::int32_t>(week),
                             static_cast<std::int32_t>(weekday));
    return KLOC_OK;
}

// Slot 14: a week-date text back to a date; `inout` brings the start of the two-digit
// year window and takes the date.
extern "C" std::int32_t kloc_read_week(const char* input, std::int32_t input_len, const char* convention,
                                       std::int32_t /*convention_len*/, double* inout) {
    if (inout == nullptr || (input == nullptr && input_len > 0)) return KLOC_BAD_ARGUMENT;
    return read_week_date(input, input_len, week_convention_of(convention), inout);
}

// Slot 15: the week number exactly as week numbering gives it (the real quotient under
// 'U' and 'W'); -1 when the date has none.
extern "C" std::int32_t kloc_week_number(double* week_out, void*, const char* convention,
                                         std::int32_t convention_len, double date) {
    if (week_out == nullptr) return KLOC_OK;
    double year = -1;
    double weekday = -1;
    if (date_to_week(date, convention, convention_len, &year, week_out, &weekday) != KLOC_OK) *week_out = -1;
    return KLOC_OK;
}
