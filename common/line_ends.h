#pragma once
// Where the lines of a block of a file end. A line ends at its first CR or
// LF, a CR LF being one line end, whichever the writer used: a reader finds
// each end once, so that its cost is the file's length whatever the line
// ends are.
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace kx {

inline bool isLineEndByte(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF from p on, or end: sixteen bytes at a time where the
// processor has the instructions for it.
inline const char* lineEndIn(const char* p, const char* end) {
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (ends != 0) return p + std::countr_zero(unsigned(ends));
    }
#endif
    for (; p < end; ++p)
        if (isLineEndByte(*p)) return p;
    return end;
}

// The last CR or LF before end, not before begin; nullptr when there is none.
inline const char* lastLineEndIn(const char* begin, const char* end) {
    for (const char* p = end; p > begin;)
        if (isLineEndByte(*--p)) return p;
    return nullptr;
}

}  // namespace kx
