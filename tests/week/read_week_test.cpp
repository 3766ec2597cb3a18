// Slot 14: week-date texts read back into dates.
#include <cstring>
#include <vector>

#include "host/calendar.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

double day(std::int64_t y, int m, int d) { return static_cast<double>(refhost::host_date_from_civil(y, m, d)); }

// The result's incoming value when a case checks that it is left untouched.
constexpr double UNTOUCHED = 123456.5;

class read_week : public host_fixture {
protected:
    // Slot 14 on a copy of `text` that holds exactly its bytes, so that reading past the
    // end of the text is caught under AddressSanitizer.
    std::int32_t read(const std::string& text, const char* convention, double* inout) {
        std::vector<char> exact(text.begin(), text.end());
        return kloc_read_week(exact.data(), static_cast<std::int32_t>(exact.size()), convention, 1, inout);
    }
};

struct read_case {
    const char* text;
    const char* convention;
    double window;  // incoming value of the result
    int y, m, d;
};

TEST_F(read_week, week_date_texts_give_their_dates) {
    const read_case cases[] = {
        {"2024-W05-2", "V", 0, 2024, 1, 30},
        {"2024W0502", "V", 0, 2024, 1, 30},
        {"2024-w05", "V", 0, 2024, 1, 29},
        {" 2024 -W05- 2 ", "V", 0, 2024, 1, 30},
        {"2022-W52-7", "V", 0, 2023, 1, 1},
        {"2021W537", "V", 0, 2022, 1, 9},
        {"2020-W53-5", "V", 0, 2021, 1, 1},
        {"2020-W01-1", "V", 0, 2019, 12, 30},
        {"2024-W00-1", "V", 0, 2023, 12, 25},
        {"2024-W01-31", "V", 0, 2024, 1, 31},
        {"2024-W05-0", "V", 0, 2024, 1, 29},
        {"2023-W00-7", "W", 0, 2023, 1, 1},
        {"2023-W01-1", "U", 0, 2023, 1, 1},
        {"2024-W00-2", "U", 0, 2024, 1, 1},
        {"2024-W01-1", "W", 0, 2024, 1, 1},
        {"2010-W00-7", "W", 0, 2010, 1, 3},
        {"2010-W01-1", "U", 0, 2010, 1, 3},
        {"2024W05W06", "V", 0, 2024, 1, 29},
        // Two-digit years complete within the hundred years from the incoming value.
        {"24W05", "V", 1920, 1924, 1, 28},
        {"24W05", "V", 1930, 2024, 1, 29},
        {"24W05", "V", 0, 1924, 1, 28},
        {"24W05", "V", missing_value(), 1924, 1, 28},
        {"19W01", "V", 1920, 2018, 12, 31},
        {"20W01", "V", 1920, 1919, 12, 29},
        {"0099W01", "V", 0, 1999, 1, 4},
        {"24W05", "V", 1930.9, 2024, 1, 29},
        // Year groups other than four digits keep their first two digits.
        {"245W05", "V", 1920, 1924, 1, 28},
        {"1234567890123W01", "V", 1900, 1912, 1, 1},
        // Weekdays past 7 count on; only the first two weekday digits count.
        {"2024W05-8", "V", 0, 2024, 2, 5},
        {"2024W05-0211111111111111", "V", 0, 2024, 1, 30},
    };
    for (const auto& c : cases) {
        double result = c.window;
        EXPECT_EQ(read(c.text, c.convention, &result), KLOC_OK) << c.text << " " << c.convention;
        EXPECT_EQ(result, day(c.y, c.m, c.d)) << c.text << " " << c.convention << " from " << c.window;
    }
}

struct status_case {
    const char* text;
    const char* convention;
    std::int32_t status;
};

TEST_F(read_week, bad_texts_give_their_status_and_leave_the_result) {
    const status_case cases[] = {
        {"2024-05-3", "V", KLOC_BAD_ARGUMENT},
        {"", "V", KLOC_BAD_ARGUMENT},
        {"  --  ", "V", KLOC_BAD_ARGUMENT},
        {"2024-W05-2", "X", KLOC_BAD_ARGUMENT},
        {"2024-Wx5", "V", KLOC_FAILED},
        {"2024W5", "V", KLOC_FAILED},
        {"2024W", "V", KLOC_FAILED},
        {"W", "V", KLOC_FAILED},
        {"2024 W 05", "V", KLOC_FAILED},
        {"2024W05x", "V", KLOC_FAILED},
        {"x2024W05", "V", KLOC_FAILED},
        {"2024W05W6", "V", KLOC_FAILED},
        {"2024WWWWWW", "V", KLOC_FAILED},
        {"2024/W05", "V", KLOC_FAILED},
        {"2024W54", "V", KLOC_CUT},
        {"2024W99", "U", KLOC_CUT},
        {"1500W01", "V", KLOC_CUT},
        {"1581W52", "V", KLOC_CUT},
        {"2024W0132", "V", KLOC_CUT},
    };
    for (const auto& c : cases) {
        double result = UNTOUCHED;
        EXPECT_EQ(read(c.text, c.convention, &result), c.status) << c.text;
        EXPECT_EQ(result, UNTOUCHED) << c.text;
    }
}

TEST_F(read_week, absent_arguments_are_refused) {
    double result = UNTOUCHED;
    EXPECT_EQ(kloc_read_week("2024W05", 7, "V", 1, nullptr), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(kloc_read_week(nullptr, 7, "V", 1, &result), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(kloc_read_week(nullptr, 0, "V", 1, &result), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(kloc_read_week("2024W05", -7, "V", 1, &result), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(kloc_read_week("2024W05", 7, nullptr, 1, &result), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(kloc_read_week("2024W05", 7, nullptr, 0, &result), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(result, UNTOUCHED);
}

// The convention's length is not consulted: its first byte names it whatever the length.
TEST_F(read_week, the_convention_length_is_not_consulted) {
    for (const std::int32_t length : {1, 0, -1, -2147483647 - 1}) {
        double result = 0;
        EXPECT_EQ(kloc_read_week("2024W0502", 9, "U", length, &result), KLOC_OK) << length;
        EXPECT_EQ(result, day(2024, 2, 5)) << length;
        EXPECT_EQ(kloc_read_week("2024W0502", 9, "V", length, &result), KLOC_OK) << length;
        EXPECT_EQ(result, day(2024, 1, 30)) << length;
        result = UNTOUCHED;
        EXPECT_EQ(kloc_read_week("2024W0502", 9, "X", length, &result), KLOC_BAD_ARGUMENT) << length;
        EXPECT_EQ(result, UNTOUCHED) << length;
    }
}

TEST_F(read_week, only_the_given_length_is_read) {
    double result = 0;
    // "2024W05" of "2024W0599": the weekday digits lie beyond the length.
    EXPECT_EQ(kloc_read_week("2024W0599", 7, "V", 1, &result), KLOC_OK);
    EXPECT_EQ(result, day(2024, 1, 29));
}

TEST_F(read_week, a_text_without_year_takes_the_hosts_current_year) {
    // 23:00 UTC on 31 December 2030 is 01:00 on 1 January 2031 at the host's offset.
    host.fix_clock(day(2030, 12, 31) * 86400 + 23 * 3600, 7200);
    double result = 0;
    EXPECT_EQ(read("W05-3", "V", &result), KLOC_OK);
    EXPECT_EQ(result, day(2031, 1, 29));
    EXPECT_EQ(read("-w01", "U", &result), KLOC_OK);
    EXPECT_EQ(result, day(2031, 1, 5));
    host.fix_clock(day(2030, 12, 31) * 86400 + 23 * 3600, 0);
    EXPECT_EQ(read("W05-3", "V", &result), KLOC_OK);
    EXPECT_EQ(result, day(2030, 1, 30));
}

TEST_F(read_week, a_date_the_host_cannot_compose_is_missing) {
    // 1 January 1582 is a Friday: Monday of its week 0 lies in 1581, before the host's calendar.
    double result = 0;
    EXPECT_EQ(read("1582W00-1", "V", &result), KLOC_OK);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(result), MISSING_VALUE_BITS);
    EXPECT_EQ(read("1582W01-1", "V", &result), KLOC_OK);
    EXPECT_EQ(result, day(1582, 1, 4));
}

// A convention and the years of an exhaustive check; each span is its own test so that
// each stays short under the sanitizers.
struct round_trip_span {
    const char* convention;
    int first;
    int last;
};

void PrintTo(const round_trip_span& span, std::ostream* out) {
    *out << span.convention << " " << span.first << " to " << span.last;
}

std::string span_name(const ::testing::TestParamInfo<round_trip_span>& info) {
    return std::string(info.param.convention) + "_" + std::to_string(info.param.first) + "_to_" +
           std::to_string(info.param.last);
}

class week_round_trip : public host_fixture, public ::testing::WithParamInterface<round_trip_span> {};

// What slot 13 writes at width 11, slot 14 reads back to the same date: every day from
// 1583 to 9999 under 'V', a few centuries under 'U' and 'W'.
TEST_P(week_round_trip, what_is_written_reads_back_to_the_same_date) {
    const round_trip_span& s = GetParam();
    int failures = 0;
    const auto first = static_cast<std::int64_t>(day(s.first, 1, 1));
    const auto last = static_cast<std::int64_t>(day(s.last, 12, 31));
    for (std::int64_t t = first; t <= last && failures < 10; ++t) {
        char field[11];
        std::int32_t width = sizeof field;
        kloc_format_week(field, &width, s.convention, 1, static_cast<double>(t));
        double result = 1900;
        const std::int32_t status = kloc_read_week(field, width, s.convention, 1, &result);
        if (status != KLOC_OK || result != static_cast<double>(t)) {
            ++failures;
            ADD_FAILURE() << s.convention << " day " << t << ": \"" << std::string(field, 11) << "\" read as "
                          << result << " with status " << status;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    spans, week_round_trip,
    ::testing::Values(round_trip_span{"V", 1583, 2499}, round_trip_span{"V", 2500, 3999},
                      round_trip_span{"V", 4000, 5499}, round_trip_span{"V", 5500, 6999},
                      round_trip_span{"V", 7000, 8499}, round_trip_span{"V", 8500, 9999},
                      round_trip_span{"U", 1900, 2200}, round_trip_span{"W", 1900, 2200}),
    span_name);

}  // namespace
}  // namespace kloc::testing
