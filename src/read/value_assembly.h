// The last step of reading: the fields read become a time in seconds and, through the
// host's calendar, a date.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame/calendar_facts.h"
#include "frame/host_bridge.h"
#include "frame/missing_value.h"
#include "kloc/status.h"
#include "read/field_walk.h"

namespace kloc::reader {

inline constexpr std::int32_t SECONDS_PER_MINUTE = 60;
inline constexpr std::int32_t MINUTES_PER_HOUR = 60;
inline constexpr std::int32_t HOURS_PER_DAY = 24;
inline constexpr std::int32_t NOON_HOUR = 12;

// The status of a reading by how many of hours, minutes and seconds it read: a time read
// in part is reported.
inline constexpr std::array<std::int32_t, 4> STATUS_BY_TIME_FIELDS_READ = {KLOC_OK, KLOC_PARTIAL, KLOC_PARTIAL, KLOC_OK};

// As store_time, for fields out of their ranges: the carry divides them.
void store_carried_time(field_values& fields, bool date_given, double* out_time);

// Carries the time fields into the time of day (and whole days into fields.day) and
// stores the time when out_time is not null; `date_given` says whether a date follows.
// Fields within their ranges carry nothing: their sum is taken here, without the
// divisions.
[[gnu::always_inline]] inline void store_time(field_values& fields, bool date_given, double* out_time) {
    std::int32_t hours = fields.designator_found && fields.hours == NOON_HOUR ? 0 : fields.hours;
    hours += fields.afternoon ? NOON_HOUR : 0;
    if (static_cast<std::uint32_t>(fields.seconds) >= SECONDS_PER_MINUTE ||
        static_cast<std::uint32_t>(fields.minutes) >= MINUTES_PER_HOUR || static_cast<std::uint32_t>(hours) >= HOURS_PER_DAY) {
        store_carried_time(fields, date_given, out_time);
        return;
    }
    // Summed in integers, each term and the sum far below 2^53: the same value as summed
    // in doubles, converted once.
    std::int64_t seconds =
        fields.seconds + SECONDS_PER_MINUTE * (std::int64_t{fields.minutes} + std::int64_t{MINUTES_PER_HOUR} * hours);
    // Without a date the time keeps whole days, from a day directive.
    if (!date_given) seconds += std::int64_t{fields.day} * SECONDS_PER_DAY;
    if (out_time != nullptr) *out_time = static_cast<double>(seconds);
}

// Stores the time when a time field was read and the date when month, day and year were
// all given (even when the host gives the missing value). Returns -1 when the host
// rejects the date, else 2 when one or two of hours, minutes and seconds were read, else
// 0. Null outputs are not written.
[[gnu::always_inline]] inline std::int32_t assemble_values(field_values& fields, double* out_date, double* out_time) {
    const int time_fields_read = int{fields.hour_read} + int{fields.minute_read} + int{fields.second_read};
    const std::int32_t status = STATUS_BY_TIME_FIELDS_READ[static_cast<std::size_t>(time_fields_read)];
    // Tested before the carry: a field that reads 0 (such as "00" for %y) is not given.
    // Each outcome stores the time on its own path, which knows whether a date follows.
    if (fields.month == 0 || fields.year == 0 || fields.day == 0) {
        if (time_fields_read > 0) store_time(fields, false, out_time);
        return status;
    }
    if (time_fields_read > 0) store_time(fields, true, out_time);
    const double date = host_mdy_to_date(fields.month, fields.day, fields.year);
    if (out_date != nullptr) *out_date = date;
    return is_missing(date) ? KLOC_FAILED : status;
}

}  // namespace kloc::reader
