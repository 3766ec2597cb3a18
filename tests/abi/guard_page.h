// A buffer that ends against a protected page: a write or read one byte past its
// stated capacity faults at once, so a test catches it where it happens.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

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

    // `text` copied so that its last byte lies just before the protected page: a read past
    // its length faults.
    const char* place(std::string_view text) {
        char* start = at(text.size());
        if (!text.empty()) std::memcpy(start, text.data(), text.size());
        return start;
    }

    // As at(), with the bytes in front of the field set to `fill` too, so that
    // front_intact() can tell whether anything was written just before the field.
    char* at_filled(std::size_t capacity, char fill = '#') {
        char* start = at(capacity, fill);
        std::memset(start - front_size(capacity), fill, front_size(capacity));
        return start;
    }
    bool front_intact(std::size_t capacity, char fill = '#') const {
        const char* front = base_ + usable_ - capacity - front_size(capacity);
        for (std::size_t i = 0; i < front_size(capacity); ++i) {
            if (front[i] != fill) return false;
        }
        return true;
    }

private:
    static constexpr std::size_t FRONT = 64;
    std::size_t front_size(std::size_t capacity) const {
        return usable_ - capacity < FRONT ? usable_ - capacity : FRONT;
    }

    std::size_t page_ = 0;
    std::size_t usable_ = 0;
    char* base_ = nullptr;
};

}  // namespace kloc::testing
