#include "python/src/text_input.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <new>

#include "kloc/kloc.hpp"
#include "kloc/status.h"
#include "python/src/huge_pages.h"
#include "python/src/utf8_codec.h"

namespace kloc::python {
namespace {

constexpr std::size_t NO_ELEMENT = std::numeric_limits<std::size_t>::max();

[[noreturn]] void surrogate_error(std::size_t i) {
    throw kloc::error(KLOC_BAD_ARGUMENT, "element " + std::to_string(i) +
                                             " of the column is not valid text: it holds a lone surrogate "
                                             "(such as U+DC80), which UTF-8 cannot encode");
}

// A str object whose characters are its UTF-8 as they lie: an exact str, compact and
// ASCII (what CPython makes of every ASCII text).
bool plain_ascii_str(PyObject* item) { return Py_IS_TYPE(item, &PyUnicode_Type) && PyUnicode_IS_COMPACT_ASCII(item); }

// The length of a fixed-width bytes element without the NULs that pad it at the end.
std::size_t unpadded(const char* element, std::size_t width) {
    while (width > 0 && element[width - 1] == 0) --width;
    return width;
}

// Code point k of a 'U' element (the buffer of a NumPy view need not be aligned).
char32_t code_point_at(const char* element, std::size_t k) {
    char32_t c = 0;
    std::memcpy(&c, element + k * sizeof(char32_t), sizeof c);
    return c;
}

}  // namespace

void text_input::free_deleter::operator()(void* p) const { std::free(p); }

char* text_arena::next_chunk(std::size_t bytes) {
    const std::size_t size = std::max(bytes, CHUNK_BYTES);
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    prefer_huge_pages(chunks_.back().get(), size);
    next_ = chunks_.back().get() + bytes;
    left_ = size - bytes;
    return chunks_.back().get();
}

void text_input::allocate_views() {
    const std::size_t bytes = std::max<std::size_t>(size_, 1) * sizeof(std::string_view);
    views_.reset(static_cast<std::string_view*>(std::malloc(bytes)));
    if (!views_) throw std::bad_alloc();
    prefer_huge_pages(views_.get(), bytes);
}

text_input::text_input(const py::handle& texts, unsigned threads) {
    if (py::isinstance<py::str>(texts) || py::isinstance<py::bytes>(texts)) {
        throw py::type_error("a column of texts is a list or array of str, not one str");
    }
    if (py::isinstance<py::array>(texts)) {
        const py::array array = py::reinterpret_borrow<py::array>(texts);
        const char kind = array.dtype().kind();
        if (kind == 'U' || kind == 'S' || (kind == 'O' && array.ndim() == 1)) {
            const py::object flat = kind == 'O' ? py::object(array) : array.attr("ravel")();
            const py::array contiguous = py::array::ensure(flat, py::array::c_style);
            if (!contiguous) throw py::error_already_set();
            size_ = static_cast<std::size_t>(contiguous.size());
            parts_ = kloc::api::column_parts(size_, threads);
            keep_ = contiguous;
            if (kind == 'O') {
                from_objects(static_cast<PyObject* const*>(contiguous.data()), size_);
            } else {
                from_array(contiguous);
            }
            return;
        }
    }
    PyObject* fast = PySequence_Fast(texts.ptr(), "a column of texts must be a list, tuple, array or Series of str");
    if (fast == nullptr) throw py::error_already_set();
    keep_ = py::reinterpret_steal<py::object>(fast);
    size_ = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(fast));
    parts_ = kloc::api::column_parts(size_, threads);
    from_objects(PySequence_Fast_ITEMS(fast), size_);
}

void text_input::from_objects(PyObject* const* items, std::size_t n) {
    allocate_views();
    std::string_view* views = views_.get();
    arenas_.resize(parts_ + 1);  // the last: the texts that are not plain ASCII
    std::vector<std::vector<std::size_t>> others(parts_);
    // The GIL stays held by this thread while the locale's threads copy the plain ASCII
    // texts: no Python code runs meanwhile, so no element changes or goes away, and the
    // copies are the column's for the rest of the call. These threads only read the str
    // objects (no reference counts, no allocation by Python). A failure to allocate here
    // is rethrown by run_parts.
    kloc::api::run_parts(parts_, [&](std::size_t part) {
        const kloc::api::part_range r = kloc::api::part_of(n, parts_, part);
        text_arena& copies = arenas_[part];
        for (std::size_t i = r.begin; i < r.end; ++i) {
            PyObject* item = items[i];
            if (item == nullptr || item == Py_None || (plain_ascii_str(item) && PyUnicode_GET_LENGTH(item) == 0)) {
                std::construct_at(views + i);
            } else if (plain_ascii_str(item)) {
                const auto length = static_cast<std::size_t>(PyUnicode_GET_LENGTH(item));
                char* copy = copies.take(length);
                std::memcpy(copy, PyUnicode_DATA(item), length);
                std::construct_at(views + i, copy, length);
            } else {
                std::construct_at(views + i);
                others[part].push_back(i);
            }
        }
    });
    // The rest in order, on this thread: Python makes (and keeps) a str's UTF-8 on demand.
    std::vector<std::size_t> order;
    for (const std::vector<std::size_t>& part : others) order.insert(order.end(), part.begin(), part.end());
    for (const std::size_t i : order) {
        PyObject* item = items[i];
        if (!PyUnicode_Check(item)) {
            throw py::type_error("element " + std::to_string(i) + " of the column is a " +
                                 std::string(Py_TYPE(item)->tp_name) + ", not a str");
        }
        Py_ssize_t size = 0;
        const char* utf8 = PyUnicode_AsUTF8AndSize(item, &size);
        if (utf8 == nullptr) {
            PyErr_Clear();
            surrogate_error(i);
        }
        views[i] = std::string_view(utf8, static_cast<std::size_t>(size));
    }
    for (const std::size_t i : order) {
        if (views[i].empty()) continue;
        char* copy = arenas_[parts_].take(views[i].size());
        std::memcpy(copy, views[i].data(), views[i].size());
        views[i] = std::string_view(copy, views[i].size());
    }
}

void text_input::from_array(const py::array& array) {
    const char kind = array.dtype().kind();
    source_ = kind == 'U' ? source::ucs4 : source::bytes;
    if (kind == 'U' && array.dtype().attr("byteorder").cast<std::string>() == (PY_BIG_ENDIAN ? "<" : ">")) {
        // Code points in the other byte order: NumPy swaps them (a copy) first.
        keep_ = py::array::ensure(array.attr("astype")(array.dtype().attr("newbyteorder")("=")), py::array::c_style);
        if (!keep_) throw py::error_already_set();
    }
    const py::array& kept = py::reinterpret_borrow<py::array>(keep_);
    buffer_ = static_cast<const char*>(kept.data());
    item_bytes_ = static_cast<std::size_t>(kept.itemsize());
    allocate_views();
    arenas_.resize(parts_);
    first_bad_.assign(parts_, NO_ELEMENT);
}

bool text_input::views_of_part(std::size_t part, kloc::api::part_range r) {
    std::string_view* views = views_.get();
    if (source_ == source::bytes) {
        for (std::size_t i = r.begin; i < r.end; ++i) {
            const char* element = buffer_ + i * item_bytes_;
            std::construct_at(views + i, element, unpadded(element, item_bytes_));
        }
        return true;
    }
    const std::size_t width = item_bytes_ / sizeof(char32_t);
    text_arena& utf8 = arenas_[part];
    for (std::size_t i = r.begin; i < r.end; ++i) {
        const char* element = buffer_ + i * item_bytes_;
        std::size_t length = width;
        while (length > 0 && code_point_at(element, length - 1) == 0) --length;
        char* const begin = utf8.take(length * 4);  // at most 4 bytes of UTF-8 a code point
        char* out = begin;
        for (std::size_t k = 0; k < length; ++k) {
            const char32_t c = code_point_at(element, k);
            if (c < 0x80) {
                *out++ = static_cast<char>(c);
                continue;
            }
            if (is_surrogate(c)) {
                first_bad_[part] = i;
                return false;
            }
            out = put_utf8(out, c > 0x10FFFF ? REPLACEMENT : c);
        }
        std::construct_at(views + i, begin, static_cast<std::size_t>(out - begin));
        utf8.give_back(length * 4 - static_cast<std::size_t>(out - begin));
    }
    return true;
}

void text_input::read_in_parts(const part_reader& read) {
    std::vector<std::exception_ptr> failures(parts_);
    const std::span<const std::string_view> all(views_.get(), size_);
    kloc::api::run_parts(parts_, [&](std::size_t part) {
        const kloc::api::part_range r = kloc::api::part_of(size_, parts_, part);
        try {
            if (source_ != source::objects && !views_of_part(part, r)) return;
            read(r, all.subspan(r.begin, r.end - r.begin));
        } catch (...) {
            failures[part] = std::current_exception();
        }
    });
    // A text that is no text is the caller's mistake, before any the reading meets.
    const auto bad = std::min_element(first_bad_.begin(), first_bad_.end());
    if (bad != first_bad_.end() && *bad != NO_ELEMENT) surrogate_error(*bad);
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

}  // namespace kloc::python
