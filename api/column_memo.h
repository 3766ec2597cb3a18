// Memos for one column call: the module keeps no state and the host's state is fixed
// while the call holds the lock, so equal inputs give equal results within the call.
// Columns of dates repeat values often (a million dates over a few decades hold some
// thirty thousand days); each distinct value then goes through the module once.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "api/parted_column.h"

namespace kloc::api {

// The splitmix64 finaliser: every input bit reaches the low bits that pick the slot.
inline std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

namespace memo_detail {
inline std::uint64_t load8(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, 8);
    return w;
}
inline std::uint64_t load4(const char* p) {
    std::uint32_t w = 0;
    std::memcpy(&w, p, 4);
    return w;
}
}  // namespace memo_detail

// A text's hash, a word at a time: the last word (or half-word) is read where the text
// ends, overlapping the one before, so that no byte is read alone or past the end.
inline std::uint64_t text_hash(std::string_view text) {
    using memo_detail::load4;
    using memo_detail::load8;
    constexpr std::uint64_t K = 0x9E3779B97F4A7C15ull;
    const char* const p = text.data();
    const std::size_t n = text.size();
    std::uint64_t h = n * K;
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) h = (h ^ load8(p + i)) * K;
        h = (h ^ load8(p + n - 8)) * K;
    } else if (n >= 4) {
        h = (h ^ (load4(p) << 32 | load4(p + n - 4))) * K;
    } else if (n > 0) {
        const auto byte = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
        h = (h ^ (byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16)) * K;
    }
    return mix(h);
}

// Whether two texts are equal, inline and a word at a time, as text_hash reads them.
inline bool same_text(std::string_view a, std::string_view b) {
    using memo_detail::load4;
    using memo_detail::load8;
    const std::size_t n = a.size();
    if (b.size() != n) return false;
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (load8(a.data() + i) != load8(b.data() + i)) return false;
        }
        return load8(a.data() + n - 8) == load8(b.data() + n - 8);
    }
    if (n >= 4) return load4(a.data()) == load4(b.data()) && load4(a.data() + n - 4) == load4(b.data() + n - 4);
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Values written earlier in the column: value bits -> the element that holds the text.
struct written_entry {
    std::uint64_t bits = 0;
    std::uint32_t element_plus_one = 0;  // 0: free
    bool used() const { return element_plus_one != 0; }
    std::uint64_t hash() const { return mix(bits); }
};

// Values written earlier in the column: value bits -> where the text is, and its status.
struct written_place_entry {
    std::uint64_t bits = 0;
    parted_column::writer::written text{};
    bool taken = false;
    bool used() const { return taken; }
    std::uint64_t hash() const { return mix(bits); }
};

// Texts read earlier in the column: text -> the value and status read.
struct read_entry {
    std::string_view text;
    double value = 0;
    std::int32_t status = 0;
    bool taken = false;
    bool used() const { return taken; }
    std::uint64_t hash() const { return text_hash(text); }
};

// A thread's spare tables of one kind of entry, kept from one column call to the next: a
// memo then fills memory that is already mapped instead of memory the allocator has just
// taken from the kernel (or given back to it), whose pages threads filling at once fault
// in one after another. Two are kept, as a table that doubles needs its old and its new
// one at once; each of at most SPARE_TABLE_BYTES.
inline constexpr std::size_t SPARE_TABLE_BYTES = std::size_t{2} << 20;

template <typename Entry>
std::array<std::vector<Entry>, 2>& spare_tables() {
    thread_local std::array<std::vector<Entry>, 2> spares;
    return spares;
}

// `size` free entries: in the smallest of the thread's spare tables that holds them, else
// in new memory.
template <typename Entry>
std::vector<Entry> cleared_table(std::size_t size) {
    std::array<std::vector<Entry>, 2>& spares = spare_tables<Entry>();
    std::vector<Entry>* best = nullptr;
    for (std::vector<Entry>& spare : spares) {
        if (spare.capacity() >= size && (best == nullptr || spare.capacity() < best->capacity())) best = &spare;
    }
    std::vector<Entry> table;
    if (best != nullptr) table.swap(*best);
    table.assign(size, Entry{});
    return table;
}

// Keeps `table` in place of the smaller spare when it is larger than that one and not
// too large; `table` is left with what it replaced.
template <typename Entry>
void keep_spare_table(std::vector<Entry>& table) {
    if (table.capacity() * sizeof(Entry) > SPARE_TABLE_BYTES) return;
    std::array<std::vector<Entry>, 2>& spares = spare_tables<Entry>();
    std::vector<Entry>& smaller = spares[0].capacity() <= spares[1].capacity() ? spares[0] : spares[1];
    if (table.capacity() > smaller.capacity()) smaller.swap(table);
}

// Open addressing over a small power-of-two table that doubles when half full, up to 2^18
// entries by default (fresh memory is dear: it stays small and in the cache). A memo that has not
// paid after 65,536 elements (fewer than one in eight found) is given up, so that a
// column of distinct values costs little more than without it; one that has found next
// to nothing (under one in 64) after 8,192 elements is given up then.
// `Largest`: numbers are read and written in about the time a probe of a table larger
// than the core's cache takes, so their memos stay smaller.
template <typename Entry, std::size_t Largest = std::size_t{1} << 18>
class probe_table {
public:
    probe_table() = default;
    probe_table(const probe_table&) = delete;
    probe_table& operator=(const probe_table&) = delete;
    ~probe_table() { keep_spare_table(entries_); }

    // The entry whose key matches (`same(entry)`), or the free one where it would go, or
    // null when it is absent and the table takes no more keys (or is given up).
    template <typename Same>
    Entry* find(std::uint64_t hash, Same same) {
        if (given_up_) return nullptr;
        if (entries_.empty()) resize(FIRST);
        for (std::size_t at = static_cast<std::size_t>(hash) & mask_;; at = (at + 1) & mask_) {
            Entry& e = entries_[at];
            if (!e.used()) return used_ * 2 < entries_.size() ? &e : nullptr;
            if (same(e)) return &e;
        }
    }
    // Counts a filled entry; the table may grow, which moves entries.
    void took() {
        ++used_;
        if (used_ * 2 >= entries_.size() && entries_.size() < LARGEST) resize(entries_.size() * 2);
    }
    // Whether the memo was given up: find gives null from then on.
    bool given_up() const { return given_up_; }
    // Called once per element with whether it was found.
    void count(bool found) {
        hits_ += found ? 1 : 0;
        ++seen_;
        if (seen_ == EARLY_TRIAL && hits_ * 64 < EARLY_TRIAL) given_up_ = true;
        if (seen_ == TRIAL && hits_ * 8 < TRIAL) given_up_ = true;
    }

private:
    static constexpr std::size_t FIRST = 1024;
    static constexpr std::size_t LARGEST = Largest;
    static constexpr std::size_t EARLY_TRIAL = 8192;
    static constexpr std::size_t TRIAL = 65536;

    void resize(std::size_t size) {
        std::vector<Entry> old = cleared_table<Entry>(size);
        old.swap(entries_);
        mask_ = entries_.size() - 1;
        for (const Entry& e : old) {
            if (!e.used()) continue;
            std::size_t at = static_cast<std::size_t>(e.hash()) & mask_;
            while (entries_[at].used()) at = (at + 1) & mask_;
            entries_[at] = e;
        }
        keep_spare_table(old);
    }

    std::vector<Entry> entries_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    std::size_t seen_ = 0;
    std::size_t hits_ = 0;
    bool given_up_ = false;
};

// Reads `text` through `memo` (a probe_table of read_entry): the value and status kept
// for an equal text, else what `read(value)` gives, kept for the next equal text while the
// memo takes texts. A memo that was given up is not consulted: `read` reads every text.
template <typename Memo, typename Read>
std::int32_t read_through(Memo& memo, std::string_view text, double* value, Read read) {
    if (memo.given_up()) return read(value);
    read_entry* seen = memo.find(text_hash(text), [text](const read_entry& x) { return same_text(x.text, text); });
    memo.count(seen != nullptr && seen->used());
    if (seen != nullptr && seen->used()) {
        *value = seen->value;
        return seen->status;
    }
    const std::int32_t status = read(value);
    if (seen != nullptr) {
        *seen = read_entry{text, *value, status, true};
        memo.took();
    }
    return status;
}

}  // namespace kloc::api
