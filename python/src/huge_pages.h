// Large buffers that a column call fills at once: the kernel is asked to back them with
// huge pages, so that a million elements take a few dozen page faults rather than
// thousands (each fault a trip into the kernel, and one that threads of a process queue
// for). Only a hint, and the one NumPy gives for its own arrays of 4 MiB and more: where
// the system has no such pages the buffer is as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kloc::python {

inline void prefer_huge_pages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t HUGE_PAGE = std::uintptr_t{2} << 20;
    constexpr std::size_t SMALLEST = std::size_t{4} << 20;
    if (bytes < SMALLEST) return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(HUGE_PAGE - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace kloc::python
