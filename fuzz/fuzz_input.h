// Reads typed values from a fuzzer's input, front to back; past the end every read gives 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kloc::fuzz {

class fuzz_input {
public:
    fuzz_input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <typename T>
    T take() {
        T value{};
        const std::size_t n = sizeof(T) < size_ - used_ ? sizeof(T) : size_ - used_;
        std::memcpy(&value, data_ + used_, n);
        used_ += n;
        return value;
    }

    // A text of up to `max` bytes, its length taken from the input.
    std::string_view text(std::size_t max) {
        const std::size_t wanted = take<std::uint8_t>() % (max + 1);
        const std::size_t n = wanted < size_ - used_ ? wanted : size_ - used_;
        std::string_view out(reinterpret_cast<const char*>(data_ + used_), n);
        used_ += n;
        return out;
    }

    // Takes `size` bytes off the end of the input into `out` when the input ends with
    // them followed by `marker`; otherwise leaves the input as it is and returns false.
    bool take_trailer(void* out, std::size_t size, std::uint16_t marker) {
        if (size_ - used_ < size + sizeof marker) return false;
        std::uint16_t found = 0;
        std::memcpy(&found, data_ + size_ - sizeof marker, sizeof marker);
        if (found != marker) return false;
        std::memcpy(out, data_ + size_ - sizeof marker - size, size);
        size_ -= size + sizeof marker;
        return true;
    }

    // Everything not read yet.
    std::string_view rest() {
        std::string_view out(reinterpret_cast<const char*>(data_ + used_), size_ - used_);
        used_ = size_;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

}  // namespace kloc::fuzz
