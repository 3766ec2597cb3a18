// The zone searches, through the compile-time indexes of tz_index.h.
//
// Two ways to compare, with the same answers:
//  - When the encoding is single-byte and the host's case folding leaves every byte of
//    the tables unchanged, a text equals a table text exactly when its folded bytes are
//    that text's bytes. The folded text, packed into a key, is then found by binary
//    search among the keys of the table texts of its length.
//  - Otherwise (a multi-byte encoding, where the host decides what is equal, or folding
//    that changes table bytes) each table text of the same length is compared with
//    equal_nocase; names in table order, so the first match is the walk's, and each
//    distinct abbreviation once. A table text with the text's very bytes is equal
//    without asking.
#include "tz/tz_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "frame/host_bridge.h"
#include "numeric/short_bytes.h"
#include "numeric/text_utils.h"
#include "tz/tz_index.h"

namespace kloc {
namespace {

using namespace tz_index;

static_assert(std::endian::native == std::endian::little);

// The bytes from the lowest to the highest table byte, read as whole words (the last
// word ends at the highest byte), and what they hold when folding leaves them alone.
constexpr std::size_t SPAN = TABLE_BYTES.high - TABLE_BYTES.low + 1;
static_assert(SPAN >= 8);
constexpr std::size_t SPAN_WORDS = (SPAN + 7) / 8;

constexpr std::size_t span_word_start(std::size_t word) { return TABLE_BYTES.low + std::min(8 * word, SPAN - 8); }

constexpr std::array<std::uint64_t, SPAN_WORDS> UNCHANGED_SPAN = [] {
    std::array<std::uint64_t, SPAN_WORDS> words{};
    for (std::size_t w = 0; w < SPAN_WORDS; ++w) {
        for (std::size_t b = 0; b < 8; ++b) words[w] |= static_cast<std::uint64_t>(span_word_start(w) + b) << (8 * b);
    }
    return words;
}();

enum class search_way {
    folded_key,    // single-byte, folding leaves the tables alone: the key decides
    equal_nocase,  // every table text of the length, compared by equal_nocase
};

// True when the folded bytes of a text can be compared with the table texts directly:
// a single-byte encoding whose folding leaves every byte the tables use unchanged.
// The words are compared all at once, without a loop.
std::uint64_t span_word_change(const std::uint8_t* fold, std::size_t w) {
    std::uint64_t word;
    std::memcpy(&word, fold + span_word_start(w), sizeof word);
    return word ^ UNCHANGED_SPAN[w];
}

template <std::size_t... W>
bool span_unchanged(const std::uint8_t* fold, std::index_sequence<W...>) {
    return (span_word_change(fold, W) | ...) == 0;
}

bool folding_leaves_tables_alone() {
    return span_unchanged(host_case_fold_table(), std::make_index_sequence<SPAN_WORDS>{});
}

search_way search_way_now() {
    if (host_encoding_is_multibyte()) return search_way::equal_nocase;
    return folding_leaves_tables_alone() ? search_way::folded_key : search_way::equal_nocase;
}

// Walks the table texts of one length and hands each that is equal_nocase to the text to
// `hit`, until it returns true. The same bytes compare equal under every host's rules, so
// the host is not asked for them. equal_nocase's test of the encoding is made once for
// the walk: under a multi-byte encoding each text is the host's to judge.
template <typename Text, typename Hit>
void for_each_equal(std::size_t first, std::size_t last, Text text_at, const char* text, std::int32_t length,
                    Hit hit) {
    const bool host_decides = host_encoding_is_multibyte();
    for (std::size_t k = first; k < last; ++k) {
        const char* table_text = text_at(k);
        const bool equal = same_bytes(table_text, text, length) ||
                           (host_decides ? host_equal_nocase(table_text, length, text, length) != 0
                                         : equal_nocase(table_text, length, text, length) != 0);
        if (equal && hit(k)) return;
    }
}

// The key of `text` through a case folding: the folded bytes, zero-padded, read as
// big-endian words.
template <std::size_t Words>
std::array<std::uint64_t, Words> folded_key(const char* text, std::int32_t length, const std::uint8_t* fold) {
    std::array<unsigned char, Words * 8> bytes{};
    for (std::int32_t i = 0; i < length; ++i) {
        bytes[static_cast<std::size_t>(i)] = fold[static_cast<std::uint8_t>(text[i])];
    }
    std::array<std::uint64_t, Words> key;
    for (std::size_t w = 0; w < Words; ++w) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + 8 * w, sizeof word);
        key[w] = __builtin_bswap64(word);
    }
    return key;
}

// The position of `key` among keys[first, last), or -1.
std::ptrdiff_t find_key(const std::array<abbrev_key, ABBREVIATIONS.keys.size()>& keys, std::size_t first,
                        std::size_t last, abbrev_key key) {
    const auto begin = keys.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = keys.begin() + static_cast<std::ptrdiff_t>(last);
    const auto found = std::lower_bound(begin, end, key);
    return found != end && *found == key ? found - keys.begin() : -1;
}

// The position of the folded text's key among keys[first, last), all of the text's
// length, or -1. Only the first Words words are compared: the rest are zero in each.
template <std::size_t Words>
std::ptrdiff_t find_name_key(const name_key* keys, std::size_t first, std::size_t last,
                             const char* text, std::int32_t length, const std::uint8_t* fold) {
    const std::array<std::uint64_t, Words> key = folded_key<Words>(text, length, fold);
    const auto before_key = [&key](const name_key& k) {
        for (std::size_t w = 0; w + 1 < Words; ++w) {
            if (k[w] != key[w]) return k[w] < key[w];
        }
        return k[Words - 1] < key[Words - 1];
    };
    // The first key not before the text's: halving a range of at least one key, whose
    // first key is its answer when no later one is.
    std::size_t count = last - first;
    while (count > 1) {
        const std::size_t half = count / 2;
        first = before_key(keys[first + half - 1]) ? first + half : first;
        count -= half;
    }
    for (std::size_t w = 0; w < Words; ++w) {
        if (keys[first][w] != key[w]) return -1;
    }
    return static_cast<std::ptrdiff_t>(first);
}

// The same for a text of 1 to 32 bytes, with as many words compared as its length fills.
std::ptrdiff_t find_folded_name(const name_key* keys, std::size_t first, std::size_t last, const char* text,
                                std::int32_t length, const std::uint8_t* fold) {
    static_assert(std::tuple_size_v<name_key> == 4);
    switch ((length + 7) / 8) {
        case 1: return find_name_key<1>(keys, first, last, text, length, fold);
        case 2: return find_name_key<2>(keys, first, last, text, length, fold);
        case 3: return find_name_key<3>(keys, first, last, text, length, fold);
        default: return find_name_key<4>(keys, first, last, text, length, fold);
    }
}

template <std::size_t N>
const tz_entry* find_name_in(const tz_entry* table, const name_index<N>& index, const char* text,
                             std::int32_t length) {
    if (text == nullptr || length < 1 || length > MAX_NAME_LEN) return nullptr;
    const std::size_t first = index.start[static_cast<std::size_t>(length)];
    const std::size_t last = index.start[static_cast<std::size_t>(length) + 1];
    if (first == last) return nullptr;

    if (search_way_now() == search_way::folded_key) {
        const std::ptrdiff_t at = find_folded_name(index.keys.data(), first, last, text, length, host_case_fold_table());
        return at < 0 ? nullptr : &table[index.byte_order[static_cast<std::size_t>(at)]];
    }
    const tz_entry* found = nullptr;
    for_each_equal(
        first, last, [&](std::size_t k) { return table[index.table_order[k]].name; }, text, length,
        [&](std::size_t k) {
            found = &table[index.table_order[k]];
            return true;
        });
    return found;
}

// The first hits of the four passes over every distinct abbreviation that matched.
class abbrev_passes {
public:
    explicit abbrev_passes(const char* country) : wanted_(country != nullptr && country[0] != '\0') {
        if (wanted_) code_ = country_code(country);
    }

    void add(const abbrev_text& text) {
        if (wanted_) {
            const auto begin = ABBREVIATIONS.countries.begin() + text.country_begin;
            const auto end = ABBREVIATIONS.countries.begin() + text.country_end;
            const auto found = std::lower_bound(begin, end, code_, [](const abbrev_country& c, std::uint16_t code) {
                return c.code < code;
            });
            if (found != end && found->code == code_) {
                fixed_std_ = std::min(fixed_std_, found->fixed_std);
                of_country_ = std::min(of_country_, found->first_main);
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

    if (search_way_now() == search_way::folded_key) {
        const std::ptrdiff_t at =
            find_key(ABBREVIATIONS.keys, first, last, folded_key<1>(text, length, host_case_fold_table())[0]);
        if (at >= 0) passes.add(ABBREVIATIONS.texts[static_cast<std::size_t>(at)]);
    } else {
        for_each_equal(
            first, last, [](std::size_t k) { return ABBREVIATIONS.texts[k].text; }, text, length,
            [&passes](std::size_t k) {
                passes.add(ABBREVIATIONS.texts[k]);
                return false;
            });
    }
    return passes.first_hit();
}

}  // namespace kloc
