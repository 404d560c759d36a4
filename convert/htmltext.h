#pragma once
// How the HTML formats write the text of a source: "&", "<" and ">" escaped,
// unit links as A HREF elements. The scanner takes it as its format's text
// policy; a header of its own because its short escaped copy needs the
// processor's vector headers, which only the scanning code of the engine
// takes in.

#include "convert/appendescaped.h"
#include "convert/pagetext.h"

#include <cstddef>
#include <string_view>

namespace lanterna {

struct HtmlText {
    // The most bytes one source byte becomes: "&" is written "&amp;".
    static constexpr std::size_t MostGrowth = 5;
    static constexpr bool Escapes = true;
    // Plain text (blanks, words, digits) holds nothing to escape.
    static constexpr bool EscapesPlain = false;
    static constexpr std::string_view LinkClose = "</A>";

    // `text` escaped at `p`, which has room for MostGrowth times `text`, and
    // the readable source goes on to `readable`. Returns the end.
    [[gnu::always_inline]] static char* AppendEscaped(char* p, std::string_view text,
                                                      const char* readable)
    {
#if LANTERNA_SSE2
        if (char* end = detail::StoreShortUnescaped<detail::SpecialMask>(p, text, readable))
            return end;
#else
        (void)readable;
#endif
        return lanterna::AppendEscaped(p, text);
    }

    static void PutEscaped(OutputBuffer& out, std::string_view text)
    {
        out.putEscaped(text);
    }

    // The opening tag of a link to `href`, written as an attribute value in
    // double quotes.
    static void PutLinkOpen(OutputBuffer& out, std::string_view href)
    {
        out.put("<A HREF=\"");
        for (;;) {
            const auto quote = href.find('"');
            out.putEscaped(href.substr(0, quote));
            if (quote == std::string_view::npos)
                break;
            out.put("&quot;");
            href.remove_prefix(quote + 1);
        }
        out.put("\">");
    }
};

} // namespace lanterna
