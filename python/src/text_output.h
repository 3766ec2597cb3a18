// The texts of a column call, for Python: made in parts on the locale's threads, each
// part on one thread and its own host from start to end (no part waits for another and
// none is joined into one column), then given as a list of str, a NumPy array of str
// (dtype 'U') or a NumPy array of UTF-8 bytes (dtype 'S'). The arrays are filled on the
// same threads with the GIL released; only a list needs the GIL for every element.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "api/column_pool.h"
#include "kloc/kloc.hpp"
#include "python/src/distinct_days.h"

namespace kloc::python {

namespace py = pybind11;

enum class text_form { list, str_array, bytes_array };

// Makes the texts of elements [r.begin, r.end) on the calling thread (one column call of
// a locale with one thread). Called with the GIL released.
using part_writer = std::function<kloc::text_column(kloc::api::part_range r)>;

// (texts, statuses as int32) of a column of `n` elements cut over `threads` threads (0:
// the machine's). Called with the GIL held.
py::tuple column_out(std::size_t n, unsigned threads, text_form form, const part_writer& write);

// The same for a column of day counts through its distinct days: `write` makes the texts
// of days.days[r.begin, r.end); an element that is `missing` is an empty text, status 0.
py::tuple column_out_of_days(std::span<const std::int64_t> counts, std::int64_t missing, const distinct_days& days,
                             unsigned threads, text_form form, const part_writer& write);

}  // namespace kloc::python
