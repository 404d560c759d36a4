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

void PutFontTagsPage(OutputBuffer& out, PageRequest request, const StyleSnapshot& style)
{
    HighlighterState state;
    const Colouring colouring{style.markup, state};
    request.colouring = &colouring;
    PutPage(out, request);
}

void PutStyleSheetPage(OutputBuffer& out, PageRequest request, const StyleSnapshot& style)
{
    const CssMarkup css = MakeCssMarkup(style.looks);
    HighlighterState state;
    const Colouring colouring{css.markup, state, css.styleBlock};
    request.colouring = &colouring;
    PutPage(out, request);
}

void PutPlainPage(OutputBuffer& out, PageRequest request, const StyleSnapshot&)
{
    const PageSettings plain = PageSettings::Plain();
    PutPage(out, {.sourcePath = request.sourcePath,
                  .sourceText = request.sourceText,
                  .settings = plain,
                  .stamp = request.stamp,
                  .separators = request.separators});
}

PagePutter PutterOf(OutputFormat format)
{
    switch (format) {
    case OutputFormat::FontTags:
        return PutFontTagsPage;
    case OutputFormat::StyleSheet:
        return PutStyleSheetPage;
    case OutputFormat::Plain:
        return PutPlainPage;
    }
    throw Error("Unknown output format " + std::to_string(static_cast<int>(format)));
}

std::string StampOf(const PageOptions& options)
{
    if (!options.stamp)
        return CurrentGeneratorStamp();
    CheckAttributeText("Stamp", *options.stamp);
    return *options.stamp;
}

} // namespace

void ConvertText(std::string_view source, const Style& style, const PageOptions& options,
                 Sink& sink)
{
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
    out.flush();
}

} // namespace lanterna::engine
