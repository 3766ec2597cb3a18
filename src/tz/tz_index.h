// Compile-time indexes of the two zone tables. A search through them answers exactly as
// a walk from the first entry would: every match needs equal lengths first, so each
// index groups its texts by length, and keeps what a walk would find first.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "kloc/tz_generic_table.h"
#include "kloc/tz_main_table.h"

namespace kloc::tz_index {

inline constexpr std::int32_t MAX_NAME_LEN = 32;
inline constexpr std::int32_t MAX_ABBREV_LEN = 6;
// "No such entry"; larger than every position, so the first of several hits is the least.
inline constexpr std::int32_t NOT_FOUND = 0x7FFFFFFF;

inline constexpr std::size_t MAIN_COUNT = tz_entry_count(tz_main_table);
inline constexpr std::size_t GENERIC_COUNT = tz_entry_count(tz_generic_table);

// Byte order of two texts of length n (bytes compared as unsigned).
constexpr int compare_bytes(const char* a, const char* b, std::int32_t n) {
    return std::char_traits<char>::compare(a, b, static_cast<std::size_t>(n));
}

constexpr bool same_text(const char* a, std::int32_t a_len, const char* b, std::int32_t b_len) {
    return a_len == b_len && a_len > 0 && compare_bytes(a, b, a_len) == 0;
}

// A text of up to 32 bytes packed into four words, first byte highest and zeros after
// the end: for texts of one length, the order of keys is the order of their bytes.
using name_key = std::array<std::uint64_t, 4>;
// The same for texts of up to 8 bytes.
using abbrev_key = std::uint64_t;
static_assert(MAX_NAME_LEN <= 32 && MAX_ABBREV_LEN <= 8, "texts must fit their keys");

constexpr void put_key_byte(std::uint64_t* words, std::int32_t position, unsigned char byte) {
    words[position / 8] |= static_cast<std::uint64_t>(byte) << (56 - 8 * (position % 8));
}

constexpr name_key name_key_of(const char* text, std::int32_t length) {
    name_key key{};
    for (std::int32_t i = 0; i < length; ++i) put_key_byte(key.data(), i, static_cast<unsigned char>(text[i]));
    return key;
}

constexpr abbrev_key abbrev_key_of(const char* text, std::int32_t length) {
    abbrev_key key = 0;
    for (std::int32_t i = 0; i < length; ++i) put_key_byte(&key, i, static_cast<unsigned char>(text[i]));
    return key;
}

// Reached only when the table data breaks a limit the indexes rely on: the build fails.
void table_data_out_of_bounds();

// Names of one table by length: the entries of length L are positions
// [start[L], start[L + 1]) of both orders.
template <std::size_t N>
struct name_index {
    std::array<std::uint16_t, MAX_NAME_LEN + 2> start{};
    std::array<std::uint16_t, N> table_order{};  // within a length: as in the table
    std::array<std::uint16_t, N> byte_order{};   // within a length: by bytes, then as in the table
    std::array<name_key, N> keys{};              // the keys of byte_order's names
};

template <std::size_t N>
consteval name_index<N> build_name_index(const tz_entry* table) {
    name_index<N> index{};
    std::array<std::uint16_t, MAX_NAME_LEN + 2> next{};
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].name_len < 1 || table[i].name_len > MAX_NAME_LEN) table_data_out_of_bounds();
        ++index.start[static_cast<std::size_t>(table[i].name_len) + 1];
    }
    for (std::size_t len = 1; len < index.start.size(); ++len) index.start[len] += index.start[len - 1];
    next = index.start;
    for (std::size_t i = 0; i < N; ++i) {
        index.table_order[next[static_cast<std::size_t>(table[i].name_len)]++] = static_cast<std::uint16_t>(i);
    }
    index.byte_order = index.table_order;
    for (std::int32_t len = 1; len <= MAX_NAME_LEN; ++len) {
        auto first = index.byte_order.begin() + index.start[static_cast<std::size_t>(len)];
        auto last = index.byte_order.begin() + index.start[static_cast<std::size_t>(len) + 1];
        std::sort(first, last, [table, len](std::uint16_t a, std::uint16_t b) {
            const int order = compare_bytes(table[a].name, table[b].name, len);
            return order < 0 || (order == 0 && a < b);
        });
    }
    for (std::size_t k = 0; k < N; ++k) {
        const tz_entry& e = table[index.byte_order[k]];
        index.keys[k] = name_key_of(e.name, e.name_len);
    }
    return index;
}

// One distinct abbreviation of either table, with the first hit of each search pass.
// Main-table hits are 2 * entry, plus 1 when on the daylight abbreviation, so that the
// least hit is the first entry and, within it, the standard abbreviation.
struct abbrev_text {
    const char* text;
    std::int32_t len;
    std::int32_t fixed_std;      // first main entry with it as standard abbreviation and no daylight saving
    std::int32_t first_main;     // first main hit on either abbreviation
    std::int32_t first_generic;  // first generic entry with it as abbreviation
    std::uint16_t country_begin; // its countries: [country_begin, country_end) of `countries`
    std::uint16_t country_end;
};

// The same first hits, among the main entries of one country.
struct abbrev_country {
    std::uint16_t code;  // the two country bytes, first byte high
    std::int32_t fixed_std;
    std::int32_t first_main;
};

constexpr std::uint16_t country_code(const char* country) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(country[0]) << 8) |
                                      static_cast<unsigned char>(country[1]));
}

// Abbreviations by length: those of length L are positions [start[L], start[L + 1]) of
// `texts` and `keys`, in byte order.
template <std::size_t T, std::size_t C>
struct abbrev_index {
    std::array<std::uint16_t, MAX_ABBREV_LEN + 2> start{};
    std::array<abbrev_text, T> texts{};
    std::array<abbrev_key, T> keys{};
    std::array<abbrev_country, C> countries{};
};

inline constexpr std::size_t MAX_TEXTS = 2 * MAIN_COUNT + GENERIC_COUNT;
inline constexpr std::size_t MAX_COUNTRIES = 2 * MAIN_COUNT;

// The abbreviation index in arrays large enough for any table, with the counts used.
struct abbrev_draft {
    abbrev_index<MAX_TEXTS, MAX_COUNTRIES> index{};
    std::size_t text_count = 0;
    std::size_t country_count = 0;
};

// An abbreviation of a main entry that has a country.
struct country_occurrence {
    std::size_t text;
    std::uint16_t code;
    std::int32_t hit;
    bool fixed_std;
};

consteval abbrev_draft draft_abbrev_index() {
    abbrev_draft draft;
    auto& texts = draft.index.texts;
    std::size_t count = 0;
    const auto add = [&](const char* text, std::int32_t len) {
        if (len < 1 || len > MAX_ABBREV_LEN) table_data_out_of_bounds();
        texts[count++] = {text, len, NOT_FOUND, NOT_FOUND, NOT_FOUND, 0, 0};
    };
    for (std::size_t i = 0; i < MAIN_COUNT; ++i) {
        add(tz_main_table[i].std_abbr, tz_main_table[i].std_len);
        if (tz_main_table[i].dst_len > 0) add(tz_main_table[i].dst_abbr, tz_main_table[i].dst_len);
    }
    for (std::size_t i = 0; i < GENERIC_COUNT; ++i) add(tz_generic_table[i].std_abbr, tz_generic_table[i].std_len);

    const auto by_length_and_bytes = [](const abbrev_text& a, const abbrev_text& b) {
        if (a.len != b.len) return a.len < b.len;
        return compare_bytes(a.text, b.text, a.len) < 0;
    };
    const auto begin = texts.begin();
    std::sort(begin, begin + static_cast<std::ptrdiff_t>(count), by_length_and_bytes);
    count = static_cast<std::size_t>(
        std::unique(begin, begin + static_cast<std::ptrdiff_t>(count),
                    [](const abbrev_text& a, const abbrev_text& b) { return same_text(a.text, a.len, b.text, b.len); }) -
        begin);
    const auto id_of = [&](const char* text, std::int32_t len) {
        const abbrev_text key{text, len, 0, 0, 0, 0, 0};
        return static_cast<std::size_t>(
            std::lower_bound(begin, begin + static_cast<std::ptrdiff_t>(count), key, by_length_and_bytes) - begin);
    };

    // First hits in table order; the standard abbreviation of an entry before its daylight one.
    std::array<country_occurrence, MAX_COUNTRIES> occurrences{};
    std::size_t occurrence_count = 0;
    const auto note = [&](std::size_t entry, bool on_dst) {
        const tz_entry& e = tz_main_table[entry];
        const std::size_t id = on_dst ? id_of(e.dst_abbr, e.dst_len) : id_of(e.std_abbr, e.std_len);
        const auto hit = static_cast<std::int32_t>(2 * entry + (on_dst ? 1 : 0));
        const bool fixed = !on_dst && e.dst_len == 0;
        if (fixed && texts[id].fixed_std == NOT_FOUND) texts[id].fixed_std = static_cast<std::int32_t>(entry);
        if (texts[id].first_main == NOT_FOUND) texts[id].first_main = hit;
        if (e.country != nullptr) occurrences[occurrence_count++] = {id, country_code(e.country), hit, fixed};
    };
    for (std::size_t i = 0; i < MAIN_COUNT; ++i) {
        note(i, false);
        if (tz_main_table[i].dst_len > 0) note(i, true);
    }
    for (std::size_t i = 0; i < GENERIC_COUNT; ++i) {
        abbrev_text& t = texts[id_of(tz_generic_table[i].std_abbr, tz_generic_table[i].std_len)];
        if (t.first_generic == NOT_FOUND) t.first_generic = static_cast<std::int32_t>(i);
    }

    // One record per abbreviation and country, the countries of an abbreviation together.
    std::sort(occurrences.begin(), occurrences.begin() + static_cast<std::ptrdiff_t>(occurrence_count),
              [](const country_occurrence& a, const country_occurrence& b) {
                  if (a.text != b.text) return a.text < b.text;
                  if (a.code != b.code) return a.code < b.code;
                  return a.hit < b.hit;
              });
    auto& countries = draft.index.countries;
    std::size_t country_count = 0;
    for (std::size_t k = 0; k < occurrence_count; ++k) {
        const country_occurrence& o = occurrences[k];
        const bool new_text = k == 0 || occurrences[k - 1].text != o.text;
        if (new_text) texts[o.text].country_begin = static_cast<std::uint16_t>(country_count);
        if (new_text || occurrences[k - 1].code != o.code) countries[country_count++] = {o.code, NOT_FOUND, o.hit};
        abbrev_country& c = countries[country_count - 1];
        if (o.fixed_std && c.fixed_std == NOT_FOUND) c.fixed_std = o.hit / 2;
        texts[o.text].country_end = static_cast<std::uint16_t>(country_count);
    }

    for (std::size_t k = 0; k < count; ++k) ++draft.index.start[static_cast<std::size_t>(texts[k].len) + 1];
    for (std::size_t len = 1; len < draft.index.start.size(); ++len) {
        draft.index.start[len] += draft.index.start[len - 1];
    }
    draft.text_count = count;
    draft.country_count = country_count;
    return draft;
}

inline constexpr abbrev_draft ABBREV_DRAFT = draft_abbrev_index();

template <std::size_t T, std::size_t C>
consteval abbrev_index<T, C> trim_abbrev_index(const abbrev_index<MAX_TEXTS, MAX_COUNTRIES>& draft) {
    abbrev_index<T, C> index{};
    index.start = draft.start;
    std::copy_n(draft.texts.begin(), T, index.texts.begin());
    std::copy_n(draft.countries.begin(), C, index.countries.begin());
    for (std::size_t k = 0; k < T; ++k) index.keys[k] = abbrev_key_of(index.texts[k].text, index.texts[k].len);
    return index;
}

// The lowest and highest byte of every name and abbreviation of both tables.
struct byte_span {
    unsigned char low;
    unsigned char high;
};


// Calls visit(text, length) for every name and abbreviation of both tables.
template <typename Visit>
constexpr void for_each_table_text(Visit&& visit) {
    for (const tz_entry& e : tz_main_table) {
        visit(e.name, e.name_len);
        visit(e.std_abbr, e.std_len);
        visit(e.dst_abbr, e.dst_len);
    }
    for (const tz_entry& e : tz_generic_table) {
        visit(e.name, e.name_len);
        visit(e.std_abbr, e.std_len);
    }
}

consteval byte_span table_byte_span() {
    byte_span span{0xFF, 0};
    for_each_table_text([&span](const char* text, std::int32_t len) {
        for (std::int32_t i = 0; i < len; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            span.low = std::min(span.low, c);
            span.high = std::max(span.high, c);
        }
    });
    return span;
}

inline constexpr name_index<MAIN_COUNT> MAIN_NAMES = build_name_index<MAIN_COUNT>(tz_main_table);
inline constexpr name_index<GENERIC_COUNT> GENERIC_NAMES = build_name_index<GENERIC_COUNT>(tz_generic_table);
inline constexpr auto ABBREVIATIONS =
    trim_abbrev_index<ABBREV_DRAFT.text_count, ABBREV_DRAFT.country_count>(ABBREV_DRAFT.index);
inline constexpr byte_span TABLE_BYTES = table_byte_span();

}  // namespace kloc::tz_index
