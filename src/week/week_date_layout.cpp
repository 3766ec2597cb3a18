#include "week/week_date_layout.h"

#include <string_view>

#include "numeric/text_utils.h"

namespace kloc {
namespace {

// A layout is a list of parts: 'c' the century (year div 100), 'y' the year in the
// century, 'w' the week, 'd' the weekday, each written in two digits; any other byte is
// written as it is.
constexpr std::int32_t written_width(std::string_view parts) {
    std::int32_t width = 0;
    for (char part : parts) width += (part == 'c' || part == 'y' || part == 'w' || part == 'd') ? 2 : 1;
    return width;
}

// Widest first.
constexpr std::string_view LAYOUTS[] = {"cy-Ww-d", "cyWwd", "yWwd", "yWw", "Ww", "w"};

static_assert(written_width(LAYOUTS[0]) == 11 && written_width(LAYOUTS[1]) == 9 && written_width(LAYOUTS[2]) == 7 &&
              written_width(LAYOUTS[3]) == 5 && written_width(LAYOUTS[4]) == 3 &&
              written_width(LAYOUTS[5]) == WEEK_DATE_MIN_WIDTH);

}  // namespace

std::int32_t write_week_date(char* field, std::int32_t width, std::int32_t year, std::int32_t week,
                             std::int32_t weekday) {
    std::string_view layout;
    for (std::string_view candidate : LAYOUTS) {
        if (written_width(candidate) <= width) {
            layout = candidate;
            break;
        }
    }
    char* out = field;  // a field narrower than every layout gets nothing
    for (char part : layout) {
        switch (part) {
            case 'c': out += put_digits(year / 100, out, 2, '0'); break;
            case 'y': out += put_digits(year % 100, out, 2, '0'); break;
            case 'w': out += put_digits(week, out, 2, '0'); break;
            case 'd': out += put_digits(weekday, out, 2, '0'); break;
            default: *out++ = part; break;
        }
    }
    return static_cast<std::int32_t>(out - field);
}

}  // namespace kloc
