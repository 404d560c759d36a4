#pragma once
// Fast searches for a few byte values, 16 bytes at a time where the CPU can.
// The engine's plain paths (escaping, splitting lines) spend most of their
// time here.

#include <algorithm>
#include <array>
#include <cstddef>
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
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)),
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

// FindAnyOf3 where [first, end) may be read: fewer than 16 bytes left are
// looked at in one go through the last 16, when they lie in it.
inline const char* FindAnyOf3(const char* first, const char* p, const char* end, char a, char b,
                              char c)
{
#if defined(__SSE2__)
    if (end - p < 16 && p != end && end - first >= 16) {
        const char* const last16 = end - 16;
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last16));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(a)),
                                                      _mm_cmpeq_epi8(chunk, _mm_set1_epi8(b))),
                                         _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)));
        const int mask = _mm_movemask_epi8(hit) >> (p - last16);
        return mask ? p + __builtin_ctz(static_cast<unsigned>(mask)) : end;
    }
#else
    (void)first;
#endif
    return FindAnyOf3(p, end, a, b, c);
}

#if defined(__SSE2__)
// Bits of the bytes of `chunk` that are "&", "<" or ">".
inline int SpecialMask(__m128i chunk)
{
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('&')),
                                                       _mm_cmpeq_epi8(chunk, _mm_set1_epi8('<'))),
                                          _mm_cmpeq_epi8(chunk, _mm_set1_epi8('>'))));
}

// Lanes whose byte lies in [low, low + span].
inline __m128i InRange(__m128i bytes, char low, char span)
{
    const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(low));
    return _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(span)), shifted);
}
#endif

// First byte in [p, end) that is not a blank; `end` when there is none.
inline const char* SkipBlanks(const char* p, const char* end)
{
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const __m128i blanks = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                              _mm_set1_epi8(' '));
        const int others = ~_mm_movemask_epi8(blanks) & 0xFFFF;
        if (others)
            return p + __builtin_ctz(static_cast<unsigned>(others));
    }
#endif
    while (p != end && *p == ' ')
        ++p;
    return p;
}

// True for a blank, a digit or one of the 23 symbols "#$&'()*+,-./:;<=>@[]^{}":
// the bytes that end a run of word characters.
constexpr bool EndsWord(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || u == '#' || u == '$' || (u >= '&' && u <= '>') || u == '@' || u == '['
           || u == ']' || u == '^' || u == '{' || u == '}';
}

inline constexpr auto WordEndTable = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = EndsWord(static_cast<char>(c));
    return table;
}();

#if defined(__SSE2__)
// Bits of the bytes of `b` for which EndsWord holds.
inline int WordEndMask(__m128i b)
{
    // "&" to ">" is one stretch of symbols and digits.
    __m128i stop = InRange(b, '&', '>' - '&');
    stop = _mm_or_si128(stop, InRange(b, '#', 1)); // "#", "$"
    stop = _mm_or_si128(stop, InRange(b, ']', 1)); // "]", "^"
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(b, _mm_set1_epi8(' ')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(b, _mm_set1_epi8('@')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(b, _mm_set1_epi8('[')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(b, _mm_set1_epi8('{')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(b, _mm_set1_epi8('}')));
    return _mm_movemask_epi8(stop);
}
#endif

// First byte in [p, end) for which EndsWord holds; `end` when there is none.
// [first, end) may be read: when fewer than 16 bytes are left, the last 16
// of them are looked at in one go if they lie in it, rather than byte by
// byte, as words at the end of a line are.
inline const char* FindWordEnd(const char* first, const char* p, const char* end)
{
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const int mask = WordEndMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        if (mask)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
    if (p != end && end - first >= 16) {
        const char* const last16 = end - 16;
        const int mask = WordEndMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(last16)))
                         >> (p - last16);
        return mask ? p + __builtin_ctz(static_cast<unsigned>(mask)) : end;
    }
#else
    (void)first;
#endif
    while (p != end && !WordEndTable[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

// The line breaks ("\r" and "\n") of a text, in order, from a mask of
// them for 64 bytes at a time: the lines of a source average under 40
// bytes, and a search per line over 16-byte chunks paid a mispredicted
// loop exit for each of them.
class LineBreaks {
public:
    LineBreaks(const char* begin, const char* end)
        : begin_(begin)
        , end_(end)
        , block_(begin)
        , mask_(MaskAt(begin))
    {
    }

    // First break at or after `p`; `end` when there is none. Calls go
    // forward through the text.
    const char* next(const char* p)
    {
        for (;;) {
            const auto offset = static_cast<std::size_t>(p - block_);
            if (offset < 64) {
                const std::uint64_t ahead = mask_ >> offset;
                if (ahead != 0)
                    return p + __builtin_ctzll(ahead);
            }
            if (end_ - block_ <= 64)
                return end_;
            // Nothing from `p` to the next block.
            block_ += 64;
            mask_ = MaskAt(block_);
            p = std::max(p, block_);
        }
    }

private:
    // Bit i for a break at p + i, up to the end of the text.
    std::uint64_t MaskAt(const char* p) const
    {
#if defined(__SSE2__)
        if (end_ - p >= 64)
            return Mask64(p);
        // The last bytes are read as the end of the text's last 64, when
        // it has that many.
        if (end_ - begin_ >= 64)
            return Mask64(end_ - 64) >> (p - (end_ - 64));
#endif
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < 64 && p + i != end_; ++i)
            if (p[i] == '\r' || p[i] == '\n')
                mask |= std::uint64_t(1) << i;
        return mask;
    }

#if defined(__SSE2__)
    static std::uint64_t Mask64(const char* p)
    {
        std::uint64_t mask = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')),
                                             _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')));
            mask |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(hit))) << (16 * i);
        }
        return mask;
    }
#endif

    const char* begin_;
    const char* end_;
    // The 64 bytes mask_ covers start here.
    const char* block_;
    std::uint64_t mask_;
};

} // namespace lanterna::detail
