// Slots 18, 19, 20 and 22 write into a buffer placed against a protected page after it
// and against one before it, at every capacity from 0 to 600 (far past the longest text
// they give), and get a buffer where any byte touched faults with a negative capacity;
// slot 22 resolves every name and abbreviation of the zone tables so; slots 17, 22 and 25
// read their zone texts from against a protected page at every length, in both encodings.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "abi/guard_page.h"
#include "abi/module_fixture.h"
#include "host/calendar.h"
#include "kloc/kloc.h"
#include "kloc/tz_generic_table.h"
#include "kloc/tz_main_table.h"

namespace kloc::testing {
namespace {

// Drives the zone slots with buffers and texts laid against a protected page, so that a stray
// access faults at once. The capacity loops share one pattern: guard.field gives a buffer of the
// exact size on one side, the slot writes into it, the reported length is held against the
// capacity, and guard.intact must still hold. Most tests run their body through in_every_setting,
// which repeats it for each encoding and active zone. Only bounds, statuses and lengths are
// checked here, not the texts, offsets or shifts the slots give.
constexpr std::int32_t MAX_CAPACITY = 600;  // far past the longest zone name a record holds (52)
// INT32_MIN is the one 32-bit value whose negation does not fit in 32 bits, so a slot that took
// the magnitude of a negative capacity would meet its worst case here. -52 and -600 mirror the
// longest zone name and MAX_CAPACITY.
constexpr std::int32_t NEGATIVE[] = {-1, -2, -52, -600, INT32_MIN};
// Cast from its bit pattern, so the double handed to the slots is defined by its exact bits and
// not by a decimal value. std::bit_cast compiles only while the constant has the size of a double.
constexpr double MISSING = std::bit_cast<double>(MISSING_VALUE_BITS);

// Midnight at the start of a civil day, in seconds: the host's day number times 86400, so day
// number 100 would give 8640000.
double at(std::int64_t y, int m, int d) { return static_cast<double>(refhost::host_date_from_civil(y, m, d)) * 86400; }

// One setting for the host's active zone. Offsets and shifts are in seconds: -18000 is five hours
// west of UTC, and a dst_shift of 3600 is one hour, with 0 for a zone that has none.
struct active_zone {
    std::string name;
    std::string abbrev;
    double offset;
    double dst_shift;
};

// The list covers both extremes: an entry with empty name and abbreviation, and one whose name
// fills all 52 bytes. It is built once and returned by reference, so in_every_setting can hold
// references to its entries while a body runs.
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

// Exact names, lower case, abbreviations, trailing spaces and a 70-byte text longer than any zone
// name. The last entry is five bytes of UTF-8 with a two-byte character at each end, so its
// prefixes of 1 and 4 bytes stop inside a character. In its literal the hex escape ends before
// 't'; a letter from a to f there would be taken into the escape.
const std::vector<std::string>& zone_texts() {
    static const std::vector<std::string> all = {
        "AMERICA/NEW_YORK", "america/new_york", "EST", "CEST", "ETC/GMT+3", "UTC", "AUSTRALIA/LORD_HOWE",
        "EST   ", std::string(70, 'Q'), "\xC3\xA9t\xC3\xA9",
    };
    return all;
}

class zone_guard : public module_fixture {
protected:
    // Runs body for two encodings times five zones, ten times in all. A failed ASSERT inside a
    // lambda returns from that lambda only, so the remaining settings still run after a failure.
    // For the same reason a body that uses ASSERT has to return void.
    template <typename Body>
    void in_every_setting(Body body) {
        for (const auto encoding : {refhost::encoding::single_byte, refhost::encoding::utf8}) {
            host.set_encoding(encoding);
            for (const active_zone& zone : active_zones()) {
                host.set_zone(locale, zone.name, zone.abbrev, zone.offset, false, zone.dst_shift);
                body();
            }
        }
        // Only the encoding is put back. The zone stays as last set, so code placed after
        // in_every_setting runs with the last entry of active_zones, ASIA/TOKYO.
        host.set_encoding(refhost::encoding::single_byte);
    }
};

// The two slots have the same signature, so one loop drives both. A status other than KLOC_OK is
// accepted at any capacity; the length then goes unchecked, but the memory around the buffer is
// still examined.
TEST_F(zone_guard, active_name_and_abbreviation_keep_to_every_capacity) {
    guarded_buffer guard(MAX_CAPACITY);
    in_every_setting([&] {
        for (const kloc_tz_active_text_fn slot : {module->tz_active_name(), module->tz_active_abbrev()}) {
            for (std::int32_t capacity = 0; capacity <= MAX_CAPACITY; ++capacity) {
                for (const guard_side side : BOTH_SIDES) {
                    const auto size = static_cast<std::size_t>(capacity);
                    char* buffer = guard.field(side, size);
                    // Starts at a value that a success may not report, so a slot that returns
                    // KLOC_OK without setting the length fails the check for 0 or more.
                    std::int32_t length = -1;
                    double offset = 0;
                    if (slot(locale, buffer, capacity, &length, &offset) == KLOC_OK) {
                        ASSERT_GE(length, 0);
                        ASSERT_LE(length, capacity);
                    }
                    ASSERT_TRUE(guard.intact(side, size)) << capacity << " " << side_name(side);
                }
            }
            for (const std::int32_t capacity : NEGATIVE) {
                std::int32_t length = -1;
                double offset = 0;
                // With a negative capacity there is no room for even one byte, so the slot gets a
                // pointer it must not touch. A length of zero or below is accepted, which includes
                // the -1 it starts at.
                if (slot(locale, guard.nowhere(), capacity, &length, &offset) == KLOC_OK) {
                    ASSERT_LE(length, 0);
                }
            }
        }
    });
}

TEST_F(zone_guard, utc_offset_keeps_to_every_capacity) {
    guarded_buffer guard(MAX_CAPACITY);
    // 19800 is 5:30 and -34200 is -9:30, so the minutes are not zero. 359999 is 99:59:59 and
    // 360000 is 100 hours, where the hours grow to a third digit. -3599.9 lies a fraction of a
    // second inside one hour, and -1e300 is far outside what any 64-bit integer holds.
    for (const double seconds : {0.0, 19800.0, -34200.0, -3599.9, 359999.0, 360000.0, -1e300, MISSING}) {
        for (std::int32_t capacity = 0; capacity <= MAX_CAPACITY; ++capacity) {
            for (const guard_side side : BOTH_SIDES) {
                const auto size = static_cast<std::size_t>(capacity);
                char* buffer = guard.field(side, size);
                std::int32_t length = -1;
                // KLOC_OK is demanded at every capacity, even 0, where the name slots may refuse.
                ASSERT_EQ(module->format_utc_offset()(seconds, buffer, capacity, &length), KLOC_OK);
                ASSERT_LE(length, capacity);
                ASSERT_TRUE(guard.intact(side, size)) << capacity << " " << side_name(side);
            }
        }
        for (const std::int32_t capacity : NEGATIVE) {
            std::int32_t length = -1;
            ASSERT_EQ(module->format_utc_offset()(seconds, guard.nowhere(), capacity, &length), KLOC_OK);
            // Stricter than for the names: the slot has to set the length to 0, as the -1 it
            // starts at would fail.
            ASSERT_EQ(length, 0);
        }
    }
}

// Every name, generic name and abbreviation of the zone tables, each text against either
// page, resolved into buffers of every capacity from 0 to 600 against either page, in
// both encodings.
TEST_F(zone_guard, lookup_of_every_zone_text_keeps_to_its_buffer) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < tz_entry_count(tz_main_table); ++i) {
        const tz_entry& zone = tz_main_table[i];
        texts.emplace_back(zone.name);
        texts.emplace_back(zone.std_abbr);
        // A std::string cannot be built from a null pointer, so an absent dst_abbr is left out.
        // name and std_abbr are used unchecked and must be set in every entry of the table.
        if (zone.dst_abbr != nullptr) texts.emplace_back(zone.dst_abbr);
    }
    for (std::size_t i = 0; i < tz_entry_count(tz_generic_table); ++i) texts.emplace_back(tz_generic_table[i].name);
    // Without this, an empty or cut table would let the loops below pass with next to nothing
    // tested.
    ASSERT_GT(texts.size(), 500u);
    guarded_buffer buffer_guard(MAX_CAPACITY);
    guarded_buffer text_guard(128);
    for (const auto encoding : {refhost::encoding::single_byte, refhost::encoding::utf8}) {
        host.set_encoding(encoding);
        for (const std::string& full : texts) {
            for (const guard_side text_side : BOTH_SIDES) {
                const char* text = text_guard.place(text_side, full);
                const auto n = static_cast<std::int32_t>(full.size());
                for (std::int32_t capacity = 0; capacity <= MAX_CAPACITY; ++capacity) {
                    for (const guard_side side : BOTH_SIDES) {
                        const auto size = static_cast<std::size_t>(capacity);
                        char* buffer = buffer_guard.field(side, size);
                        std::int32_t length = -1;
                        double offset = 0;
                        double shift = 0;
                        const std::int32_t status = module->tz_lookup()(locale, text, n, at(2024, 7, 15), buffer,
                                                                        capacity, &length, &offset, &shift, 0);
                        // The length is held to the capacity only for a status of zero or more;
                        // the buffer is checked whatever the status.
                        if (status >= 0) {
                            ASSERT_LE(length, capacity) << full;
                        }
                        ASSERT_TRUE(buffer_guard.intact(side, size)) << full << " " << capacity;
                    }
                }
                std::int32_t length = -1;
                double offset = 0;
                double shift = 0;
                // The results are ignored on purpose: with a capacity of -1 and a pointer that
                // must not be touched, the call passes by not faulting.
                module->tz_lookup()(locale, text, n, at(2024, 1, 15), buffer_guard.nowhere(), -1, &length, &offset,
                                    &shift, 1);
                char* wide = buffer_guard.field(guard_side::after, MAX_CAPACITY);
                module->tz_lookup()(locale, text, n, at(2024, 1, 15), wide, MAX_CAPACITY, &length, &offset, &shift, 3);
                ASSERT_TRUE(buffer_guard.intact(guard_side::after, MAX_CAPACITY));
            }
        }
    }
    host.set_encoding(refhost::encoding::single_byte);
}

TEST_F(zone_guard, lookup_keeps_to_every_capacity_and_text_length) {
    guarded_buffer buffer_guard(MAX_CAPACITY);
    guarded_buffer text_guard(128);
    in_every_setting([&] {
        // A copy, because the next line appends to it and zone_texts hands out a shared const
        // list.
        std::vector<std::string> texts = zone_texts();
        texts.emplace_back();  // stands for no text: the active zone's abbreviation
        for (const std::string& full : texts) {
            const bool absent = full.empty();
            // The empty entry starts at 0 and, its size being 0, gets exactly one pass, with a
            // null pointer and length 0. The others start at 1, so each non-empty prefix is tried:
            // "EST" is read as "E", "ES" and "EST".
            for (std::size_t n = absent ? 0 : 1; n <= full.size(); ++n) {
                const char* text = absent ? nullptr : text_guard.place(full.substr(0, n));
                for (const double instant : {at(2024, 1, 15), at(2024, 7, 15), MISSING}) {
                    for (std::int32_t basis = 0; basis <= 3; ++basis) {
                        // Every capacity to 600 for the whole text at one instant and basis; up to
                        // 16 at the others; one for its shorter prefixes.
                        const bool whole = n == full.size();
                        const std::int32_t lowest = whole ? 0 : 6;
                        // Comparing doubles with == is sound here, since both sides come from the
                        // same call of at. The null text counts as whole (0 == 0), so it gets the
                        // full range of capacities too.
                        const bool widest = whole && basis == 0 && instant == at(2024, 1, 15);
                        const std::int32_t highest = widest ? MAX_CAPACITY : whole ? 16 : 6;
                        for (std::int32_t capacity = lowest; capacity <= highest; ++capacity) {
                            for (const guard_side side : BOTH_SIDES) {
                                const auto size = static_cast<std::size_t>(capacity);
                                char* buffer = buffer_guard.field(side, size);
                                std::int32_t length = -1;
                                double offset = 0;
                                double shift = 0;
                                const std::int32_t status =
                                    module->tz_lookup()(locale, text, static_cast<std::int32_t>(n), instant, buffer,
                                                        capacity, &length, &offset, &shift, basis);
                                if (status >= 0) {
                                    ASSERT_LE(length, capacity);
                                }
                                ASSERT_TRUE(buffer_guard.intact(side, size)) << capacity << " " << side_name(side);
                            }
                        }
                        // The negative capacities are not thinned out: each prefix, instant and
                        // basis meets them all.
                        for (const std::int32_t capacity : NEGATIVE) {
                            std::int32_t length = -1;
                            double offset = 0;
                            double shift = 0;
                            const std::int32_t status =
                                module->tz_lookup()(locale, text, static_cast<std::int32_t>(n), instant,
                                                    buffer_guard.nowhere(), capacity, &length, &offset, &shift, basis);
                            if (status >= 0) {
                                ASSERT_LE(length, 0);
                            }
                        }
                    }
                }
            }
        }
    });
}

// Neither result is looked at, so the test passes if no read faults. Here n starts at 0, so a
// zero-length text at the page is covered, where the lookup test passes a null pointer instead.
TEST_F(zone_guard, zone_texts_are_read_no_further_than_their_length) {
    guarded_buffer text_guard(128);
    in_every_setting([&] {
        for (const std::string& full : zone_texts()) {
            for (std::size_t n = 0; n <= full.size(); ++n) {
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
