#include "abi/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Three ways to count, by build: a plain build replaces malloc, calloc, realloc and
// operator new; under AddressSanitizer, which owns malloc, operator new alone; under
// ThreadSanitizer, whose runtime defines operator new itself, the sanitizer's allocation
// hook, which sees malloc and operator new alike.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KLOC_COUNT_BY_HOOK 1
#elif __has_feature(address_sanitizer)
#define KLOC_COUNT_NEW_ONLY 1
#endif
#endif
#if defined(__SANITIZE_THREAD__) && !defined(KLOC_COUNT_BY_HOOK)
#define KLOC_COUNT_BY_HOOK 1
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KLOC_COUNT_NEW_ONLY)
#define KLOC_COUNT_NEW_ONLY 1
#endif

namespace {
std::atomic<std::uint64_t> g_allocations{0};
}

namespace kloc::testing {
std::uint64_t allocation_count() { return g_allocations.load(); }
#ifdef KLOC_COUNT_NEW_ONLY
bool counts_malloc() { return false; }
#else
bool counts_malloc() { return true; }
#endif
}  // namespace kloc::testing

#if defined(KLOC_COUNT_BY_HOOK)
#include <sanitizer/allocator_interface.h>

namespace {
void count_allocation(const volatile void*, std::size_t) { g_allocations.fetch_add(1, std::memory_order_relaxed); }
void ignore_free(const volatile void*) {}

// Installed before main, so that every allocation a test makes is counted.
[[maybe_unused]] const int g_hooks_installed = __sanitizer_install_malloc_and_free_hooks(count_allocation, ignore_free);
}  // namespace
#else
#ifndef KLOC_COUNT_NEW_ONLY
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

extern "C" void* malloc(std::size_t n) {
    ++g_allocations;
    return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t m) {
    ++g_allocations;
    return __libc_calloc(n, m);
}
extern "C" void* realloc(void* p, std::size_t n) {
    ++g_allocations;
    return __libc_realloc(p, n);
}
#endif

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
