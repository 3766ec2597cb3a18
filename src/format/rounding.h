// Rounding a value to a unit of decimal places.
#pragma once

#include <array>
#include <cstdint>

namespace kloc {

// 10^0 to 10^31; a unit of d decimal places is 1 / pow10_table[d].
inline constexpr std::array<double, 32> pow10_table = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23,
    1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31};

// Rounds v to a multiple of u, halves away from zero, with a small relative nudge so
// that a quotient a few units of the last place below a half still goes up. Returns 0.
std::int32_t round_to_unit(double v, double u, double* out);

}  // namespace kloc
