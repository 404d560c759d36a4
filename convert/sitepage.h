#pragma once
// The published --css page (PageChoices::site with css): an HTML5 page
// whose style sheet carries the face, colours and link colour the FONT tags
// carry elsewhere, and whose line numbers stay out of selected text, so that
// copying the page gives the source back.

#include "convert/htmlformat.h"

#include <string_view>

namespace lanterna {

struct SitePageFormat : HtmlFormat {
    // Whether `choices` ask for this page rather than their format's.
    static bool Writes(const PageChoices& choices)
    {
        return choices.site && choices.css && choices.format == OutputFormat::Html;
    }

    static void PutHead(OutputBuffer& out, const PageRequest& request, const PageExtras& extras);
    static void PutTail(OutputBuffer& out, const PageRequest& request, const PageExtras& extras);

    // The anchor L<n> drawing `number`, `padding` blanks before it and a
    // blank after it, from its DATA-N attribute (SitePageRules' .ln rules):
    // it holds no text of its own.
    static void PutLineNumber(OutputBuffer& out, std::string_view number, std::size_t padding)
    {
        static constexpr std::string_view Before = "<A NAME=\"L",
                                          Between = "\" CLASS=\"ln\" DATA-N=\"", After = " \"></A>";
        static_assert(Before.size() + Between.size() + After.size() + 3 * 20
                      <= OutputBuffer::MostRoom);
        char* p =
            out.room(Before.size() + Between.size() + After.size() + 2 * number.size() + padding);
        p = OutputBuffer::Append(p, Before);
        p = OutputBuffer::Append(p, number);
        p = OutputBuffer::Append(p, Between);
        p = std::fill_n(p, padding, ' ');
        p = OutputBuffer::Append(p, number);
        p = OutputBuffer::Append(p, After);
        out.commit(p);
    }
};

} // namespace lanterna
