/*
 * Writes what surrounds the source on a page whose look comes from a style sheet. PutHead must run
 * before the source lines, since it opens the PRE they go into, and PutTail after them. Both
 * append to the caller's OutputBuffer.
 */
#include "convert/sitepage.h"

#include "convert/escape.h"
#include "convert/sitelook.h"
#include "convert/stamp.h"

namespace lanterna {

namespace {

// From the doctype to the rule above the source. The character set comes
// first, within the bytes a browser reads before it settles on one.
void PutPageHead(OutputBuffer& out, const PageRequest& request, const PageExtras& extras)
{
    const std::string name = EscapeHtmlInLine(HeadingName(request, extras));
    PutLine(out, "<!DOCTYPE html>");
    PutLine(out, "<HTML>");
    PutLine(out, "<HEAD>");
    if (!extras.charset.empty())
        PutLine(out, "<META CHARSET=\"" + extras.charset + "\">");
    PutLine(out, "<META NAME=\"viewport\" CONTENT=\"width=device-width, initial-scale=1\">");
    PutLine(out, "<TITLE>" + EscapeHtmlInLine(PageTitle(request, extras)) + "</TITLE>");
    PutLine(out, GeneratorLine(request.stamp));
    PutLine(out, "<STYLE TYPE=\"text/css\">");
    // Each rule already ends in the LineEnd passed here, so put adds none, unlike PutLine.
    out.put(SitePageRules(request.settings, request.linkColour, HtmlFormat::LineEnd));
    PutLine(out, "</STYLE>");
    if (request.colouring)
        out.put(request.colouring->headLines);
    PutLine(out, "</HEAD>");
    PutLine(out, "<BODY>");
    PutLine(out, "<A NAME=" + name + "><CENTER><H3>" + name + "</H3></CENTER></A>");
    PutTrail(out, request, extras);
    PutLine(out, "<HR>");
}

} // namespace

void SitePageFormat::PutHead(OutputBuffer& out, const PageRequest& request,
                             const PageExtras& extras)
{
    // A fragment starts at the PRE and so brings no .ln rules: numbers written by PutLineNumber
    // show only if the surrounding page defines them.
    if (!extras.fragment)
        PutPageHead(out, request, extras);
    PutLine(out, "<PRE>");
}

void SitePageFormat::PutTail(OutputBuffer& out, const PageRequest&, const PageExtras& extras)
{
    PutPageEnd(out, extras);
}

} // namespace lanterna
