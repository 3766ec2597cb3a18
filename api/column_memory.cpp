// The memory of text columns' buffers. A large buffer is mapped on its own, in huge pages
// (a page fault every 2 MiB, not every 4 KiB), and when freed is kept for the next column
// of its size: a program that writes a column, hands it on and writes the next one then
// fills memory that is already there instead of fresh pages the kernel must clear. Kept
// buffers are given to the kernel to reclaim when memory runs short (MADV_FREE); at most
// MOST_KEPT of them and MOST_KEPT_BYTES in all are kept.
#include <sys/mman.h>

#include <array>
#include <cstddef>
#include <mutex>
#include <new>

#include "kloc/kloc.hpp"

namespace kloc::detail {
namespace {

constexpr std::size_t MAPPED_BUFFER_BYTES = std::size_t{4} << 20;
constexpr std::size_t HUGE_PAGE_BYTES = std::size_t{2} << 20;
constexpr std::size_t MOST_KEPT = 16;
constexpr std::size_t MOST_KEPT_BYTES = std::size_t{256} << 20;

std::size_t mapped_size(std::size_t bytes) { return (bytes + HUGE_PAGE_BYTES - 1) & ~(HUGE_PAGE_BYTES - 1); }

struct kept_buffer {
    void* at = nullptr;
    std::size_t size = 0;
};

struct kept_buffers {
    std::mutex mutex;
    std::array<kept_buffer, MOST_KEPT> buffers{};
    std::size_t count = 0;
    std::size_t bytes = 0;

    // A kept buffer of exactly `size` mapped bytes, or null.
    void* take(std::size_t size) {
        const std::lock_guard<std::mutex> lock(mutex);
        for (std::size_t i = 0; i < count; ++i) {
            if (buffers[i].size != size) continue;
            void* const at = buffers[i].at;
            buffers[i] = buffers[--count];
            bytes -= size;
            return at;
        }
        return nullptr;
    }
    bool keep(void* at, std::size_t size) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (count == MOST_KEPT || bytes + size > MOST_KEPT_BYTES) return false;
        buffers[count++] = kept_buffer{at, size};
        bytes += size;
        return true;
    }
};

kept_buffers& kept() {
    static kept_buffers* const buffers = new kept_buffers();  // never destroyed: freed columns may outlive statics
    return *buffers;
}

}  // namespace

void* allocate_column_buffer(std::size_t bytes) {
    if (bytes < MAPPED_BUFFER_BYTES) return ::operator new(bytes);
    const std::size_t size = mapped_size(bytes);
    if (void* const reused = kept().take(size)) return reused;
    void* const mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    // Advice only: without huge pages the buffer works the same, page by page.
    (void)madvise(mapped, size, MADV_HUGEPAGE);
    return mapped;
}

void free_column_buffer(void* buffer, std::size_t bytes) noexcept {
    if (bytes < MAPPED_BUFFER_BYTES) {
        ::operator delete(buffer);
        return;
    }
    const std::size_t size = mapped_size(bytes);
    // Its contents are no longer needed: the kernel may take the pages back meanwhile.
    (void)madvise(buffer, size, MADV_FREE);
    if (!kept().keep(buffer, size)) munmap(buffer, size);
}

}  // namespace kloc::detail
