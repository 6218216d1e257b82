/*
 * Replaces the global operator new and delete with versions over malloc and free, and with glibc
 * also wraps malloc, calloc and realloc, so allocations bump one shared counter while counting is
 * switched on. An AllocationCount object resets the counter and turns counting on when built, and
 * turns it off when destroyed; count reads the total in between. The flag and counter are atomics
 * with relaxed order, so allocations from any thread are counted.
 */
#include "counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void note() {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
}

void* allocate(std::size_t size) {
    note();
    // A zero-byte request asks malloc for one byte, so new still returns a distinct pointer; a
    // failed malloc throws bad_alloc, as a throwing operator new must.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// The nothrow forms count as well but return null on failure instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    note();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    note();
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// With glibc the C allocator itself can be wrapped too, catching malloc calls that bypass new.
extern "C" {
// glibc's own entry points, which the wrappers forward to once they have counted the call.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t size) {
    note();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    note();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    note();
    return __libc_realloc(p, size);
}
}
#define AMBERLOW_COUNTS_MALLOC 1
#endif

AllocationCount::AllocationCount() {
    // The counter is reset before counting starts, so the total covers only this object's
    // lifetime.
    allocations = 0;
    counting = true;
}

AllocationCount::~AllocationCount() {
    counting = false;
}

long AllocationCount::count() const {
    return allocations.load();
}

// Decided at compile time: true only when the malloc wrappers above were built, with glibc and
// without AddressSanitizer.
bool AllocationCount::countsMalloc() {
#ifdef AMBERLOW_COUNTS_MALLOC
    return true;
#else
    return false;
#endif
}
