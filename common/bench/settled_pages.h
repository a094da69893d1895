#pragma once
// The pages a step and its bare loop start on. On a virtual machine the first
// touch of memory the host has taken back costs more than many a step's own
// work, and varies from run to run: a pair of which one side meets fresh
// pages and the other reused ones measures the pages, not the work. Each side
// of a pair starts after the same settling, or both run warm (the allocator
// keeping what it was given: GLIBC_TUNABLES=glibc.malloc.mmap_max=0:
// glibc.malloc.trim_threshold=68719476736).
#include <cstddef>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace bench_support {

// The block touched page by page (huge pages asked for, as the rows' room
// asks) and given back through the allocator, as a step gives back its rows.
// The allocator maps a block this large afresh and unmaps it when it is
// freed, so the system's free pages stand as a step finds them after a run
// that gave back as much; run warm, the allocator keeps the block, and
// whichever side runs first in the process finds warm pages as the other.
inline void settleFreshPages(std::size_t bytes) {
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, bytes);
    if (!p) return;
#if defined(__linux__)
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    for (std::size_t at = 0; at < bytes; at += 4096) static_cast<volatile char*>(p)[at] = 1;
    std::free(p);
}

}  // namespace bench_support
