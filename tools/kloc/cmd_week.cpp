// kloc week DATE and kloc read-week TEXT: week dates written (slots 13 and 15) and read
// (slot 14).
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "host/calendar.h"
#include "kloc/status.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {
namespace {

constexpr const char* WEEKDAY_NAMES[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// "U", "W" or "V" from --convention (default "V").
std::string convention_option(arguments& args) {
    const std::string convention = take_option(args, "--convention").value_or("V");
    if (convention != "U" && convention != "W" && convention != "V") {
        throw usage_error("--convention must be U, W or V, not '" + convention + "'");
    }
    return convention;
}

// A calendar date YYYY-MM-DD within the host's calendar, as a host date.
double parse_date(const std::string& text) {
    const std::size_t first = text.find('-', 1);
    const std::size_t second = first == std::string::npos ? first : text.find('-', first + 1);
    if (second == std::string::npos) throw usage_error("the date must be YYYY-MM-DD, not '" + text + "'");
    const long year =
        parse_integer(text.substr(0, first), refhost::HOST_FIRST_YEAR, refhost::HOST_LAST_YEAR, "the year");
    const long month = parse_integer(text.substr(first + 1, second - first - 1), 1, 12, "the month");
    const int days = refhost::days_in_month(year, static_cast<int>(month));
    const long day = parse_integer(text.substr(second + 1), 1, days, "the day");
    return static_cast<double>(refhost::host_date_from_civil(year, static_cast<int>(month), static_cast<int>(day)));
}

std::string date_text(double date) {
    const auto whole = static_cast<std::int64_t>(std::floor(date));
    const refhost::civil_date c = refhost::civil_from_host_date(whole);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d %s (day %lld)", static_cast<long long>(c.year), c.month,
                  c.day, WEEKDAY_NAMES[refhost::host_weekday_of(whole) - 1], static_cast<long long>(whole));
    return buffer;
}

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
    if (args.empty()) throw usage_error("week needs a date YYYY-MM-DD");
    expect_no_more(args, 1);
    const double date = parse_date(args[0]);
    char field[64];
    const std::int32_t requested =
        width_text ? static_cast<std::int32_t>(parse_integer(*width_text, 0, sizeof field, "--width")) : 11;

    std::int32_t width = requested;
    const std::int32_t status = s.module->format_week()(field, &width, convention.c_str(), 1, date);
    if (status != KLOC_OK) {
        std::cerr << "kloc: status " << status << ": " << status_meaning(status) << "\n";
        return 1;
    }
    double week = -1;
    s.module->week_number()(&week, nullptr, convention.c_str(), 1, date);
    char number[32];
    std::snprintf(number, sizeof number, "%.15g", week);
    std::cout << "\"" << std::string(field, static_cast<std::size_t>(requested)) << "\" width " << width
              << ", week number " << number << "\n";
    return 0;
}

int run_read_week(session& s, arguments& args) {
    const std::string convention = convention_option(args);
    const std::optional<std::string> window = take_option(args, "--window");
    if (args.empty()) throw usage_error("read-week needs a week-date text such as 2024-W05-2");
    expect_no_more(args, 1);
    const std::string& text = args[0];
    if (text.size() > 4096) throw usage_error("the week-date text is longer than 4096 bytes");

    double date = window ? static_cast<double>(parse_integer(*window, 0, refhost::HOST_LAST_YEAR, "--window")) : 0;
    const std::int32_t status = s.module->read_week()(text.data(), static_cast<std::int32_t>(text.size()),
                                                      convention.c_str(), 1, &date);
    if (status != KLOC_OK) {
        std::cerr << "kloc: status " << status << ": " << read_failure(status) << "\n";
        return 1;
    }
    if (!std::isfinite(date)) {
        std::cerr << "kloc: the host's calendar has no such day (the result is missing)\n";
        return 1;
    }
    std::cout << date_text(date) << "\n";
    return 0;
}

}  // namespace kloc::tool
