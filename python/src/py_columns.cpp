/*
 * Turns a Python column of texts into UTF-8 views, and result columns back into a list of str or
 * NumPy arrays. On the way in, a NumPy 'U' array is re-encoded into one buffer that the object
 * owns, while other sequences give views straight into the UTF-8 that each str object keeps. On
 * the way out, a list is built under the GIL with one str for each distinct text. An array takes
 * two threaded passes without the GIL: one measures the widest text, the next decodes into the
 * allocated elements. Both passes use the same decoder, so the measured width is enough for what
 * is written.
 */
#include "python/src/py_columns.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "api/column_pool.h"
#include "kloc/status.h"

namespace kloc::python {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Expects a code point of at most 0x10FFFF and writes one to four bytes, the lead byte first. For
// U+20AC the three-byte branch gives E2, 82, AC.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code points of a UTF-8 text; a byte that does not begin a well-formed sequence
// counts as one (it becomes U+FFFD).
template <typename Sink>
void decode_utf8(std::string_view text, Sink sink) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char b = *p;
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot lead, such as a stray 0x82.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // Checking the remaining length here keeps the loop below from reading p[k] past the end.
        // A sequence cut off by the end of the text gives one U+FFFD for each byte left: E2 82
        // gives two.
        if (extra < 0 || end - p <= extra) {
            sink(b < 0x80 ? char32_t{b} : REPLACEMENT);
            ++p;
            continue;
        }
        // Keeps the payload bits of the lead byte; each continuation byte then adds six. E2 82 AC
        // goes 0x2, 0x82, 0x20AC.
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80) good = false;
            c = (c << 6) | (p[k] & 0x3F);
        }
        if (!good) {
            sink(REPLACEMENT);
            // Steps over the lead byte alone, so a valid character after it is not swallowed: C3
            // 41 gives U+FFFD and then 'A'.
            ++p;
            continue;
        }
        sink(c);
        p += extra + 1;
    }
}

// Counts through decode_utf8 itself, so replaced bytes are counted just as texts_out later writes
// them.
std::size_t code_points(std::string_view text) {
    std::size_t n = 0;
    decode_utf8(text, [&n](char32_t) { ++n; });
    return n;
}

// A str from UTF-8; ASCII (the common case of dates and amounts) is copied directly.
PyObject* new_str(std::string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    PyObject* s = nullptr;
    if (ascii) {
        // A maximum character of 127 makes a compact str with one byte per character, which is why
        // the bytes can be copied in as they are.
        s = PyUnicode_New(static_cast<Py_ssize_t>(text.size()), 127);
        if (s != nullptr) std::memcpy(PyUnicode_DATA(s), text.data(), text.size());
    } else {
        s = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    }
    if (s == nullptr) throw py::error_already_set();
    // The caller owns this new reference.
    return s;
}

}  // namespace

// Only arrays of kind 'U' have a buffer of code points to read; object arrays and the rest are
// taken element by element as sequences.
text_input::text_input(const py::handle& texts) {
    if (py::isinstance<py::array>(texts)) {
        const py::array array = py::reinterpret_borrow<py::array>(texts);
        if (array.dtype().kind() == 'U') {
            from_unicode_array(array);
            return;
        }
    }
    // A str is itself a sequence, so without this check "abc" would pass as a column of three
    // texts.
    if (py::isinstance<py::str>(texts) || py::isinstance<py::bytes>(texts)) {
        throw py::type_error("a column of texts is a list or array of str, not one str");
    }
    from_sequence(texts);
}

void text_input::from_unicode_array(const py::array& array) {
    // Fixed-width UCS-4 elements, padded with NUL at the end.
    const py::array contiguous = py::array::ensure(array.attr("ravel")(), py::array::c_style);
    keep_ = contiguous;
    const std::size_t n = static_cast<std::size_t>(contiguous.size());
    const std::size_t width = static_cast<std::size_t>(contiguous.itemsize()) / 4;
    const auto* data = static_cast<const char32_t*>(contiguous.data());
    // The end offset of each text in storage_. Views are made only after the last append, because
    // a growing string may move its buffer and leave earlier views dangling.
    std::vector<std::size_t> ends(n);
    // Enough when each code point takes one byte; other texts may make the string grow.
    storage_.reserve(n * width);
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t* element = data + i * width;
        std::size_t length = width;
        while (length > 0 && element[length - 1] == 0) --length;
        for (std::size_t k = 0; k < length; ++k) {
            if (element[k] >= 0xD800 && element[k] <= 0xDFFF) {
                throw kloc::error(KLOC_BAD_ARGUMENT, "element " + std::to_string(i) +
                                                         " of the column is not valid text: it holds a lone surrogate "
                                                         "(such as U+DC80), which UTF-8 cannot encode");
            }
            append_utf8(storage_, element[k] > 0x10FFFF ? REPLACEMENT : element[k]);
        }
        ends[i] = storage_.size();
    }
    views_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Each text begins where the one before it ended: ends of 2, 2, 5 give the ranges 0-2, 2-2
        // (empty) and 2-5.
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        views_[i] = std::string_view(storage_).substr(begin, ends[i] - begin);
    }
}

void text_input::from_sequence(const py::handle& texts) {
    // Returns a list or tuple as it is and copies another iterable into a new list; either way the
    // reference is new, so keep_ takes it over without another increment.
    PyObject* fast = PySequence_Fast(texts.ptr(), "a column of texts must be a list, tuple, array or Series of str");
    if (fast == nullptr) throw py::error_already_set();
    keep_ = py::reinterpret_steal<py::object>(fast);
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(fast);
    PyObject** items = PySequence_Fast_ITEMS(fast);
    views_.resize(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = items[i];
        // The resize above already left an empty view here.
        if (item == Py_None) continue;
        if (!PyUnicode_Check(item)) {
            throw py::type_error("element " + std::to_string(i) + " of the column is a " +
                                 std::string(Py_TYPE(item)->tp_name) + ", not a str");
        }
        Py_ssize_t size = 0;
        // The UTF-8 is cached inside the str object and goes away with it, so the view needs no
        // copy but does need the str alive. The explicit size keeps NULs inside the text.
        const char* utf8 = PyUnicode_AsUTF8AndSize(item, &size);
        if (utf8 == nullptr) {
            // The pending Python error must be cleared, since the C++ exception takes its place.
            PyErr_Clear();
            throw kloc::error(KLOC_BAD_ARGUMENT, "element " + std::to_string(i) +
                                                     " of the column is not valid text: it holds a lone surrogate "
                                                     "(such as U+DC80), which UTF-8 cannot encode");
        }
        views_[static_cast<std::size_t>(i)] = std::string_view(utf8, static_cast<std::size_t>(size));
    }
}

py::object texts_out(const kloc::text_column& column, bool as_array, unsigned threads) {
    const std::size_t n = column.size();
    if (!as_array) {
        // One str per distinct text: elements that share a text share the object.
        py::list out(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Gives the index of the element whose text this one shares, or i itself. An index
            // other than i has to be a smaller one, because its slot is read as already filled.
            const std::size_t first = column.same_as(i);
            PyObject* s = nullptr;
            if (first != i) {
                s = PyList_GET_ITEM(out.ptr(), static_cast<Py_ssize_t>(first));
                // PyList_GET_ITEM lends its reference and PyList_SET_ITEM takes one over, so a
                // shared str needs one more for each further slot.
                Py_INCREF(s);
            } else {
                s = new_str(column[i]);
            }
            PyList_SET_ITEM(out.ptr(), static_cast<Py_ssize_t>(i), s);
        }
        return out;
    }
    // Both passes over the texts run without the GIL, cut over the locale's threads.
    const std::size_t parts = kloc::api::column_parts(n, threads);
    // Each part writes only its own slot, so the threads need no lock. Starting from 1 gives a
    // column of empty texts the type <U1 rather than a zero width.
    std::vector<std::size_t> widths(parts, 1);
    {
        py::gil_scoped_release release;
        kloc::api::run_parts(parts, [&](std::size_t part) {
            const kloc::api::part_range r = kloc::api::part_of(n, parts, part);
            std::size_t widest = 1;
            for (std::size_t i = r.begin; i < r.end; ++i) widest = std::max(widest, code_points(column[i]));
            widths[part] = widest;
        });
    }
    const std::size_t width = *std::max_element(widths.begin(), widths.end());
    py::array out(py::dtype("<U" + std::to_string(width)), std::vector<py::ssize_t>{static_cast<py::ssize_t>(n)});
    // The pointer is fetched while the GIL is still held; the threads then write through it
    // without touching a Python object.
    auto* data = static_cast<char32_t*>(out.mutable_data());
    {
        py::gil_scoped_release release;
        kloc::api::run_parts(parts, [&](std::size_t part) {
            const kloc::api::part_range r = kloc::api::part_of(n, parts, part);
            // The new array's memory is not cleared, and NumPy reads NULs at the end as padding:
            // "ab" in a width of 4 must be stored as a, b, 0, 0.
            std::memset(data + r.begin * width, 0, (r.end - r.begin) * width * sizeof(char32_t));
            for (std::size_t i = r.begin; i < r.end; ++i) {
                char32_t* element = data + i * width;
                // The sink moves the pointer one code point at a time and stays inside the
                // element, as width is the largest count from the first pass.
                decode_utf8(column[i], [&element](char32_t c) { *element++ = c; });
            }
        });
    }
    return out;
}

// Copies the values, so the array does not depend on the memory behind the span.
py::array_t<std::int32_t> statuses_out(std::span<const std::int32_t> statuses) {
    py::array_t<std::int32_t> out(static_cast<py::ssize_t>(statuses.size()));
    std::copy(statuses.begin(), statuses.end(), out.mutable_data());
    return out;
}

}  // namespace kloc::python
