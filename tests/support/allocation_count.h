// Counts the test program's heap allocations, for tests that hold a routine to allocating nothing.
// It replaces the global operator new: include it in exactly one source file of a test program.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

namespace test_support {
inline std::atomic<long> allocation_count{0};
}  // namespace test_support

// The replacements pair malloc with free on purpose; GCC takes them for the built-in operators.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++test_support::allocation_count;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The library's temporary buffers (stable_sort's) come from the nothrow form: it must be ours too,
// or its memory would go back through our delete to a heap that never gave it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++test_support::allocation_count;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
