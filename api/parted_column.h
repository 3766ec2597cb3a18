// A text column filled by several threads at once, without a join that copies it. The
// column is cut into chunks that the threads take in turn (api::chunk_queue); every
// element's place and status is written by its thread into the column itself (sized once,
// not cleared), the texts into a buffer of the thread's own. Then every thread moves its
// texts into the column's one buffer at its offset and shifts the places of its chunks
// there, all threads at once (one thread's texts become the column's as they are).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "api/column_pool.h"
#include "kloc/kloc.hpp"

namespace kloc::api {

class parted_column {
public:
    // A column of `elements` elements, cut into the chunks of `chunks`, written by `parts` threads.
    parted_column(std::size_t elements, std::size_t parts, const chunk_queue& chunks);

    // Writes the elements of the chunks one thread takes, each chunk in order.
    class writer {
    public:
        // The index in the whole column of the next element.
        std::size_t size() const { return next_; }
        // Room for `bytes` more bytes of texts (at least twice the room there was: the
        // buffer grows chunk by chunk).
        void reserve(std::size_t /*elements*/, std::size_t bytes) {
            const std::size_t wanted = bytes_->size() + bytes + FIELD_SLACK;
            if (wanted > bytes_->capacity()) bytes_->reserve(std::max(wanted, 2 * bytes_->capacity()));
        }
        // The next elements are those of `chunk`, from its first.
        void start(std::size_t chunk, std::size_t first) {
            (*chunk_parts_)[chunk] = part_;
            next_ = first;
        }
        // Where an element's text is and its status: what a memo keeps of a written value,
        // so that an element repeating it shares its text without a look at the column.
        struct written {
            std::uint32_t begin;
            std::uint32_t end;
            std::uint32_t first;  // the element that holds the text
            std::int32_t status;
        };
        written push(std::string_view text, std::int32_t status) {
            const std::size_t begin = bytes_->size();
            if (text.size() > LIMIT - begin) [[unlikely]] refuse_size();
            bytes_->append(text.data(), text.size());
            const written w{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(begin + text.size()),
                            static_cast<std::uint32_t>(next_), status};
            push_again(w);
            return w;
        }
        // push() for a text at the start of a field that holds at least FIELD_SLACK bytes
        // (api::formatter's): a short text is copied as FIELD_SLACK bytes, a copy of fixed
        // length that needs no call; the bytes after the text are written over next.
        static constexpr std::size_t FIELD_SLACK = 16;
        written push_field(std::string_view text, std::int32_t status) {
            const std::size_t begin = bytes_->size();
            if (text.size() > FIELD_SLACK || text.data() == nullptr || bytes_->capacity() - begin < FIELD_SLACK) {
                [[unlikely]] return push_apart(text, status);
            }
            std::memcpy(bytes_->data() + begin, text.data(), FIELD_SLACK);
            bytes_->resize(begin + text.size());
            const written w{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(begin + text.size()),
                            static_cast<std::uint32_t>(next_), status};
            push_again(w);
            return w;
        }
        // The element shares the text of an earlier element this writer wrote.
        void push_again(const written& earlier) {
            column_->places_[next_] = text_column::place{earlier.begin, earlier.end, earlier.first};
            column_->statuses_[next_] = earlier.status;
            ++next_;
        }

    private:
        friend class parted_column;
        written push_apart(std::string_view text, std::int32_t status);
        writer(text_column& column, detail::column_buffer<char>& bytes, std::vector<std::size_t>& chunk_parts,
               std::size_t part)
            : column_(&column), bytes_(&bytes), chunk_parts_(&chunk_parts), part_(part) {}
        text_column* column_;
        detail::column_buffer<char>* bytes_;
        std::vector<std::size_t>* chunk_parts_;
        std::size_t part_;
        std::size_t next_ = 0;
    };

    // The writer of part `part`, made on the thread that writes it: with several parts,
    // its texts go into that thread's spare buffer when it has one.
    writer part(std::size_t part) {
        detail::column_buffer<char>& texts = bytes_[part].texts;
        if (bytes_.size() > 1 && texts.capacity() == 0) texts = take_spare_texts();
        return writer(column_, texts, chunk_parts_, part);
    }

    // The column, once every chunk is written: the parts' texts moved into place on the
    // parts' threads (run_parts). Throws when the texts reach 4 GiB.
    text_column finish();

    // A column holds less than 4 GiB of text and fewer than 2^32 elements.
    static constexpr std::size_t LIMIT = UINT32_MAX;
    [[noreturn]] static void refuse_size();

private:
    // A thread's spare buffer for the texts of a part, kept from one column call to the
    // next (memory already mapped, where new memory would be faulted in page by page);
    // buffers of up to SPARE_TEXT_BYTES are kept. With one part the part's buffer becomes
    // the column's, so it is neither taken from the spare nor given back.
    static constexpr std::size_t SPARE_TEXT_BYTES = std::size_t{4} << 20;
    static detail::column_buffer<char> take_spare_texts();
    static void keep_spare_texts(detail::column_buffer<char>& texts);

private:
    // A part's texts, on a cache line of their own: every push moves the buffer's end.
    struct alignas(64) part_texts {
        detail::column_buffer<char> texts;
    };
    const chunk_queue& chunks_;
    text_column column_;
    std::vector<part_texts> bytes_;
    std::vector<std::size_t> chunk_parts_;  // the part that wrote each chunk
};

}  // namespace kloc::api
