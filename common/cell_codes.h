#pragma once
// A run of pick cells "ddd:L " read as their codes (serial * 4 + column - 1,
// as KeyRows holds them): the inner loop of every key read, which judges and
// parses some sixty bytes a row of millions of rows. Where the processor has
// the wide instructions (AVX2) a row is judged 32 bytes at a time and parsed
// four cells at a time; elsewhere 16 bytes at a time (SSE2) or a cell at a
// time. Every way gives the same codes and the same verdict.
#include <QtGlobal>

namespace kx {

// The bytes that parseCellRun may read past the run: a buffer it reads from
// has that many bytes of room behind its last byte.
inline constexpr qsizetype kCellRunReadsPast = 8;

// The codes of the n cells in the `length` bytes at p (length 6n or 6n - 1),
// when those bytes are cells "ddd:L" with L one of H, D, V, each but the last
// followed by one blank (and the last by one when length is 6n); false when
// they are not, codes then holding anything.
bool parseCellRun(const char* p, qsizetype length, qsizetype n, quint16* codes);

// Whether parseCellRun may take the wide way where the processor has it (it
// does by default); tests hold the narrow way to the same results.
void allowWideCellRuns(bool allowed);

}  // namespace kx
