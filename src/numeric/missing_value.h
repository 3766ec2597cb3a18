// The host's missing values: any double whose exponent bits are all ones (NaNs and,
// by the same test, infinities). The module writes one standard missing value.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "kloc/status.h"

namespace kloc {

constexpr bool value_is_missing(double v) {
    constexpr std::uint64_t EXPONENT_BITS = 0x7FF0000000000000ull;
    return (std::bit_cast<std::uint64_t>(v) & EXPONENT_BITS) == EXPONENT_BITS;
}

constexpr double standard_missing_value() { return std::bit_cast<double>(MISSING_VALUE_BITS); }

// Doubles behind the host's untyped pointers are copied, never dereferenced in place,
// so an unaligned target is no fault.
inline double load_double(const void* from) {
    double v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

inline void store_double(void* to, double v) { std::memcpy(to, &v, sizeof v); }

static_assert(value_is_missing(standard_missing_value()));
static_assert(!value_is_missing(1.0e308));

}  // namespace kloc
