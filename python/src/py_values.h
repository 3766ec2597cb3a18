// Python's datetime.date, datetime.datetime and datetime.time to and from the front
// door's values.
#pragma once

#include <pybind11/pybind11.h>

#include "kloc/kloc.hpp"

namespace kloc::python {

namespace py = pybind11;

// Must be called once before the others (imports the datetime C interface).
void import_datetime();

enum class value_type { date, datetime, time, timedelta, other };
value_type type_of(PyObject* value);

// A datetime.timedelta as a time of day (a duration from midnight; may exceed a day).
kloc::time_of_day timedelta_to_time(PyObject* value);

// The UTF-8 of a str argument named `what`: a TypeError for anything else, a kloc::error
// (KlocError) for a str that is no text (a lone surrogate such as '\udc80').
std::string text_argument(const py::handle& value, const char* what);

kloc::date to_date(PyObject* value);
kloc::datetime to_datetime(PyObject* value);  // naive: its wall-clock fields
kloc::time_of_day to_time(PyObject* value);

py::object from_date(kloc::date d);
py::object from_datetime(kloc::datetime dt);
// A datetime.time below 24 hours, else a datetime.timedelta.
py::object from_time(kloc::time_of_day t);

}  // namespace kloc::python
