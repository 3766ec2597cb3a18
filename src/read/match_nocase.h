// Comparing two byte texts without regard to case, as the reader compares literals,
// names and designators.
#pragma once

#include <cstdint>

namespace kloc::reader {

// 1 when the first n bytes of a and of b are equal without regard to case, else 0; 1 for
// n <= 0. Upper-casing is the host's when it has an encoding descriptor, else the case
// table's.
std::int32_t match_nocase(const char* a, const char* b, std::int32_t n);

}  // namespace kloc::reader
