// Status codes returned by the interface slots.
#pragma once

#include <cstdint>

namespace kloc {

inline constexpr std::int32_t KLOC_OK = 0;
inline constexpr std::int32_t KLOC_FAILED = -1;
inline constexpr std::int32_t KLOC_BAD_DIRECTIVE = -2;
inline constexpr std::int32_t KLOC_OUT_OF_RANGE = -3;
inline constexpr std::int32_t KLOC_CUT = 1;             // text cut to fit, or value outside a range
inline constexpr std::int32_t KLOC_PARTIAL = 2;         // a time read only in part
inline constexpr std::int32_t KLOC_BAD_ARGUMENT = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::int32_t KLOC_WIDTH_TOO_SMALL = static_cast<std::int32_t>(0x80002027u);
inline constexpr std::int32_t KLOC_WIDTH_TOO_LARGE = static_cast<std::int32_t>(0x80002028u);
inline constexpr std::int32_t KLOC_DECIMALS_TOO_SMALL = static_cast<std::int32_t>(0x80002029u);
inline constexpr std::int32_t KLOC_DECIMALS_TOO_LARGE = static_cast<std::int32_t>(0x8000202Au);
inline constexpr std::int32_t KLOC_STRAY_PARENTHESIS = static_cast<std::int32_t>(0x8001D823u);
inline constexpr std::int32_t KLOC_ONLY_SIGNS = static_cast<std::int32_t>(0x8001D828u);

// Bits of the module's standard missing value.
inline constexpr std::uint64_t MISSING_VALUE_BITS = 0xFFFFD10000000000ull;

}  // namespace kloc
