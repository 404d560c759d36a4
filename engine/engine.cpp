/*
 * Turns a source text and a style given by value into a page in the requested format and streams
 * it to the caller's sink. ConvertText picks a putter by format and checks the style and the stamp
 * before it makes the output buffer, so a refused request leaves the sink untouched. Except for
 * the plain one, the putters pair the request with markup made from the style's snapshot, and
 * PutColouredPage attaches that markup for a single PutPage call.
 */
#include "engine/publicstyle.h"

#include "convert/cssmarkup.h"
#include "convert/page.h"
#include "convert/stamp.h"
#include "styles/pagelook.h"

namespace lanterna::engine {

namespace {

// One format's page: the request without its colouring, which the format
// adds from the style's snapshot.
using PagePutter = void (*)(OutputBuffer& out, PageRequest request, const StyleSnapshot& style);

// The request coloured by `markup`, with `headLines` in its head, in
// `format`: the whole page, or with `fragment` the HTML page's PRE block.
void PutColouredPage(OutputBuffer& out, PageRequest request, const MarkupTable& markup,
                     std::string_view headLines,
                     lanterna::OutputFormat format = lanterna::OutputFormat::Html,
                     bool fragment = false)
{
    // The request is a copy, so the pointers set below to these locals never reach the caller's
    // request; they are good only until PutPage returns.
    HighlighterState state;
    const Colouring colouring{markup, state, headLines};
    PageExtras extras;
    extras.format = format;
    extras.fragment = fragment;
    request.colouring = &colouring;
    request.extras = &extras;
    PutPage(out, request);
}

void PutFontTagsPage(OutputBuffer& out, PageRequest request, const StyleSnapshot& style)
{
    PutColouredPage(out, request, style.markup, {});
}

void PutStyleSheetPage(OutputBuffer& out, PageRequest request, const StyleSnapshot& style)
{
    // Kept in a named local because PutColouredPage takes the markup by reference and the head
    // lines as a view: both must last until the page is put.
    const CssMarkup css = MakeCssMarkup(style.looks);
    PutColouredPage(out, request, css.markup, css.styleBlock);
}

void PutPlainPage(OutputBuffer& out, PageRequest request, const StyleSnapshot&)
{
    // The request is built anew instead of passed on: the style's settings give way to the plain
    // ones, and colouring and extras keep their defaults. A field added to PageRequest does not
    // get here unless it is listed.
    const PageSettings plain = PageSettings::Plain();
    PutPage(out, {.sourcePath = request.sourcePath,
                  .sourceText = request.sourceText,
                  .settings = plain,
                  .stamp = request.stamp,
                  .separators = request.separators});
}

// Only the HTML page's PRE block.
constexpr bool PreBlockOnly = true;

void PutFontTagsFragment(OutputBuffer& out, PageRequest request, const StyleSnapshot& style)
{
    PutColouredPage(out, request, style.markup, {}, lanterna::OutputFormat::Html, PreBlockOnly);
}

void PutStyleSheetFragment(OutputBuffer& out, PageRequest request, const StyleSnapshot& style)
{
    const CssMarkup css = MakeCssMarkup(style.looks);
    PutColouredPage(out, request, css.markup, css.styleBlock, lanterna::OutputFormat::Html,
                    PreBlockOnly);
}

// The page in a format that brings its own markup of the style's looks.
void PutFormatPage(OutputBuffer& out, PageRequest request, const StyleSnapshot& style,
                   lanterna::OutputFormat format)
{
    // value() throws when the format has no markup of its own, so call this only with formats
    // FormatMarkup knows.
    const std::optional<MarkupTable> markup = FormatMarkup(format, style.looks);
    PutColouredPage(out, request, markup.value(), FormatHeadLines(format, style.looks), format);
}

void PutTerminalPage(OutputBuffer& out, PageRequest request, const StyleSnapshot& style)
{
    PutFormatPage(out, request, style, lanterna::OutputFormat::Ansi);
}

void PutTerminal256Page(OutputBuffer& out, PageRequest request, const StyleSnapshot& style)
{
    PutFormatPage(out, request, style, lanterna::OutputFormat::Ansi256);
}

void PutRtfPage(OutputBuffer& out, PageRequest request, const StyleSnapshot& style)
{
    PutFormatPage(out, request, style, lanterna::OutputFormat::Rtf);
}

PagePutter PutterOf(OutputFormat format)
{
    // A caller can cast any number to the enum, so values outside the list fall out of the switch
    // to the throw: 8, one past Rtf, gives "Unknown output format 8".
    switch (format) {
    case OutputFormat::FontTags:
        return PutFontTagsPage;
    case OutputFormat::StyleSheet:
        return PutStyleSheetPage;
    case OutputFormat::Plain:
        return PutPlainPage;
    case OutputFormat::FontTagsFragment:
        return PutFontTagsFragment;
    case OutputFormat::StyleSheetFragment:
        return PutStyleSheetFragment;
    case OutputFormat::Terminal:
        return PutTerminalPage;
    case OutputFormat::Terminal256:
        return PutTerminal256Page;
    case OutputFormat::Rtf:
        return PutRtfPage;
    }
    throw Error("Unknown output format " + std::to_string(static_cast<int>(format)));
}

std::string StampOf(const PageOptions& options)
{
    // Only an absent stamp means the current time; an empty one that was given is used as it
    // stands.
    if (!options.stamp)
        return CurrentGeneratorStamp();
    CheckAttributeText("Stamp", *options.stamp);
    return *options.stamp;
}

} // namespace

void ConvertText(std::string_view source, const Style& style, const PageOptions& options,
                 Sink& sink)
{
    // These three calls can throw for a bad format, style or stamp, so they stay ahead of the
    // first write.
    const PagePutter put = PutterOf(options.format);
    const StyleSnapshot snapshot = SnapshotOf(TableStyle(style));
    const std::string stamp = StampOf(options);
    OutputBuffer out([&sink](std::string_view bytes) { sink.write(bytes); });
    put(out,
        {.sourcePath = options.sourceName,
         .sourceText = source,
         .settings = snapshot.settings,
         .stamp = stamp},
        snapshot);
    // Hands the sink what the buffer still holds; without it the end of the page could be missing.
    out.flush();
}

std::string StyleSheetRules(const Style& style)
{
    // Going through TableStyle refuses the same styles as ConvertText. The qualifier is needed
    // because this function hides the outer one of the same name.
    return lanterna::StyleSheetRules(SnapshotOf(TableStyle(style)).looks, "\n");
}

} // namespace lanterna::engine
