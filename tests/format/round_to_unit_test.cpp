// Rounding to a unit of decimal places.
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

#include "format/rounding.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

struct rounding_case {
    double value;
    double unit;
    double expected;
};

TEST(round_to_unit, rounds_halves_away_from_zero_with_a_small_nudge) {
    const rounding_case cases[] = {
        {2.5, 1, 3},          {-2.5, 1, -3},        {1.005, 0.01, 1.01},       {-1.005, 0.01, -1.01},
        {2.4999, 1, 2},       {0.5, 1, 1},          {-0.5, 1, -1},             {59.996, 0.01, 60},
        {90061.5, 1, 90062},  {0x1p60, 1, 0x1p60},  {1.25, 0.1, 1.3},          {123.456, 1e-3, 123.456},
        {1e-30, 1, 0},        {7, 10, 10},          {-4.9999999, 1e-6, -5},    {-0.004, 0.01, 0},
        {123.456, 0.1, 123.5}, {1e-320, 1e-3, 0},  {7, 1, 7},
    };
    for (const auto& c : cases) {
        double out = -12345;
        EXPECT_EQ(round_to_unit(c.value, c.unit, &out), 0);
        EXPECT_DOUBLE_EQ(out, c.expected) << c.value << " by " << c.unit;
    }
}

TEST(round_to_unit, zero_gives_positive_zero) {
    double out = 1;
    round_to_unit(-0.0, 0.01, &out);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(out), 0u);
}

TEST(round_to_unit, values_far_above_the_unit_are_unchanged) {
    // 2^53 + 1 cannot be shown; a value whose exponent is 52 above the unit's stays as is.
    const double v = 0x1p52 + 1;
    double out = 0;
    round_to_unit(v, 1, &out);
    EXPECT_EQ(out, v);
    round_to_unit(-0x1p70, 1, &out);
    EXPECT_EQ(out, -0x1p70);
}

TEST(pow10_table, holds_exact_powers_of_ten) {
    ASSERT_EQ(pow10_table.size(), 32u);
    // The nearest double to each power, as the decimal literal "1eN" reads.
    for (int d = 0; d < 32; ++d) {
        const std::string literal = "1e" + std::to_string(d);
        EXPECT_EQ(pow10_table[static_cast<std::size_t>(d)], std::strtod(literal.c_str(), nullptr)) << d;
    }
}

}  // namespace
}  // namespace kloc::testing
