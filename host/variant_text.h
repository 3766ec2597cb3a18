// The text services of the host variants (host_variant.h): where a variant changes no
// rule of an operation, the standard service answers.
#pragma once

#include <array>
#include <cstdint>

#include "host/host_variant.h"
#include "host/reference_host.h"

namespace kloc::refhost {

std::int32_t variant_char_length(host_variant v, encoding e, host_text_cursor* cursor, std::int32_t position);
std::int32_t variant_copy_fit(host_variant v, encoding e, host_text_cursor* src, host_text_cursor* dst);
void variant_upcase(host_variant v, encoding e, char* text, std::int32_t len);
bool variant_equal_nocase(host_variant v, encoding e, const char* a, std::int32_t alen, const char* b,
                          std::int32_t blen);

// Every byte mapped to itself: the case table of a host that folds nothing.
extern const std::array<std::uint8_t, 256> IDENTITY_FOLD_TABLE;

}  // namespace kloc::refhost
