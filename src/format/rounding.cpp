/*
 * Counts whole units in the magnitude of the value, then puts the sign back.
 */
#include "format/rounding.h"

#include <bit>
#include <cmath>

namespace kloc {
namespace {

int exponent_bits(double x) { return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF); }

}  // namespace

std::int32_t round_to_unit(double v, double u, double* out) {
    if (v == 0.0) {
        *out = 0.0;
        return 0;
    }
    // Infinities and NaN also leave here unchanged, given an ordinary unit.
    if (exponent_bits(v) - exponent_bits(u) >= 52) {
        *out = v;
        return 0;
    }
    const double a = std::fabs(v) / u;
    // 1.005 by 0.01 gives just under 100.5; the nudge makes it 101.
    const double f = std::fmin(a * 0x1p-40, 0x1p-24);
    const double steps = std::floor(a + 0.5 + f);
    *out = v > 0 ? steps * u : steps * -u;
    return 0;
}

}  // namespace kloc
