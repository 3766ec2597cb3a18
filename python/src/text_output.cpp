#include "python/src/text_output.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kloc/status.h"
#include "python/src/huge_pages.h"
#include "python/src/utf8_codec.h"

namespace kloc::python {
namespace {

// A str from UTF-8; ASCII (the common case of dates and amounts) is copied directly.
PyObject* new_str(std::string_view text) {
    PyObject* s = nullptr;
    if (refhost::ascii_text(text)) {
        s = PyUnicode_New(static_cast<Py_ssize_t>(text.size()), 127);
        if (s != nullptr) std::memcpy(PyUnicode_DATA(s), text.data(), text.size());
    } else {
        s = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    }
    if (s == nullptr) throw py::error_already_set();
    return s;
}

// One str a distinct text of a part: elements that share a text share the object.
py::list as_list(const std::vector<kloc::text_column>& pieces, const std::vector<kloc::api::part_range>& ranges,
                 std::size_t n) {
    py::list out(static_cast<py::ssize_t>(n));
    for (std::size_t part = 0; part < pieces.size(); ++part) {
        const kloc::text_column& piece = pieces[part];
        const std::size_t base = ranges[part].begin;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const std::size_t first = piece.same_as(i);
            PyObject* s = nullptr;
            if (first != i) {
                s = PyList_GET_ITEM(out.ptr(), static_cast<Py_ssize_t>(base + first));
                Py_INCREF(s);
            } else {
                s = new_str(piece[i]);
            }
            PyList_SET_ITEM(out.ptr(), static_cast<Py_ssize_t>(base + i), s);
        }
    }
    return out;
}

// The width of the part's widest element: code points for 'U', bytes for 'S'.
std::size_t widest(const kloc::text_column& piece, text_form form) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (piece.same_as(i) != i) continue;  // as wide as the element it repeats
        width = std::max(width, form == text_form::str_array ? code_points(piece[i]) : piece[i].size());
    }
    return width;
}

// Writes the part's elements into rows [base, base + piece.size()) of `item_bytes` each,
// padded with NULs; an element that repeats one of the part is a copy of its row.
void fill_rows(const kloc::text_column& piece, text_form form, char* data, std::size_t base, std::size_t item_bytes) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        char* row = data + (base + i) * item_bytes;
        const std::size_t first = piece.same_as(i);
        if (first != i) {
            std::memcpy(row, data + (base + first) * item_bytes, item_bytes);
            continue;
        }
        std::size_t used = 0;
        if (form == text_form::str_array) {
            // Code points written a char32_t at a time into a buffer that NumPy aligned.
            auto* begin = reinterpret_cast<char32_t*>(row);
            used = static_cast<std::size_t>(put_ucs4(begin, piece[i]) - begin) * sizeof(char32_t);
        } else {
            used = piece[i].size();
            std::memcpy(row, piece[i].data(), used);
        }
        std::memset(row + used, 0, item_bytes - used);
    }
}

// The texts of a column of `n` elements, made in parts (with the GIL released); each
// part's statuses go to `status_out`.
struct column_pieces {
    std::vector<kloc::api::part_range> ranges;
    std::vector<kloc::text_column> pieces;
    std::size_t width = 1;  // the widest element (for an array)
};

column_pieces make_pieces(std::size_t n, unsigned threads, text_form form, const part_writer& write,
                          std::int32_t* status_out) {
    column_pieces out;
    const std::size_t parts = kloc::api::column_parts(n, threads);
    out.ranges.resize(parts);
    for (std::size_t part = 0; part < parts; ++part) out.ranges[part] = kloc::api::part_of(n, parts, part);
    out.pieces.resize(parts);
    std::vector<std::size_t> widths(parts, 1);
    kloc::api::run_parts(parts, [&](std::size_t part) {
        // Built apart and moved in at the end: neighbouring pieces share a cache line.
        kloc::text_column piece = write(out.ranges[part]);
        const std::span<const std::int32_t> s = piece.statuses();
        std::copy(s.begin(), s.end(), status_out + out.ranges[part].begin);
        if (form != text_form::list) widths[part] = std::max<std::size_t>(1, widest(piece, form));
        out.pieces[part] = std::move(piece);
    });
    out.width = *std::max_element(widths.begin(), widths.end());
    return out;
}

// An array of `n` fixed-width texts as wide as `width`. Its buffer is left to NumPy as it
// comes: filled by several threads at once, on huge pages it was as often slower as faster.
py::array new_text_array(text_form form, std::size_t width, std::size_t n) {
    std::string dtype(1, form == text_form::str_array ? 'U' : 'S');
    dtype += std::to_string(width);
    return py::array(py::dtype(dtype), std::vector<py::ssize_t>{static_cast<py::ssize_t>(n)});
}

py::array_t<std::int32_t> new_statuses(std::size_t n) {
    py::array_t<std::int32_t> statuses(static_cast<py::ssize_t>(n));
    prefer_huge_pages(statuses.mutable_data(), n * sizeof(std::int32_t));
    return statuses;
}

}  // namespace

py::tuple column_out(std::size_t n, unsigned threads, text_form form, const part_writer& write) {
    py::array_t<std::int32_t> statuses = new_statuses(n);
    std::int32_t* status_out = statuses.mutable_data();
    column_pieces made;
    {
        py::gil_scoped_release release;
        made = make_pieces(n, threads, form, write, status_out);
    }
    if (form == text_form::list) return py::make_tuple(as_list(made.pieces, made.ranges, n), statuses);

    py::array texts = new_text_array(form, made.width, n);
    char* data = static_cast<char*>(texts.mutable_data());
    const auto item_bytes = static_cast<std::size_t>(texts.itemsize());
    {
        py::gil_scoped_release release;
        kloc::api::run_parts(made.pieces.size(), [&](std::size_t part) {
            fill_rows(made.pieces[part], form, data, made.ranges[part].begin, item_bytes);
            made.pieces[part] = kloc::text_column();  // freed on the thread that used it
        });
    }
    return py::make_tuple(texts, statuses);
}

py::tuple column_out_of_days(std::span<const std::int64_t> counts, std::int64_t missing, const distinct_days& days,
                             unsigned threads, text_form form, const part_writer& write) {
    const std::size_t n = counts.size();
    const std::size_t m = days.days.size();
    py::array_t<std::int32_t> statuses = new_statuses(n);
    std::int32_t* status_out = statuses.mutable_data();
    std::vector<std::int32_t> day_statuses(m);
    column_pieces made;
    const std::size_t parts = kloc::api::column_parts(n, threads);
    {
        py::gil_scoped_release release;
        made = make_pieces(m, threads, form, write, day_statuses.data());
        kloc::api::run_parts(parts, [&](std::size_t part) {
            const kloc::api::part_range r = kloc::api::part_of(n, parts, part);
            for (std::size_t i = r.begin; i < r.end; ++i) {
                status_out[i] = counts[i] == missing ? KLOC_OK : day_statuses[days.of(counts[i])];
            }
        });
    }
    if (form == text_form::list) {
        const py::list day_texts = as_list(made.pieces, made.ranges, m);
        const py::str empty("");
        py::list out(static_cast<py::ssize_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
            PyObject* s = counts[i] == missing ? empty.ptr()
                                               : PyList_GET_ITEM(day_texts.ptr(), static_cast<Py_ssize_t>(days.of(counts[i])));
            Py_INCREF(s);
            PyList_SET_ITEM(out.ptr(), static_cast<Py_ssize_t>(i), s);
        }
        return py::make_tuple(out, statuses);
    }

    py::array texts = new_text_array(form, made.width, n);
    char* data = static_cast<char*>(texts.mutable_data());
    const auto item_bytes = static_cast<std::size_t>(texts.itemsize());
    {
        py::gil_scoped_release release;
        // The days' rows once, then every element's row a copy of its day's.
        const auto rows = std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(m * item_bytes, 1));
        kloc::api::run_parts(made.pieces.size(), [&](std::size_t part) {
            fill_rows(made.pieces[part], form, rows.get(), made.ranges[part].begin, item_bytes);
        });
        kloc::api::run_parts(parts, [&](std::size_t part) {
            const kloc::api::part_range r = kloc::api::part_of(n, parts, part);
            for (std::size_t i = r.begin; i < r.end; ++i) {
                char* row = data + i * item_bytes;
                if (counts[i] == missing) {
                    std::memset(row, 0, item_bytes);
                } else {
                    std::memcpy(row, rows.get() + days.of(counts[i]) * item_bytes, item_bytes);
                }
            }
        });
    }
    return py::make_tuple(texts, statuses);
}

}  // namespace kloc::python
