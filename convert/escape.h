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

} // namespace lanterna
