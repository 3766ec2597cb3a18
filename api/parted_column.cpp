/*
 * Sizes the column before the threads start and joins their texts when they are done. Writers
 * record places counted from the start of their own part's buffer; finish() turns these into
 * places in the whole column. It therefore runs once, after the last push, while the chunk queue
 * given to the constructor still lives, as only a reference to it is kept. Spare buffers link one
 * column to the next: part() takes the thread's, and finish() gives one back.
 */
#include "api/parted_column.h"

#include <cstring>
#include <utility>

#include "kloc/status.h"

namespace kloc::api {
void parted_column::refuse_size() {
    throw error(KLOC_BAD_ARGUMENT, "a column holds less than 4 GiB of text and fewer than 2^32 elements");
}

parted_column::parted_column(std::size_t elements, std::size_t parts, const chunk_queue& chunks)
    : chunks_(chunks), bytes_(parts), chunk_parts_(chunks.chunks(), 0) {
    if (elements >= LIMIT) refuse_size();
    column_.places_.resize(elements);
    column_.statuses_.resize(elements);
}

namespace {
detail::column_buffer<char>& spare_texts() {
    thread_local detail::column_buffer<char> spare;
    return spare;
}
}  // namespace

// Emptied but with its memory kept: push() takes the buffer's size as the next text's begin, so a
// part has to start at 0.
detail::column_buffer<char> parted_column::take_spare_texts() {
    detail::column_buffer<char> texts(std::move(spare_texts()));
    texts.resize(0);
    return texts;
}

// The larger buffer wins, up to the size limit. The last line releases whichever one was not kept,
// so the part ends up holding no texts.
void parted_column::keep_spare_texts(detail::column_buffer<char>& texts) {
    detail::column_buffer<char>& spare = spare_texts();
    if (texts.capacity() <= SPARE_TEXT_BYTES && texts.capacity() > spare.capacity()) std::swap(spare, texts);
    texts = detail::column_buffer<char>();
}

// Out of line: push_field stays small enough to be inlined in the loops that call it.
parted_column::writer::written parted_column::writer::push_apart(std::string_view text, std::int32_t status) {
    return push(text, status);
}

text_column parted_column::finish() {
    const std::size_t parts = bytes_.size();
    // With one part the places already count from the column's first byte, so nothing is shifted.
    if (parts == 1) {
        column_.bytes_ = std::move(bytes_[0].texts);
        return std::move(column_);
    }
    std::vector<std::size_t> offsets(parts + 1, 0);
    for (std::size_t part = 0; part < parts; ++part) offsets[part + 1] = offsets[part] + bytes_[part].texts.size();
    // Checked before any offset is narrowed to 32 bits below. Parts of 10, 5 and 7 bytes give the
    // offsets 0, 10, 15 and the total 22.
    if (offsets[parts] > LIMIT) refuse_size();
    column_.bytes_.resize(offsets[parts]);
    // Needs no lock: each part writes its own byte range and the places of its own chunks.
    run_parts(parts, [&](std::size_t part) {
        detail::column_buffer<char>& texts = bytes_[part].texts;
        if (!texts.empty()) std::memcpy(column_.bytes_.data() + offsets[part], texts.data(), texts.size());
        keep_spare_texts(texts);
        const auto shift = static_cast<std::uint32_t>(offsets[part]);
        for (std::size_t chunk = 0; chunk < chunk_parts_.size(); ++chunk) {
            if (chunk_parts_[chunk] != part) continue;
            const part_range r = chunks_.range(chunk);
            // With offset 10, a place 2..4 becomes 12..14. The place's `first` stays as it is,
            // because it is an element's index in the whole column and not a byte position.
            for (std::size_t i = r.begin; i < r.end; ++i) {
                column_.places_[i].begin += shift;
                column_.places_[i].end += shift;
            }
        }
    });
    return std::move(column_);
}

}  // namespace kloc::api
