#pragma once
#include <string>
#include <string_view>

namespace lanterna {

// Appends `text` with "&", "<" and ">" written as "&amp;", "&lt;" and "&gt;".
// Nothing else changes, so a page shows its source exactly, references
// already in the source included.
void AppendEscaped(std::string& out, std::string_view text);

inline std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

} // namespace lanterna
