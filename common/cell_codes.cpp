#include "common/cell_codes.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#define KALVEX_NARROW_CELLS 1
#if defined(__GNUC__) && !defined(__clang__)
#define KALVEX_WIDE_CELLS 1
#endif
#endif

namespace kx {

namespace {

// The column less one of a pick letter (H 0, D 1, V 2), 3 for any other byte.
struct LetterCodes {
    std::array<quint8, 256> code{};
    constexpr LetterCodes() {
        for (quint8& c : code) c = 3;
        code[std::size_t('H')] = 0;
        code[std::size_t('D')] = 1;
        code[std::size_t('V')] = 2;
    }
};
constexpr LetterCodes kLetterCodes;

// Cell "ddd:L" at p as its code: serial * 4 + column - 1.
bool cellCode(const char* p, quint16& code) {
    const unsigned d0 = unsigned(p[0] - '0'), d1 = unsigned(p[1] - '0'), d2 = unsigned(p[2] - '0');
    const unsigned column = kLetterCodes.code[static_cast<unsigned char>(p[4])];
    code = quint16((d0 * 100 + d1 * 10 + d2) * 4 + column);
    return (d0 <= 9) & (d1 <= 9) & (d2 <= 9) & (p[3] == ':') & (column <= 2);
}

// A cell at a time: n cells "ddd:L " from p on as their codes, false when
// one is no such cell. Eight bytes of a cell are read at once (in the order
// they stand in memory), its faults gathered into one word.
bool blankEndedCellCodes(const char* p, qsizetype n, quint16* codes) {
    if constexpr (std::endian::native != std::endian::little) {
        bool good = true;
        for (qsizetype j = 0; j < n; ++j, p += 6) good &= cellCode(p, codes[j]) & (p[5] == ' ');
        return good;
    } else {
        quint64 faults = 0;
        for (qsizetype j = 0; j < n; ++j, p += 6) {
            quint64 v = 0;
            std::memcpy(&v, p, sizeof v);
            const quint64 digits = v & 0xFFFFFF;
            // ":" and " " where they stand, a high half of 3 in each digit,
            // and a low half of at most 9: 6 more leaves the high half 3
            faults |= ((v ^ 0x20003A303030) & 0xFF00FFF0F0F0) | (((digits + 0x060606) ^ 0x303030) & 0xF0F0F0);
            const unsigned column = kLetterCodes.code[std::size_t((v >> 32) & 0xFF)];
            faults |= column & (column >> 1);  // 3: no pick letter
            const quint64 d = digits - 0x303030;
            codes[j] =
                quint16((unsigned(d & 0xFF) * 100 + unsigned((d >> 8) & 0xFF) * 10 + unsigned((d >> 16) & 0xFF)) * 4 +
                        column);
        }
        return faults == 0;
    }
}

bool cellAtATime(const char* p, qsizetype length, qsizetype n, quint16* codes) {
    // every cell but the last has its blank and the next cell behind it
    const bool good = blankEndedCellCodes(p, n - 1, codes);
    const char* last = p + (n - 1) * 6;
    return good && cellCode(last, codes[n - 1]) && (length != n * 6 || last[5] == ' ');
}

// What each byte of a block must be when the block's first byte stands at
// place `phase` (0–5) of its "ddd:L " cell: the byte less `base` is at most
// `most` (a digit: "0" and 9; the ":" and the blank: themselves and 0; the
// letter: anything, judged apart), and `notLetter` is 0xFF where no letter
// stands.
template <int Width>
struct CellPattern {
    alignas(32) quint8 base[6][Width]{};
    alignas(32) quint8 most[6][Width]{};
    alignas(32) quint8 notLetter[6][Width]{};
    constexpr CellPattern() {
        for (int phase = 0; phase < 6; ++phase)
            for (int i = 0; i < Width; ++i) {
                const int place = (phase + i) % 6;
                base[phase][i] = place < 3 ? '0' : place == 3 ? ':' : place == 5 ? ' ' : 0;
                most[phase][i] = place < 3 ? 9 : place == 4 ? 0xFF : 0;
                notLetter[phase][i] = place == 4 ? 0 : 0xFF;
            }
    }
};

#if defined(KALVEX_NARROW_CELLS)
constexpr CellPattern<16> kNarrowPattern;

__m128i narrowRow(const quint8 (&m)[16]) { return _mm_load_si128(reinterpret_cast<const __m128i*>(m)); }

// Whether the `length` bytes at p (at least sixteen) are cells, sixteen
// bytes judged at once, the last sixteen overlapping the ones before.
bool narrowCellBytes(const char* p, qsizetype length) {
    const __m128i h = _mm_set1_epi8('H'), d = _mm_set1_epi8('D'), v = _mm_set1_epi8('V');
    __m128i good = _mm_set1_epi8(-1);
    const auto judge = [&](qsizetype at, int phase) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        const __m128i t = _mm_sub_epi8(bytes, narrowRow(kNarrowPattern.base[phase]));
        const __m128i inRange = _mm_cmpeq_epi8(_mm_min_epu8(t, narrowRow(kNarrowPattern.most[phase])), t);
        const __m128i letter = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, h), _mm_cmpeq_epi8(bytes, d)),
                                            _mm_or_si128(_mm_cmpeq_epi8(bytes, v), narrowRow(kNarrowPattern.notLetter[phase])));
        good = _mm_and_si128(good, _mm_and_si128(inRange, letter));
    };
    qsizetype at = 0;
    // sixteen bytes on, a cell's place is four on (16 = 2 * 6 + 4)
    for (int phase = 0; at + 16 <= length; at += 16, phase = phase >= 2 ? phase - 2 : phase + 4) judge(at, phase);
    if (at < length) judge(length - 16, int((length - 16) % 6));
    return _mm_movemask_epi8(good) == 0xFFFF;
}

// The codes of n cells at p whose bytes are known to be cells.
void knownCellCodes(const char* p, qsizetype n, quint16* codes) {
    for (qsizetype j = 0; j < n; ++j, p += 6)
        codes[j] = quint16((unsigned(p[0] - '0') * 100 + unsigned(p[1] - '0') * 10 + unsigned(p[2] - '0')) * 4 +
                           kLetterCodes.code[static_cast<unsigned char>(p[4])]);
}

bool narrowCellRun(const char* p, qsizetype length, qsizetype n, quint16* codes) {
    if (length < 16) return cellAtATime(p, length, n, codes);
    if (!narrowCellBytes(p, length)) return false;
    knownCellCodes(p, n, codes);
    return true;
}
#endif

#if defined(KALVEX_WIDE_CELLS)
#pragma GCC push_options
#pragma GCC target("avx2")

constexpr CellPattern<32> kWidePattern;

__m256i wideRow(const quint8 (&m)[32]) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(m)); }

// Whether the `length` bytes at p (at least 32) are cells, 32 bytes judged
// at once, the last 32 overlapping the ones before.
bool wideCellBytes(const char* p, qsizetype length) {
    const __m256i h = _mm256_set1_epi8('H'), d = _mm256_set1_epi8('D'), v = _mm256_set1_epi8('V');
    __m256i good = _mm256_set1_epi8(-1);
    const auto judge = [&](qsizetype at, int phase) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at));
        const __m256i t = _mm256_sub_epi8(bytes, wideRow(kWidePattern.base[phase]));
        const __m256i inRange = _mm256_cmpeq_epi8(_mm256_min_epu8(t, wideRow(kWidePattern.most[phase])), t);
        const __m256i letter =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, h), _mm256_cmpeq_epi8(bytes, d)),
                            _mm256_or_si256(_mm256_cmpeq_epi8(bytes, v), wideRow(kWidePattern.notLetter[phase])));
        good = _mm256_and_si256(good, _mm256_and_si256(inRange, letter));
    };
    qsizetype at = 0;
    // 32 bytes on, a cell's place is two on (32 = 5 * 6 + 2)
    for (int phase = 0; at + 32 <= length; at += 32, phase = phase >= 4 ? phase - 4 : phase + 2) judge(at, phase);
    if (at < length) judge(length - 32, int((length - 32) % 6));
    return _mm256_movemask_epi8(good) == -1;
}

// Two cells from sixteen bytes at q whose first twelve are known to be
// cells, each as its digits and column [d0 d1 d2 c]: into the first eight
// bytes, or the last eight when `later`.
__m128i twoCellBytes(const char* q, bool later) {
    // the column of H (0x48), D (0x44) and V (0x56) by its low four bits
    const __m128i columnByNibble = _mm_setr_epi8(0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i letters = _mm_setr_epi8(0, 0, 0, 0, -128, 0, 0, 0, 0, 0, -128, 0, 0, 0, 0, 0);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i digits = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i columns = _mm_shuffle_epi8(columnByNibble, _mm_and_si128(bytes, _mm_set1_epi8(0x0F)));
    const __m128i mixed = _mm_blendv_epi8(digits, columns, letters);
    const __m128i first = _mm_setr_epi8(0, 1, 2, 4, 6, 7, 8, 10, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i last = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 2, 4, 6, 7, 8, 10);
    return _mm_shuffle_epi8(mixed, later ? last : first);
}

// Four cells' [d0 d1 d2 c] as their codes in four 32-bit lanes: weighed in
// pairs (10 d0 + d1, 4 d2 + c), and the pairs as 40 and 1.
__m128i codesOf(__m128i cellBytes) {
    const __m128i pairs = _mm_maddubs_epi16(cellBytes, _mm_setr_epi8(10, 1, 4, 1, 10, 1, 4, 1, 10, 1, 4, 1, 10, 1, 4, 1));
    return _mm_madd_epi16(pairs, _mm_setr_epi16(40, 1, 40, 1, 40, 1, 40, 1));
}

// The codes of n cells at p whose bytes are known to be cells, four at a
// time; it reads up to eight bytes past the last cell's blank.
void wideKnownCellCodes(const char* p, qsizetype n, quint16* codes) {
    qsizetype j = 0;
    for (; j + 4 <= n; j += 4, p += 24) {
        const __m128i four = codesOf(_mm_or_si128(twoCellBytes(p, false), twoCellBytes(p + 12, true)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(codes + j), _mm_packus_epi32(four, four));
    }
    if (j + 2 <= n) {
        const __m128i two = codesOf(twoCellBytes(p, false));
        const quint32 packed = quint32(_mm_cvtsi128_si32(_mm_packus_epi32(two, two)));
        std::memcpy(codes + j, &packed, sizeof packed);
        j += 2;
        p += 12;
    }
    if (j < n)
        codes[j] = quint16((unsigned(p[0] - '0') * 100 + unsigned(p[1] - '0') * 10 + unsigned(p[2] - '0')) * 4 +
                           kLetterCodes.code[static_cast<unsigned char>(p[4])]);
}

bool wideCellRun(const char* p, qsizetype length, qsizetype n, quint16* codes) {
    if (length < 32) return narrowCellRun(p, length, n, codes);
    if (!wideCellBytes(p, length)) return false;
    wideKnownCellCodes(p, n, codes);
    return true;
}

#pragma GCC pop_options
#endif

bool wideAllowed = true;

#if defined(KALVEX_WIDE_CELLS)
bool processorIsWide() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#endif

}  // namespace

bool parseCellRun(const char* p, qsizetype length, qsizetype n, quint16* codes) {
#if defined(KALVEX_WIDE_CELLS)
    if (wideAllowed && processorIsWide()) return wideCellRun(p, length, n, codes);
#endif
#if defined(KALVEX_NARROW_CELLS)
    return narrowCellRun(p, length, n, codes);
#else
    return cellAtATime(p, length, n, codes);
#endif
}

void allowWideCellRuns(bool allowed) { wideAllowed = allowed; }

}  // namespace kx
