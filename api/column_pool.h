// The threads that share a column call: the calling thread and pool threads, each on a
// host of its own (api/thread_host.h). A column is cut into contiguous parts, one a
// thread; each part is done as a call on one thread would do it.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

#include "kloc/kloc.hpp"

namespace kloc::api {

// The threads a column call uses when its locale asks for 0: the machine's.
unsigned machine_threads();

// How many parts a column of `elements` is cut into for `threads` threads (0: the
// machine's): parts of fewer than a few thousand elements cost more than they save.
std::size_t column_parts(std::size_t elements, unsigned threads);

// The elements [begin, end) of part `part` of `parts`.
struct part_range {
    std::size_t begin;
    std::size_t end;
};
part_range part_of(std::size_t elements, std::size_t parts, std::size_t part);

// The chunks of a column that its parts' threads take one after another until none is
// left: a thread that the machine runs slower (a core shared with other work) takes fewer,
// instead of the whole call waiting for its one large part.
class chunk_queue {
public:
    chunk_queue(std::size_t elements, std::size_t parts);
    std::size_t chunks() const { return chunks_; }
    part_range range(std::size_t chunk) const { return part_of(elements_, chunks_, chunk); }
    // The next chunk not yet taken; false when every chunk is taken.
    bool take(std::size_t* chunk) {
        const std::size_t next = next_.fetch_add(1, std::memory_order_relaxed);
        if (next >= chunks_) return false;
        *chunk = next;
        return true;
    }

private:
    std::size_t elements_;
    std::size_t chunks_;
    std::atomic<std::size_t> next_{0};
};

// Runs `run(part)` for every part: part 0 on the calling thread, the others on pool
// threads; returns when all are done. An exception of a part is rethrown (the first
// part's that threw), after every part has ended.
void run_parts(std::size_t parts, const std::function<void(std::size_t)>& run);

// The parts' columns one after another.
text_column joined(const std::vector<text_column>& parts);

}  // namespace kloc::api
