/*
 * Writes the HTML that goes around a page's highlighted source, in two halves that have to match:
 * what the head leaves open, the tail closes in reverse order. A full page leaves HTML, BODY, PRE
 * and a FONT element open for the source lines, a fragment only PRE and FONT. Both halves read the
 * same fragment choice, so they must be given the same extras.
 */
#include "convert/htmlformat.h"

#include "convert/escape.h"
#include "convert/sitelook.h"
#include "convert/stamp.h"
#include "support/paths.h"

namespace lanterna {

namespace {

// From <HTML> to the rule above the source.
void PutPageHead(OutputBuffer& out, const PageRequest& request, const PageExtras& extras,
                 const std::string& fontLine)
{
    const std::string name = EscapeHtmlInLine(HeadingName(request, extras));
    PutLine(out, "<HTML>");
    PutLine(out, "<HEAD>");
    PutLine(out, "<TITLE>" + EscapeHtmlInLine(PageTitle(request, extras)) + "</TITLE>");
    PutLine(out, GeneratorLine(request.stamp));
    if (!extras.charset.empty())
        PutLine(out, ContentTypeLine(extras.charset));
    // These lines go out as they are, with no line end added, so they have to bring their own.
    if (request.colouring)
        out.put(request.colouring->headLines);
    PutLine(out, "</HEAD>");
    PutLine(out, BodyLine(request.settings, extras.site ? request.linkColour : ""));
    PutLine(out, fontLine);
    PutLine(out, "<A NAME=" + name + "><CENTER><H3>" + name + "</H3></CENTER></A>");
    PutTrail(out, request, extras);
    PutLine(out, "</FONT>");
    PutLine(out, "<HR>");
}

} // namespace

std::string_view PageTitle(const PageRequest& request, const PageExtras& extras)
{
    if (extras.titleFromName)
        return FileNamePart(request.sourcePath, request.separators);
    return request.sourcePath;
}

void PutPageEnd(OutputBuffer& out, const PageExtras& extras)
{
    PutLine(out, "</PRE>");
    if (extras.fragment)
        return;
    PutLine(out, "</BODY>");
    PutLine(out, "</HTML>");
}

std::string HeadingName(const PageRequest& request, const PageExtras& extras)
{
    if (extras.titleFromName)
        return std::string(FileNamePart(request.sourcePath, request.separators));
    return PageName(request.sourcePath, request.separators);
}

void PutTrail(OutputBuffer& out, const PageRequest& request, const PageExtras& extras)
{
    if (!extras.trail)
        return;
    // A trail function may still return nothing for this source, and then no line is written.
    if (const auto trail = extras.trail(request.sourcePath))
        PutLine(out, TrailLine(*trail));
}

void HtmlFormat::PutHead(OutputBuffer& out, const PageRequest& request, const PageExtras& extras)
{
    // Built once and used twice: the heading's FONT element is closed before the rule, so the
    // source needs one of its own inside PRE.
    const std::string fontLine = FontLine(request.settings, extras.site);
    if (!extras.fragment)
        PutPageHead(out, request, extras, fontLine);
    PutLine(out, "<PRE>");
    PutLine(out, fontLine);
}

void HtmlFormat::PutTail(OutputBuffer& out, const PageRequest&, const PageExtras& extras)
{
    PutLine(out, "</FONT>");
    PutPageEnd(out, extras);
}

} // namespace lanterna
