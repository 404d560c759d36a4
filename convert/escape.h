#pragma once
#include "convert/pagetext.h"

#include <string>
#include <string_view>

namespace lanterna {

// `text` with "&", "<" and ">" written as "&amp;", "&lt;" and "&gt;". Nothing
// else changes, so a page shows its source exactly, references already in
// the source included.
inline std::string EscapeHtml(std::string_view text)
{
    OutputBuffer out(text.size() + 16);
    out.putEscaped(text);
    return out.take().str();
}

// EscapeHtml for text that must stay on one line of the page, a path or a
// file name: control characters (line feed, carriage return and the others
// below a blank, and DEL) are written as decimal character references, so
// a page keeps its line structure whatever its source is called.
std::string EscapeHtmlInLine(std::string_view text);

} // namespace lanterna
