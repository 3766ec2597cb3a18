/*
 * Keeps a column of texts as one run of bytes, with a place and a status for each element. A place
 * holds 32-bit begin and end offsets into the bytes and an element index, which push sets to the
 * element's own. push adds one text at the end, and append joins a whole column by shifting its
 * offsets and indices. Both check the 32-bit limits before they change anything, so a refusal
 * leaves the column as it was.
 */
#include <algorithm>
#include <cstring>
#include <limits>

#include "kloc/kloc.hpp"
#include "kloc/status.h"

namespace kloc {
namespace {

constexpr std::size_t LIMIT = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void refuse_size() {
    throw error(KLOC_BAD_ARGUMENT, "a column holds less than 4 GiB of text and fewer than 2^32 elements");
}

}  // namespace

std::optional<std::size_t> text_column::first_failure() const {
    const auto found = std::find_if(statuses_.begin(), statuses_.end(), [](std::int32_t s) { return s != 0; });
    if (found == statuses_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - statuses_.begin());
}

std::vector<std::string> text_column::strings() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) out.emplace_back((*this)[i]);
    return out;
}

void text_column::reserve(std::size_t elements, std::size_t bytes) {
    places_.reserve(elements);
    statuses_.reserve(elements);
    bytes_.reserve(bytes);
}

void text_column::push(std::string_view text, std::int32_t status) {
    const std::size_t begin = bytes_.size();
    const std::size_t at = places_.size();
    // Subtracting from LIMIT, which begin does not exceed, cannot wrap, where begin + text.size()
    // could. The casts below rely on this check.
    if (text.size() > LIMIT - begin || at >= LIMIT) refuse_size();
    bytes_.append(text.data(), text.size());
    places_.push_back(place{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(begin + text.size()),
                            static_cast<std::uint32_t>(at)});
    statuses_.push_back(status);
}

void text_column::refuse_earlier() {
    throw error(KLOC_BAD_ARGUMENT, "an element can share the text of an earlier element only");
}

void text_column::append(const text_column& part) {
    if (bytes_.size() + part.bytes_.size() > LIMIT || places_.size() + part.places_.size() > LIMIT) refuse_size();
    // Both shifts are taken before anything grows. Onto 10 bytes and 3 elements, a part's place
    // {0, 4, 0} becomes {10, 14, 3}.
    const auto byte_shift = static_cast<std::uint32_t>(bytes_.size());
    const auto element_shift = static_cast<std::uint32_t>(places_.size());
    bytes_.append(part.bytes_.data(), part.bytes_.size());
    places_.reserve(places_.size() + part.places_.size());
    for (const place& p : part.places_) {
        places_.push_back(place{p.begin + byte_shift, p.end + byte_shift, p.first + element_shift});
    }
    statuses_.append(part.statuses_.data(), part.statuses_.size());
}

}  // namespace kloc
