// The reference host's text services (single-byte and UTF-8) and number text.
#pragma once

#include <cstdint>

#include "host/reference_host.h"

namespace kloc::refhost {

// Bytes of the character at `position`: 1 for a single-byte character; for UTF-8 the
// length of the sequence the byte belongs to. Caches the next character in the cursor.
std::int32_t text_char_length(encoding e, host_text_cursor* cursor, std::int32_t position);
// Copies whole characters of src that fit into dst->length bytes; stores the bytes used
// in dst->length and returns the characters copied.
std::int32_t text_copy_fit(encoding e, host_text_cursor* src, host_text_cursor* dst);
void text_upcase(encoding e, char* text, std::int32_t len);
bool text_equal_nocase(encoding e, const char* a, std::int32_t alen, const char* b, std::int32_t blen);
// Length of the UTF-8 sequence that starts with `lead` (1 for ASCII and stray bytes).
int utf8_sequence_length(unsigned char lead);

std::int32_t number_text_to_int(const char* text, std::int32_t len, std::int32_t* aux_out, std::int32_t* value_out);
std::int32_t number_read(format_request* req);
std::int32_t number_format(format_request* req, char* buffer256);
std::int32_t number_format_missing(format_request* req);
std::int32_t number_format_print(char* buffer, std::int32_t size, const char* format, std::int32_t value);

// The host's missing-value text.
inline constexpr char MISSING_TEXT[] = ".";

}  // namespace kloc::refhost
