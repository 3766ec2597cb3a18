// The last step of reading: the fields read become a time in seconds and, through the
// host's calendar, a date.
#pragma once

#include <cstdint>

#include "read/field_walk.h"

namespace kloc::reader {

// Stores the time when a time field was read and the date when month, day and year were
// all given (even when the host gives the missing value). Returns -1 when the host
// rejects the date, else 2 when one or two of hours, minutes and seconds were read, else
// 0. Null outputs are not written.
std::int32_t assemble_values(field_values& fields, double* out_date, double* out_time);

}  // namespace kloc::reader
