#pragma once
// The HTML page, the default format: twelve head lines, the source lines
// between PRE tags, four closing lines, CR LF after every line. With
// PageChoices::fragment only the PRE block is written, byte for byte as the
// page holds it, for pasting into a page of one's own.

#include "convert/htmltext.h"
#include "convert/page.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace lanterna {

// The page's name in its heading and its own anchor: the file-name part of
// the source in capitals, or as written when the title comes from the name.
// Not escaped.
std::string HeadingName(const PageRequest& request, const PageExtras& extras);

// The page's title: the source path, or its file-name part when the title
// comes from the name. Not escaped.
std::string_view PageTitle(const PageRequest& request, const PageExtras& extras);

// What closes a page after its source: the PRE element, then, unless it is
// a fragment, the body and the document.
void PutPageEnd(OutputBuffer& out, const PageExtras& extras);

// The line that leads back to the index (PageExtras::trail), for between the
// heading and the rule; nothing without a trail.
void PutTrail(OutputBuffer& out, const PageRequest& request, const PageExtras& extras);

struct HtmlFormat {
    using Text = HtmlText;
    static constexpr std::string_view Extension = ".htm";
    static constexpr std::string_view LineEnd = "\r\n";

    // The markup of a style's looks that only this format has; nothing for
    // the run's own, the FONT tags or, with --css, MakeCssMarkup's.
    static std::optional<MarkupTable> MarkupOf(const ElementLooks&) { return std::nullopt; }
    // What the head needs for MarkupOf's markup: nothing.
    static std::string HeadLinesOf(const ElementLooks&, Syntax) { return {}; }

    // Everything before the first source line.
    static void PutHead(OutputBuffer& out, const PageRequest& request, const PageExtras& extras);
    // Everything after the last source line.
    static void PutTail(OutputBuffer& out, const PageRequest& request, const PageExtras& extras);

    // An empty anchor named `name`, a declaration's: the name is a Pascal
    // identifier, which needs no escape.
    static void PutAnchor(OutputBuffer& out, std::string_view name)
    {
        out.put("<A NAME=\"");
        out.put(name);
        out.put("\"></A>");
    }

    // A line's number, `padding` blanks before it, with the anchor L<n> and
    // a blank after it.
    static void PutLineNumber(OutputBuffer& out, std::string_view number, std::size_t padding)
    {
        static constexpr std::string_view Before = "<A NAME=\"L", Between = "\"></A>";
        // Two numbers and their padding, of up to 20 digits each (a 64-bit
        // count), always fit in one room.
        static_assert(Before.size() + Between.size() + 3 * 20 + 1 <= OutputBuffer::MostRoom);
        char* p = out.room(Before.size() + Between.size() + 2 * number.size() + padding + 1);
        p = OutputBuffer::Append(p, Before);
        p = OutputBuffer::Append(p, number);
        p = OutputBuffer::Append(p, Between);
        p = std::fill_n(p, padding, ' ');
        p = OutputBuffer::Append(p, number);
        *p++ = ' ';
        out.commit(p);
    }
};

} // namespace lanterna
