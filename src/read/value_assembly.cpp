#include "read/value_assembly.h"

#include "frame/calendar_facts.h"
#include "frame/host_bridge.h"
#include "kloc/status.h"
#include "read/read_text.h"

namespace kloc::reader {
namespace {

constexpr std::int32_t SECONDS_PER_MINUTE = 60;
constexpr std::int32_t MINUTES_PER_HOUR = 60;
constexpr std::int32_t HOURS_PER_DAY = 24;
constexpr std::int32_t NOON_HOUR = 12;

// Carries seconds into minutes, minutes into hours and hours into the day; returns the
// seconds of the time of day. `Int` is the type the fields are divided in: unsigned
// division is cheaper and gives the same values when no field is negative.
template <typename Int>
double carry_time_in(field_values& f) {
    const auto seconds = static_cast<Int>(f.seconds);
    const auto minutes = static_cast<Int>(f.minutes + static_cast<std::int32_t>(seconds / SECONDS_PER_MINUTE));
    f.minutes = static_cast<std::int32_t>(minutes);
    const auto hours = static_cast<Int>(f.hours + static_cast<std::int32_t>(minutes / MINUTES_PER_HOUR) +
                                        (f.afternoon ? NOON_HOUR : 0));
    f.day += static_cast<std::int32_t>(hours / HOURS_PER_DAY);
    const auto minute_of_hour = static_cast<std::int32_t>(minutes % MINUTES_PER_HOUR);
    const auto hour_of_day = static_cast<std::int32_t>(hours % HOURS_PER_DAY);
    return static_cast<double>(static_cast<std::int32_t>(seconds % SECONDS_PER_MINUTE)) +
           SECONDS_PER_MINUTE * (static_cast<double>(minute_of_hour) + MINUTES_PER_HOUR * static_cast<double>(hour_of_day));
}

double carry_time(field_values& f) {
    if (f.designator_found && f.hours == NOON_HOUR) f.hours = 0;
    if ((f.hours | f.minutes | f.seconds) >= 0) return carry_time_in<std::uint32_t>(f);
    return carry_time_in<std::int32_t>(f);
}

}  // namespace

std::int32_t assemble_values(field_values& fields, double* out_date, double* out_time) {
    // Tested before the carry: a field that reads 0 (such as "00" for %y) is not given.
    const bool date_given = fields.month != 0 && fields.year != 0 && fields.day != 0;
    const int time_fields_read = (fields.hour_read ? 1 : 0) + (fields.minute_read ? 1 : 0) + (fields.second_read ? 1 : 0);

    if (time_fields_read > 0) {
        double time = carry_time(fields);
        // Without a date the time keeps whole days, from a day directive and the carry.
        if (!date_given) time += static_cast<double>(std::int64_t{fields.day} * SECONDS_PER_DAY);
        if (out_time != nullptr) *out_time = time;
    }
    if (date_given) {
        const double date = host_mdy_to_date(fields.month, fields.day, fields.year);
        if (out_date != nullptr) *out_date = date;
        if (is_missing(date)) return KLOC_FAILED;
    }
    return time_fields_read == 0 || time_fields_read == 3 ? KLOC_OK : KLOC_PARTIAL;
}

}  // namespace kloc::reader
