// The reference host's calendar and clock against the C library.
#include <cmath>
#include <ctime>

#include "frame/host_bridge.h"
#include "host/calendar.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

class host_calendar : public host_fixture {};

// Every day from 1583 to 9999 (and a stretch beyond), against gmtime_r.
TEST_F(host_calendar, day_arithmetic_agrees_with_gmtime) {
    const std::int64_t first = refhost::host_date_from_civil(1583, 1, 1);
    const std::int64_t last = refhost::host_date_from_civil(9999, 12, 31);
    for (std::int64_t date = first; date <= last; ++date) {
        const std::time_t t = static_cast<std::time_t>((date + refhost::EPOCH_1960_FROM_1970) * 86400);
        std::tm tm{};
        ASSERT_NE(gmtime_r(&t, &tm), nullptr);
        const refhost::civil_date c = refhost::civil_from_host_date(date);
        ASSERT_EQ(c.year, tm.tm_year + 1900) << date;
        ASSERT_EQ(c.month, tm.tm_mon + 1) << date;
        ASSERT_EQ(c.day, tm.tm_mday) << date;
        ASSERT_EQ(refhost::host_weekday_of(date), tm.tm_wday + 1) << date;
        ASSERT_EQ(refhost::day_of_year(c.year, c.month, c.day), tm.tm_yday + 1) << date;
        ASSERT_EQ(refhost::host_date_from_civil(c.year, c.month, c.day), date);
        const refhost::month_day md = refhost::month_day_of_year(refhost::is_leap_year(c.year), tm.tm_yday + 1);
        ASSERT_EQ(md.month, c.month) << date;
        ASSERT_EQ(md.day, c.day) << date;
    }
}

TEST_F(host_calendar, operations_follow_the_host_scales) {
    EXPECT_EQ(host_mdy_to_date(1, 1, 1960), 0);
    EXPECT_EQ(host_mdy_to_date(1, 1, 1582), -138061);
    EXPECT_EQ(host_weekday(0), 6);  // Friday
    EXPECT_EQ(host_date_to_julian(0), 1960001);
    EXPECT_EQ(host_date_to_julian(host_mdy_to_date(12, 31, 2016)), 2016366);
    double y = 0, m = 0, d = 0;
    host_julian_to_ymd(&y, &m, &d, 2016366);
    EXPECT_EQ(y, 2016);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 31);
    EXPECT_EQ(host_datetime_to_date(-1), -1);
    EXPECT_EQ(host_hour(-1), 23);
    EXPECT_EQ(host_minute(-1), 59);
    EXPECT_EQ(host_second(-0.5), 59.5);
    EXPECT_EQ(host_hour(90061.5), 1);
    EXPECT_EQ(host_minute(90061.5), 1);
    EXPECT_EQ(host_second(90061.5), 1.5);
}

TEST_F(host_calendar, impossible_dates_are_missing) {
    const double impossible[][3] = {{2, 29, 2015}, {2, 30, 2016}, {13, 1, 2016}, {0, 1, 2016},  {1, 0, 2016},
                                    {4, 31, 2016}, {1, 1, 1581},  {1, 1, 20001}, {1.5, 1, 2016}, {1, 1, 150}};
    for (const auto& mdy : impossible) {
        EXPECT_FALSE(std::isfinite(host_mdy_to_date(mdy[0], mdy[1], mdy[2])))
            << mdy[0] << "/" << mdy[1] << "/" << mdy[2];
    }
    EXPECT_FALSE(std::isfinite(host_mdy_to_date(missing_value(), 1, 2000)));
    EXPECT_TRUE(std::isfinite(host_mdy_to_date(2, 29, 2016)));
    EXPECT_TRUE(std::isfinite(host_mdy_to_date(12, 31, 20000)));
    double y = 0, m = 0, d = 0;
    host_julian_to_ymd(&y, &m, &d, 2015366);
    EXPECT_FALSE(std::isfinite(y));
    EXPECT_FALSE(std::isfinite(host_date_to_julian(missing_value())));
    // Values far outside every range are answered with the missing value, not undefined.
    EXPECT_FALSE(std::isfinite(host_weekday(1e300)));
    EXPECT_FALSE(std::isfinite(host_date_to_julian(-1e300)));
    host_julian_to_ymd(&y, &m, &d, 1e300);
    EXPECT_FALSE(std::isfinite(y));
    EXPECT_FALSE(std::isfinite(host_mdy_to_date(1e300, 1e300, 1e300)));
}

TEST_F(host_calendar, two_digit_years_follow_the_cutoff) {
    EXPECT_EQ(host_mdy_to_date(1, 1, 40), host_mdy_to_date(1, 1, 1940));
    EXPECT_EQ(host_mdy_to_date(1, 1, 39), host_mdy_to_date(1, 1, 2039));
    EXPECT_EQ(host_mdy_to_date(3, 15, 20), host_mdy_to_date(3, 15, 2020));
    host.set_year_cutoff(1920);
    EXPECT_EQ(host_mdy_to_date(1, 1, 19), host_mdy_to_date(1, 1, 2019));
    EXPECT_EQ(host_mdy_to_date(1, 1, 20), host_mdy_to_date(1, 1, 1920));
}

TEST_F(host_calendar, fixed_clock_gives_utc_local_and_the_default_offset) {
    host.fix_clock(1000.0, -18000);
    double offset = 0;
    EXPECT_EQ(host_now_utc(&offset), 1000.0);
    EXPECT_EQ(offset, -18000);
    EXPECT_EQ(host_now_utc(nullptr), 1000.0);
    EXPECT_EQ(host_now_local(), 1000.0 - 18000);
    EXPECT_EQ(host_current_datetime(), 1000.0 - 18000);
}

TEST_F(host_calendar, system_clock_is_near_the_c_library_clock) {
    const double now = host_now_utc(nullptr);
    const double expected = static_cast<double>(std::time(nullptr)) + 3653.0 * 86400;
    EXPECT_NEAR(now, expected, 5.0);
}

}  // namespace
}  // namespace kloc::testing
