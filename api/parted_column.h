// A text column filled by several threads at once, without a join that copies it: every
// element's place and status is written by its part's thread into the column itself
// (sized once, not cleared), each part's texts into a buffer of the part's own; then every
// part's thread moves its texts into the column's one buffer at the part's offset and
// shifts its places there, all parts at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "api/column_pool.h"
#include "kloc/kloc.hpp"

namespace kloc::api {

class parted_column {
public:
    // A column of `elements` elements cut into `parts` parts (api::part_of).
    parted_column(std::size_t elements, std::size_t parts);

    // Writes the elements of one part, in order, on one thread.
    class writer {
    public:
        // The index in the whole column of the next element.
        std::size_t size() const { return next_; }
        void reserve(std::size_t /*elements*/, std::size_t bytes) { bytes_->reserve(bytes); }
        void push(std::string_view text, std::int32_t status);
        // The element shares the text of `earlier`, an element of the same part.
        void push_same_as(std::size_t earlier);

    private:
        friend class parted_column;
        writer(text_column& column, detail::column_buffer<char>& bytes, std::size_t begin)
            : column_(&column), bytes_(&bytes), next_(begin) {}
        text_column* column_;
        detail::column_buffer<char>* bytes_;
        std::size_t next_;
    };

    writer part(std::size_t part) {
        return writer(column_, bytes_[part].texts, part_of(column_.places_.size(), bytes_.size(), part).begin);
    }

    // The column, once every part is written: the parts' texts moved into place on the
    // parts' threads (run_parts). Throws when the texts reach 4 GiB.
    text_column finish();

private:
    // A part's texts, on a cache line of their own: every push moves the buffer's end.
    struct alignas(64) part_texts {
        detail::column_buffer<char> texts;
    };
    text_column column_;
    std::vector<part_texts> bytes_;
};

}  // namespace kloc::api
