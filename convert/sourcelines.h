#pragma once
// Source text taken line by line, for the code of convert/ that walks a
// source: the page, the highlighter. A header of its own rather than a part
// of page.h, because the line search runs on the byte scans and so brings in
// the processor's vector headers, which the page's users never need.

#include "convert/bytescan.h"

#include <cstddef>
#include <string_view>

namespace lanterna {

// Calls `f(line)` for every line of source text, in order. Lines end at
// CR LF, lone CR or lone LF; a break at the very end adds no empty line, and a
// NUL byte ends the text.
template <typename F>
void ForEachSourceLine(std::string_view text, F&& f)
{
    // Ending the text at its first NUL leaves only CR and LF to look for
    // line by line.
    text = text.substr(0, text.find('\0'));
    const char* p = text.data();
    const char* const end = p + text.size();
    detail::LineBreaks breaks(p, end);
    while (p != end) {
        const char* start = p;
        p = breaks.next(p);
        f(std::string_view(start, static_cast<std::size_t>(p - start)));
        if (p == end)
            break;
        p += (*p == '\r' && p + 1 != end && p[1] == '\n') ? 2 : 1;
    }
}

} // namespace lanterna
