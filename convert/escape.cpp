#include "convert/escape.h"

namespace lanterna {

void AppendEscaped(std::string& out, std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* chunk = p;
    for (; p != end; ++p) {
        const char* entity;
        switch (*p) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        default: continue;
        }
        out.append(chunk, p);
        out.append(entity);
        chunk = p + 1;
    }
    out.append(chunk, end);
}

} // namespace lanterna
