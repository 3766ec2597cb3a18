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

constexpr std::int32_t MAX_WIDTH = 600;  // far past the widest layout (11)

double day(std::int64_t y, int m, int d) { return static_cast<double>(refhost::host_date_from_civil(y, m, d)); }

// Every width from 0 to 600 and its negative, against the page after the field and the one
// before it, in both encodings.
TEST_F(module_fixture, format_week_keeps_to_every_width) {
    guarded_buffer field_guard(MAX_WIDTH);
    guarded_buffer convention_guard(1);
    for (const auto encoding : {refhost::encoding::single_byte, refhost::encoding::utf8}) {
        host.set_encoding(encoding);
        for (const char letter : {'U', 'W', 'V', 'X'}) {
            const char* convention = convention_guard.place(std::string(1, letter));
            for (const double date : {day(2024, 1, 30), day(1582, 1, 1), day(20000, 12, 26), -1e300}) {
                for (std::int32_t capacity = 0; capacity <= MAX_WIDTH; ++capacity) {
                    for (const guard_side side : BOTH_SIDES) {
                        for (const std::int32_t sign : {1, -1}) {
                            const auto size = static_cast<std::size_t>(capacity);
                            char* field = field_guard.field(side, size);
                            std::int32_t width = sign * capacity;
                            const std::int32_t status = module->format_week()(field, &width, convention, 1, date);
                            if (sign > 0) {
                                ASSERT_EQ(status, KLOC_OK);
                            }
                            if (status == KLOC_OK) {
                                ASSERT_LE(width < 0 ? -width : width, capacity);
                            }
                            ASSERT_TRUE(field_guard.intact(side, size)) << capacity << " " << side_name(side);
                        }
                    }
                }
            }
        }
    }
    host.set_encoding(refhost::encoding::single_byte);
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
