// Counts heap allocations made by this process, so a test can prove that a call
// allocates nothing.
#pragma once

#include <cstdint>

namespace kloc::testing {

// Allocations since the process started (operator new always; malloc too when the
// build is not sanitized, since the sanitizers own malloc).
std::uint64_t allocation_count();

// True when malloc itself is counted.
bool counts_malloc();

}  // namespace kloc::testing
