// Counts heap allocations made by this process, so a test can prove that a call
// allocates nothing.
#pragma once

#include <cstdint>

namespace kloc::testing {

// Allocations since the process started (operator new always; malloc too, except under
// AddressSanitizer, which owns malloc).
std::uint64_t allocation_count();

// True when malloc itself is counted.
bool counts_malloc();

}  // namespace kloc::testing
