#include "kloc/kloc.hpp"

#include <algorithm>
#include <limits>

#include "kloc/status.h"

namespace kloc {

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
    begins_.reserve(elements);
    ends_.reserve(elements);
    firsts_.reserve(elements);
    statuses_.reserve(elements);
    bytes_.reserve(bytes);
}

void text_column::push(std::string_view text, std::int32_t status) {
    constexpr std::size_t LIMIT = std::numeric_limits<std::uint32_t>::max();
    if (bytes_.size() + text.size() > LIMIT || ends_.size() >= LIMIT) {
        throw error(KLOC_BAD_ARGUMENT, "a column holds less than 4 GiB of text and fewer than 2^32 elements");
    }
    firsts_.push_back(static_cast<std::uint32_t>(ends_.size()));
    begins_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    bytes_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    statuses_.push_back(status);
}

void text_column::push_same_as(std::size_t earlier) {
    firsts_.push_back(firsts_.at(earlier));
    begins_.push_back(begins_[earlier]);
    ends_.push_back(ends_[earlier]);
    statuses_.push_back(statuses_[earlier]);
}

void text_column::append(const text_column& part) {
    constexpr std::size_t LIMIT = std::numeric_limits<std::uint32_t>::max();
    if (bytes_.size() + part.bytes_.size() > LIMIT || ends_.size() + part.ends_.size() > LIMIT) {
        throw error(KLOC_BAD_ARGUMENT, "a column holds less than 4 GiB of text and fewer than 2^32 elements");
    }
    const auto byte_shift = static_cast<std::uint32_t>(bytes_.size());
    const auto element_shift = static_cast<std::uint32_t>(ends_.size());
    bytes_.append(part.bytes_);
    for (const std::uint32_t b : part.begins_) begins_.push_back(b + byte_shift);
    for (const std::uint32_t e : part.ends_) ends_.push_back(e + byte_shift);
    for (const std::uint32_t f : part.firsts_) firsts_.push_back(f + element_shift);
    statuses_.insert(statuses_.end(), part.statuses_.begin(), part.statuses_.end());
}

}  // namespace kloc
