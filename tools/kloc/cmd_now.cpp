// kloc now: the host's current local datetime and its parts through slot 21; the current
// datetime for the commands that take the value now.
#include <iostream>

#include "tools/kloc/tool.h"
#include "tools/kloc/values.h"

namespace kloc::tool {

double host_now(const session& s) {
    double datetime = 0;
    s.module->now_parts()(nullptr, &datetime, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return datetime;
}

int run_now(session& s, arguments& args) {
    expect_no_more(args, 0);
    double datetime = 0;
    std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    s.module->now_parts()(nullptr, &datetime, &year, &month, &day, &hour, &minute, &second);
    std::cout << iso_datetime(datetime) << " = " << host_number(datetime) << "\n"
              << "year " << year << ", month " << month << ", day " << day << ", hour " << hour << ", minute "
              << minute << ", second " << host_number(second) << "\n";
    return 0;
}

}  // namespace kloc::tool
