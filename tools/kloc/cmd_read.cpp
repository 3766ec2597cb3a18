// kloc read date|datetime|time TEXT [PATTERN] [--item N]: slots 4, 5 and 6.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "host/calendar.h"
#include "kloc/item_catalog.h"
#include "kloc/status.h"
#include "tools/kloc/tool.h"

namespace kloc::tool {
namespace {

constexpr double SECONDS_PER_DAY = 86400.0;

std::string iso_date(double date) {
    const refhost::civil_date c = refhost::civil_from_host_date(static_cast<std::int64_t>(std::floor(date)));
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(c.year), c.month, c.day);
    return text;
}

// Hours are not cut at 24: a time read alone may span days.
std::string clock_time(double seconds) {
    const auto whole = static_cast<long long>(std::floor(seconds));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

std::string iso_datetime(double value) {
    const double day = std::floor(value / SECONDS_PER_DAY);
    return iso_date(day) + "T" + clock_time(value - day * SECONDS_PER_DAY);
}

struct read_kind {
    const char* name;
    kloc_read_fn (refhost::loaded_module::*slot)() const;
    std::int32_t default_item;  // the locale's pattern when none is given
    std::string (*iso_form)(double value);
};

const read_kind READ_KINDS[] = {
    {"date", &refhost::loaded_module::read_date, ITEM_DATE_FORMAT, iso_date},
    {"datetime", &refhost::loaded_module::read_datetime, ITEM_DATETIME_FORMAT, iso_datetime},
    {"time", &refhost::loaded_module::read_time, ITEM_TIME_FORMAT, clock_time},
};

std::string host_number(double value) {
    char text[64];
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    } else {
        std::snprintf(text, sizeof text, "%.17g", value);
    }
    return text;
}

const read_kind& kind_named(const std::string& name) {
    for (const read_kind& kind : READ_KINDS) {
        if (name == kind.name) return kind;
    }
    throw usage_error("read needs date, datetime or time, not '" + name + "'");
}

}  // namespace

int run_read(session& s, arguments& args) {
    const std::optional<std::string> item_option = take_option(args, "--item");
    if (args.size() < 2) throw usage_error("read needs date|datetime|time and a TEXT");
    expect_no_more(args, 3);
    const read_kind& kind = kind_named(args[0]);
    const std::string& text = args[1];
    if (args.size() == 3 && item_option) throw usage_error("give a PATTERN or --item N, not both");

    const char* pattern = nullptr;
    std::int32_t pattern_length = kind.default_item;
    if (args.size() == 3) {
        pattern = args[2].data();
        pattern_length = static_cast<std::int32_t>(args[2].size());
    } else if (item_option) {
        pattern_length = static_cast<std::int32_t>(parse_integer(*item_option, -2147483647L - 1, 2147483647L, "item"));
    }

    double value = std::nan("");
    const std::int32_t status = ((*s.module).*kind.slot)()(s.locale, text.data(), static_cast<std::int32_t>(text.size()),
                                                            pattern, pattern_length, &value);
    if (std::isnan(value)) {
        std::cout << kind.name << " not read\n";
    } else {
        std::cout << kind.name << " " << kind.iso_form(value) << " = " << host_number(value) << "\n";
    }
    std::cout << "status " << status << ": " << status_meaning(status) << "\n";
    return status == KLOC_OK || status == KLOC_PARTIAL ? 0 : 1;
}

}  // namespace kloc::tool
