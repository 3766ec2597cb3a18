/*
 * Checks decimal rounding on a table of values and units, including the sign of a zero result, and
 * compares the table of powers of ten with parsed literals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "format/rounding.h"

namespace kloc {
namespace {

TEST(round_to_unit, halves_go_away_from_zero_with_a_small_nudge) {
    struct rounding_case {
        double value, unit, expected;
    };
    const rounding_case cases[] = {
        {2.5, 1, 3},          {-2.5, 1, -3},      {1.005, 0.01, 1.01}, {2.4999, 1, 2},
        {0x1p60, 1, 0x1p60},  {59.996, 0.01, 60}, {-0.004, 0.01, 0},   {123.456, 0.1, 123.5},
        {1e-320, 1e-3, 0},    {7, 1, 7},
    };
    for (const auto& c : cases) {
        double out = -1;
        EXPECT_EQ(round_to_unit(c.value, c.unit, &out), 0);
        EXPECT_DOUBLE_EQ(out, c.expected) << c.value << " by " << c.unit;
    }
    double zero = -1;
    round_to_unit(-0.0, 0.01, &zero);
    EXPECT_EQ(zero, 0.0);
    // The comparison above also accepts -0.0, so the sign bit needs its own check.
    EXPECT_FALSE(std::signbit(zero));
}

TEST(pow10_table, holds_the_exact_powers) {
    double p = 1;
    for (std::size_t d = 0; d < pow10_table.size(); ++d) {
        EXPECT_EQ(pow10_table[d], std::stod("1e" + std::to_string(d))) << d;  // the nearest double
        // Beyond 10^22 the repeated product may pick up rounding errors, so only the parsed
        // literal is compared there.
        if (d < 23) {
            EXPECT_EQ(pow10_table[d], p) << d;  // exactly representable up to 10^22
        }
        p *= 10;
    }
}

}  // namespace
}  // namespace kloc
