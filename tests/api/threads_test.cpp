// Column calls cut over threads give what one thread gives, element by element and
// status by status; scalar calls from many threads at once give what one thread gives.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "api/column_pool.h"
#include "kloc/kloc.hpp"
#include "kloc/status.h"

namespace {

using namespace std::chrono;

constexpr std::int64_t NAT = std::numeric_limits<std::int64_t>::min();
constexpr std::size_t ELEMENTS = 100'003;  // not a multiple of the threads: parts differ in size

// Days over three centuries, repeating (the memo of each part), with missing values and
// days outside the host's calendar (a failed element) in every part.
std::vector<std::int64_t> day_column() {
    std::vector<std::int64_t> days(ELEMENTS);
    for (std::size_t i = 0; i < ELEMENTS; ++i) days[i] = static_cast<std::int64_t>((i * 7919) % 110'000) - 55'000;
    for (std::size_t i = 5; i < ELEMENTS; i += 9973) days[i] = NAT;
    for (std::size_t i = 11; i < ELEMENTS; i += 10007) days[i] = -200'000;  // the year 1422
    return days;
}

struct locale_case {
    const char* name;
    const char* zone;
    const char* date_pattern;
    const char* datetime_pattern;
};

// The built-in locale, ICU's, a hand-made example locale, and locales with a zone in
// force (each thread's host makes its own copy of the zone).
const locale_case CASES[] = {
    {"en_US", "", "%A %d %B %Y", "%Y-%m-%d %H:%M:%S"},
    {"de_DE", "Europe/Berlin", "%d. %B %Y", "%d.%m.%Y %H:%M %Z"},
    {"ja_JP", "Asia/Tokyo", "%Y年%m月%d日 %A", "%c %Z"},
    {"de_CH", "", "%a %d.%m.%Y", "%d.%m.%Y %H:%M:%S"},
};

kloc::locale make(const locale_case& c, unsigned threads) {
    return kloc::locale(c.name, {.zone = c.zone, .text_encoding = kloc::encoding::utf8, .threads = threads});
}

void expect_same_column(const kloc::text_column& one, const kloc::text_column& many, const char* what) {
    ASSERT_EQ(one.size(), many.size()) << what;
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < one.size(); ++i) {
        if (one[i] != many[i] || one.status(i) != many.status(i)) ++mismatches;
        if (many.same_as(i) > i || many[many.same_as(i)] != many[i]) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0u) << what;
    EXPECT_EQ(one.first_failure(), many.first_failure()) << what;
}

TEST(ApiThreads, EightThreadsFormatAndReadAsOne) {
    const std::vector<std::int64_t> days = day_column();
    std::vector<std::int64_t> microseconds(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        microseconds[i] = days[i] == NAT ? NAT : days[i] * 86'400'000'000 + static_cast<std::int64_t>(i % 86'400) * 1'000'000;
    }
    for (const locale_case& c : CASES) {
        SCOPED_TRACE(c.name);
        const kloc::locale one = make(c, 1);
        const kloc::locale eight = make(c, 8);
        const kloc::text_column dates_one = one.format_day_counts(days, c.date_pattern, NAT);
        const kloc::text_column dates_eight = eight.format_day_counts(days, c.date_pattern, NAT);
        expect_same_column(dates_one, dates_eight, "dates");
        ASSERT_TRUE(dates_one.first_failure().has_value());  // the days outside the calendar
        const kloc::text_column stamps_one = one.format_microsecond_counts(microseconds, c.datetime_pattern, NAT);
        expect_same_column(stamps_one, eight.format_microsecond_counts(microseconds, c.datetime_pattern, NAT),
                           "datetimes");

        // Reading back, with texts that do not read among them.
        std::vector<std::string> texts = dates_one.strings();
        for (std::size_t i = 3; i < texts.size(); i += 8191) texts[i] = "no date";
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        std::vector<std::int64_t> read_one(views.size()), read_eight(views.size());
        std::vector<std::int32_t> status_one(views.size()), status_eight(views.size());
        one.read_day_counts(views, c.date_pattern, read_one, status_one, NAT);
        eight.read_day_counts(views, c.date_pattern, read_eight, status_eight, NAT);
        EXPECT_EQ(read_one, read_eight);
        EXPECT_EQ(status_one, status_eight);
        EXPECT_EQ(read_one[0], days[0]);
        EXPECT_EQ(read_eight[3], NAT);

        const std::vector<std::string> stamp_texts = stamps_one.strings();
        const std::vector<std::string_view> stamp_views(stamp_texts.begin(), stamp_texts.end());
        const kloc::read_column<kloc::datetime> stamps_read_one = one.read_datetimes(stamp_views, c.datetime_pattern);
        const kloc::read_column<kloc::datetime> stamps_read_eight = eight.read_datetimes(stamp_views, c.datetime_pattern);
        EXPECT_EQ(stamps_read_one.values, stamps_read_eight.values);
        EXPECT_EQ(stamps_read_one.statuses, stamps_read_eight.statuses);
    }
}

// Money and number columns, with repeating values, missing amounts, amounts too wide to
// show and texts that do not read, in every part.
TEST(ApiThreads, EightThreadsWriteMoneyAndReadNumbersAsOne) {
    std::vector<double> amounts(ELEMENTS);
    for (std::size_t i = 0; i < ELEMENTS; ++i) amounts[i] = static_cast<double>((i * 7919) % 5000) * 0.25 - 300;
    for (std::size_t i = 7; i < ELEMENTS; i += 9973) amounts[i] = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 13; i < ELEMENTS; i += 10007) amounts[i] = 1e300;  // wider than the field
    for (const char* name : {"en_US", "de_DE", "fr_FR"}) {
        SCOPED_TRACE(name);
        const kloc::locale one(name, {.zone = "", .text_encoding = kloc::encoding::utf8, .threads = 1});
        const kloc::locale eight = one.with_threads(8);
        const kloc::text_column money_one = one.money(amounts);
        expect_same_column(money_one, eight.money(amounts), "money");
        EXPECT_EQ(money_one.status(13), kloc::KLOC_CUT);
        EXPECT_EQ(money_one[7], "");

        std::vector<std::string> texts = money_one.strings();
        for (std::size_t i = 3; i < texts.size(); i += 8191) texts[i] = "no number";
        texts[4] = std::string(40, '1');  // longer than a number text is read from
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        for (const auto kind : {kloc::locale::number_kind::money, kloc::locale::number_kind::number}) {
            std::vector<double> values_one(views.size()), values_eight(views.size());
            std::vector<std::int32_t> statuses_one(views.size()), statuses_eight(views.size());
            one.read_numbers(views, kind, values_one, statuses_one);
            eight.read_numbers(views, kind, values_eight, statuses_eight);
            EXPECT_EQ(statuses_one, statuses_eight);
            std::size_t mismatches = 0;
            for (std::size_t i = 0; i < views.size(); ++i) {
                const bool same = std::isnan(values_one[i]) ? std::isnan(values_eight[i]) : values_one[i] == values_eight[i];
                mismatches += same ? 0 : 1;
            }
            EXPECT_EQ(mismatches, 0u);
            EXPECT_EQ(statuses_one[4], kloc::KLOC_BAD_ARGUMENT);
            EXPECT_NE(statuses_one[3], 0);
            if (kind == kloc::locale::number_kind::money) {
                EXPECT_EQ(statuses_one[0], 0);
                EXPECT_EQ(values_one[0], amounts[0]);
            }
        }
    }
}

// The parts of a column call share one pattern: a refused pattern is refused once, after
// every part has ended, as on one thread.
TEST(ApiThreads, ARefusedPatternIsAnErrorOnEveryThreadCount) {
    const std::vector<std::int64_t> days = day_column();
    const std::vector<std::string_view> texts(ELEMENTS, "2026-01-01");
    for (const unsigned threads : {1u, 8u}) {
        const kloc::locale loc("en_US", {.zone = "", .text_encoding = kloc::encoding::utf8, .threads = threads});
        EXPECT_THROW((void)loc.format_day_counts(days, "", NAT), kloc::error) << threads;
        EXPECT_THROW((void)loc.read_dates(texts, kloc::item{9999}), kloc::error) << threads;
    }
}

// Scalar calls from eight threads at once, each on its own host, on locales with a zone.
TEST(ApiThreads, ScalarCallsFromEightThreadsAsFromOne) {
    const kloc::locale de("de_DE", {.zone = "Europe/Berlin", .text_encoding = kloc::encoding::utf8, .threads = 0});
    const kloc::locale ja("ja_JP", {.zone = "Asia/Tokyo", .text_encoding = kloc::encoding::utf8, .threads = 0});
    const kloc::datetime summer = sys_days{year{2026} / 7 / 1} + hours{12};
    std::vector<kloc::date> dates;
    for (int i = 0; i < 300; ++i) dates.push_back(sys_days{year{1970} / 1 / 1} + days{i * 211});
    auto answers = [&](const kloc::locale& loc) {
        std::vector<std::string> out;
        for (const kloc::date d : dates) {
            out.push_back(loc.format(d, "%A %d %B %Y"));
            out.push_back(loc.format(d, "%Y-%m-%d"));
            out.push_back(std::to_string(loc.read_date(out.back(), "%Y-%m-%d").time_since_epoch().count()));
        }
        out.push_back(loc.format(summer, "%H:%M %Z"));
        out.push_back(loc.zone_name() + " " + std::to_string(loc.zone_offset(summer)));
        out.push_back(loc.money(1234.5));
        out.push_back(std::to_string(loc.read_number("1.234,5") + loc.read_number("1,234.5")));
        return out;
    };
    const std::vector<std::string> expected_de = answers(de);
    const std::vector<std::string> expected_ja = answers(ja);
    // The zone in force is the locale's on the calling thread's host too.
    EXPECT_EQ(de.format(summer, "%H:%M %Z"), "12:00 CEST");
    EXPECT_EQ(ja.zone_name(), "Asia/Tokyo");
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) {
                try {
                    if (answers(t % 2 == 0 ? de : ja) != (t % 2 == 0 ? expected_de : expected_ja)) ++mismatches[t];
                } catch (const kloc::error&) {
                    ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}

// A thread that ends gives its host to the next thread: the host still answers for every
// locale it copied, and for new ones, as a host of its own would.
TEST(ApiThreads, ThreadsOneAfterAnotherShareTheHostsOfEndedThreads) {
    const kloc::locale de("de_DE", {.zone = "Europe/Berlin", .text_encoding = kloc::encoding::utf8, .threads = 1});
    const kloc::locale ja("ja_JP", {.zone = "Asia/Tokyo", .text_encoding = kloc::encoding::utf8, .threads = 1});
    const kloc::datetime summer = sys_days{year{2026} / 7 / 1} + hours{12};
    std::vector<std::string> answers;
    for (int t = 0; t < 100; ++t) {
        std::thread([&, t] {
            const kloc::locale& loc = t % 3 == 0 ? ja : de;
            answers.push_back(loc.format(summer, "%A %H:%M %Z"));
            if (t == 50) answers.push_back(kloc::locale("fr_FR").format(summer, "%A"));
        }).join();
    }
    ASSERT_EQ(answers.size(), 101u);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const int t = static_cast<int>(i <= 50 ? i : i - 1);
        if (i == 51) {
            EXPECT_EQ(answers[i], "mercredi");
            continue;
        }
        EXPECT_EQ(answers[i], t % 3 == 0 ? "水曜日 12:00 JST" : "Mittwoch 12:00 CEST") << i;
    }
}

// Parts cover the column once, in order, and a short column is not cut.
TEST(ApiThreads, PartsCoverTheColumnInOrder) {
    struct parts_case {
        std::size_t elements;
        unsigned threads;
        std::size_t parts;
    };
    const parts_case cases[] = {{0, 8, 1}, {100, 8, 1}, {8191, 8, 1}, {8192, 8, 2}, {100'003, 8, 8},
                                {100'003, 1, 1}, {1'000'000, 300, 244}};
    for (const parts_case& c : cases) {
        const std::size_t parts = kloc::api::column_parts(c.elements, c.threads);
        EXPECT_EQ(parts, c.parts) << c.elements << " " << c.threads;
        std::size_t next = 0;
        for (std::size_t part = 0; part < parts; ++part) {
            const kloc::api::part_range r = kloc::api::part_of(c.elements, parts, part);
            EXPECT_EQ(r.begin, next);
            EXPECT_GE(r.end, r.begin);
            next = r.end;
        }
        EXPECT_EQ(next, c.elements);

        // The chunks that the parts' threads take: each once, in order, covering the
        // column; one thread takes it whole.
        kloc::api::chunk_queue chunks(c.elements, parts);
        if (parts == 1) {
            EXPECT_EQ(chunks.chunks(), 1u);
        }
        EXPECT_GE(chunks.chunks(), parts);
        std::size_t chunk = 0;
        std::size_t taken = 0;
        next = 0;
        while (chunks.take(&chunk)) {
            EXPECT_EQ(chunk, taken++);
            const kloc::api::part_range r = chunks.range(chunk);
            EXPECT_EQ(r.begin, next);
            next = r.end;
        }
        EXPECT_EQ(taken, chunks.chunks());
        EXPECT_EQ(next, c.elements);
        EXPECT_FALSE(chunks.take(&chunk));
    }
}

// Threads that take chunks at once take every chunk exactly once.
TEST(ApiThreads, ThreadsTakeEveryChunkOnce) {
    kloc::api::chunk_queue chunks(1'000'000, 8);
    std::vector<std::vector<std::size_t>> taken(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            std::size_t chunk = 0;
            while (chunks.take(&chunk)) taken[t].push_back(chunk);
        });
    }
    for (std::thread& th : threads) th.join();
    std::vector<int> times(chunks.chunks(), 0);
    for (const auto& mine : taken) {
        for (const std::size_t chunk : mine) ++times[chunk];
    }
    EXPECT_EQ(times, std::vector<int>(chunks.chunks(), 1));
}

// Columns whose buffers are mapped apart (from 4 MiB on) and kept for the next column:
// a second column of the same size, on one thread and on eight, and copies of columns,
// hold the texts of the first, element by element.
TEST(ApiThreads, LargeColumnsAndTheirCopiesHoldEveryText) {
    constexpr std::size_t LARGE = 400'009;  // 4.8 MB of places
    std::vector<std::int64_t> days(LARGE);
    for (std::size_t i = 0; i < LARGE; ++i) days[i] = static_cast<std::int64_t>((i * 7919) % 150'000) - 60'000;
    const kloc::locale one("en_US", {.zone = "", .text_encoding = kloc::encoding::utf8, .threads = 1});
    const kloc::locale eight = one.with_threads(8);
    const kloc::text_column first = one.format_day_counts(days, "%Y-%m-%d", NAT);
    const std::vector<std::string> expected = first.strings();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        expect_same_column(first, one.format_day_counts(days, "%Y-%m-%d", NAT), "one thread again");
        const kloc::text_column many = eight.format_day_counts(days, "%Y-%m-%d", NAT);
        expect_same_column(first, many, "eight threads");
        kloc::text_column copy = many;
        expect_same_column(first, copy, "a copy");
        kloc::text_column moved = std::move(copy);
        expect_same_column(first, moved, "moved");
        copy = moved;  // assigned to after the move
        expect_same_column(first, copy, "assigned");
    }
    EXPECT_EQ(first[0], "1805-09-23");  // 60,000 days before 1970
    EXPECT_EQ(first.strings(), expected);
}

// Texts longer than a field of the first size, and texts the module cuts at its 512
// bytes (an error status, an empty text), in every part: eight threads as one.
TEST(ApiThreads, LongAndCutTextsInEveryPart) {
    std::string pattern;
    for (int i = 0; i < 57; ++i) pattern += "%A";  // Wednesday: 513 bytes, cut; Monday: 342
    std::vector<std::int64_t> days(ELEMENTS);
    for (std::size_t i = 0; i < ELEMENTS; ++i) days[i] = static_cast<std::int64_t>(i % 3000);
    const kloc::locale one("en_US", {.zone = "", .text_encoding = kloc::encoding::utf8, .threads = 1});
    const kloc::text_column single = one.format_day_counts(days, pattern, NAT);
    expect_same_column(single, one.with_threads(8).format_day_counts(days, pattern, NAT), "eight threads");
    // 1970-01-01 was a Thursday (8 letters, whole); 1970-01-07 a Wednesday (cut).
    EXPECT_EQ(single.status(0), kloc::KLOC_OK);
    EXPECT_EQ(single[0].size(), 57 * std::string("Thursday").size());
    EXPECT_EQ(single.status(6), kloc::KLOC_CUT);
    EXPECT_EQ(single[6], "");
}

}  // namespace

namespace {

// A thread keeps its memo tables and its part's text buffer for the next column call:
// what one call left there must never show in the next, whatever their patterns, text
// lengths and values. Calls alternate between long and short texts, repeating and
// distinct values, and formatting and reading, each against a fresh one-thread result.
TEST(ApiThreads, ColumnsOneAfterAnotherLeaveNothingToTheNext) {
    const kloc::locale one("de_DE", {.zone = "", .text_encoding = kloc::encoding::utf8, .threads = 1});
    const kloc::locale eight = one.with_threads(8);
    std::vector<std::int64_t> repeating(ELEMENTS);
    std::vector<std::int64_t> distinct(ELEMENTS);
    for (std::size_t i = 0; i < ELEMENTS; ++i) {
        repeating[i] = static_cast<std::int64_t>(i % 700);
        distinct[i] = static_cast<std::int64_t>(i) - 50'000;
    }
    struct step {
        const std::vector<std::int64_t>* days;
        const char* pattern;
    };
    const step steps[] = {
        {&repeating, "%A, %d. %B %Y (%j)"}, {&distinct, "%d.%m.%y"},   {&repeating, "%d"},
        {&distinct, "%A %A %A %B %B %Y"},   {&repeating, "%d.%m.%Y"}, {&distinct, "%d.%m.%Y"},
    };
    for (const step& s : steps) {
        const kloc::text_column single = one.format_day_counts(*s.days, s.pattern, NAT);
        const kloc::text_column many = eight.format_day_counts(*s.days, s.pattern, NAT);
        expect_same_column(single, many, s.pattern);
        // Read back by the same pattern: read memos one after another too.
        const std::vector<std::string> texts = single.strings();
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        std::vector<std::int64_t> back_one(views.size()), back_many(views.size());
        std::vector<std::int32_t> status_one(views.size()), status_many(views.size());
        one.read_day_counts(views, s.pattern, back_one, status_one, NAT);
        eight.read_day_counts(views, s.pattern, back_many, status_many, NAT);
        EXPECT_EQ(back_one, back_many) << s.pattern;
        EXPECT_EQ(status_one, status_many) << s.pattern;
    }
}

}  // namespace
