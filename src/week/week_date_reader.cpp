#include "week/week_date_reader.h"

#include <bit>
#include <cmath>

#include "frame/calendar_facts.h"
#include "frame/host_bridge.h"
#include "frame/missing_value.h"
#include "kloc/status.h"

namespace kloc {
namespace {

constexpr std::int64_t FIRST_YEAR = 1582;
constexpr std::int64_t LAST_YEAR = 20000;
constexpr std::int64_t HOST_COMPOSED_BELOW = 100;  // years the host's date composition completes
constexpr std::int32_t LAST_WEEK = 53;
constexpr std::int32_t LAST_WEEKDAY = 31;            // 8 to 31 count on past the end of the week
constexpr std::int32_t DEFAULT_WINDOW_START = 1900;  // when the incoming result is 0

// The stand-in the scan gathers for a character past the end of the text: not a digit.
constexpr int PAST_END = -1;

// One group of gathered characters: how many, the first four, and whether all are digits.
// Only the count and the first digits matter, so a group of any length needs no buffer.
class digit_group {
public:
    void add(int ch) {
        if (ch < '0' || ch > '9') all_digits_ = false;
        if (count_ < static_cast<std::int64_t>(sizeof first_)) first_[count_] = static_cast<char>(ch);
        ++count_;
    }
    std::int64_t count() const { return count_; }
    bool all_digits() const { return all_digits_; }
    // The value of the digits from `from` on, `n` of them at most (within the first four).
    std::int32_t value(std::int64_t from, std::int64_t n) const {
        std::int32_t v = 0;
        for (std::int64_t i = from; i < from + n && i < count_ && i < static_cast<std::int64_t>(sizeof first_); ++i) {
            v = v * 10 + (first_[i] - '0');
        }
        return v;
    }

private:
    std::int64_t count_ = 0;
    char first_[4] = {};
    bool all_digits_ = true;
};

struct week_date_text {
    digit_group year;     // before the first 'W'
    digit_group week;     // the two characters after every 'W'
    digit_group weekday;  // the rest after the first 'W'
    bool has_week_mark = false;
};

// Splits the text into its groups; blanks and '-' separate and are skipped.
week_date_text scan(const char* input, std::int32_t length) {
    week_date_text text;
    const auto at = [&](std::int64_t i) { return i < length ? static_cast<unsigned char>(input[i]) : PAST_END; };
    for (std::int64_t i = 0; i < length;) {
        const char ch = input[i];
        if (ch == ' ' || ch == '-') {
            ++i;
        } else if (ch == 'W' || ch == 'w') {
            text.has_week_mark = true;
            text.week.add(at(i + 1));
            text.week.add(at(i + 2));
            i += 3;
        } else {
            (text.has_week_mark ? text.weekday : text.year).add(static_cast<unsigned char>(ch));
            ++i;
        }
    }
    return text;
}

// The year the digits give: four digits whole, otherwise the first two; a year of 99 or
// less becomes the year ending in it within the hundred years from the window's start.
// No digits give 0, which stands for the current year.
std::int64_t year_of(const digit_group& digits, double window) {
    if (digits.count() == 0) return 0;
    std::int64_t year = digits.count() == 4 ? digits.value(0, 2) * 100 + digits.value(2, 2) : digits.value(0, 2);
    if (year > 99) return year;
    // A missing or absurd window counts as none.
    std::int32_t whole_window = 0;
    std::int64_t start = truncate_to_int32(window, &whole_window) ? whole_window : 0;
    if (start == 0) start = DEFAULT_WINDOW_START;
    const std::int64_t in_century = start % 100;
    return start - in_century + year + (year < in_century ? 100 : 0);
}

// The first two digits of a group, or 0 when it has none.
std::int32_t leading_value(const digit_group& digits) { return digits.value(0, 2); }

bool current_year(std::int64_t* year) {
    const double today = std::floor(host_current_datetime() / SECONDS_PER_DAY);
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t whole_year = 0;
    if (!date_to_mdy(today, &month, &day, &whole_year)) return false;
    *year = whole_year;
    return true;
}

// Days from 31 December of the previous year to weekday d of week w, when 1 January
// falls on host weekday a (1 Sunday ... 7 Saturday).
std::int32_t days_into_year(week_convention convention, std::int32_t a, std::int32_t w, std::int32_t d) {
    switch (convention) {
        case week_convention::iso_weeks:
            // Week 1 holds the first Thursday: a year starting on Friday or Saturday begins in
            // the previous year's last week.
            return a >= 6 ? 2 - a + 7 * w + d : 2 - a + 7 * (w - 1) + d;
        case week_convention::monday_weeks:
            // Week 1 starts on the first Monday; days before it are week 0.
            return a <= 2 ? 2 - a + 7 * (w - 1) + d : 2 - a + 7 * w + d;
        case week_convention::sunday_weeks:
            // Week 1 starts on the first Sunday; days before it are week 0.
            return a == 1 ? 1 - a + 7 * (w - 1) + d : 1 - a + 7 * w + d;
        case week_convention::unknown: break;
    }
    return 0;
}

// The date of the week date, composed by the host; the missing value when the host
// cannot compose it.
double date_of_week_date(week_convention convention, std::int64_t year, std::int32_t week, std::int32_t weekday) {
    const double missing = MISSING_VALUE;
    const double first = host_mdy_to_date(1, 1, static_cast<double>(year));
    const double first_weekday = host_weekday(first);
    if (!(first_weekday >= 1 && first_weekday < 8)) return missing;
    const std::int32_t offset = days_into_year(convention, static_cast<std::int32_t>(first_weekday), week, weekday);
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t whole_year = 0;
    if (!date_to_mdy(first - 1 + offset, &month, &day, &whole_year)) return missing;
    return host_mdy_to_date(month, day, whole_year);
}

}  // namespace

std::int32_t read_week_date(const char* input, std::int32_t length, week_convention convention, double* result) {
    if (convention == week_convention::unknown) return KLOC_BAD_ARGUMENT;
    const week_date_text text = scan(input, length);
    if (!text.has_week_mark) return KLOC_BAD_ARGUMENT;
    if (!text.year.all_digits() || !text.week.all_digits() || !text.weekday.all_digits()) return KLOC_FAILED;

    std::int64_t year = year_of(text.year, *result);
    const std::int32_t week = leading_value(text.week);
    std::int32_t weekday = leading_value(text.weekday);
    if (year == 0 && !current_year(&year)) return KLOC_FAILED;
    if (weekday == 0) weekday = 1;

    const bool year_ok = (year >= FIRST_YEAR && year <= LAST_YEAR) || year < HOST_COMPOSED_BELOW;
    if (!year_ok || week > LAST_WEEK || weekday > LAST_WEEKDAY) return KLOC_CUT;

    *result = date_of_week_date(convention, year, week, weekday);
    return KLOC_OK;
}

}  // namespace kloc
