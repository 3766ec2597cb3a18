// The counter behind the allocation tests sees allocations in every build, so that "no
// allocation" is never the answer of a counter that counts nothing.
#include <cstdlib>
#include <memory>

#include "abi/allocation_counter.h"
#include "gtest/gtest.h"

namespace kloc::testing {
namespace {

// Keeps the compiler from eliding an allocation whose block is never used.
void keep(void* p) { asm volatile("" : : "r"(p) : "memory"); }

TEST(allocation_counter, counts_new_and_malloc_where_it_can) {
    const std::uint64_t before = allocation_count();
    auto one = std::make_unique<long>(7);
    keep(one.get());
    EXPECT_GE(allocation_count(), before + 1);
    const std::uint64_t after_new = allocation_count();
    void* block = std::malloc(64);
    keep(block);
    if (counts_malloc()) {
        EXPECT_GE(allocation_count(), after_new + 1);
    }
    std::free(block);
}

}  // namespace
}  // namespace kloc::testing
