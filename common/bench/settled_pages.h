#pragma once
// The pages a step and its bare loop start on. On a virtual machine the first
// touch of memory the host has taken back costs more than many a step's own
// work, and varies from run to run: a pair of which one side meets fresh
// pages and the other reused ones measures the pages, not the work. Each side
// of a pair starts after the same settling, or both run warm (the allocator
// keeping what it was given: GLIBC_TUNABLES=glibc.malloc.mmap_max=0:
// glibc.malloc.trim_threshold=68719476736).
#include <cstddef>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace bench_support {

// The system's free pages as a step finds them after a run that gave back as
// much: the block touched page by page (huge pages asked for, as the rows'
// room asks) and unmapped.
inline void settleFreshPages(std::size_t bytes) {
#if defined(__linux__)
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    madvise(p, bytes, MADV_HUGEPAGE);
    for (std::size_t at = 0; at < bytes; at += 4096) static_cast<volatile char*>(p)[at] = 1;
    munmap(p, bytes);
#else
    (void)bytes;
#endif
}

}  // namespace bench_support
