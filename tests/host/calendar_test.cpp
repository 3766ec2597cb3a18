// The reference host's calendar and clock against the C library.
#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

#include "frame/host_bridge.h"
#include "host/calendar.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

// Checks the host's dates, times of day and clock against answers worked out independently: the C
// library, a count that advances day by day, and plain floor formulas. The refhost functions work
// on whole days and are tested directly, while the host_ operations take and return doubles and
// answer impossible input with the missing value. Those operations receive no host argument, yet
// they follow the settings made on the fixture's `host`, so a test must set the year cutoff or fix
// the clock before it calls them. Results are often compared as bit patterns, because == cannot
// match a NaN or tell the two zeros apart.
class host_calendar : public host_fixture {};

// Every day from 1583 to 9999 (and a stretch beyond), against gmtime_r.
TEST_F(host_calendar, day_arithmetic_agrees_with_gmtime) {
    const std::int64_t first = refhost::host_date_from_civil(1583, 1, 1);
    const std::int64_t last = refhost::host_date_from_civil(9999, 12, 31);
    for (std::int64_t date = first; date <= last; ++date) {
        // The sum must be days since 1970. Day 0 is 1 January 1960, 3653 days earlier, so it has
        // to become -3653 * 86400 seconds.
        const std::time_t t = static_cast<std::time_t>((date + refhost::EPOCH_1960_FROM_1970) * 86400);
        std::tm tm{};
        ASSERT_NE(gmtime_r(&t, &tm), nullptr);
        const refhost::civil_date c = refhost::civil_from_host_date(date);
        // The tm fields count years from 1900 and months, weekdays and days of the year from 0.
        // The host counts the last three from 1, hence the added ones.
        ASSERT_EQ(c.year, tm.tm_year + 1900) << date;
        ASSERT_EQ(c.month, tm.tm_mon + 1) << date;
        ASSERT_EQ(c.day, tm.tm_mday) << date;
        ASSERT_EQ(refhost::host_weekday_of(date), tm.tm_wday + 1) << date;
        ASSERT_EQ(refhost::day_of_year(c.year, c.month, c.day), tm.tm_yday + 1) << date;
        // Closes the round trip: the two conversions must be exact inverses on each day tested.
        ASSERT_EQ(refhost::host_date_from_civil(c.year, c.month, c.day), date);
        // The leap flag is needed because day 60 is 29 February in a leap year and 1 March in any
        // other.
        const refhost::month_day md = refhost::month_day_of_year(refhost::is_leap_year(c.year), tm.tm_yday + 1);
        ASSERT_EQ(md.month, c.month) << date;
        ASSERT_EQ(md.day, c.day) << date;
    }
}

TEST_F(host_calendar, operations_follow_the_host_scales) {
    EXPECT_EQ(host_mdy_to_date(1, 1, 1960), 0);
    // 378 years of 365 days make 137970, and the 91 leap days from 1584 to 1956 bring the distance
    // to 138061.
    EXPECT_EQ(host_mdy_to_date(1, 1, 1582), -138061);
    EXPECT_EQ(host_weekday(0), 6);  // Friday
    // A Julian date is year * 1000 + day of the year, so day 0 gives 1960 * 1000 + 1.
    EXPECT_EQ(host_date_to_julian(0), 1960001);
    EXPECT_EQ(host_date_to_julian(host_mdy_to_date(12, 31, 2016)), 2016366);
    double y = 0, m = 0, d = 0;
    host_julian_to_ymd(&y, &m, &d, 2016366);
    EXPECT_EQ(y, 2016);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 31);
    // Times before day 0 must round down, not toward zero: second -1 is 23:59:59 on day -1.
    EXPECT_EQ(host_datetime_to_date(-1), -1);
    EXPECT_EQ(host_hour(-1), 23);
    EXPECT_EQ(host_minute(-1), 59);
    EXPECT_EQ(host_second(-0.5), 59.5);
    // 90061.5 is 86400 + 3600 + 60 + 1.5, that is 01:01:01.5 on day 1.
    EXPECT_EQ(host_hour(90061.5), 1);
    EXPECT_EQ(host_minute(90061.5), 1);
    EXPECT_EQ(host_second(90061.5), 1.5);
}

TEST_F(host_calendar, impossible_dates_are_missing) {
    // Rows are month, day, year. Year 150 fails because it has more than two digits, so no cutoff
    // applies, and it lies before 1582.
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
    // 2015 has 365 days, so day 366 must not run on into 1 January 2016.
    host_julian_to_ymd(&y, &m, &d, 2015366);
    EXPECT_FALSE(std::isfinite(y));
    EXPECT_FALSE(std::isfinite(host_date_to_julian(missing_value())));
    // Values far outside every range are answered with the missing value, not undefined.
    EXPECT_FALSE(std::isfinite(host_weekday(1e300)));
    // Converting a double this large to an integer type is undefined in C++, so an operation has
    // to check the range before it casts.
    EXPECT_FALSE(std::isfinite(host_date_to_julian(-1e300)));
    host_julian_to_ymd(&y, &m, &d, 1e300);
    EXPECT_FALSE(std::isfinite(y));
    EXPECT_FALSE(std::isfinite(host_mdy_to_date(1e300, 1e300, 1e300)));
}

TEST_F(host_calendar, two_digit_years_follow_the_cutoff) {
    // These two lines fix both ends of the default window, 1940 to 2039.
    EXPECT_EQ(host_mdy_to_date(1, 1, 40), host_mdy_to_date(1, 1, 1940));
    EXPECT_EQ(host_mdy_to_date(1, 1, 39), host_mdy_to_date(1, 1, 2039));
    EXPECT_EQ(host_mdy_to_date(3, 15, 20), host_mdy_to_date(3, 15, 2020));
    host.set_year_cutoff(1920);
    EXPECT_EQ(host_mdy_to_date(1, 1, 19), host_mdy_to_date(1, 1, 2019));
    EXPECT_EQ(host_mdy_to_date(1, 1, 20), host_mdy_to_date(1, 1, 1920));
}

TEST_F(host_calendar, two_digit_years_fall_in_the_hundred_years_from_any_cutoff) {
    for (const int cutoff : {1940, 1920, 1901, 1999, 2000, 1582, 19950, 0, -1, -150, 50}) {
        host.set_year_cutoff(cutoff);
        for (int y = 0; y <= 99; ++y) {
            // The remainder of a negative number is negative in C++, hence the added 100. For
            // cutoff 1940 and year 39, -1901 % 100 is -1, which becomes 99 and gives 2039.
            const std::int64_t full = cutoff + ((y - cutoff) % 100 + 100) % 100;  // in [cutoff, cutoff + 99]
            const double expected = full >= 1582 && full <= 20000 ? host_mdy_to_date(3, 1, static_cast<double>(full))
                                                                  : missing_value();
            // Bits are compared because a window may leave the range: cutoff 19950 turns year 1
            // into 20001, where both sides must be the same missing value.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(host_mdy_to_date(3, 1, y)), std::bit_cast<std::uint64_t>(expected))
                << "cutoff " << cutoff << " year " << y;
        }
    }
}

// Every day of the host's range, counted one by one from 1 January 1582 (a Friday is day
// 0), against every calendar operation: dates, Julian dates, weekdays, and a time of day
// (a different one each day) split into date, hour, minute and second. Doubles are
// compared bit for bit.
TEST_F(host_calendar, every_day_of_the_range_by_plain_counting) {
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    constexpr double TIMES[][4] = {  // seconds of the day, hour, minute, second
        {0, 0, 0, 0}, {1, 0, 0, 1}, {43200.5, 12, 0, 0.5}, {86399, 23, 59, 59}, {86399.75, 23, 59, 59.75},
        {3661.25, 1, 1, 1.25}};
    constexpr int DAYS_IN_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::int64_t date = -138061;  // 1 January 1582
    int weekday = 6;              // Friday, as 1 January 1960 (1 Sunday ... 7 Saturday)
    for (int y = 1582; y <= 20000; ++y) {
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        int day_of_year = 0;
        for (int m = 1; m <= 12; ++m) {
            const int days = DAYS_IN_MONTH[m - 1] + (m == 2 && leap ? 1 : 0);
            // The weekday wraps from 7 to 1 without using the date, so it stays an independent
            // check on host_weekday.
            for (int d = 1; d <= days; ++d, ++date, weekday = weekday % 7 + 1) {
                ++day_of_year;
                const auto day = static_cast<double>(date);
                const double julian = y * 1000.0 + day_of_year;
                ASSERT_EQ(bits(host_mdy_to_date(m, d, y)), bits(day)) << y << "-" << m << "-" << d;
                ASSERT_EQ(bits(host_date_to_julian(day)), bits(julian)) << date;
                ASSERT_EQ(host_weekday(day), weekday) << date;
                double jy = 0, jm = 0, jd = 0;
                host_julian_to_ymd(&jy, &jm, &jd, julian);
                ASSERT_TRUE(jy == y && jm == m && jd == d) << julian;

                // Adding 6 keeps the index from going negative. The first day, -138061, has
                // remainder -1 and so takes entry 5, 01:01:01.25.
                const double* t = TIMES[static_cast<std::size_t>(date % 6 + 6) % 6];
                // The sum is exact: its size stays below 2^40 and the fractions are halves and
                // quarters, which leaves no rounding to blur a bit comparison.
                const double datetime = day * 86400 + t[0];
                ASSERT_EQ(bits(host_datetime_to_date(datetime)), bits(day)) << datetime;
                ASSERT_EQ(bits(host_hour(datetime)), bits(t[1])) << datetime;
                ASSERT_EQ(bits(host_minute(datetime)), bits(t[2])) << datetime;
                ASSERT_EQ(bits(host_second(datetime)), bits(t[3])) << datetime;
            }
        }
    }
    // The loop has stepped one day past 31 December 20000, so a wrong month length or leap year in
    // the count would show here.
    EXPECT_EQ(date, refhost::host_date_from_civil(20001, 1, 1));
    // Just outside the range.
    double y = 0, m = 0, d = 0;
    for (const double julian : {1581365.0, 20001001.0}) {
        host_julian_to_ymd(&y, &m, &d, julian);
        EXPECT_EQ(bits(y), bits(missing_value())) << julian;
    }
    EXPECT_EQ(bits(host_date_to_julian(-138062)), bits(missing_value()));
    EXPECT_EQ(bits(host_date_to_julian(static_cast<double>(date))), bits(missing_value()));
    EXPECT_EQ(bits(host_mdy_to_date(12, 31, 1581)), bits(missing_value()));
    EXPECT_EQ(bits(host_mdy_to_date(1, 1, 20001)), bits(missing_value()));
}

// The operations on seconds give, bit for bit, what the plain double formulas give: at
// zeros of both signs, around multiples of a minute, an hour and a day on both sides of
// day 0, at the edge of the integer path (2^40) and beyond it, and for fractions.
TEST_F(host_calendar, time_of_day_operations_give_the_doubles_of_the_plain_formulas) {
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    const auto plain_date = [](double v) { return std::floor(v / 86400); };
    const auto plain_hour = [](double v) { return std::floor((v - std::floor(v / 86400) * 86400) / 3600.0); };
    // Working from the start of the hour, 90061.5 leaves 61.5 seconds and so minute 1.
    const auto plain_minute = [](double v) { return std::floor((v - std::floor(v / 3600.0) * 3600.0) / 60.0); };
    const auto plain_second = [](double v) { return v - std::floor(v / 60.0) * 60.0; };
    // The list mixes whole and fractional values. Above 2^53 neighbouring doubles are 2 apart, and
    // -11928470400 is midnight on day -138061.
    std::vector<double> values = {0x1p40, 0x1p40 - 1, 0x1p40 + 2, 0x1p53, 0x1p53 + 2, 1e15, 1e300, 1782000000,
                                  -11928470400.0, 569318630399.0, 0.5, 1e-300, 5e-324, 86399.9999999, 59.999999999,
                                  1782000000.25, 0x1p40 - 0.5, 1e12 + 0.5};
    for (const double base : {0.0, 60.0, 3600.0, 86400.0, 86400.0 * 20000, 86400.0 * 146097}) {
        for (const double step : {-1.0, 0.0, 1.0}) values.push_back(base + step);
    }
    // The size is taken first because the loop appends to the same vector and would otherwise
    // never end. Negating 0.0 also supplies the negative zero.
    const std::size_t count = values.size();
    for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
    for (const double v : values) {
        EXPECT_EQ(bits(host_datetime_to_date(v)), bits(plain_date(v))) << v;
        // Rounding in the formulas is part of the expected answer: for -1e-300 the date is -1,
        // adding 86400 gives exactly 86400, and the hour is 24.
        EXPECT_EQ(bits(host_hour(v)), bits(plain_hour(v))) << v;
        EXPECT_EQ(bits(host_minute(v)), bits(plain_minute(v))) << v;
        EXPECT_EQ(bits(host_second(v)), bits(plain_second(v))) << v;
    }
    // An integer has no negative zero, so a path through integers must treat this input specially.
    EXPECT_EQ(bits(host_datetime_to_date(-0.0)), bits(-0.0)) << "a negative zero stays negative";
}

TEST_F(host_calendar, fixed_clock_gives_utc_local_and_the_default_offset) {
    // The offset is in seconds, five hours behind UTC, so local time is 1000 - 18000 = -17000.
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
    // 3653 is ten years of 365 days plus the leap days of 1960, 1964 and 1968. The tolerance of 5
    // seconds covers the whole-second clock and the time between the two readings.
    const double expected = static_cast<double>(std::time(nullptr)) + 3653.0 * 86400;
    EXPECT_NEAR(now, expected, 5.0);
}

}  // namespace
}  // namespace kloc::testing
