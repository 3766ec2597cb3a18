// Writes dates and datetimes by '%' patterns for the round-trip tests, as slots 1 and 2
// do. The text comes from the C library's strftime_l in the "C" locale, whose names are
// the en_US ones; to write through the module instead, replace the bodies of date() and
// datetime() with calls of kloc_format_date and kloc_format_datetime.
#pragma once

#include <clocale>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <string>

#include <locale.h>

#include "host/calendar.h"

namespace kloc::testing {

class date_text_writer {
public:
    date_text_writer() : c_locale_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
        if (c_locale_ == static_cast<locale_t>(nullptr)) throw std::runtime_error("no C locale");
    }
    ~date_text_writer() { freelocale(c_locale_); }
    date_text_writer(const date_text_writer&) = delete;
    date_text_writer& operator=(const date_text_writer&) = delete;

    // A date (days from 1 January 1960) by pattern.
    std::string date(const char* pattern, double date) const { return write(pattern, date, 0); }

    // A datetime (seconds from 1 January 1960) by pattern.
    std::string datetime(const char* pattern, double datetime) const {
        const double day = std::floor(datetime / 86400.0);
        return write(pattern, day, static_cast<long>(datetime - day * 86400.0));
    }

private:
    std::string write(const char* pattern, double date, long second_of_day) const {
        const refhost::civil_date c = refhost::civil_from_host_date(static_cast<std::int64_t>(date));
        std::tm parts{};
        parts.tm_year = static_cast<int>(c.year - 1900);
        parts.tm_mon = c.month - 1;
        parts.tm_mday = c.day;
        parts.tm_hour = static_cast<int>(second_of_day / 3600);
        parts.tm_min = static_cast<int>(second_of_day / 60 % 60);
        parts.tm_sec = static_cast<int>(second_of_day % 60);
        char text[128];
        const std::size_t n = strftime_l(text, sizeof text, pattern, &parts, c_locale_);
        return std::string(text, n);
    }

    locale_t c_locale_;
};

}  // namespace kloc::testing
