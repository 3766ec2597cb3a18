// The allocation check for the slots that no other test of this directory covers: the
// zone slots 16 to 25 and slot 0. Slots 1 to 3, 4 to 6, 7 and 8 and 13 to 15 have theirs
// beside their other interface tests.
#include <bit>
#include <string>
#include <vector>

#include "abi/allocation_counter.h"
#include "abi/module_fixture.h"
#include "host/calendar.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

constexpr double MISSING = std::bit_cast<double>(MISSING_VALUE_BITS);

double at(std::int64_t y, int m, int d) { return static_cast<double>(refhost::host_date_from_civil(y, m, d)) * 86400; }

struct active_zone {
    const char* name;
    const char* abbrev;
    double offset;
    double dst_shift;
};

// No zone, zones with and without daylight saving, an abbreviation and a generic name as
// the recorded name, and a name no table holds.
constexpr active_zone ACTIVE_ZONES[] = {
    {"", "", 0, 0},
    {"AMERICA/NEW_YORK", "EST", -18000, 3600},
    {"AUSTRALIA/LORD_HOWE", "LHST", 37800, 1800},
    {"EST", "EST", -18000, 3600},
    {"ETC/GMT+3", "GMT-03", -10800, 3600},
    {"NOWHERE/AT_ALL", "NAA", 0, 3600},
};

// Zone names, abbreviations (of the locale's country and others), generic names, in
// another case, with trailing blanks, unknown texts and multi-byte bytes.
const std::vector<std::string>& zone_texts() {
    static const std::vector<std::string> all = {
        "AMERICA/NEW_YORK", "europe/paris", "EST", "CEST", "IST", "ETC/GMT+3", "UTC", "EST   ", "", "   ",
        "NOWHERE", std::string(70, 'Q'), "\xC3\xA9t\xC3\xA9",
    };
    return all;
}

void call_zone_slots(const refhost::loaded_module& module, void* locale) {
    char buffer[64];
    std::int32_t length = 0;
    double offset = 0;
    double shift = 0;
    double datetime = 0;
    double second = 0;
    std::int32_t parts[5] = {};
    for (const double instant : {at(2024, 1, 15), at(2024, 7, 15), MISSING, -1e300}) {
        for (std::int32_t basis = -1; basis <= 4; ++basis) {
            module.tz_active_offset_at()(locale, instant, basis);
            module.tz_active_dst_shift()(locale, instant, basis);
            for (const std::string& text : zone_texts()) {
                const auto n = static_cast<std::int32_t>(text.size());
                module.tz_lookup()(locale, text.data(), n, instant, buffer, 6, &length, &offset, &shift, basis);
            }
            module.tz_lookup()(locale, nullptr, 0, instant, buffer, sizeof buffer, &length, &offset, &shift, basis);
        }
    }
    module.tz_active_offset()(locale);
    module.tz_active_name()(locale, buffer, sizeof buffer, &length, &offset);
    module.tz_active_abbrev()(locale, buffer, sizeof buffer, &length, &offset);
    for (const std::string& text : zone_texts()) {
        const auto n = static_cast<std::int32_t>(text.size());
        module.tz_offset_for_name()(locale, text.data(), n, &offset);
        module.tz_name_known()(text.data(), n);
    }
    for (const double seconds : {0.0, 19800.0, -34200.0, 360000.0, MISSING}) {
        module.format_utc_offset()(seconds, buffer, sizeof buffer, &length);
    }
    module.now_parts()(nullptr, &datetime, &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &second);
}

TEST_F(module_fixture, zone_slot_calls_allocate_nothing) {
    host.fix_clock(at(2024, 3, 10) + 7200, -18000);  // the machine's clock may allocate
    auto run_all = [&] {
        for (const auto encoding : {refhost::encoding::single_byte, refhost::encoding::utf8, refhost::encoding::none}) {
            host.set_encoding(encoding);
            for (const active_zone& zone : ACTIVE_ZONES) {
                host.set_zone(locale, zone.name, zone.abbrev, zone.offset, false, zone.dst_shift);
                call_zone_slots(*module, locale);
            }
        }
        host.set_encoding(refhost::encoding::single_byte);
    };
    // A first round warms the host's own lazy state (its call counters, its case tables);
    // only the module's calls of the second round are measured. Setting a zone writes into
    // the host's existing record and allocates nothing.
    run_all();
    const std::uint64_t before = allocation_count();
    run_all();
    EXPECT_EQ(allocation_count(), before) << (counts_malloc() ? "malloc and new" : "new") << " counted";
}

TEST_F(module_fixture, terminate_allocates_nothing) {
    const std::uint64_t before = allocation_count();
    module->terminate()(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(allocation_count(), before) << (counts_malloc() ? "malloc and new" : "new") << " counted";
    EXPECT_TRUE(host.unregistered().has_value());
}

}  // namespace
}  // namespace kloc::testing
