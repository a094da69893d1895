#include "common/bench/heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

// The C library's own allocator, which every allocation of the process ends
// in once malloc and its kin below stand in for it: the standard library's
// operator new and Qt's strings, lists and byte arrays alike.
extern "C" {
void* __libc_malloc(std::size_t n);
void* __libc_calloc(std::size_t count, std::size_t n);
void* __libc_realloc(void* p, std::size_t n);
void* __libc_memalign(std::size_t alignment, std::size_t n);
void* __libc_valloc(std::size_t n);
void* __libc_pvalloc(std::size_t n);
void __libc_free(void* p);
}

namespace {

// A block counts with its usable size, the same when it is taken and given
// back.
std::atomic<long long> inUse{0};
std::atomic<long long> peak{0};

void* taken(void* p) {
    if (!p) return p;
    const long long size = (long long)malloc_usable_size(p);
    const long long now = inUse.fetch_add(size, std::memory_order_relaxed) + size;
    long long seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return p;
}

void givenBack(void* p) {
    if (p) inUse.fetch_sub((long long)malloc_usable_size(p), std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(std::size_t n) { return taken(__libc_malloc(n)); }
void* calloc(std::size_t count, std::size_t n) { return taken(__libc_calloc(count, n)); }
void* memalign(std::size_t alignment, std::size_t n) { return taken(__libc_memalign(alignment, n)); }
void* aligned_alloc(std::size_t alignment, std::size_t n) { return taken(__libc_memalign(alignment, n)); }
void* valloc(std::size_t n) { return taken(__libc_valloc(n)); }
void* pvalloc(std::size_t n) { return taken(__libc_pvalloc(n)); }

int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = taken(__libc_memalign(alignment, n));
    if (!p && n != 0) return ENOMEM;
    *out = p;
    return 0;
}

void* realloc(void* p, std::size_t n) {
    // the old block counts until the new one stands: a block moved is, for a
    // moment, held twice
    const long long before = p ? (long long)malloc_usable_size(p) : 0;
    void* moved = __libc_realloc(p, n);
    if (!moved) {
        if (n == 0 && p) inUse.fetch_sub(before, std::memory_order_relaxed);  // freed
        return moved;
    }
    inUse.fetch_sub(before, std::memory_order_relaxed);
    return taken(moved);
}

void free(void* p) {
    givenBack(p);
    __libc_free(p);
}

}  // extern "C"

namespace bench_support {

long long heapInUse() { return inUse.load(std::memory_order_relaxed); }
long long heapPeak() { return peak.load(std::memory_order_relaxed); }
void resetHeapPeak() { peak.store(inUse.load(std::memory_order_relaxed), std::memory_order_relaxed); }

}  // namespace bench_support
