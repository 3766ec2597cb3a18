// Stage 1 of reading: a reading pattern split into literal and directive tokens, with
// the order in which it names month, day and year.
#pragma once

#include <array>
#include <cstdint>

namespace kloc::reader {

// Both token tables hold this many tokens; later ones are dropped.
inline constexpr std::int32_t MAX_READ_TOKENS = 64;
// The host's text cursor keeps 16-bit lengths.
inline constexpr std::int32_t MAX_READ_PATTERN_BYTES = 32767;

// What a pattern token reads.
enum class field_kind : std::int32_t {
    literal,
    short_year,  // %y
    full_year,   // %Y
    month,
    day,
    hour,
    minute,
    second,
    designator,
    weekday,
    quarter,
    skipped,
};

// What a letter after '%' makes of the directive: its kind (literal when the letter makes
// no directive) and the date letter it adds to the pattern's date order ('M', 'D', 'Y'
// or 0).
struct directive_letter {
    char letter;
    field_kind kind;
    char date_letter;
};

// Every letter that makes a '%' a reading directive; letters are case-sensitive.
inline constexpr directive_letter DIRECTIVE_LETTERS[] = {
    {'Y', field_kind::full_year, 'Y'},  {'y', field_kind::short_year, 'Y'},
    {'m', field_kind::month, 'M'},      {'b', field_kind::month, 'M'},
    {'B', field_kind::month, 'M'},      {'C', field_kind::month, 'M'},
    {'o', field_kind::month, 'M'},      {'d', field_kind::day, 'D'},
    {'e', field_kind::day, 'D'},        {'H', field_kind::hour, 0},
    {'I', field_kind::hour, 0},         {'M', field_kind::minute, 0},
    {'S', field_kind::second, 0},       {'p', field_kind::designator, 0},
    {'a', field_kind::weekday, 0},      {'A', field_kind::weekday, 0},
    {'F', field_kind::weekday, 0},      {'u', field_kind::weekday, 0},
    {'w', field_kind::weekday, 0},      {'q', field_kind::quarter, 0},
    {'Q', field_kind::quarter, 0},      {'G', field_kind::skipped, 0},
    {'U', field_kind::skipped, 0},      {'V', field_kind::skipped, 0},
    {'W', field_kind::skipped, 0},      {'Z', field_kind::skipped, 0},
    {'j', field_kind::skipped, 0},
};

// The same letters indexed by byte; kind literal marks a byte that is no directive.
inline constexpr std::array<directive_letter, 256> DIRECTIVE_BY_BYTE = [] {
    std::array<directive_letter, 256> table{};
    for (auto& entry : table) entry = {0, field_kind::literal, 0};
    for (const directive_letter& d : DIRECTIVE_LETTERS) table[static_cast<unsigned char>(d.letter)] = d;
    return table;
}();

// The directive that a letter after '%' makes.
inline const directive_letter& directive_for(char letter) { return DIRECTIVE_BY_BYTE[static_cast<unsigned char>(letter)]; }

struct pattern_token {
    std::int32_t start;   // for a directive, the offset of its letter
    std::int32_t length;  // 1 for a directive
    field_kind kind;
};

// A literal token with the number of directive tokens before it in the table.
struct pattern_literal {
    std::int32_t start;
    std::int32_t length;
    std::int32_t directives_before;
};

struct pattern_tokens {
    pattern_token tokens[MAX_READ_TOKENS];
    std::int32_t count;
    pattern_literal literals[MAX_READ_TOKENS];
    std::int32_t literal_count;
    char date_order[3];  // 'M', 'D', 'Y' as the pattern names them, blank-filled
    std::int32_t date_letters;
};

// Splits a pattern of at most MAX_READ_PATTERN_BYTES bytes (length <= 0: empty). Under a
// multi-byte encoding asks the host for the character length where a blank or a '%'
// stands, sparing calls through the cursor's cache.
void split_pattern(const char* pattern, std::int32_t length, pattern_tokens& out);

}  // namespace kloc::reader
