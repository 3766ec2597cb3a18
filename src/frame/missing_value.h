// The host's missing values: any double whose exponent bits are all ones (NaNs and, by
// the same test, infinities). The module writes one standard missing value.
#pragma once

#include <bit>
#include <cstdint>

#include "kloc/status.h"

namespace kloc {

constexpr bool is_missing(double value) {
    constexpr std::uint64_t EXPONENT_BITS = 0x7FF0000000000000ull;
    return (std::bit_cast<std::uint64_t>(value) & EXPONENT_BITS) == EXPONENT_BITS;
}

inline constexpr double MISSING_VALUE = std::bit_cast<double>(MISSING_VALUE_BITS);

static_assert(is_missing(MISSING_VALUE));
static_assert(!is_missing(1.0e308));

}  // namespace kloc
