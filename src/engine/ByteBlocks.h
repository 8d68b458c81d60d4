#pragma once

// Sixteen Latin-1 units compared at once where the processor has SSE2 (every x86-64 one); the callers keep
// a plain loop for the rest of a text and for other processors. OSTREL_BYTE_BLOCKS tells whether the
// vectorised paths are built: the build option OSTREL_PLAIN_PATHS turns them off, so that the plain loops,
// which no x86-64 build would otherwise run, are tested too (the sanitizer preset does).

#if defined(__SSE2__) && !defined(OSTREL_PLAIN_PATHS)
#define OSTREL_BYTE_BLOCKS 1
#else
#define OSTREL_BYTE_BLOCKS 0
#endif

#if OSTREL_BYTE_BLOCKS
#include <emmintrin.h>

namespace ostrel::byteblocks {

/// 0xFF in each byte of `bytes` from `low` to `high` (both included, unsigned), 0 elsewhere.
inline __m128i inRange(__m128i bytes, char low, char high)
{
    const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8(low));
    return _mm_cmpeq_epi8(_mm_subs_epu8(offset, _mm_set1_epi8(char(high - low))), _mm_setzero_si128());
}

} // namespace ostrel::byteblocks
#endif
