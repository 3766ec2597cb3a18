/*
 * Puts counting versions of operator new and, when no sanitizer is detected, of malloc, calloc and
 * realloc in front of glibc's allocator. They share one atomic counter, which a test reads before
 * and after a call; equal readings mean nothing was allocated in between. Frees are not counted.
 */
#include "abi/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KLOC_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KLOC_SANITIZED 1
#endif

namespace {
std::atomic<std::uint64_t> g_allocations{0};
}

namespace kloc::testing {
std::uint64_t allocation_count() { return g_allocations.load(); }
#ifdef KLOC_SANITIZED
bool counts_malloc() { return false; }
#else
bool counts_malloc() { return true; }
#endif
}  // namespace kloc::testing

#ifndef KLOC_SANITIZED
// glibc's own entry points: calling malloc from the replacement malloc would recurse without end.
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
    // A request for 0 bytes asks for 1, since malloc(0) may return null, which would be thrown as
    // bad_alloc.
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
