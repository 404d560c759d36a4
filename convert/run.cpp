#include "convert/run.h"

#include "convert/cssmarkup.h"
#include "convert/pagefile.h"
#include "convert/sitelook.h"
#include "support/perthread.h"

#include <exception>
#include <stdexcept>
#include <filesystem>
#include <system_error>

namespace lanterna {

namespace {

// Only an existing page can be the source itself; comparing identity rather
// than names also catches another letter case, links and relative spellings.
bool PageIsSource(const std::string& sourcePath, const std::string& pagePath)
{
    std::error_code error;
    return std::filesystem::equivalent(sourcePath, pagePath, error) && !error;
}

// A page placed away from its source may be the first in its folder.
void MakePageFolder(const std::string& pagePath)
{
    const std::filesystem::path folder = std::filesystem::path(pagePath).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error)
        throw std::runtime_error("Cannot create folder " + folder.string() + ": "
                                 + error.message());
}

// Hands `put` the request of the page a run with `settings` makes of `text`,
// the source at `sourcePath`.
template <class Put>
void WithRunPage(const std::string& sourcePath, std::string_view text, const RunSettings& settings,
                 Put&& put)
{
    // A comment or asm block left open by an earlier file must not colour this one.
    HighlighterState state;
    std::optional<MarkupTable> formatMarkup;
    std::string formatHead;
    if (settings.style) {
        formatMarkup =
            FormatMarkup(settings.extras.format, settings.style->looks, settings.extras.background);
        formatHead =
            FormatHeadLines(settings.extras.format, settings.style->looks, settings.extras.syntax);
    }
    std::optional<CssMarkup> css;
    if (settings.style && settings.extras.css && !formatMarkup)
        css = MakeCssMarkup(settings.style->looks, settings.extras.syntax);
    std::optional<Colouring> colouring;
    if (formatMarkup)
        colouring.emplace(Colouring{*formatMarkup, state, formatHead});
    else if (css)
        colouring.emplace(Colouring{css->markup, state, css->styleBlock});
    else if (settings.style)
        colouring.emplace(Colouring{settings.style->markup, state});
    const PageSettings page = settings.style ? settings.style->settings : PageSettings::Plain();
    const std::string linkColour = settings.extras.site ? PageLinkColour(
                                       page, settings.style ? &settings.style->looks : nullptr)
                                                        : std::string();
    const std::string stamp = settings.stamp();
    put(PageRequest{.sourcePath = sourcePath,
                    .sourceText = text,
                    .settings = page,
                    .stamp = stamp,
                    .separators = settings.separators,
                    .colouring = colouring ? &*colouring : nullptr,
                    .extras = &settings.extras,
                    .linkColour = linkColour});
}

std::string WritePageOf(const std::string& sourcePath, const RunSettings& settings,
                        const std::string& givenPage)
{
    std::string pagePath = givenPage.empty() ? PagePath(sourcePath, settings.separators,
                                                        FormatExtension(settings.extras.format))
                                             : givenPage;
    if (!givenPage.empty())
        MakePageFolder(pagePath);
    // Nearly always there is no page yet, and one look at its place settles
    // both whether it is the source and what bits the new page keeps.
    const auto old = LookAtFile(pagePath);
    if (old && PageIsSource(sourcePath, pagePath))
        throw std::runtime_error(PageReplacesSourceMessage);
    if (settings.leftTemporaries)
        settings.leftTemporaries->clearOnce(FolderPart(pagePath, NativePathSeparators));
    // One buffer per thread, where the platform allows: ConvertFile runs on
    // several threads at once.
    SourceReader ownReader;
    SourceReader* const cached = PerThreadCache<SourceReader>();
    const std::string_view text = (cached ? *cached : ownReader).read(sourcePath);
    WithRunPage(sourcePath, text, settings, [&](const PageRequest& request) {
        // Written as it is built: memory stays at the source and one piece
        // whatever the page's size, and the page cache takes each piece while
        // it is still in the processor's cache.
        StreamPageFile(pagePath, old, WriterForSource(text.size()),
                       [&](OutputBuffer& out) { PutPage(out, request); });
    });
    return pagePath;
}

} // namespace

std::string FailureLine(const FileOutcome& outcome)
{
    if (outcome.failure.find(outcome.sourcePath) != std::string::npos)
        return outcome.failure;
    return outcome.sourcePath + ": " + outcome.failure;
}

void PutRunPage(const std::string& sourcePath, std::string_view sourceText,
                const RunSettings& settings, const PageSink& sink, PageWriter writer)
{
    WithRunPage(sourcePath, sourceText, settings, [&](const PageRequest& request) {
        StreamPage(writer, sink, [&](OutputBuffer& out) { PutPage(out, request); });
    });
}

FileOutcome ConvertFile(const std::string& sourcePath, const RunSettings& settings,
                        const std::string& pagePath)
{
    FileOutcome outcome{sourcePath, {}, {}};
    try {
        outcome.pagePath = WritePageOf(sourcePath, settings, pagePath);
    } catch (const std::exception& error) {
        outcome.failure = *error.what() ? error.what() : "Unknown error";
    }
    return outcome;
}

} // namespace lanterna
