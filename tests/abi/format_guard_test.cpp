// Slots 1 to 3 write into a field placed against a protected page after it and against
// one before it, at every width from 0 past the engine's 512-byte working area, left- and
// right-aligned, in both encodings; their pattern texts lie against a protected page too.
#include <string>
#include <vector>

#include "abi/guard_page.h"
#include "abi/module_fixture.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

constexpr std::int32_t MAX_WIDTH = 600;  // past the longest text the engine produces (512)
constexpr double MONDAY_AFTERNOON = 1782654310.25;  // 2016-06-27 13:45:10.25
constexpr double MONDAY = 20632;                     // 2016-06-27

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Patterns whose texts are short, long past the working area, full of two- and three-byte
// characters that a cut must not split, full of directives, or of long names.
const std::vector<std::string>& patterns() {
    static const std::vector<std::string> all = {
        "",
        "   ",
        "%A %d %B %Y %H:%M:%S",
        std::string(700, 'x'),
        repeated("\xC3\xA9", 300),
        repeated("a\xE2\x82\xAC", 150),
        "%#A %5d %?m %q %Q %C %F %J %K %L %n %O %P %T %y %+Y %% %x %X %s %S",
        repeated("%A%B", 20),
        "%S",
        "%",
        "%#",
    };
    return all;
}

struct sign_and_side {
    std::int32_t sign;  // -1: right-aligned
    guard_side side;
};
constexpr sign_and_side SIGNS_AND_SIDES[] = {
    {1, guard_side::after}, {-1, guard_side::after}, {1, guard_side::before}, {-1, guard_side::before}};

class format_guard : public module_fixture {
protected:
    void SetUp() override {
        module_fixture::SetUp();
        // Names as long as an item holds make texts that pass the working area.
        host.set_item(locale, ITEM_DAY1 + 1, std::string(132, 'm'));
        host.set_item(locale, ITEM_MON01 + 5, repeated("\xC3\xBC", 66));
    }

    // Calls `write` with a field of every width against either guard, both alignments, both
    // encodings and with and without upper-casing, and checks what a slot may touch.
    template <typename Write>
    void at_every_width(Write write) {
        guarded_buffer field_guard(MAX_WIDTH);
        for (const auto encoding : {refhost::encoding::single_byte, refhost::encoding::utf8}) {
            host.set_encoding(encoding);
            for (const bool upcase : {false, true}) {
                host.set_upcase_output(locale, upcase);
                for (std::int32_t capacity = 0; capacity <= MAX_WIDTH; ++capacity) {
                    for (const auto [sign, side] : SIGNS_AND_SIDES) {
                        char* field = field_guard.field(side, static_cast<std::size_t>(capacity));
                        std::int32_t width = sign * capacity;
                        const std::int32_t status = write(field, &width);
                        ASSERT_TRUE(field_guard.intact(side, static_cast<std::size_t>(capacity)))
                            << "written outside a field of " << capacity << ", guard " << side_name(side);
                        if (status == KLOC_OK) {
                            ASSERT_LE(width, capacity);
                        } else {
                            ASSERT_EQ(width, sign * capacity) << status;
                        }
                    }
                }
            }
        }
        host.set_upcase_output(locale, false);
        host.set_encoding(refhost::encoding::single_byte);
    }
};

TEST_F(format_guard, format_date_keeps_to_every_width) {
    guarded_buffer pattern_guard(1024);
    for (const std::string& text : patterns()) {
        const char* pattern = pattern_guard.place(text);
        const auto length = static_cast<std::int32_t>(text.size());
        at_every_width([&](char* field, std::int32_t* width) {
            return module->format_date()(locale, field, width, pattern, length, MONDAY);
        });
    }
    const std::int32_t list[] = {32, 31, 30, 29, ITEM_DATE_FORMAT, 0};
    at_every_width([&](char* field, std::int32_t* width) {
        return module->format_date()(locale, field, width, list, -1, MONDAY);
    });
    at_every_width([&](char* field, std::int32_t* width) {
        return module->format_date()(locale, field, width, nullptr, ITEM_DATE_FULL_AB_FORMAT, MONDAY);
    });
}

TEST_F(format_guard, format_datetime_keeps_to_every_width) {
    guarded_buffer pattern_guard(1024);
    for (const std::string& text : patterns()) {
        const char* pattern = pattern_guard.place(text);
        const auto length = static_cast<std::int32_t>(text.size());
        at_every_width([&](char* field, std::int32_t* width) {
            return module->format_datetime()(locale, field, width, pattern, length | SELECTOR_HAS_DECIMALS,
                                             MONDAY_AFTERNOON, 31);
        });
        at_every_width([&](char* field, std::int32_t* width) {
            return module->format_datetime()(locale, field, width, pattern, length, MONDAY_AFTERNOON);
        });
    }
    host.set_item(locale, ITEM_DATETIME_FORMAT, repeated("%A ", 42));
    const std::int32_t selectors[] = {ITEM_DATETIME_FORMAT, ITEM_DATETIME_FORMAT | SELECTOR_ZONE_OFFSET};
    for (const std::int32_t selector : selectors) {
        at_every_width([&](char* field, std::int32_t* width) {
            return module->format_datetime()(locale, field, width, nullptr, selector, MONDAY_AFTERNOON);
        });
    }
}

TEST_F(format_guard, format_time_keeps_to_every_width) {
    guarded_buffer pattern_guard(1024);
    for (const std::string& text : patterns()) {
        const char* pattern = pattern_guard.place(text);
        const auto length = static_cast<std::int32_t>(text.size());
        at_every_width([&](char* field, std::int32_t* width) {
            return module->format_time()(locale, field, width, pattern, length | SELECTOR_HAS_DECIMALS, 1e12 + 0.5,
                                         DECIMALS_UNROUNDED | 31);
        });
    }
    at_every_width([&](char* field, std::int32_t* width) {
        return module->format_time()(locale, field, width, nullptr, ITEM_TIME_FORMAT, 90061.5);
    });
}

}  // namespace
}  // namespace kloc::testing
