// Columns between Python and the front door without a Python object per element where
// it can be helped: texts in from a list, a NumPy array of str or of objects; texts out
// as one list or one NumPy array of str.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kloc/kloc.hpp"

namespace kloc::python {

namespace py = pybind11;

// UTF-8 views of a column of texts, valid while this object lives. None stands for an
// empty text; anything else that is not a str is a TypeError. Built with the GIL held.
class text_input {
public:
    explicit text_input(const py::handle& texts);
    std::span<const std::string_view> views() const { return views_; }
    std::size_t size() const { return views_.size(); }

private:
    void from_unicode_array(const py::array& array);
    void from_sequence(const py::handle& texts);

    py::object keep_;  // the str objects the views point into
    std::string storage_;
    std::vector<std::string_view> views_;
};

// The column's texts as a list of str, or as a NumPy array of str as wide as the longest
// (made on `threads` threads, as the locale's column calls).
py::object texts_out(const kloc::text_column& column, bool as_array, unsigned threads);

// The column's statuses as a NumPy int32 array.
py::array_t<std::int32_t> statuses_out(std::span<const std::int32_t> statuses);

}  // namespace kloc::python
