// Slots 4, 5 and 6: a date, a datetime or a time read out of a text by a pattern given
// by the caller or named as a locale item, and checked against fixed limits.
#include <bit>

#include "frame/calendar_facts.h"
#include "frame/host_bridge.h"
#include "frame/missing_value.h"
#include "frame/slot_functions.h"
#include "kloc/status.h"
#include "read/read_by_pattern.h"
#include "read/read_text.h"

namespace kloc::reader {
namespace {


enum class read_target { date, datetime, time };

bool date_within_limits(double date) { return !is_missing(date) && date >= FIRST_DATE && date < END_DATE; }
bool time_of_day_within_limits(double time) { return !is_missing(time) && time >= 0.0 && time < SECONDS_PER_DAY; }

// Not missing and not below 0: a double whose bits, as an unsigned number, are at most
// the positive infinity's (every double from +0 up), or the negative zero.
bool time_within_limits(double time) {
    constexpr std::uint64_t INFINITY_BITS = 0x7FF0000000000000ull;
    constexpr std::uint64_t NEGATIVE_ZERO_BITS = 0x8000000000000000ull;
    const auto bits = std::bit_cast<std::uint64_t>(time);
    return bits <= INFINITY_BITS || bits == NEGATIVE_ZERO_BITS;
}

// The checked value that a slot hands back, or false when the needed value is missing
// or outside its limits.
bool checked_result(read_target target, double date, double time, double& result) {
    switch (target) {
        case read_target::date:
            result = date;
            return date_within_limits(date);
        case read_target::datetime:
            result = date * SECONDS_PER_DAY + time;
            return date_within_limits(date) && time_of_day_within_limits(time);
        case read_target::time:
            result = time;
            return time_within_limits(time);
    }
    return false;
}

[[gnu::always_inline]] inline std::int32_t read_value(read_target target, void* locale, const char* input, std::int32_t input_length,
                        const char* pattern, std::int32_t pattern_length, double* out) {
    const double missing = MISSING_VALUE;
    double date = missing;
    double time = missing;
    if (pattern == nullptr && pattern_length > 0) {  // the length names the pattern's item
        const locale_item* item = nullptr;
        if (host_get_item(locale, pattern_length, &item) != 0 || item == nullptr) return KLOC_FAILED;
        const counted_text text = item_text(*item);
        pattern = text.data;
        pattern_length = text.length;
    }
    const std::int32_t status = read_by_pattern(locale, input, input_length, pattern, pattern_length, &date, &time);
    double result = missing;
    if (!checked_result(target, date, time, result)) return KLOC_OUT_OF_RANGE;
    if (out != nullptr) *out = result;
    return status;
}

}  // namespace
}  // namespace kloc::reader

using kloc::reader::read_target;
using kloc::reader::read_value;

extern "C" std::int32_t kloc_read_date(void* locale, const char* input, std::int32_t input_len, const char* pattern,
                                       std::int32_t pattern_len, double* out) {
    return read_value(read_target::date, locale, input, input_len, pattern, pattern_len, out);
}

extern "C" std::int32_t kloc_read_datetime(void* locale, const char* input, std::int32_t input_len,
                                           const char* pattern, std::int32_t pattern_len, double* out) {
    return read_value(read_target::datetime, locale, input, input_len, pattern, pattern_len, out);
}

extern "C" std::int32_t kloc_read_time(void* locale, const char* input, std::int32_t input_len, const char* pattern,
                                       std::int32_t pattern_len, double* out) {
    return read_value(read_target::time, locale, input, input_len, pattern, pattern_len, out);
}
