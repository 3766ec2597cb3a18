// A buffer that ends against a protected page: a write or read one byte past its
// stated capacity faults at once, so a test catches it where it happens.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace kloc::testing {

class guarded_buffer {
public:
    explicit guarded_buffer(std::size_t max_capacity) {
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        usable_ = (max_capacity + page_ - 1) / page_ * page_;
        if (usable_ == 0) usable_ = page_;
        void* base = mmap(nullptr, usable_ + page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) throw std::runtime_error("mmap failed");
        base_ = static_cast<char*>(base);
        if (mprotect(base_ + usable_, page_, PROT_NONE) != 0) throw std::runtime_error("mprotect failed");
    }
    ~guarded_buffer() { munmap(base_, usable_ + page_); }
    guarded_buffer(const guarded_buffer&) = delete;
    guarded_buffer& operator=(const guarded_buffer&) = delete;

    // `capacity` bytes whose last byte lies just before the protected page, filled with `fill`.
    char* at(std::size_t capacity, char fill = '#') {
        if (capacity > usable_) throw std::length_error("capacity above the guarded area");
        char* start = base_ + usable_ - capacity;
        std::memset(start, fill, capacity);
        return start;
    }

private:
    std::size_t page_ = 0;
    std::size_t usable_ = 0;
    char* base_ = nullptr;
};

}  // namespace kloc::testing
