// kloc week DATE and kloc read-week TEXT: week dates written (slots 13 and 15) and read
// (slot 14).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "host/calendar.h"
#include "kloc/status.h"
#include "tools/kloc/tool.h"
#include "tools/kloc/values.h"

namespace kloc::tool {
namespace {

// Turns a day into a week-date text or number, and a week-date text back into a day, through the
// module's slots. Both commands take their options first, then call end_options and only then look
// at the one positional argument. run_week lets the slot fill a local blank field and prints it
// bare, as a whole field or as a number; run_read_week checks the text, calls the reader and
// prints the day through date_text. Both use convention_option, whose result is one letter, and
// report a failed status on standard error with exit code 1.
constexpr const char* WEEKDAY_NAMES[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// "U", "W" or "V" from --convention (default "V").
std::string convention_option(arguments& args) {
    // The comparison is case-sensitive, so "v" is refused. A passed value is exactly one character
    // long, which the callers rely on when they give the slots a fixed convention length of 1.
    const std::string convention = take_option(args, "--convention").value_or("V");
    if (convention != "U" && convention != "W" && convention != "V") {
        throw usage_error("--convention must be U, W or V, not " + quote_input(convention));
    }
    return convention;
}

// "YYYY-MM-DD Weekday (day N)"; a day beyond the host's calendar without its weekday.
std::string date_text(double date) {
    const std::string iso = iso_date(date);
    // Without a leading digit the text is not treated as a calendar date, so no weekday is looked
    // up and the day number is printed as it came, not floored.
    if (iso.empty() || iso[0] < '0' || iso[0] > '9') return iso + " (day " + host_number(date) + ")";
    // floor rather than a plain cast, which would cut towards zero: -0.5 belongs to day -1, not
    // day 0. The value must be finite for the cast to have a meaning; run_read_week checks that
    // before it calls.
    const auto whole = static_cast<std::int64_t>(std::floor(date));
    // Host weekdays count from 1 for Sunday, the array from 0, hence the - 1. Day 23405 is
    // 2024-01-30, a Tuesday: weekday 3, index 2.
    return iso + " " + WEEKDAY_NAMES[refhost::host_weekday_of(whole) - 1] + " (day " + host_number(std::floor(date)) +
           ")";
}

// Gives the shared status codes the meaning they have for the week-date reader, so that the
// message names the part of the text at fault. Codes without a meaning of their own here fall back
// to status_meaning, which run_week uses directly.
std::string read_failure(std::int32_t status) {
    switch (status) {
        case KLOC_BAD_ARGUMENT: return "no 'W' in the week date";
        case KLOC_FAILED: return "a character that is not a digit where a digit belongs";
        case KLOC_CUT: return "a year outside 1582 to 20000, a week above 53 or a weekday above 31";
        default: return status_meaning(status);
    }
}

}  // namespace

int run_week(session& s, arguments& args) {
    const std::string convention = convention_option(args);
    const std::optional<std::string> width_text = take_option(args, "--width");
    const bool as_field = take_flag(args, "--field");
    const bool as_number = take_flag(args, "--number");
    if (as_field && as_number) throw usage_error("give --field or --number, not both");
    end_options(args);
    if (args.empty()) throw usage_error("week needs a date YYYY-MM-DD, a day number or now");
    expect_no_more(args, 1);
    // The host's clock counts seconds, the slots want whole days: 129600 s is 1.5 days and floors
    // to day 1. Only the exact lower-case word now takes this path; other texts go to
    // parse_date_value.
    const double date = args[0] == "now" ? std::floor(host_now(s) / refhost::SECONDS_PER_DAY) : parse_date_value(args[0], "the date");
    char field[64];
    // The array starts out uninitialised, and the view printed for --field can reach beyond what
    // the slot writes. The blanks make those bytes padding.
    std::fill(std::begin(field), std::end(field), ' ');
    // The upper bound is the array's own size, so the slot is never told of more room than field
    // has. The default 11 is the full yyyy-Www-dd layout.
    const std::int32_t requested =
        width_text ? static_cast<std::int32_t>(parse_integer(*width_text, 0, sizeof field, "--width")) : 11;

    // The slot takes the width through this pointer and may change it, so requested keeps the
    // caller's value for the padding worked out below.
    std::int32_t width = requested;
    const std::int32_t status = s.module->format_week()(field, &width, convention.c_str(), 1, date);
    if (status != KLOC_OK) {
        std::cerr << "kloc: status " << status << ": " << status_meaning(status) << "\n";
        return 1;
    }
    // Asked only after format_week has accepted the same convention and date. The number is worked
    // out for every output form, but printed only with --number or --field.
    double week = -1;
    s.module->week_number()(&week, nullptr, convention.c_str(), 1, date);
    char number[32];
    // Fifteen significant digits without trailing zeros: 5 prints as "5", while a fraction is
    // kept. The longest such text, with sign and exponent, has 22 characters and fits the buffer.
    std::snprintf(number, sizeof number, "%.15g", week);
    // Even --number gets here only after format_week has succeeded, so a failure there ends the
    // command without a number.
    if (as_number) {
        std::cout << number << "\n";
        return 0;
    }
    // Widths below 2 still get the two-digit layout.
    const std::size_t shown = static_cast<std::size_t>(std::clamp(std::max(requested, width), 0, 64));
    // whole covers the larger of the requested and the returned width, text only the returned one.
    // If 8 is requested and 7 comes back, whole has 8 bytes with a blank at the end and text the
    // first 7. Both are views into field and must not outlive it.
    const std::string_view whole(field, shown);
    const std::string_view text = whole.substr(0, static_cast<std::size_t>(std::clamp(width, 0, 64)));
    std::cout << shown_text(text, whole, as_field);
    if (as_field) std::cout << " width " << width << ", week number " << number;
    std::cout << "\n";
    return 0;
}

// Two results can still be wrong after the argument checks: a status other than KLOC_OK, and a
// KLOC_OK with no usable day. They are tested in that order before anything goes to standard
// output.
int run_read_week(session& s, arguments& args) {
    const std::string convention = convention_option(args);
    const std::optional<std::string> window = take_option(args, "--window");
    end_options(args);
    if (args.empty()) throw usage_error("read-week needs a week-date text such as 2024-W05-2");
    expect_no_more(args, 1);
    const std::string& text = args[0];
    // The limit also keeps the length well within the 32-bit integer the slot takes.
    if (text.size() > 4096) throw usage_error("the week-date text is longer than 4096 bytes");
    // Tested before the slot is called, so a year with too many digits never reaches it.
    if (!api::week_text_readable(text)) {
        std::cerr << "kloc: the week-date text " << quote_input(text) << " has a year of more than "
                  << api::WEEK_YEAR_DIGITS << " digits\n";
        return 1;
    }

    // date carries a value both ways: the window year goes in, the day number comes out. With 1930
    // the window is 1930 to 2029, so 24W05 is week 5 of 2024 and, with the weekday defaulting to
    // 1, gives Monday 2024-01-29, day 23404. Without --window a 0 goes in.
    double date = window ? static_cast<double>(parse_integer(*window, 0, refhost::HOST_LAST_YEAR, "--window")) : 0;
    const std::int32_t status = s.module->read_week()(text.data(), static_cast<std::int32_t>(text.size()),
                                                      convention.c_str(), 1, &date);
    if (status != KLOC_OK) {
        std::cerr << "kloc: status " << status << ": " << read_failure(status) << "\n";
        return 1;
    }
    // Must come before date_text, which turns the day into an integer and an array index; an
    // infinity or NaN has no such integer.
    if (!std::isfinite(date)) {
        std::cerr << "kloc: the host's calendar has no such day (the result is missing)\n";
        return 1;
    }
    std::cout << date_text(date) << "\n";
    return 0;
}

}  // namespace kloc::tool
