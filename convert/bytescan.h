#pragma once
// Fast searches for a few byte values, 16 bytes at a time where the CPU can.
// The engine's plain paths (escaping, splitting lines) spend most of their
// time here.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lanterna::detail {

// First byte in [p, end) equal to a, b or c; `end` when there is none.
inline const char* FindAnyOf3(const char* p, const char* end, char a, char b, char c)
{
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)),
                                         _mm_cmpeq_epi8(chunk, vc));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p != end && *p != a && *p != b && *p != c)
        ++p;
    return p;
}

// First CR or LF in [p, end); `end` when there is none.
inline const char* FindLineBreak(const char* p, const char* end)
{
    return FindAnyOf3(p, end, '\r', '\n', '\n');
}

} // namespace lanterna::detail
