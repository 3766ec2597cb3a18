// kloc now: the host's current local datetime and its parts through slot 21; the current
// datetime for the commands that take the value now. With --zone, "now" is the zone's
// wall-clock time: the host's UTC time and the zone's offset at it.
#include <cmath>
#include <iostream>

#include "host/calendar.h"
#include "kloc/slots.h"
#include "tools/kloc/tool.h"
#include "tools/kloc/values.h"

namespace kloc::tool {

double host_now(const session& s) {
    if (s.zone_set) {
        const double utc = s.host.now_utc();
        const double offset = s.module->tz_active_offset_at()(s.locale, utc, TZ_UTC);
        if (std::isfinite(offset)) return utc + offset;
    }
    double datetime = 0;
    s.module->now_parts()(nullptr, &datetime, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return datetime;
}

int run_now(session& s, arguments& args) {
    end_options(args);
    expect_no_more(args, 0);
    double datetime = 0;
    std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    s.module->now_parts()(nullptr, &datetime, &year, &month, &day, &hour, &minute, &second);
    if (s.zone_set) {
        datetime = host_now(s);
        const double days = std::floor(datetime / refhost::SECONDS_PER_DAY);
        const refhost::civil_date c = refhost::civil_from_host_date(static_cast<std::int64_t>(days));
        const double clock = datetime - days * refhost::SECONDS_PER_DAY;
        year = static_cast<std::int32_t>(c.year);
        month = c.month;
        day = c.day;
        hour = static_cast<std::int32_t>(clock / 3600);
        minute = static_cast<std::int32_t>(std::fmod(clock, 3600) / 60);
        second = std::floor(std::fmod(clock, 60));
    }
    std::cout << iso_datetime(datetime) << " = " << host_number(datetime) << "\n"
              << "year " << year << ", month " << month << ", day " << day << ", hour " << hour << ", minute "
              << minute << ", second " << host_number(second) << "\n";
    return 0;
}

}  // namespace kloc::tool
