// A buffer between two protected pages. A field placed against the page after it faults
// at the first byte written or read past its stated capacity; one placed against the page
// before it faults at the first byte before its start. Either way a test catches the
// fault where it happens, and checks that the bytes on the open side stayed as they were.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace kloc::testing {

// Which protected page a field lies against.
enum class guard_side { after, before };
inline constexpr guard_side BOTH_SIDES[] = {guard_side::after, guard_side::before};

inline const char* side_name(guard_side side) { return side == guard_side::after ? "after" : "before"; }

class guarded_buffer {
public:
    explicit guarded_buffer(std::size_t max_capacity) {
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        usable_ = (max_capacity + page_ - 1) / page_ * page_;
        if (usable_ == 0) usable_ = page_;
        void* base = mmap(nullptr, usable_ + 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) throw std::runtime_error("mmap failed");
        guard_before_ = static_cast<char*>(base);
        area_ = guard_before_ + page_;
        if (mprotect(guard_before_, page_, PROT_NONE) != 0 || mprotect(area_ + usable_, page_, PROT_NONE) != 0) {
            throw std::runtime_error("mprotect failed");
        }
    }
    ~guarded_buffer() { munmap(guard_before_, usable_ + 2 * page_); }
    guarded_buffer(const guarded_buffer&) = delete;
    guarded_buffer& operator=(const guarded_buffer&) = delete;

    // `capacity` bytes whose last byte lies just before the protected page after them,
    // filled with `fill`.
    char* at(std::size_t capacity, char fill = '#') {
        char* start = area_ + usable_ - checked(capacity);
        std::memset(start, fill, capacity);
        return start;
    }

    // `text` copied so that its last byte lies just before the protected page: a read past
    // its length faults.
    const char* place(std::string_view text) { return place(guard_side::after, text); }

    // `text` copied against the page on `side`: a read past its end, or before its start,
    // faults.
    const char* place(guard_side side, std::string_view text) {
        char* start = side == guard_side::after ? at(text.size()) : area_;
        if (side == guard_side::before) checked(text.size());
        if (!text.empty()) std::memcpy(start, text.data(), text.size());
        return start;
    }

    // As at(), with the bytes in front of the field set to `fill` too, so that
    // front_intact() can tell whether anything was written just before the field.
    char* at_filled(std::size_t capacity, char fill = '#') {
        char* start = at(capacity, fill);
        std::memset(start - open_size(capacity), fill, open_size(capacity));
        return start;
    }
    bool front_intact(std::size_t capacity, char fill = '#') const {
        return all_are(area_ + usable_ - capacity - open_size(capacity), open_size(capacity), fill);
    }

    // A field of `capacity` bytes against the page on `side`, with the bytes on its open
    // side filled too; intact() tells whether those were left alone.
    char* field(guard_side side, std::size_t capacity, char fill = '#') {
        if (side == guard_side::after) return at_filled(capacity, fill);
        std::memset(area_, fill, checked(capacity) + open_size(capacity));
        return area_;
    }
    bool intact(guard_side side, std::size_t capacity, char fill = '#') const {
        if (side == guard_side::after) return front_intact(capacity, fill);
        return all_are(area_ + capacity, open_size(capacity), fill);
    }

    // Where no byte may be written or read at all: the first byte of the page after.
    char* nowhere() { return area_ + usable_; }

private:
    static constexpr std::size_t OPEN_SIDE = 64;
    std::size_t checked(std::size_t capacity) const {
        if (capacity > usable_) throw std::length_error("capacity above the guarded area");
        return capacity;
    }
    std::size_t open_size(std::size_t capacity) const {
        return usable_ - capacity < OPEN_SIDE ? usable_ - capacity : OPEN_SIDE;
    }
    static bool all_are(const char* bytes, std::size_t n, char fill) {
        for (std::size_t i = 0; i < n; ++i) {
            if (bytes[i] != fill) return false;
        }
        return true;
    }

    std::size_t page_ = 0;
    std::size_t usable_ = 0;
    char* guard_before_ = nullptr;
    char* area_ = nullptr;
};

}  // namespace kloc::testing
