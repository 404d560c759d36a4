#pragma once
// The escaping copy behind the highlighter's short stretches, inline in the
// scan that calls it. A header of its own rather than a part of pagetext.h:
// its vector path needs the processor's vector headers, which the users of
// OutputBuffer never need.

#include "convert/bytescan.h"

#include <cstring>
#include <string_view>

namespace lanterna {

// OutputBuffer::Append with the three escapes: "&", "<" and ">" go in as
// "&amp;", "&lt;" and "&gt;". Returns the end of the copy; `out` needs room
// for five times `text`.
inline char* AppendEscaped(char* out, std::string_view text)
{
    const auto escapeOne = [](char* to, char c) {
        switch (c) {
        case '&':
            std::memcpy(to, "&amp;", 5);
            return to + 5;
        case '<':
            std::memcpy(to, "&lt;", 4);
            return to + 4;
        case '>':
            std::memcpy(to, "&gt;", 4);
            return to + 4;
        default:
            *to = c;
            return to + 1;
        }
    };
    const char* p = text.data();
    const char* const end = p + text.size();
#if LANTERNA_SSE2
    // Sixteen bytes are stored at once, though only those before the first
    // special one count: the room for five times the rest covers the others.
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int specials = detail::SpecialMask(chunk);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        if (specials == 0) {
            out += 16;
            p += 16;
            continue;
        }
        const int plain = __builtin_ctz(static_cast<unsigned>(specials));
        out = escapeOne(out + plain, p[plain]);
        p += plain + 1;
    }
#endif
    for (; p != end; ++p)
        out = escapeOne(out, *p);
    return out;
}

} // namespace lanterna
