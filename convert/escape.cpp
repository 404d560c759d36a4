#include "convert/escape.h"

#include "convert/bytescan.h"

namespace lanterna {

void AppendEscaped(std::string& out, std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        const char* special = detail::FindAnyOf3(p, end, '&', '<', '>');
        out.append(p, special);
        if (special == end)
            return;
        out.append(*special == '&' ? "&amp;" : *special == '<' ? "&lt;" : "&gt;");
        p = special + 1;
    }
}

} // namespace lanterna
