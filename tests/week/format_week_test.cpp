// Slots 13 and 15: week dates written by field width, and week numbers.
#include <cstring>

#include "host/calendar.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

// Formats dates as week dates through kloc_format_week and asks kloc_week_number for the bare
// week, checking the bytes, widths and numbers that come back. Dates are built from civil dates as
// the host's day count. The tables of field cases go through the fixture's write, which surrounds
// the field with guard bytes and hands back both the field and the reported width, while the
// argument checks call the entry points directly. A date or convention without a week still
// returns KLOC_OK, so those cases are told by stars or by -1.
double day(std::int64_t y, int m, int d) { return static_cast<double>(refhost::host_date_from_civil(y, m, d)); }

class format_week : public host_fixture {
protected:
    // Must stay above the widest request in the tables, 20; the guard loop and the returned string
    // both count on the field lying inside the buffer.
    static constexpr std::int32_t CAPACITY = 64;

    // Slot 13 into a field of `requested` bytes inside a larger guard buffer; checks that
    // nothing outside the requested width is touched. Returns the field's requested
    // bytes, and the reported width through `written`.
    std::string write(double date, std::int32_t requested, const char* convention, std::int32_t* written,
                      std::int32_t convention_len = 1) {
        // Four guard bytes, 64 field bytes and four more guard bytes make 72, so indexes relative
        // to the field run from -4 to 67.
        char buffer[CAPACITY + 8];
        std::memset(buffer, '#', sizeof buffer);
        char* field = buffer + 4;
        // The call overwrites this with the width it wrote, so the request itself is kept apart
        // for the guard check.
        std::int32_t width = requested;
        EXPECT_EQ(kloc_format_week(field, &width, convention, convention_len, date), KLOC_OK);
        // A negative request counts as an empty field: with -5 the guard check starts at the
        // field's first byte, and the string's length is not a negative number turned into a huge
        // size.
        const std::int32_t used = requested > 0 ? requested : 0;
        for (std::int32_t i = -4; i < 0; ++i) EXPECT_EQ(field[i], '#') << "byte " << i << " before the field";
        for (std::int32_t i = used; i < CAPACITY + 4; ++i) {
            EXPECT_EQ(field[i], '#') << "byte " << i << " past a field of " << requested;
        }
        *written = width;
        return std::string(field, static_cast<std::size_t>(used));
    }
};

struct layout_case {
    std::int32_t requested;
    const char* field;  // the whole requested width
    // Smaller than the request when blanks follow the layout.
    std::int32_t written;
};

// A width between two layouts takes the narrower one and pads it: 8 gives the seven characters of
// 24W0502 and one blank, and 7 is reported.
TEST_F(format_week, the_requested_width_chooses_the_layout) {
    // Tuesday 30 January 2024 under 'V'.
    const layout_case cases[] = {
        {2, "05", 2},
        {3, "W05", 3},
        {4, "W05 ", 3},
        {5, "24W05", 5},
        {6, "24W05 ", 5},
        {7, "24W0502", 7},
        {8, "24W0502 ", 7},
        {9, "2024W0502", 9},
        {10, "2024W0502 ", 9},
        {11, "2024-W05-02", 11},
        {12, "2024-W05-02 ", 11},
        {20, "2024-W05-02         ", 11},
    };
    for (const auto& c : cases) {
        std::int32_t written = 0;
        EXPECT_EQ(write(day(2024, 1, 30), c.requested, "V", &written), c.field) << c.requested;
        EXPECT_EQ(written, c.written) << c.requested;
    }
}

struct convention_case {
    const char* name;
    int y, m, d;
    const char* convention;
    const char* field;
};

// The year written is the week's year, not always the date's: under 'V' 1 January 2023 lies in
// week 52 of 2022. Weeks under 'U' are cut to whole numbers: 31 December 2022 is 365/7, about
// 52.14, and is written as 52.
TEST_F(format_week, each_convention_gives_its_year_week_and_weekday) {
    const convention_case cases[] = {
        {"Sun 2023-01-01 V", 2023, 1, 1, "V", "2022-W52-07"},
        {"Sun 2023-01-01 U", 2023, 1, 1, "U", "2023-W01-01"},
        {"Sun 2023-01-01 W", 2023, 1, 1, "W", "2023-W00-07"},
        {"Mon 2024-01-01 U: 6/7 truncates", 2024, 1, 1, "U", "2024-W00-02"},
        {"Fri 2021-01-01 V", 2021, 1, 1, "V", "2020-W53-05"},
        {"Mon 2019-12-30 V", 2019, 12, 30, "V", "2020-W01-01"},
        {"Sat 2022-12-31 U", 2022, 12, 31, "U", "2022-W52-07"},
        {"Mon 1900-01-01 W", 1900, 1, 1, "W", "1900-W01-01"},
    };
    for (const auto& c : cases) {
        std::int32_t written = 0;
        EXPECT_EQ(write(day(c.y, c.m, c.d), 11, c.convention, &written), c.field) << c.name;
        EXPECT_EQ(written, 11) << c.name;
    }
}

struct unwritable_case {
    const char* name;
    double date;
    std::int32_t requested;
    const char* convention;
    std::int32_t convention_len;
    const char* field;
    std::int32_t written;
};

// A field too narrow for any layout, a date without a week date and an unknown
// convention are filled with '*' over the requested width, never beyond it.
TEST_F(format_week, what_cannot_be_written_is_starred_within_the_field) {
    // These are not errors to the caller: write expects KLOC_OK for them too. A negative width
    // comes back as 0.
    const unwritable_case cases[] = {
        {"width 1", day(2024, 1, 30), 1, "V", 1, "*", 1},
        {"width 0", day(2024, 1, 30), 0, "V", 1, "", 0},
        {"negative width", day(2024, 1, 30), -5, "V", 1, "", 0},
        {"unknown convention", day(2024, 1, 30), 11, "X", 1, "***********", 11},
        {"null convention", day(2024, 1, 30), 6, nullptr, 1, "******", 6},
        {"null convention of length 0", day(2024, 1, 30), 6, nullptr, 0, "******", 6},
        {"missing date", missing_value(), 11, "V", 1, "***********", 11},
        {"before the host's calendar", day(1581, 12, 31), 5, "V", 1, "*****", 5},
    };
    for (const auto& c : cases) {
        std::int32_t written = 0;
        EXPECT_EQ(write(c.date, c.requested, c.convention, &written, c.convention_len), c.field) << c.name;
        EXPECT_EQ(written, c.written) << c.name;
    }
}

// The convention's length is not consulted: its first byte names it whatever the length.
TEST_F(format_week, the_convention_length_is_not_consulted) {
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, and the
    // list needs one element type.
    for (const std::int32_t length : {1, 0, -1, -2147483647 - 1, 2147483647}) {
        std::int32_t written = 0;
        EXPECT_EQ(write(day(2023, 1, 1), 11, "V", &written, length), "2022-W52-07") << length;
        EXPECT_EQ(write(day(2023, 1, 1), 11, "U", &written, length), "2023-W01-01") << length;
        EXPECT_EQ(write(day(2023, 1, 1), 11, "X", &written, length), "***********") << length;
        // No week has the number 99, so a call that left the result alone would show.
        double week = 99;
        EXPECT_EQ(kloc_week_number(&week, nullptr, "U", length, day(2024, 1, 1)), KLOC_OK) << length;
        EXPECT_DOUBLE_EQ(week, 6 / 7.0) << length;
    }
}

TEST_F(format_week, absent_width_or_field_is_a_bad_argument) {
    char field[16];
    std::int32_t width = 11;
    EXPECT_EQ(kloc_format_week(field, nullptr, "V", 1, day(2024, 1, 30)), KLOC_BAD_ARGUMENT);
    // A null field is refused while the width asks for bytes, and the width keeps its 11. With
    // width 0 there is nothing to write and the same null field is accepted.
    EXPECT_EQ(kloc_format_week(nullptr, &width, "V", 1, day(2024, 1, 30)), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(width, 11);
    width = 0;
    EXPECT_EQ(kloc_format_week(nullptr, &width, "V", 1, day(2024, 1, 30)), KLOC_OK);
    EXPECT_EQ(width, 0);
}

struct number_case {
    const char* name;
    double date;
    const char* convention;
    std::int32_t convention_len;
    double week;
};

TEST_F(format_week, week_number_passes_the_week_on_untruncated) {
    // The fractions are (day of the year on which the week began, from 0, + 7) / 7. For 3 January
    // 2010 under 'W' that Monday is 28 December, day -4, which gives 3/7.
    const number_case cases[] = {
        {"Mon 2024-01-01 U", day(2024, 1, 1), "U", 1, 6 / 7.0},
        {"Mon 2024-01-01 W", day(2024, 1, 1), "W", 1, 1.0},
        {"Sun 2010-01-03 W", day(2010, 1, 3), "W", 1, 3 / 7.0},
        {"Sun 2023-01-01 V", day(2023, 1, 1), "V", 1, 52},
        {"Tue 2024-01-30 V", day(2024, 1, 30), "V", 1, 5},
        {"unknown convention", day(2024, 1, 30), "X", 1, -1},
        {"null convention", day(2024, 1, 30), nullptr, 1, -1},
        {"missing date", missing_value(), "V", 1, -1},
        {"after the host's calendar", day(20001, 1, 1), "U", 1, -1},
    };
    for (const auto& c : cases) {
        double week = 99;
        EXPECT_EQ(kloc_week_number(&week, nullptr, c.convention, c.convention_len, c.date), KLOC_OK) << c.name;
        EXPECT_DOUBLE_EQ(week, c.week) << c.name;
    }
    // A null result is accepted and the status stays KLOC_OK.
    EXPECT_EQ(kloc_week_number(nullptr, nullptr, "V", 1, day(2024, 1, 30)), KLOC_OK);
}

}  // namespace
}  // namespace kloc::testing
