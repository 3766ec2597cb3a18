/*
 * Converts between Python's datetime objects and the kloc date, datetime and time-of-day values,
 * which are plain counts of days or microseconds. import_datetime has to run first, because the
 * checks, field readers and constructors used here go through the C interface it loads. A caller
 * can pick the matching conversion with type_of. Values going in are built up from their calendar
 * and clock fields; values coming out are split into those fields again, with negative counts
 * rounded down to the day before.
 */
#include "python/src/py_values.h"

#include <datetime.h>

#include "host/calendar.h"
#include "kloc/status.h"

namespace kloc::python {
namespace {

constexpr std::int64_t MICROSECONDS_PER_DAY = 86'400'000'000;

// Looks tzinfo up as a Python attribute, so it serves both datetime and time objects. A plain date
// has no such attribute and must not be passed.
void refuse_aware(PyObject* value) {
    py::handle obj(value);
    if (!obj.attr("tzinfo").is_none()) {
        throw py::value_error("kloc takes naive datetimes and times (wall-clock values); this one has a tzinfo");
    }
}

}  // namespace

void import_datetime() {
    // Fills a pointer that datetime.h declares static, so it is set for this source file only;
    // another file using these macros needs its own import.
    PyDateTime_IMPORT;
    if (PyDateTimeAPI == nullptr) throw py::error_already_set();
}

value_type type_of(PyObject* value) {
    // datetime is a subclass of date, so it must be tested first or each datetime would be
    // reported as a date.
    if (PyDateTime_Check(value)) return value_type::datetime;
    if (PyDate_Check(value)) return value_type::date;
    if (PyTime_Check(value)) return value_type::time;
    if (PyDelta_Check(value)) return value_type::timedelta;
    return value_type::other;
}

// Python keeps seconds and microseconds non-negative and puts the sign in the days: minus one
// second is -1 day and 86399 seconds, which adds up to -1,000,000 here.
kloc::time_of_day timedelta_to_time(PyObject* value) {
    const std::int64_t days = PyDateTime_DELTA_GET_DAYS(value);
    const std::int64_t seconds = PyDateTime_DELTA_GET_SECONDS(value);
    return kloc::time_of_day{(days * 86400 + seconds) * 1'000'000 + PyDateTime_DELTA_GET_MICROSECONDS(value)};
}

std::string text_argument(const py::handle& value, const char* what) {
    if (!PyUnicode_Check(value.ptr())) {
        throw py::type_error(std::string(what) + " is a str, not " + Py_TYPE(value.ptr())->tp_name);
    }
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
    if (utf8 == nullptr) {
        PyErr_Clear();
        throw kloc::error(KLOC_BAD_ARGUMENT, std::string(what) +
                                                 " is not valid text: it holds a lone surrogate (such as U+DC80), "
                                                 "which UTF-8 cannot encode");
    }
    // Returns a copy, so the result does not depend on the str staying alive.
    return std::string(utf8, static_cast<std::size_t>(size));
}

// Reads only year, month and day, so a datetime passed here would lose its time.
kloc::date to_date(PyObject* value) {
    const std::int64_t days = refhost::days_from_civil(PyDateTime_GET_YEAR(value), PyDateTime_GET_MONTH(value),
                                                       PyDateTime_GET_DAY(value));
    return kloc::date{std::chrono::days{days}};
}

kloc::datetime to_datetime(PyObject* value) {
    refuse_aware(value);
    const std::int64_t days = refhost::days_from_civil(PyDateTime_GET_YEAR(value), PyDateTime_GET_MONTH(value),
                                                       PyDateTime_GET_DAY(value));
    // The clock fields add to the day count even when it is negative: day -1 at 23:00 is -86400 +
    // 82800 = -3600 seconds.
    const std::int64_t seconds = days * 86400 + PyDateTime_DATE_GET_HOUR(value) * 3600 +
                                 PyDateTime_DATE_GET_MINUTE(value) * 60 + PyDateTime_DATE_GET_SECOND(value);
    return kloc::datetime{std::chrono::microseconds{seconds * 1'000'000 + PyDateTime_DATE_GET_MICROSECOND(value)}};
}

// The result runs from 0 to 86,399,999,999, the range that from_time turns back into a time.
kloc::time_of_day to_time(PyObject* value) {
    refuse_aware(value);
    const std::int64_t seconds = PyDateTime_TIME_GET_HOUR(value) * 3600 + PyDateTime_TIME_GET_MINUTE(value) * 60 +
                                 PyDateTime_TIME_GET_SECOND(value);
    return kloc::time_of_day{seconds * 1'000'000 + PyDateTime_TIME_GET_MICROSECOND(value)};
}

py::object from_date(kloc::date d) {
    const refhost::civil_date c = refhost::civil_from_days(d.time_since_epoch().count());
    // Checked before the year is narrowed to int below.
    if (c.year < 1 || c.year > 9999) throw py::value_error("the date's year is outside Python's 1 to 9999");
    return py::reinterpret_steal<py::object>(PyDate_FromDate(static_cast<int>(c.year), c.month, c.day));
}

py::object from_datetime(kloc::datetime dt) {
    std::int64_t us = dt.time_since_epoch().count();
    std::int64_t days = us / MICROSECONDS_PER_DAY;
    us %= MICROSECONDS_PER_DAY;
    // Division truncates toward zero, so a negative remainder is moved into the day before: -1
    // becomes day -1 with 86,399,999,999 microseconds, that is 23:59:59.999999.
    if (us < 0) {
        us += MICROSECONDS_PER_DAY;
        --days;
    }
    const refhost::civil_date c = refhost::civil_from_days(days);
    if (c.year < 1 || c.year > 9999) throw py::value_error("the datetime's year is outside Python's 1 to 9999");
    // Whole seconds of the day; 3723 splits into 1 hour, 62 % 60 = 2 minutes and 3 seconds.
    const auto s = us / 1'000'000;
    return py::reinterpret_steal<py::object>(PyDateTime_FromDateAndTime(
        static_cast<int>(c.year), c.month, c.day, static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
        static_cast<int>(s % 60), static_cast<int>(us % 1'000'000)));
}

py::object from_time(kloc::time_of_day t) {
    const std::int64_t us = t.count();
    // A datetime.time cannot hold a negative value or 24 hours and more, so those become a
    // timedelta.
    if (us < 0 || us >= MICROSECONDS_PER_DAY) {
        std::int64_t days = us / MICROSECONDS_PER_DAY;
        std::int64_t rest = us % MICROSECONDS_PER_DAY;
        if (rest < 0) {
            rest += MICROSECONDS_PER_DAY;
            --days;
        }
        // The arguments are ints, so the days are split off first to keep the seconds below 86400.
        // 25 hours gives 1 day and 3600 seconds; -1 microsecond gives -1 day, 86399 seconds and
        // 999999 microseconds.
        return py::reinterpret_steal<py::object>(PyDelta_FromDSU(
            static_cast<int>(days), static_cast<int>(rest / 1'000'000), static_cast<int>(rest % 1'000'000)));
    }
    const auto s = us / 1'000'000;
    return py::reinterpret_steal<py::object>(PyTime_FromTime(static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                                                             static_cast<int>(s % 60), static_cast<int>(us % 1'000'000)));
}

}  // namespace kloc::python
