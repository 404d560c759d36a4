// Built once with the SSE2 scans and once with LANTERNA_SCALAR; the name of
// the function says which, so a build that got the wrong kind does not link.
#include "fuzz/scan_trace.h"

#include "convert/bytescan.h"

#include <cstdint>

namespace lanterna::fuzz {
namespace {

void Put(std::string& trace, char what, const char* at, const char* begin)
{
    const auto offset = static_cast<std::uint32_t>(at - begin);
    trace += what;
    trace.append(reinterpret_cast<const char*>(&offset), sizeof offset);
}

// Every hit of FindAnyOf3 in turn, alone and with the whole text readable
// (the search that looks at a short tail through the last 16 bytes).
void TraceFinds(std::string& trace, std::string_view text, char a, char b, char c)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin;;) {
        p = detail::FindAnyOf3(p, end, a, b, c);
        Put(trace, 'f', p, begin);
        if (p == end)
            break;
        ++p;
    }
    for (const char* p = begin;;) {
        p = detail::FindAnyOf3(begin, p, end, a, b, c);
        Put(trace, 'F', p, begin);
        if (p == end)
            break;
        ++p;
    }
}

// The line breaks in order, and in each line the token ends as the
// highlighter asks for them: blanks, or a word from its second byte, up to
// the line's end, with the text readable to its end.
void TraceLines(std::string& trace, std::string_view text)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    detail::LineBreaks breaks(begin, end);
    detail::TokenEnds ends(begin, end);
    for (const char* line = begin;;) {
        const char* const lineEnd = breaks.next(line);
        Put(trace, 'l', lineEnd, begin);
        for (const char* p = line; p < lineEnd;) {
            const char* next = *p == ' ' ? ends.blanksEnd(p, lineEnd)
                                         : ends.wordEnd(p + 1, lineEnd);
            Put(trace, *p == ' ' ? 'b' : 'w', next, begin);
            p = next == p ? p + 1 : next;
        }
        if (lineEnd == end)
            break;
        line = lineEnd + 1;
    }
}

} // namespace

#if LANTERNA_SSE2
std::string Sse2ScanTrace(std::string_view text)
#else
std::string ScalarScanTrace(std::string_view text)
#endif
{
    std::string trace;
    TraceFinds(trace, text, '&', '<', '>');
    TraceFinds(trace, text, '\r', '\n', '\n');
    // Three bytes the input chooses, so that any byte value is searched for.
    if (text.size() >= 3)
        TraceFinds(trace, text.substr(3), text[0], text[1], text[2]);
    TraceLines(trace, text);
    return trace;
}

} // namespace lanterna::fuzz
