#include "python/src/distinct_days.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>

#include "api/column_pool.h"

namespace kloc::python {
namespace {

// A column whose days span more than this share of its length is written element by
// element (the front door's memo of repeated values still serves it).
constexpr std::size_t LENGTH_PER_DAY_SPANNED = 4;

struct day_range {
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    std::int64_t last = std::numeric_limits<std::int64_t>::min();
    bool any = false;
};

}  // namespace

std::optional<distinct_days> find_distinct_days(std::span<const std::int64_t> counts, std::int64_t missing,
                                                unsigned threads) {
    const std::size_t n = counts.size();
    const std::size_t parts = kloc::api::column_parts(n, threads);
    std::vector<day_range> ranges(parts);
    kloc::api::run_parts(parts, [&](std::size_t part) {
        const kloc::api::part_range r = kloc::api::part_of(n, parts, part);
        day_range found;
        for (std::size_t i = r.begin; i < r.end; ++i) {
            if (counts[i] == missing) continue;
            found.first = std::min(found.first, counts[i]);
            found.last = std::max(found.last, counts[i]);
            found.any = true;
        }
        ranges[part] = found;
    });
    day_range all;
    for (const day_range& r : ranges) {
        if (!r.any) continue;
        all.first = std::min(all.first, r.first);
        all.last = std::max(all.last, r.last);
        all.any = true;
    }
    if (!all.any) return std::nullopt;
    const std::uint64_t span = static_cast<std::uint64_t>(all.last) - static_cast<std::uint64_t>(all.first) + 1;
    // 0: the whole int64 range; a place is 32 bits.
    if (span == 0 || span > n / LENGTH_PER_DAY_SPANNED || span > UINT32_MAX) return std::nullopt;

    distinct_days out;
    out.first = all.first;
    out.place.assign(static_cast<std::size_t>(span), 0);
    // Every thread that meets a day marks it with the same 1: the order does not matter.
    kloc::api::run_parts(parts, [&](std::size_t part) {
        const kloc::api::part_range r = kloc::api::part_of(n, parts, part);
        for (std::size_t i = r.begin; i < r.end; ++i) {
            if (counts[i] == missing) continue;
            const auto at = static_cast<std::size_t>(static_cast<std::uint64_t>(counts[i]) -
                                                     static_cast<std::uint64_t>(out.first));
            // Read first: a store would take the cache line from the other threads each time.
            const std::atomic_ref<std::uint32_t> mark(out.place[at]);
            if (mark.load(std::memory_order_relaxed) == 0) mark.store(1, std::memory_order_relaxed);
        }
    });
    for (std::size_t d = 0; d < out.place.size(); ++d) {
        if (out.place[d] == 0) continue;
        out.days.push_back(out.first + static_cast<std::int64_t>(d));
        out.place[d] = static_cast<std::uint32_t>(out.days.size());
    }
    return out;
}

}  // namespace kloc::python
