// The distinct days of a column of day counts, when they are few beside its length (a
// million dates over a few decades hold some thirty thousand days): each is written once
// and every element takes its text, so that no thread writes a day another has written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kloc::python {

struct distinct_days {
    std::int64_t first = 0;            // the earliest day
    std::vector<std::uint32_t> place;  // day - first -> 1 + its place in `days` (0: not in the column)
    std::vector<std::int64_t> days;    // every day of the column once, earliest first

    // The place in `days` of a day of the column.
    std::size_t of(std::int64_t day) const {
        return place[static_cast<std::size_t>(static_cast<std::uint64_t>(day) - static_cast<std::uint64_t>(first))] - 1;
    }
};

// The column's days (`missing` is none), found on `threads` threads; empty when they span
// more than a quarter of the column's length, or when it holds none.
std::optional<distinct_days> find_distinct_days(std::span<const std::int64_t> counts, std::int64_t missing,
                                                unsigned threads);

}  // namespace kloc::python
