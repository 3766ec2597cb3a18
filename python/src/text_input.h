// A column of texts from Python, as UTF-8 views for the front door's column calls, taken
// with as little as can be under the GIL.
//
// - A list, a tuple or a NumPy array of objects: each element a str (None is an empty
//   text; anything else a TypeError). Taken with the GIL held, so that no other thread
//   can change or free an element meanwhile: the locale's threads copy the ASCII str
//   (nearly every date and amount) at once, then the calling thread the others in order.
// - A NumPy array of str (dtype 'U', UCS-4) or of bytes (dtype 'S', UTF-8): the buffer
//   is read with the GIL released, in the parts the column call is cut into; a 'U'
//   element is converted to UTF-8 on the thread that reads it, an 'S' element is read
//   where it lies.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/column_pool.h"

namespace kloc::python {

namespace py = pybind11;

// Room for the texts of one part, taken in order and kept until the column call ends.
class text_arena {
public:
    char* take(std::size_t bytes) {
        if (left_ < bytes) return next_chunk(bytes);
        char* at = next_;
        next_ += bytes;
        left_ -= bytes;
        return at;
    }
    // Returns the last `bytes` of what the latest take gave.
    void give_back(std::size_t bytes) {
        next_ -= bytes;
        left_ += bytes;
    }

private:
    char* next_chunk(std::size_t bytes);

    static constexpr std::size_t CHUNK_BYTES = std::size_t{4} << 20;
    std::vector<std::unique_ptr<char[]>> chunks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

class text_input {
public:
    // With the GIL held. `threads` as the locale's (0: the machine's).
    text_input(const py::handle& texts, unsigned threads);
    std::size_t size() const { return size_; }

    // Runs `read(range, texts of the range)` for every part of the column on the locale's
    // threads, and returns when all have run. Called with the GIL released. A 'U' element
    // that holds a lone surrogate is an error (kloc::error) naming the first such element.
    using part_reader = std::function<void(kloc::api::part_range, std::span<const std::string_view>)>;
    void read_in_parts(const part_reader& read);

private:
    enum class source { objects, ucs4, bytes };

    void allocate_views();
    void from_objects(PyObject* const* items, std::size_t n);
    void from_array(const py::array& array);
    // Makes the views of part `part` from the array's buffer; false when an element holds
    // a lone surrogate (its index kept in `first_bad_[part]`).
    bool views_of_part(std::size_t part, kloc::api::part_range r);

    struct free_deleter {
        void operator()(void* p) const;
    };

    source source_ = source::objects;
    std::size_t size_ = 0;
    std::size_t parts_ = 1;
    py::object keep_;  // the column or its contiguous copy, alive while the views are
    const char* buffer_ = nullptr;
    std::size_t item_bytes_ = 0;
    // One view an element, written by the thread of its part (left uninitialised until
    // then: a million views are 16 MB that one thread would otherwise clear).
    std::unique_ptr<std::string_view, free_deleter> views_;
    std::vector<text_arena> arenas_;       // the texts copied or converted, one a part (and the rest)
    std::vector<std::size_t> first_bad_;  // a part's first element with a lone surrogate
};

}  // namespace kloc::python
