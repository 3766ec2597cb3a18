// The last step of reading: time fields carried into a time of day and whole days. A
// host whose character classes count other bytes as digits can give negative fields,
// which carry by truncating division as positive ones do.
#include <cstdint>

#include <gtest/gtest.h>

#include "kloc/status.h"
#include "read/value_assembly.h"

namespace kloc::testing {
namespace {

struct time_case {
    std::int32_t hours, minutes, seconds;
    bool designator_found, afternoon;
    double time;
    std::int32_t status;
};

TEST(value_assembly, carries_time_fields_into_seconds_and_whole_days) {
    const time_case cases[] = {
        {10, 30, 45, false, false, 37845, KLOC_OK},
        {25, 61, 61, false, false, 86400 + 7321, KLOC_OK},  // a day carried, kept without a date
        {12, 30, 0, true, false, 1800, KLOC_OK},            // 12 AM is hour 0
        {12, 30, 0, true, true, 45000, KLOC_OK},            // 12 PM is hour 12
        {11, 59, 59, true, true, 86399, KLOC_OK},
        {23, 59, 59, false, false, 86399, KLOC_OK},          // the last second without a carry
        {23, 59, 60, false, false, 86400, KLOC_OK},          // the first one with a carry into the day
        {0, 60, 0, false, false, 3600, KLOC_OK},
        {12, 0, 0, false, true, 86400, KLOC_OK},             // afternoon without a designator: 24 h
        {-1, 30, 0, false, false, -1800, KLOC_OK},          // negative fields: truncating division
        {0, 0, -61, false, false, -61, KLOC_OK},
        {-25, 0, 0, false, false, -3600 - 86400, KLOC_OK},
    };
    for (const time_case& c : cases) {
        reader::field_values fields{};
        fields.hours = c.hours;
        fields.minutes = c.minutes;
        fields.seconds = c.seconds;
        fields.hour_read = fields.minute_read = fields.second_read = true;
        fields.designator_found = c.designator_found;
        fields.afternoon = c.afternoon;
        double date = -1;
        double time = -1;
        EXPECT_EQ(reader::assemble_values(fields, &date, &time), c.status) << c.hours << ':' << c.minutes << ':' << c.seconds;
        EXPECT_EQ(time, c.time) << c.hours << ':' << c.minutes << ':' << c.seconds;
        EXPECT_EQ(date, -1) << "no date was given";
    }
}

TEST(value_assembly, one_or_two_time_fields_read_are_partial) {
    reader::field_values fields{};
    fields.hours = 5;
    fields.hour_read = true;
    double time = -1;
    EXPECT_EQ(reader::assemble_values(fields, nullptr, &time), KLOC_PARTIAL);
    EXPECT_EQ(time, 5 * 3600);
}

}  // namespace
}  // namespace kloc::testing
