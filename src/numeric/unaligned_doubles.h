// Doubles behind the host's untyped pointers, and the missing-value test for them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "frame/missing_value.h"

namespace kloc {

// Doubles behind the host's untyped pointers are copied, never dereferenced in place,
// so an unaligned target is no fault.
inline double load_double(const void* from) {
    double v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

inline void store_double(void* to, double v) { std::memcpy(to, &v, sizeof v); }

}  // namespace kloc
