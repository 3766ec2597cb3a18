// Slots 18, 19, 20 and 22 write into a buffer placed against a protected page at every
// capacity from 0 past the longest text they give; slots 17, 22 and 25 read their zone
// texts from against a protected page at every length, in both encodings.
#include <bit>
#include <string>
#include <vector>

#include "abi/guard_page.h"
#include "abi/module_fixture.h"
#include "host/calendar.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

// Sweeps the zone slots over capacities, text lengths, encodings and active zones, with buffers
// that end at a protected page. in_every_setting puts an encoding and a zone in force and then
// runs the test's body. The page catches accesses past the end, while at_filled before a call and
// front_intact after it, given the same capacity, check the bytes in front. Readers are called
// only for their memory accesses, so their results are dropped.
constexpr std::int32_t MAX_CAPACITY = 64;  // past the longest zone name a record holds (52)
// Built from its bits because the module recognises the missing value by pattern, not by size.
constexpr double MISSING = std::bit_cast<double>(MISSING_VALUE_BITS);

// Midnight of the given day in seconds: the host's day number times 86400.
double at(std::int64_t y, int m, int d) { return static_cast<double>(refhost::host_date_from_civil(y, m, d)) * 86400; }

struct active_zone {
    std::string name;
    std::string abbrev;
    double offset;
    double dst_shift;
};

// The fourth row has a 52-character name and a 12-character abbreviation, so the capacity sweep up
// to 64 passes through sizes where each is too long and where each fits.
const std::vector<active_zone>& active_zones() {
    static const std::vector<active_zone> all = {
        {"", "", 0, 0},
        {"AMERICA/NEW_YORK", "EST", -18000, 3600},
        {"AMERICA/INDIANA/INDIANAPOLIS", "EST", -18000, 3600},
        {std::string(52, 'Z'), std::string(12, 'A'), 3600, 0},
        {"ASIA/TOKYO", "JST", 32400, 0},
    };
    return all;
}

// The 70 letters are longer than the longest name a record holds. The last text has two-byte
// characters at both ends, so its prefixes of 1 and 4 bytes stop in the middle of one.
const std::vector<std::string>& zone_texts() {
    static const std::vector<std::string> all = {
        "AMERICA/NEW_YORK", "america/new_york", "EST", "CEST", "ETC/GMT+3", "UTC", "AUSTRALIA/LORD_HOWE",
        "EST   ", std::string(70, 'Q'), "\xC3\xA9t\xC3\xA9",
    };
    return all;
}

class zone_guard : public module_fixture {
protected:
    // Two encodings and five zones give ten runs of the body. A failed ASSERT inside the body
    // returns from that run only, so the remaining settings are still tried.
    template <typename Body>
    void in_every_setting(Body body) {
        for (const auto encoding : {refhost::encoding::single_byte, refhost::encoding::utf8}) {
            host.set_encoding(encoding);
            for (const active_zone& zone : active_zones()) {
                host.set_zone(locale, zone.name, zone.abbrev, zone.offset, false, zone.dst_shift);
                body();
            }
        }
        // The body leaves the last encoding in force, so single-byte is put back for whatever
        // follows on this host.
        host.set_encoding(refhost::encoding::single_byte);
    }
};

TEST_F(zone_guard, active_name_and_abbreviation_keep_to_every_capacity) {
    guarded_buffer guard(MAX_CAPACITY);
    in_every_setting([&] {
        for (const kloc_tz_active_text_fn slot : {module->tz_active_name(), module->tz_active_abbrev()}) {
            for (std::int32_t capacity = 0; capacity <= MAX_CAPACITY; ++capacity) {
                char* buffer = guard.at_filled(static_cast<std::size_t>(capacity));
                // Starts at -1 so that a slot reporting KLOC_OK without setting the length fails
                // the check for 0 or more.
                std::int32_t length = -1;
                double offset = 0;
                if (slot(locale, buffer, capacity, &length, &offset) == KLOC_OK) {
                    ASSERT_GE(length, 0);
                    ASSERT_LE(length, capacity);
                }
                // Checked whatever the status was: a call that refuses a short buffer must not
                // have written in front of it either.
                ASSERT_TRUE(guard.front_intact(static_cast<std::size_t>(capacity)));
            }
        }
    });
}

TEST_F(zone_guard, utc_offset_keeps_to_every_capacity) {
    guarded_buffer guard(MAX_CAPACITY);
    // 359999 seconds is 99:59:59, the last offset with two-digit hours, and 360000 is the first
    // that needs three. -3599.9 lies just short of an hour and has a fraction.
    for (const double seconds : {0.0, 19800.0, -34200.0, -3599.9, 359999.0, 360000.0, -1e300, MISSING}) {
        for (std::int32_t capacity = 0; capacity <= 8; ++capacity) {
            char* buffer = guard.at_filled(static_cast<std::size_t>(capacity));
            std::int32_t length = -1;
            // KLOC_OK is expected even with capacity 0 and for the missing value, so only the
            // length tells what was written.
            ASSERT_EQ(module->format_utc_offset()(seconds, buffer, capacity, &length), KLOC_OK);
            ASSERT_LE(length, capacity);
            ASSERT_TRUE(guard.front_intact(static_cast<std::size_t>(capacity)));
        }
    }
}

TEST_F(zone_guard, lookup_keeps_to_every_capacity_and_text_length) {
    guarded_buffer buffer_guard(MAX_CAPACITY);
    guarded_buffer text_guard(128);
    in_every_setting([&] {
        // A copy, because the extra entry added next must not end up in the shared static list.
        std::vector<std::string> texts = zone_texts();
        texts.emplace_back();  // stands for no text: the active zone's abbreviation
        for (const std::string& full : texts) {
            const bool absent = full.empty();
            // For the absent text the loop runs once, with n = 0 and a null pointer. Real texts
            // start at 1, so an empty but non-null text is left to the last test.
            for (std::size_t n = absent ? 0 : 1; n <= full.size(); ++n) {
                const char* text = absent ? nullptr : text_guard.place(full.substr(0, n));
                for (const double instant : {at(2024, 1, 15), at(2024, 7, 15), MISSING}) {
                    for (std::int32_t basis = 0; basis <= 3; ++basis) {
                        // Every capacity for the whole text; one for its shorter prefixes.
                        const std::int32_t lowest = n == full.size() ? 0 : 6;
                        // Prefixes run at capacity 6 only, which keeps the sweep small: the
                        // 70-letter text needs 69 + 17 = 86 calls per instant and basis instead of
                        // 70 * 17 = 1190.
                        for (std::int32_t capacity = lowest; capacity <= (n == full.size() ? 16 : 6); ++capacity) {
                            char* buffer = buffer_guard.at_filled(static_cast<std::size_t>(capacity));
                            std::int32_t length = -1;
                            double offset = 0;
                            double shift = 0;
                            const std::int32_t status =
                                module->tz_lookup()(locale, text, static_cast<std::int32_t>(n), instant, buffer,
                                                    capacity, &length, &offset, &shift, basis);
                            // The length is compared only when the status is not negative; the
                            // check of the bytes in front applies to failures as well.
                            if (status >= 0) {
                                ASSERT_LE(length, capacity);
                            }
                            ASSERT_TRUE(buffer_guard.front_intact(static_cast<std::size_t>(capacity)));
                        }
                    }
                }
            }
        }
    });
}

TEST_F(zone_guard, zone_texts_are_read_no_further_than_their_length) {
    guarded_buffer text_guard(128);
    in_every_setting([&] {
        for (const std::string& full : zone_texts()) {
            for (std::size_t n = 0; n <= full.size(); ++n) {
                // At n = 0 the slots get a non-null pointer with length 0, where reading even the
                // first byte is already too far.
                const char* text = text_guard.place(full.substr(0, n));
                const auto length = static_cast<std::int32_t>(n);
                double offset = 0;
                module->tz_offset_for_name()(locale, text, length, &offset);
                module->tz_name_known()(text, length);
            }
        }
    });
}

}  // namespace
}  // namespace kloc::testing
