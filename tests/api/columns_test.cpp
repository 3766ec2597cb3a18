// Calls over whole columns give what the calls on one value give.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "kloc/kloc.hpp"
#include "kloc/status.h"

namespace {

using namespace std::chrono;

// Checks the calls on whole columns against the calls on one value or against known texts, for
// dates, day and microsecond counts, money and numbers, and from several threads at once. Many
// tests also read the formatted texts back and compare them with the input. A column reports
// failures by a status for each element, while a call on one value throws or gives an empty
// optional, so the tests translate between the two. NAT, the smallest int64, is passed in as the
// count that means a missing value.
constexpr std::int64_t NAT = std::numeric_limits<std::int64_t>::min();

// 400 dates, 37 days apart, from 1990-01-01 to 2030-06-03 (399 * 37 = 14763 days later). As 37
// leaves 2 when divided by 7, the weekday moves on by two each time, and any seven neighbours
// cover all weekdays.
std::vector<kloc::date> sample_dates() {
    std::vector<kloc::date> dates;
    for (int i = 0; i < 400; ++i) dates.push_back(sys_days{year{1990} / 1 / 1} + days{i * 37});
    return dates;
}

TEST(ApiColumns, FormattingAColumnEqualsFormattingEachValue) {
    const std::vector<kloc::date> dates = sample_dates();
    for (const char* name : {"en_US", "de_DE", "ja_JP"}) {
        const kloc::locale loc(name);
        // One pattern is spelled out and the other is given by an item number, so both ways of
        // making a pattern go through the column call.
        for (const kloc::pattern p : {kloc::pattern("%A %d %B %Y"), kloc::pattern(kloc::item{32})}) {
            const kloc::text_column column = loc.format(std::span<const kloc::date>(dates), p);
            // Asserted first, because the loop below indexes the column by the positions of the
            // dates.
            ASSERT_EQ(column.size(), dates.size());
            EXPECT_FALSE(column.first_failure().has_value());
            for (std::size_t i = 0; i < dates.size(); ++i) EXPECT_EQ(column[i], loc.format(dates[i], p)) << name;
        }
    }
}

TEST(ApiColumns, ReadingAColumnEqualsReadingEachText) {
    const kloc::locale de("de_DE");
    const std::vector<kloc::date> dates = sample_dates();
    const std::vector<std::string> texts = de.format(std::span<const kloc::date>(dates), "%d %B %Y").strings();
    // The views point into texts, which must stay alive and unchanged until the column has been
    // read.
    std::vector<std::string_view> views(texts.begin(), texts.end());
    // Put last, so the good texts keep the positions of their dates and back() picks out the
    // failure.
    views.push_back("31 Foo 2020");  // does not read
    const kloc::read_column<kloc::date> read = de.read_dates(views, "%d %B %Y");
    for (std::size_t i = 0; i < dates.size(); ++i) {
        ASSERT_TRUE(read.values[i].has_value()) << texts[i];
        EXPECT_EQ(*read.values[i], dates[i]);
        EXPECT_EQ(read.statuses[i], 0);
    }
    EXPECT_FALSE(read.values.back().has_value());
    EXPECT_NE(read.statuses.back(), 0);
}

// Repeated values go through the module once per call; every element still gets its own
// value's text, status and read value.
TEST(ApiColumns, RepeatedValuesGiveTheSameAsEachValue) {
    const kloc::locale de("de_DE");
    std::vector<std::int64_t> days;
    // At most 101 distinct counts among 3000 elements. i = 1 gives 20000 + 7919 % 50 = 20019; i =
    // 5 gives 20045 + 7000000, a day past the year 20000 and so out of range; i = 15 meets both
    // conditions and is NAT, as the test for 3 comes first.
    for (int i = 0; i < 3000; ++i) days.push_back(i % 3 == 0 ? NAT : 20000 + (i * 7919) % 50 + (i % 5 == 0 ? 7000000 : 0));
    const kloc::text_column column = de.format_day_counts(days, "%A %d %B %Y", NAT);
    std::vector<std::string_view> texts;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (days[i] == NAT) {
            EXPECT_EQ(column[i], "");
        } else {
            const kloc::date d{kloc::date{} + std::chrono::days{days[i]}};
            std::int32_t status = 0;
            // The call on one value throws where the column stores a status. The status caught
            // here is what the column must hold, and it stays 0 if nothing is thrown.
            try {
                EXPECT_EQ(column[i], de.format(d, "%A %d %B %Y")) << i;
            } catch (const kloc::error& e) {
                status = e.status();
            }
            EXPECT_EQ(column.status(i), status) << i;
        }
        // Every fourth text is no date; the others are views into column, which therefore has to
        // outlive texts.
        texts.push_back(i % 4 == 0 ? std::string_view("kein Datum") : column[i]);
    }
    std::vector<std::int64_t> read(texts.size());
    std::vector<std::int32_t> statuses(texts.size());
    de.read_day_counts(texts, "%A %d %B %Y", read, statuses, NAT);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::int32_t status = 0;
        const std::optional<kloc::date> one = de.try_read_date(texts[i], "%A %d %B %Y", &status);
        EXPECT_EQ(statuses[i], status) << i;
        // A text that does not read leaves NAT, the same count as a missing value, so the statuses
        // are compared as well to tell the two apart.
        EXPECT_EQ(read[i], one ? one->time_since_epoch().count() : NAT) << i;
    }
}

// Long columns: many distinct values (the memo grows), and distinct values only (the memo
// is given up part way); sampled elements equal the calls on one value.
TEST(ApiColumns, LongColumnsEqualEachValue) {
    const kloc::locale en;
    for (const std::int64_t distinct : {std::int64_t{5000}, std::int64_t{80000}}) {
        std::vector<std::int64_t> days(80000);
        // 7919 shares no factor with 5000 or 80000, so the products run through every remainder.
        // With 5000 each value comes 16 times, scattered over the column; with 80000 each comes
        // exactly once and nothing repeats.
        for (std::size_t i = 0; i < days.size(); ++i) days[i] = static_cast<std::int64_t>(i * 7919) % distinct;
        const kloc::text_column column = en.format_day_counts(days, "%a %d %b %Y", NAT);
        std::vector<std::string_view> texts;
        for (std::size_t i = 0; i < column.size(); ++i) texts.push_back(column[i]);
        std::vector<std::int64_t> back(days.size());
        en.read_day_counts(texts, "%a %d %b %Y", back, {}, NAT);
        EXPECT_EQ(back, days) << distinct;
        // Calls on one value are made for every 997th element, 81 in all; the comparison of back
        // with days above covers every element.
        for (std::size_t i = 0; i < days.size(); i += 997) {
            EXPECT_EQ(column[i], en.format(kloc::date{std::chrono::days{days[i]}}, "%a %d %b %Y")) << i;
        }
    }
}

TEST(ApiColumns, RawCountsKeepMissingValuesApart) {
    const kloc::locale en;
    const std::vector<std::int64_t> days = {20526, NAT, 0, 7000000};  // 2026-03-14, none, 1970-01-01, past 20000
    const kloc::text_column column = en.format_day_counts(days, "%Y-%m-%d", NAT);
    EXPECT_EQ(column[0], "2026-03-14");
    EXPECT_EQ(column[1], "");
    EXPECT_EQ(column.status(1), 0);
    EXPECT_EQ(column[2], "1970-01-01");
    EXPECT_NE(column.status(3), 0);
    // A missing value is not a failure: element 1 has an empty text but status 0, so the first
    // failure is element 3.
    EXPECT_EQ(column.first_failure(), std::optional<std::size_t>(3));

    const std::vector<std::string_view> texts = {"2026-03-14", "x", "1970-01-01"};
    std::vector<std::int64_t> read(texts.size());
    std::vector<std::int32_t> statuses(texts.size());
    en.read_day_counts(texts, "%Y-%m-%d", read, statuses, NAT);
    EXPECT_EQ(read, (std::vector<std::int64_t>{20526, NAT, 0}));
    EXPECT_EQ(statuses[0], 0);
    EXPECT_NE(statuses[1], 0);
    // Room for one result against three texts is an error of the whole call, which throws instead
    // of setting a status. The {} asks for no statuses.
    std::vector<std::int64_t> too_short(1);
    EXPECT_THROW(en.read_day_counts(texts, "%Y-%m-%d", too_short, {}, NAT), kloc::error);
}

// Day and microsecond counts at the ends of int64 (valid datetime64 values) are out of the
// host's range: a status for each, never an overflow on the way to the host's scale.
TEST(ApiColumns, CountsAtTheEndsOfInt64AreOutOfRange) {
    const kloc::locale en;
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    // 3653 is the number of days from 1960-01-01 to 1970-01-01. Adding it to MAX - 3653 just
    // reaches MAX, while MAX - 13 would overflow. NAT + 1 is the lowest count that is not missing,
    // and NAT + 3653 is the lowest from which 3653 can be taken without overflow.
    const std::vector<std::int64_t> counts = {MAX, MAX - 13, MAX - 3653, MAX - 3654, NAT + 1, NAT + 3653};
    const kloc::text_column days = en.format_day_counts(counts, "%Y-%m-%d", NAT);
    const kloc::text_column microseconds = en.format_microsecond_counts(counts, "%Y-%m-%d %H:%M:%S", NAT);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_NE(days.status(i), 0) << counts[i];
        EXPECT_EQ(days[i], "") << counts[i];
        EXPECT_NE(microseconds.status(i), 0) << counts[i];
    }
    EXPECT_THROW(en.format(kloc::date{std::chrono::days{MAX - 13}}, "%Y"), kloc::error);
}

TEST(ApiColumns, DatetimeCountsRoundTrip) {
    const kloc::locale fr("fr_FR");
    const std::int64_t second = 1'000'000;
    // 1773446400 seconds are 20526 days, the midnight of 2026-03-14, and 3723 seconds add 1:02:03.
    // The second value is 3653 days before 1970, so counts below zero are covered.
    const std::vector<std::int64_t> us = {1'773'446'400 * second + 3723 * second, -315'619'200 * second, NAT};
    const kloc::text_column column = fr.format_microsecond_counts(us, "%d/%m/%Y %H:%M:%S", NAT);
    EXPECT_EQ(column[0], "14/03/2026 01:02:03");
    EXPECT_EQ(column[1], "01/01/1960 00:00:00");
    std::vector<std::string_view> texts = {column[0], column[1], column[2]};
    std::vector<std::int64_t> back(3);
    fr.read_microsecond_counts(texts, "%d/%m/%Y %H:%M:%S", back, {}, NAT);
    // Covers the missing value too: the text that NAT was formatted to must read back as NAT.
    EXPECT_EQ(back, us);
}

TEST(ApiColumns, MoneyAndNumberColumns) {
    const kloc::locale de("de_DE");
    // No amount has more than two decimals, so the money texts lose nothing and can be read back
    // to the same values.
    const std::vector<double> amounts = {1234.5, -0.25, 1e6};
    const kloc::text_column money = de.money(std::span<const double>(amounts));
    std::vector<std::string_view> texts;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        EXPECT_EQ(money[i], de.money(amounts[i]));
        texts.push_back(money[i]);
    }
    texts.push_back("abc");
    std::vector<double> values(texts.size());
    std::vector<std::int32_t> statuses(texts.size());
    de.read_numbers(texts, kloc::locale::number_kind::money, values, statuses);
    for (std::size_t i = 0; i < amounts.size(); ++i) EXPECT_DOUBLE_EQ(values[i], amounts[i]);
    // Columns of double have no NAT; a text that does not read leaves a NaN, which is unequal even
    // to itself and so needs isnan.
    EXPECT_TRUE(std::isnan(values.back()));
    EXPECT_NE(statuses.back(), 0);
}

// Locales are shared between threads; the calls run at once, each on its thread's host.
TEST(ApiThreads, OneLocaleSharedByThreads) {
    const kloc::locale de("de_DE");
    const kloc::locale en;
    const std::vector<kloc::date> dates = sample_dates();
    const std::vector<std::string> expected_de = de.format(std::span<const kloc::date>(dates), "%A %d %B %Y").strings();
    const std::vector<std::string> expected_en = en.format(std::span<const kloc::date>(dates), "%A %d %B %Y").strings();
    // One counter for each thread, written by that thread alone and compared only after the joins,
    // so no lock is needed.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because all threads are joined before those variables go out of
        // scope.
        threads.emplace_back([&, t] {
            const kloc::locale& loc = t % 2 == 0 ? de : en;
            const auto& expected = t % 2 == 0 ? expected_de : expected_en;
            for (int round = 0; round < 5; ++round) {
                for (std::size_t i = 0; i < dates.size(); i += 7) {
                    if (loc.format(dates[i], "%A %d %B %Y") != expected[i]) ++mismatches[static_cast<std::size_t>(t)];
                }
                // Mixes whole-column calls with the single calls above, so both kinds overlap
                // between threads on the same two locales.
                if (loc.format(std::span<const kloc::date>(dates), "%A %d %B %Y").strings() != expected) {
                    ++mismatches[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
