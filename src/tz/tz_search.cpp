// The zone searches, through the compile-time indexes of tz_index.h.
//
// Two ways to compare, with the same answers:
//  - When the encoding is single-byte and the host's case folding leaves every byte of
//    the tables unchanged, a text equals a table text exactly when its folded bytes are
//    that text's bytes. The folded text is then found by binary search.
//  - Otherwise (multi-byte encoding, or folding that changes table bytes) each table
//    text of the same length is compared with equal_nocase; names in table order, so the
//    first match is the walk's, and each distinct abbreviation once.
#include "tz/tz_search.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "frame/host_bridge.h"
#include "numeric/text_utils.h"
#include "tz/tz_index.h"

namespace kloc {
namespace {

using namespace tz_index;

constexpr std::array<std::uint8_t, 256> IDENTITY = [] {
    std::array<std::uint8_t, 256> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}();

// True when the folded bytes of a text can be compared with the table texts directly.
bool can_compare_folded() {
    if (host_encoding_is_multibyte()) return false;
    const std::uint8_t* fold = host_case_fold_table();
    return std::memcmp(fold + TABLE_BYTES.low, IDENTITY.data() + TABLE_BYTES.low,
                       static_cast<std::size_t>(TABLE_BYTES.high - TABLE_BYTES.low + 1)) == 0;
}

// `text` through the host's case folding; `length` is at most the buffer's size.
template <std::size_t N>
void fold_text(const char* text, std::int32_t length, std::array<char, N>& folded) {
    const std::uint8_t* fold = host_case_fold_table();
    for (std::int32_t i = 0; i < length; ++i) {
        folded[static_cast<std::size_t>(i)] = static_cast<char>(fold[static_cast<std::uint8_t>(text[i])]);
    }
}

template <std::size_t N>
const tz_entry* find_name_in(const tz_entry* table, const name_index<N>& index, const char* text,
                             std::int32_t length) {
    if (text == nullptr || length < 1 || length > MAX_NAME_LEN) return nullptr;
    const std::size_t first = index.start[static_cast<std::size_t>(length)];
    const std::size_t last = index.start[static_cast<std::size_t>(length) + 1];
    if (first == last) return nullptr;

    if (can_compare_folded()) {
        std::array<char, MAX_NAME_LEN> folded;
        fold_text(text, length, folded);
        const auto begin = index.byte_order.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = index.byte_order.begin() + static_cast<std::ptrdiff_t>(last);
        const auto found = std::lower_bound(begin, end, folded, [table, length](std::uint16_t i, const auto& key) {
            return compare_bytes(table[i].name, key.data(), length) < 0;
        });
        if (found != end && compare_bytes(table[*found].name, folded.data(), length) == 0) return &table[*found];
        return nullptr;
    }
    for (std::size_t k = first; k < last; ++k) {
        const tz_entry& entry = table[index.table_order[k]];
        if (equal_nocase(entry.name, length, text, length) != 0) return &entry;
    }
    return nullptr;
}

// The first hits of the four passes over every distinct abbreviation that matched.
class abbrev_passes {
public:
    abbrev_passes(const char* country) : wanted_(country != nullptr && country[0] != '\0') {
        if (wanted_) code_ = country_code(country);
    }

    void add(const abbrev_text& text) {
        if (wanted_) {
            for (std::size_t c = text.country_begin; c < text.country_end; ++c) {
                const abbrev_country& of_country = ABBREVIATIONS.countries[c];
                if (of_country.code > code_) break;
                if (of_country.code == code_) {
                    fixed_std_ = std::min(fixed_std_, of_country.fixed_std);
                    of_country_ = std::min(of_country_, of_country.first_main);
                    break;
                }
            }
        } else {
            fixed_std_ = std::min(fixed_std_, text.fixed_std);
            of_country_ = std::min(of_country_, text.first_main);
        }
        any_country_ = std::min(any_country_, text.first_main);
        generic_ = std::min(generic_, text.first_generic);
    }

    tz_abbrev_hit first_hit() const {
        if (fixed_std_ != NOT_FOUND) return {&tz_main_table[fixed_std_], false};
        if (of_country_ != NOT_FOUND) return main_hit(of_country_);
        if (any_country_ != NOT_FOUND) return main_hit(any_country_);
        if (generic_ != NOT_FOUND) return {&tz_generic_table[generic_], false};
        return {nullptr, false};
    }

private:
    static tz_abbrev_hit main_hit(std::int32_t hit) { return {&tz_main_table[hit / 2], hit % 2 == 1}; }

    bool wanted_;
    std::uint16_t code_ = 0;
    std::int32_t fixed_std_ = NOT_FOUND;    // pass 1
    std::int32_t of_country_ = NOT_FOUND;   // pass 2
    std::int32_t any_country_ = NOT_FOUND;  // pass 3
    std::int32_t generic_ = NOT_FOUND;      // pass 4
};

}  // namespace

const tz_entry* tz_find_name(const char* text, std::int32_t length) {
    return find_name_in(tz_main_table, MAIN_NAMES, text, length);
}

const tz_entry* tz_find_generic(const char* text, std::int32_t length) {
    return find_name_in(tz_generic_table, GENERIC_NAMES, text, length);
}

tz_abbrev_hit tz_find_abbrev(const char* text, std::int32_t length, const char* country) {
    if (text == nullptr || length < 1 || length > MAX_ABBREV_LEN) return {nullptr, false};
    const std::size_t first = ABBREVIATIONS.start[static_cast<std::size_t>(length)];
    const std::size_t last = ABBREVIATIONS.start[static_cast<std::size_t>(length) + 1];
    abbrev_passes passes(country);

    if (can_compare_folded()) {
        std::array<char, MAX_ABBREV_LEN> folded;
        fold_text(text, length, folded);
        const auto begin = ABBREVIATIONS.texts.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = ABBREVIATIONS.texts.begin() + static_cast<std::ptrdiff_t>(last);
        const auto found = std::lower_bound(begin, end, folded, [length](const abbrev_text& t, const auto& key) {
            return compare_bytes(t.text, key.data(), length) < 0;
        });
        if (found != end && compare_bytes(found->text, folded.data(), length) == 0) passes.add(*found);
    } else {
        for (std::size_t k = first; k < last; ++k) {
            const abbrev_text& t = ABBREVIATIONS.texts[k];
            if (equal_nocase(t.text, length, text, length) != 0) passes.add(t);
        }
    }
    return passes.first_hit();
}

}  // namespace kloc
