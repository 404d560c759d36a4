#pragma once
// Fast searches for a few byte values, 16 bytes at a time where the CPU can.
// The engine's plain paths (escaping, splitting lines) spend most of their
// time here.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The vector paths need SSE2. LANTERNA_SCALAR builds the plain paths instead,
// so that they are compiled and tested on a machine that has it.
#if defined(__SSE2__) && !defined(LANTERNA_SCALAR)
#define LANTERNA_SSE2 1
#include <emmintrin.h>
#else
#define LANTERNA_SSE2 0
#endif

namespace lanterna::detail {

// Each kind of scan under names of its own, so that a program may hold both
// (the differential fuzz target does) without one standing in for the other.
#if LANTERNA_SSE2
inline namespace sse2 {
#else
inline namespace scalar {
#endif

// First byte in [p, end) equal to a, b or c; `end` when there is none.
inline const char* FindAnyOf3(const char* p, const char* end, char a, char b, char c)
{
#if LANTERNA_SSE2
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
#if LANTERNA_SSE2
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

#if LANTERNA_SSE2
// Bits of the bytes of `chunk` that are "&", "<" or ">".
inline int SpecialMask(__m128i chunk)
{
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('&')),
                                                       _mm_cmpeq_epi8(chunk, _mm_set1_epi8('<'))),
                                          _mm_cmpeq_epi8(chunk, _mm_set1_epi8('>'))));
}

// Bits of the bytes of `chunk` that a rich-text document escapes: "\\", "{",
// "}", the control bytes (the tab among them), DEL and the 8-bit bytes.
inline int RtfSpecialMask(__m128i chunk)
{
    // Taken as signed, the 8-bit bytes are below the blank as the control
    // bytes are.
    __m128i special = _mm_cmplt_epi8(chunk, _mm_set1_epi8(' '));
    special = _mm_or_si128(special, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\')));
    special = _mm_or_si128(special, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('{')));
    special = _mm_or_si128(special, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('}')));
    special = _mm_or_si128(special, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(0x7F)));
    return _mm_movemask_epi8(special);
}

// Most stretches of text are short and hold nothing to escape: when `text`
// has 16 bytes or fewer, the readable source goes on for 16 bytes from its
// start and `Specials` finds no byte to escape in them, copies it to `p` in
// one vector store and returns its end there; else nullptr.
template <int (*Specials)(__m128i)>
[[gnu::always_inline]] inline char* StoreShortUnescaped(char* p, std::string_view text,
                                                        const char* readable)
{
    if (text.size() > 16 || readable - text.data() < 16)
        return nullptr;
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
    const auto within = (1u << text.size()) - 1;
    if ((static_cast<unsigned>(Specials(chunk)) & within) != 0)
        return nullptr;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), chunk);
    return p + text.size();
}

// Lanes whose byte lies in [low, low + span].
inline __m128i InRange(__m128i bytes, char low, char span)
{
    const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(low));
    return _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(span)), shifted);
}
#endif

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

#if LANTERNA_SSE2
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

// Where runs of word characters and of blanks end, from masks of them for
// 64 bytes at a time. The scan goes from token to token, and each token's
// end is where the next one starts: a search over 16 bytes per token put the
// load, a dozen vector steps and the mask's move on that chain; a bit
// search in a mask made ahead takes two steps.
class TokenEnds {
public:
    // [begin, end) may be read; every search starts at or after `begin`.
    TokenEnds(const char* begin, const char* end)
        : begin_(begin)
        , end_(end)
    {
        load(begin);
    }

    // First byte in [p, limit) for which EndsWord holds; `limit` when there
    // is none. `limit` at most the end of what may be read.
    const char* wordEnd(const char* p, const char* limit) { return next(p, limit, wordEnds_); }

    // First byte in [p, limit) that is not a blank; `limit` when there is
    // none.
    const char* blanksEnd(const char* p, const char* limit) { return next(p, limit, nonBlanks_); }

private:
    // First set bit of `mask` (one of the members) at or after `p`.
    const char* next(const char* p, const char* limit, const std::uint64_t& mask)
    {
        for (;;) {
            const auto offset = static_cast<std::size_t>(p - block_);
            if (offset < 64) {
                const std::uint64_t ahead = mask >> offset;
                if (ahead != 0)
                    return std::min(p + __builtin_ctzll(ahead), limit);
                p = block_ + 64;
            }
            if (p >= limit)
                return limit;
            load(p);
        }
    }

    // The masks of the 64 bytes from `p`, at or before the end of what may
    // be read; bits past that end are clear in wordEnds_ and set in
    // nonBlanks_. Inline in every caller: a scanner set up for each line
    // loads its first block once per line, and a call there cost a line
    // highlighted alone about 4% of its time.
    [[gnu::always_inline]] void load(const char* p)
    {
        block_ = p;
        if (end_ - p >= 64) {
            masks(p, wordEnds_, nonBlanks_);
        } else if (end_ - begin_ >= 64) {
            // The last bytes, as the end of the last 64.
            const auto skip = static_cast<int>(p - (end_ - 64));
            masks(end_ - 64, wordEnds_, nonBlanks_);
            wordEnds_ >>= skip;
            nonBlanks_ = nonBlanks_ >> skip | ~(~std::uint64_t(0) >> skip);
        } else {
            wordEnds_ = 0;
            nonBlanks_ = ~std::uint64_t(0);
            for (int i = 0; i < 64 && p + i != end_; ++i) {
                wordEnds_ |= std::uint64_t(WordEndTable[static_cast<unsigned char>(p[i])]) << i;
                if (p[i] == ' ')
                    nonBlanks_ &= ~(std::uint64_t(1) << i);
            }
        }
    }

    static void masks(const char* p, std::uint64_t& wordEnds, std::uint64_t& nonBlanks)
    {
        wordEnds = 0;
        nonBlanks = 0;
#if LANTERNA_SSE2
        for (int i = 0; i < 4; ++i) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const auto blanks =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '))));
            wordEnds |= std::uint64_t(static_cast<unsigned>(WordEndMask(chunk))) << (16 * i);
            nonBlanks |= std::uint64_t(~blanks & 0xFFFF) << (16 * i);
        }
#else
        for (int i = 0; i < 64; ++i) {
            wordEnds |= std::uint64_t(WordEndTable[static_cast<unsigned char>(p[i])]) << i;
            nonBlanks |= std::uint64_t(p[i] != ' ') << i;
        }
#endif
    }

    const char* const begin_;
    const char* const end_;
    // The 64 bytes the masks cover start here.
    const char* block_;
    std::uint64_t wordEnds_ = 0;
    std::uint64_t nonBlanks_ = 0;
};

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
#if LANTERNA_SSE2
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

#if LANTERNA_SSE2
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

    // Read only by the vector paths.
    [[maybe_unused]] const char* begin_;
    const char* end_;
    // The 64 bytes mask_ covers start here.
    const char* block_;
    std::uint64_t mask_;
};

} // namespace sse2 or scalar
} // namespace lanterna::detail
