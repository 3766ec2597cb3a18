// Slots 13 to 15 through the built module.
#include <cstring>

#include "abi/allocation_counter.h"
#include "abi/module_fixture.h"
#include "host/calendar.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

// Checks the week slots of the built module: texts written, dates read back, fractional week
// counts, unusual conventions, the year taken from the host clock, and allocations. Dates are day
// numbers from the host's calendar through day, so the expected values don't depend on the module.
// Where a test counts host calls it resets the counters just before the call it measures.
double day(std::int64_t y, int m, int d) { return static_cast<double>(refhost::host_date_from_civil(y, m, d)); }

TEST_F(module_fixture, week_slots_write_read_and_count_through_the_interface) {
    host.reset_used();
    char field[16];
    // Goes in as the size of the field and comes back as the length of the text: 12 in, 11 out,
    // and the twelfth byte is a blank.
    std::int32_t width = 12;
    ASSERT_EQ(module->format_week()(field, &width, "V", 1, day(2024, 1, 30)), KLOC_OK);
    EXPECT_EQ(std::string(field, 12), "2024-W05-02 ");
    EXPECT_EQ(width, 11);
    EXPECT_EQ(host.used(155), 1);

    double date = 0;
    // The day is one digit here, though the formatter writes two; the reader takes both forms.
    ASSERT_EQ(module->read_week()("2024-W05-2", 10, "V", 1, &date), KLOC_OK);
    EXPECT_EQ(date, day(2024, 1, 30));
    EXPECT_EQ(module->read_week()("2024-05-3", 9, "V", 1, &date), KLOC_BAD_ARGUMENT);

    double week = 0;
    ASSERT_EQ(module->week_number()(&week, nullptr, "U", 1, day(2024, 1, 1)), KLOC_OK);
    // Under "U" weeks start on Sunday. The first Sunday of 2024 is 7 January, so six days come
    // before week 1 and the count is 6/7.
    EXPECT_DOUBLE_EQ(week, 6 / 7.0);
}

// A host may pass any length for the convention, 0 or less included: the first byte names
// it. Only a null convention is refused.
TEST_F(module_fixture, week_slots_take_the_conventions_first_byte_whatever_its_length) {
    // The lowest 32-bit value is written as a subtraction because 2147483648 alone doesn't fit an
    // int.
    for (const std::int32_t length : {0, -1, -2147483647 - 1}) {
        char field[16];
        std::int32_t width = 11;
        ASSERT_EQ(module->format_week()(field, &width, "V", length, day(2023, 1, 1)), KLOC_OK);
        // 1 January 2023 is a Sunday, so under "V" it is day 7 of the last week of 2022.
        EXPECT_EQ(std::string(field, 11), "2022-W52-07") << length;
        EXPECT_EQ(width, 11) << length;

        double date = 0;
        ASSERT_EQ(module->read_week()("2024W0502", 9, "U", length, &date), KLOC_OK) << length;
        // Under "U" week 1 of 2024 starts on Sunday 7 January and week 5 on 4 February, so day 2
        // is Monday 5 February.
        EXPECT_EQ(date, day(2024, 2, 5)) << length;

        double week = 0;
        ASSERT_EQ(module->week_number()(&week, nullptr, "W", length, day(2010, 1, 3)), KLOC_OK);
        // Under "W" weeks start on Monday. The first Monday of 2010 is 4 January, which leaves
        // three days before week 1.
        EXPECT_DOUBLE_EQ(week, 3 / 7.0) << length;
    }
    char field[8];
    std::int32_t width = 5;
    // A null convention still returns KLOC_OK; the refusal shows only as a field full of
    // asterisks. week_number likewise returns KLOC_OK and gives -1, so a caller can't go by the
    // status alone.
    ASSERT_EQ(module->format_week()(field, &width, nullptr, 1, day(2023, 1, 1)), KLOC_OK);
    EXPECT_EQ(std::string(field, 5), "*****");
    // A value no call here would produce, to show that a refused read leaves the caller's date
    // alone.
    double date = 7;
    EXPECT_EQ(module->read_week()("2024W0502", 9, nullptr, 1, &date), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(date, 7);
    double week = 0;
    ASSERT_EQ(module->week_number()(&week, nullptr, nullptr, 1, day(2023, 1, 1)), KLOC_OK);
    EXPECT_EQ(week, -1);
}

TEST_F(module_fixture, read_week_without_year_asks_the_host_clock) {
    host.fix_clock(day(2031, 6, 1) * 86400, 0);
    host.reset_used();
    double date = 0;
    ASSERT_EQ(module->read_week()("W05-3", 5, "V", 1, &date), KLOC_OK);
    // Only the year comes from the clock. Week 1 of 2031 starts on Monday 30 December 2030, week 5
    // on 27 January, and day 3 is the 29th.
    EXPECT_EQ(date, day(2031, 1, 29));
    EXPECT_EQ(host.used(0), 1);
}

void call_week_slots(const refhost::loaded_module& module) {
    char field[16];
    double value = 0;
    std::int32_t width = 0;
    for (const char* convention : {"U", "W", "V", "X"}) {
        for (std::int32_t requested = -1; requested <= 16; ++requested) {
            // Set again for each call because format_week overwrites it with the length of the
            // text.
            width = requested;
            module.format_week()(field, &width, convention, 1, day(2024, 1, 30));
        }
        module.week_number()(&value, nullptr, convention, 1, day(2023, 1, 1));
        value = 1920;
        module.read_week()("24W05-3", 7, convention, 1, &value);
        module.read_week()("W05", 3, convention, 1, &value);
        module.read_week()("2024-Wx5", 8, convention, 1, &value);
    }
}

TEST_F(module_fixture, week_slot_calls_allocate_nothing) {
    call_week_slots(*module);  // the host's call counters allocate on their first use
    const std::uint64_t before = allocation_count();
    call_week_slots(*module);
    EXPECT_EQ(allocation_count(), before) << (counts_malloc() ? "malloc and new" : "new") << " counted";
}

}  // namespace
}  // namespace kloc::testing
