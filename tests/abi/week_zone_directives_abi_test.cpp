// The week and zone directives through the built module: the zone operations they ask
// are the module's own, and no call allocates, whatever zone is in force.
#include <string>
#include <vector>

#include "abi/allocation_counter.h"
#include "abi/module_fixture.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

// Formats dates with the week and zone directives while different zones are in force, checking
// first the texts and then that nothing is allocated. A test fixes the host clock and puts a row
// of ZONES in force with set before it formats, because the output depends on both. The zone
// decides the abbreviation and offset for the date being formatted; with no zone set, the offset
// comes from the clock.
constexpr double JULY_NOON = 1784203200.0;     // 2016-07-15 12:00:00 on the host's scale
constexpr double JANUARY_NOON = 1768478400.0;  // 2016-01-15 12:00:00
// The same day as JANUARY_NOON: 20468 * 86400 + 43200 = 1768478400.
constexpr double JANUARY_DAY = 20468.0;        // 2016-01-15

// Offsets and shifts are in seconds. offset is the standard one and dst_shift is added to it in
// summer, so New York in July has -18000 + 3600 = -14400, or -0400.
struct zone_setting {
    const char* name;
    const char* abbrev;
    double offset;
    bool daylight;
    double dst_shift;
};

// The first test picks rows by index, so a new row belongs at the end.
const zone_setting ZONES[] = {
    {"", "", 0, false, 0},                                         // none
    {"ASIA/KOLKATA", "IST", 19800, false, 0},                      // fixed offset
    {"AMERICA/NEW_YORK", "EST", -18000, false, 3600},              // daylight saving
    {"AMERICA/INDIANA/INDIANAPOLIS", "EST", -18000, false, 3600},  // a name past 24 bytes
    {"NOWHERE/ATALL", "TOOLONGABBR", -3600, false, 3600},          // resolves to nothing
};

class week_zone_module : public module_fixture {
protected:
    void set(const zone_setting& z) { host.set_zone(locale, z.name, z.abbrev, z.offset, z.daylight, z.dst_shift); }
    std::string datetime(const char* pattern, double value) {
        char field[64];
        // Holds the capacity before the call and the text length after it, which is why the result
        // is cut by width and not by a terminator.
        std::int32_t width = sizeof field;
        const auto length = static_cast<std::int32_t>(std::char_traits<char>::length(pattern));
        EXPECT_EQ(module->format_datetime()(locale, field, &width, pattern, length, value), KLOC_OK) << pattern;
        return std::string(field, static_cast<std::size_t>(width));
    }
};

TEST_F(week_zone_module, directives_answer_through_the_interface_record) {
    // The offset of -25200 seconds is seven hours west, unlike any zone in the table, so a text
    // showing -0700 can only have taken it from the clock.
    host.fix_clock(JANUARY_NOON, -25200);
    set(ZONES[2]);
    // 15 July 2016 is a Friday, day 5. The zone was set with "EST" and its daylight flag off, yet
    // the text says EDT, so summer time is worked out from the date.
    EXPECT_EQ(datetime("%G-W%V-%u %U %W %w %Z %z", JULY_NOON), "2016-W28-5 28 28 5 EDT -0400");
    // The same zone without the shift: -18000 seconds is -0500. The clock hasn't moved, so the
    // value being formatted makes the difference.
    EXPECT_EQ(datetime("%Z %z", JANUARY_NOON), "EST -0500");
    set(ZONES[3]);
    EXPECT_EQ(datetime("%Z %z", JULY_NOON), "EDT -0400");
    set(ZONES[0]);
    // With no zone the name is empty, which the brackets make visible, and the offset falls back
    // to the clock's.
    EXPECT_EQ(datetime("[%Z] %z", JULY_NOON), "[] -0700");
    // Slot 2 with the zone bit: the pattern, a blank and the offset.
    set(ZONES[1]);
    char field[64];
    std::int32_t width = sizeof field;
    // The pattern is null, so the next argument is a selector: the item number combined with the
    // zone bit. The offset of 19800 seconds is 5 hours 30 minutes, hence +0530.
    ASSERT_EQ(module->format_datetime()(locale, field, &width, nullptr, SELECTOR_ZONE_OFFSET | ITEM_DATETIME_FORMAT,
                                        JULY_NOON),
              KLOC_OK);
    EXPECT_EQ(std::string(field, static_cast<std::size_t>(width)), "07/15/2016 12:00:00 +0530");
}

TEST_F(week_zone_module, calls_with_week_and_zone_directives_allocate_nothing) {
    host.fix_clock(JANUARY_NOON, 3600);
    const std::vector<std::string> patterns = {
        "%G %g %U %u %V %v %W %w", "%#G %#g %#U %?U %#V %?V %#W %?W", "%Z %z %?Z %#z", "%x %X %Z",
        "%A %d %B %Y %H:%M:%S %z", std::string(300, 'x') + "%Z %z", ""};
    char field[600];
    std::int32_t width = 0;
    auto run_all = [&] {
        for (const zone_setting& zone : ZONES) {
            set(zone);
            for (const std::string& p : patterns) {
                const auto length = static_cast<std::int32_t>(p.size());
                // The list includes no room, a negative width and the whole field of 600, which is
                // the largest value that may be passed for this buffer.
                for (std::int32_t w : {0, 5, 6, 12, -12, 600}) {
                    // Every call overwrites width, so it is restored before each one; otherwise
                    // later slots would run with the previous text's length.
                    width = w;
                    module->format_date()(locale, field, &width, p.data(), length, JANUARY_DAY);
                    width = w;
                    module->format_datetime()(locale, field, &width, p.data(), length, JULY_NOON);
                    width = w;
                    module->format_time()(locale, field, &width, p.data(), length, 3725.0);
                    width = w;
                    module->format_datetime()(locale, field, &width, nullptr,
                                              SELECTOR_ZONE_OFFSET | ITEM_DATETIME_FORMAT, JANUARY_NOON);
                }
                width = 0;
                // A null field goes with width 0, so the call has nowhere to write; this path must
                // not allocate either.
                module->format_datetime()(locale, nullptr, &width, p.data(), length, JULY_NOON);
            }
        }
    };
    // A first round warms the host's own lazy state; only the second is measured.
    run_all();
    const std::uint64_t before = allocation_count();
    run_all();
    EXPECT_EQ(allocation_count(), before) << (counts_malloc() ? "malloc and new" : "new") << " counted";
}

}  // namespace
}  // namespace kloc::testing
