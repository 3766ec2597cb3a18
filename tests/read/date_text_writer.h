// Writes dates and datetimes by '%' patterns for the round-trip tests, through the
// module's own formatting slots 1 and 2.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

#include "frame/slot_functions.h"
#include "kloc/status.h"

namespace kloc::testing {

class date_text_writer {
public:
    explicit date_text_writer(void* locale) : locale_(locale) {}

    // A date (days from 1 January 1960) by pattern, through slot 1.
    std::string date(const char* pattern, double date) const {
        char field[128];
        std::int32_t width = sizeof field;
        const auto length = static_cast<std::int32_t>(std::strlen(pattern));
        check(kloc_format_date(locale_, field, &width, pattern, length, date), pattern);
        return std::string(field, static_cast<std::size_t>(width));
    }

    // A datetime (seconds from 1 January 1960) by pattern, through slot 2.
    std::string datetime(const char* pattern, double datetime) const {
        char field[128];
        std::int32_t width = sizeof field;
        const auto length = static_cast<std::int32_t>(std::strlen(pattern));
        check(kloc_format_datetime(locale_, field, &width, pattern, length, datetime), pattern);
        return std::string(field, static_cast<std::size_t>(width));
    }

private:
    static void check(std::int32_t status, const char* pattern) {
        if (status != KLOC_OK) throw std::runtime_error(std::string("cannot write by ") + pattern);
    }

    void* locale_;
};

}  // namespace kloc::testing
