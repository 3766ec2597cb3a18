// Round trips: every date of a wide span, written by a pattern through slot 1, is read
// back by the same pattern to the same date (slot 4); datetimes likewise (slots 2 and 5). DATESTYLE is en_US's
// "MDY", so the day-first and year-first patterns are read strictly.
#include <span>
#include <string>

#include "date_text_writer.h"
#include "host/calendar.h"
#include "read_test_support.h"

namespace kloc::testing {
namespace {

// The days written and read back: every day of the calendar's first years, of 1920 to
// 2079 and of the last years that four-digit years reach, and every 211th day between.
struct day_run {
    double first;
    double last;
    double step;
};

double day_of(int year, int month, int day) { return static_cast<double>(refhost::host_date_from_civil(year, month, day)); }

const day_run DATE_SPAN[] = {
    {day_of(1582, 1, 1), day_of(1589, 12, 31), 1},
    {day_of(1590, 1, 1), day_of(9999, 12, 31), 211},
    {day_of(1920, 1, 1), day_of(2079, 12, 31), 1},
    {day_of(9995, 1, 1), day_of(9999, 12, 31), 1},
};

const day_run ONE_CENTURY[] = {{day_of(1950, 1, 1), day_of(2049, 12, 31), 1}};

class round_trip_test : public read_fixture {
protected:
    // Counts the dates of the span that do not come back, reporting the first few.
    int date_failures(const char* pattern, std::span<const day_run> span = DATE_SPAN) {
        int failures = 0;
        for (const day_run& run : span) {
            for (double day = run.first; day <= run.last; day += run.step) {
                if (!date_comes_back(pattern, day) && ++failures >= 5) return failures;
            }
        }
        return failures;
    }

    bool date_comes_back(const char* pattern, double day) {
        const std::string text = writer.date(pattern, day);
        const auto pattern_len = static_cast<std::int32_t>(std::char_traits<char>::length(pattern));
        double read = UNTOUCHED;
        const std::int32_t status =
            kloc_read_date(locale, text.data(), static_cast<std::int32_t>(text.size()), pattern, pattern_len, &read);
        if (status == KLOC_OK && read == day) return true;
        ADD_FAILURE() << "'" << text << "' by '" << pattern << "': " << status << ", " << read;
        return false;
    }

    int datetime_failures(const char* pattern, double first_day, double last_day) {
        int failures = 0;
        const std::int32_t pattern_len = static_cast<std::int32_t>(std::char_traits<char>::length(pattern));
        for (double day = first_day; day <= last_day; ++day) {
            // A different second of the day for each day, so every hour, minute and second comes by.
            const double second = static_cast<double>((static_cast<long long>(day - first_day) * 7919) % 86400);
            const double datetime = day * 86400 + second;
            const std::string text = writer.datetime(pattern, datetime);
            double read = UNTOUCHED;
            const std::int32_t status = kloc_read_datetime(locale, text.data(), static_cast<std::int32_t>(text.size()),
                                                           pattern, pattern_len, &read);
            if (status != KLOC_OK || read != datetime) {
                if (++failures <= 5) ADD_FAILURE() << "'" << text << "' by '" << pattern << "': " << status << ", " << read;
            }
        }
        return failures;
    }

    date_text_writer writer{locale};
};

TEST_F(round_trip_test, dates_by_the_en_us_date_format) {
    ASSERT_EQ(host.item(locale, ITEM_DATE_FORMAT).value_or(""), "%m/%d/%Y");
    EXPECT_EQ(date_failures("%m/%d/%Y"), 0);
}

TEST_F(round_trip_test, dates_by_day_month_name_year) { EXPECT_EQ(date_failures("%d %B %Y"), 0); }

TEST_F(round_trip_test, dates_by_abbreviated_month_names) {
    EXPECT_EQ(date_failures("%a, %b %d, %Y", ONE_CENTURY), 0);
}

TEST_F(round_trip_test, dates_by_an_iso_like_pattern) { EXPECT_EQ(date_failures("%Y-%m-%d"), 0); }

TEST_F(round_trip_test, datetimes_by_the_en_us_datetime_format) {
    ASSERT_EQ(host.item(locale, ITEM_DATETIME_FORMAT).value_or(""), "%m/%d/%Y %H:%M:%S");
    EXPECT_EQ(datetime_failures("%m/%d/%Y %H:%M:%S", day_of(1582, 1, 1), day_of(1599, 12, 31)), 0);
    EXPECT_EQ(datetime_failures("%m/%d/%Y %H:%M:%S", day_of(1900, 1, 1), day_of(2099, 12, 31)), 0);
}

TEST_F(round_trip_test, datetimes_by_twelve_hour_clock_with_designator) {
    EXPECT_EQ(datetime_failures("%d %B %Y %I:%M:%S %p", day_of(1950, 1, 1), day_of(2049, 12, 31)), 0);
}

}  // namespace
}  // namespace kloc::testing
