// Slot 13 writes into a field placed against a protected page at every width, and slots
// 13 to 15 read their texts (week dates and conventions) from against a protected page, at
// every length, so a byte read past a text faults.
#include <string>

#include "abi/guard_page.h"
#include "abi/module_fixture.h"
#include "host/calendar.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

constexpr std::int32_t MAX_WIDTH = 16;  // past the widest layout (11)

double day(std::int64_t y, int m, int d) { return static_cast<double>(refhost::host_date_from_civil(y, m, d)); }

TEST_F(module_fixture, format_week_keeps_to_every_width) {
    guarded_buffer field_guard(MAX_WIDTH);
    guarded_buffer convention_guard(1);
    for (const char letter : {'U', 'W', 'V', 'X'}) {
        const char* convention = convention_guard.place(std::string(1, letter));
        for (const double date : {day(2024, 1, 30), day(1582, 1, 1), day(20000, 12, 26), -1e300}) {
            for (std::int32_t capacity = 0; capacity <= MAX_WIDTH; ++capacity) {
                char* field = field_guard.at_filled(static_cast<std::size_t>(capacity));
                std::int32_t width = capacity;
                ASSERT_EQ(module->format_week()(field, &width, convention, 1, date), KLOC_OK);
                ASSERT_LE(width, capacity);
                ASSERT_TRUE(field_guard.front_intact(static_cast<std::size_t>(capacity)));
            }
        }
    }
}

// The convention's length is not consulted: whatever length is given, the slots read the
// first byte and no other.
TEST_F(module_fixture, week_slots_read_only_the_conventions_first_byte) {
    guarded_buffer convention_guard(1);
    char field[16];
    for (const char letter : {'U', 'W', 'V', 'X'}) {
        const char* convention = convention_guard.place(std::string(1, letter));
        for (const std::int32_t length : {1, 0, -1, 2, 2147483647}) {
            double week = 0;
            ASSERT_EQ(module->week_number()(&week, nullptr, convention, length, day(2024, 1, 1)), KLOC_OK);
            std::int32_t width = 11;
            ASSERT_EQ(module->format_week()(field, &width, convention, length, day(2024, 1, 1)), KLOC_OK);
            double date = 0;
            module->read_week()("2024W0502", 9, convention, length, &date);
        }
    }
}

// Every prefix of each text lies against the page: the scan's look past the end of a
// text (a 'W' in its last two bytes) must never read the byte there.
TEST_F(module_fixture, read_week_reads_no_byte_past_the_text) {
    guarded_buffer text_guard(64);
    guarded_buffer convention_guard(1);
    const std::string texts[] = {"2024-W05-2", "2024W0502", "W05-3", "24W05", "2024-w", "2024W", "W", "ww",
                                 "2024-W05-2 W", "1500W01", "2024W0132", "2024-05-3"};
    for (const char letter : {'U', 'W', 'V', 'X'}) {
        const char* convention = convention_guard.place(std::string(1, letter));
        for (const std::string& text : texts) {
            for (std::size_t length = 0; length <= text.size(); ++length) {
                const char* input = text_guard.place(text.substr(0, length));
                double value = 1920;
                const std::int32_t status =
                    module->read_week()(input, static_cast<std::int32_t>(length), convention, 1, &value);
                ASSERT_TRUE(status == KLOC_OK || status == KLOC_CUT || status == KLOC_FAILED ||
                            status == KLOC_BAD_ARGUMENT)
                    << text.substr(0, length) << ": " << status;
            }
        }
    }
}

}  // namespace
}  // namespace kloc::testing
