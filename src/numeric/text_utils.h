// Small routines on counted byte texts shared by the formatting and reading code.
#pragma once

#include <cstdint>

namespace kloc {

// Writes `value` as exactly `width` digits from the right; fill '0' keeps leading zeros,
// another fill byte replaces them (never the last position), fill NUL uses the natural width.
std::int32_t put_digits(std::int32_t value, char* buffer, std::int32_t width, char fill);

constexpr std::int32_t min_int(std::int32_t a, std::int32_t b) { return a < b ? a : b; }

// Drops every character of `set` from `text`. A negative length means NUL-terminated
// (the result is NUL-terminated too); otherwise the freed tail is blank-filled.
std::int32_t remove_chars(char* text, std::int32_t length, const char* set, std::int32_t set_length);

// 1 when equal without regard to case (the host decides for a multi-byte encoding).
std::int32_t equal_nocase(const char* a, std::int32_t a_length, const char* b, std::int32_t b_length);

// Moves the non-blank content of a blank-filled field: 'L' left, 'R' right, 'C' centre.
void justify_text(char* field, std::int32_t length, char mode, std::int32_t* content_length,
                  std::int32_t* content_start);

// Index of the first `ch` among the first `length` bytes, or -1.
std::int32_t find_char(const char* text, std::int32_t length, char ch);

// Length without trailing blanks.
std::uint64_t trimmed_length(const char* text, std::uint64_t length);

}  // namespace kloc
