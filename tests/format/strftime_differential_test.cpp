// The module's text against the C library's strftime in the "C" locale, whose names
// equal the built-in en_US names, for the directives both define alike.
#include <gtest/gtest.h>

#include <ctime>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

#include "format_test_support.h"

namespace kloc::testing {
namespace {

// The host counts from 1960-01-01: ten years of 365 days plus the leap days of 1960, 1964 and 1968
// make 3653 days up to 1970.
constexpr std::int64_t UNIX_EPOCH_ON_HOST_SCALE = 3653LL * 86400;
constexpr char SHARED_DIRECTIVES[] =
    "%A %a %B %b %d %e %H %I %j %m %M %S %p %y %Y|%Y-%m-%d %H:%M:%S|%G %g %U %u %V %W %w";

class strftime_differential : public format_fixture {
protected:
    void expect_same(std::int64_t host_seconds) {
        // Created once and kept for the whole run, so the thousands of calls share it and the
        // environment's locale has no influence.
        static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        const std::time_t t = static_cast<std::time_t>(host_seconds - UNIX_EPOCH_ON_HOST_SCALE);
        // gmtime_r splits the time as UTC, so the machine's time zone cannot shift the expected
        // text.
        std::tm parts{};
        ASSERT_NE(gmtime_r(&t, &parts), nullptr);
        // The longest text has 104 characters, with "Wednesday" and "September", so 128 bytes hold
        // it; lengthening the directives means checking this size and the field's.
        char expected[128];
        const std::size_t n = strftime_l(expected, sizeof expected, SHARED_DIRECTIVES, &parts, c_locale);
        char field[128];
        std::int32_t width = sizeof field;
        const std::int32_t status = kloc_format_datetime(locale, field, &width, SHARED_DIRECTIVES,
                                                         sizeof SHARED_DIRECTIVES - 1, static_cast<double>(host_seconds));
        ASSERT_EQ(status, KLOC_OK) << host_seconds;
        ASSERT_EQ(text_of(field, width), std::string(expected, n)) << "host second " << host_seconds;
    }

    // 25,000 pseudo-random instants from 1582 to 9999 (four seeds: 100,000 in all).
    void expect_same_on_random_instants(std::uint64_t seed) {
        const std::int64_t first = static_cast<std::int64_t>(day_of(1582, 1, 1)) * 86400;
        const std::int64_t last = static_cast<std::int64_t>(day_of(9999, 12, 31)) * 86400 + 86399;
        std::mt19937_64 random(seed);
        std::uniform_int_distribution<std::int64_t> pick(first, last);
        for (int i = 0; i < 25000; ++i) {
            expect_same(pick(random));
            // A failed ASSERT only leaves expect_same, so without this check the loop would go on
            // and repeat the failure for thousands of instants.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
};

// The seeds only look like years: each test draws from the full range.
TEST_F(strftime_differential, random_datetimes_from_1582_to_9999_seed_1) { expect_same_on_random_instants(1582); }
TEST_F(strftime_differential, random_datetimes_from_1582_to_9999_seed_2) { expect_same_on_random_instants(1960); }
TEST_F(strftime_differential, random_datetimes_from_1582_to_9999_seed_3) { expect_same_on_random_instants(2016); }
TEST_F(strftime_differential, random_datetimes_from_1582_to_9999_seed_4) { expect_same_on_random_instants(9999); }

TEST_F(strftime_differential, boundaries_and_turning_points) {
    const std::int64_t first = static_cast<std::int64_t>(day_of(1582, 1, 1)) * 86400;
    // 0 is the first second of 1960 and -1 the last of 1959, where splitting must round down and
    // not toward zero.
    std::vector<std::int64_t> instants = {first, first + 86399, 0, -1, 86399};
    for (int year : {1582, 1600, 1700, 1899, 1900, 1960, 1999, 2000, 2016, 2024, 2100, 9999}) {
        for (int month : {1, 2, 3, 12}) {
            const std::int64_t day = static_cast<std::int64_t>(day_of(year, month, 1)) * 86400;
            // 43199 and 43200 lie on either side of noon. -1 is the last second of the day before,
            // so for 1 March it gives 28 February in 1900 but 29 February in 2000.
            for (std::int64_t second : {0LL, 43199LL, 43200LL, 86399LL, -1LL}) instants.push_back(day + second);
        }
    }
    instants.push_back(static_cast<std::int64_t>(day_of(9999, 12, 31)) * 86400 + 86399);
    for (std::int64_t t : instants) {
        // One second before 1582-01-01 is among the instants made above, and the slot refuses it
        // as out of range.
        if (t >= first) expect_same(t);
    }
}

}  // namespace
}  // namespace kloc::testing
