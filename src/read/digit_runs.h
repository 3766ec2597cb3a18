// Values of digit runs as the directives read them.
#pragma once

#include <cstdint>

namespace kloc::reader {

// Sums of hours, minutes or seconds beyond this do not fit the input to the pattern:
// nine digits, so that the time arithmetic stays within 32 bits.
inline constexpr std::int32_t TIME_FIELD_LIMIT = 999'999'999;

// The value that n bytes spell, each counting as its code minus the code of '0'.
inline std::int32_t digits_value(const char* digits, std::int32_t n) {
    std::int32_t value = 0;
    for (std::int32_t i = 0; i < n; ++i) value = value * 10 + (static_cast<unsigned char>(digits[i]) - '0');
    return value;
}

// Adds the value of a whole digit run to a time field; false when the sum would leave
// -TIME_FIELD_LIMIT to TIME_FIELD_LIMIT.
inline bool add_time_digits(const char* digits, std::int32_t n, std::int32_t& field) {
    std::int64_t sum = field;
    std::int64_t value = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        value = value * 10 + (static_cast<unsigned char>(digits[i]) - '0');
        if (value > TIME_FIELD_LIMIT || value < -TIME_FIELD_LIMIT) return false;
    }
    sum += value;
    if (sum > TIME_FIELD_LIMIT || sum < -TIME_FIELD_LIMIT) return false;
    field = static_cast<std::int32_t>(sum);
    return true;
}

}  // namespace kloc::reader
