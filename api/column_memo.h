// Memos for one column call: the module keeps no state and the host's state is fixed
// while the call holds the lock, so equal inputs give equal results within the call.
// Columns of dates repeat values often (a million dates over a few decades hold some
// ten thousand days); each distinct value then goes through the module once.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kloc::api {

// Open addressing over a power-of-two table that starts small and doubles when half
// full, up to 2^20 entries; then it takes no new keys (a column of distinct values then
// costs one probe each and no more memory). Small tables stay in the cache.
template <typename Entry>
class probe_table {
public:
    explicit probe_table(std::size_t elements)
        : largest_(std::min(LARGEST, std::bit_ceil(std::max<std::size_t>(FIRST, elements * 2)))) {
        entries_.resize(std::min(FIRST, largest_));
        mask_ = entries_.size() - 1;
    }

    // The entry whose key matches (`same(entry)`), or the free one where it would go, or
    // null when it is absent and the table takes no more keys.
    template <typename Same>
    Entry* find(std::uint64_t hash, Same same) {
        for (std::size_t at = static_cast<std::size_t>(hash) & mask_;; at = (at + 1) & mask_) {
            Entry& e = entries_[at];
            if (!e.used) return used_ * 2 < entries_.size() ? &e : nullptr;
            if (e.hash == hash && same(e)) return &e;
        }
    }
    // Marks a free entry that find() gave as used; the entry may move when the table grows,
    // so the caller fills it first.
    void take(Entry& e, std::uint64_t hash) {
        e.used = true;
        e.hash = hash;
        ++used_;
        if (used_ * 2 >= entries_.size() && entries_.size() < largest_) grow();
    }

private:
    static constexpr std::size_t FIRST = 1024;
    static constexpr std::size_t LARGEST = std::size_t{1} << 20;

    void grow() {
        std::vector<Entry> old(entries_.size() * 2);
        old.swap(entries_);
        mask_ = entries_.size() - 1;
        for (const Entry& e : old) {
            if (!e.used) continue;
            std::size_t at = static_cast<std::size_t>(e.hash) & mask_;
            while (entries_[at].used) at = (at + 1) & mask_;
            entries_[at] = e;
        }
    }

    std::size_t largest_;
    std::vector<Entry> entries_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

inline std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return x;
}

inline std::uint64_t text_hash(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return mix(h);
}

// Values written earlier in the column: value bits -> the element that holds the text.
struct written_entry {
    bool used = false;
    std::uint64_t hash = 0;
    std::uint64_t bits = 0;
    std::size_t element = 0;
};

// Texts read earlier in the column: text -> the value and status read.
struct read_entry {
    bool used = false;
    std::uint64_t hash = 0;
    std::string_view text;
    double value = 0;
    std::int32_t status = 0;
};

}  // namespace kloc::api
