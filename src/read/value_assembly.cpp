#include "read/value_assembly.h"

#include "frame/calendar_facts.h"

namespace kloc::reader {
namespace {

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

void store_carried_time(field_values& fields, bool date_given, double* out_time) {
    double time = carry_time(fields);
    // Without a date the time keeps whole days, from a day directive and the carry.
    if (!date_given) time += static_cast<double>(std::int64_t{fields.day} * SECONDS_PER_DAY);
    if (out_time != nullptr) *out_time = time;
}

}  // namespace kloc::reader
