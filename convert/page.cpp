#include "convert/page.h"

#include "convert/anchorclash.h"
#include "convert/formats.h"
#include "convert/sitelook.h"
#include "convert/sitepage.h"
#include "convert/sourcelines.h"
#include "support/paths.h"
#include "support/memoryhint.h"
#include "support/readfile.h"
#include "support/ascii.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace lanterna {

namespace {

std::size_t CountSourceLines(std::string_view text)
{
    std::size_t count = 0;
    ForEachSourceLine(text, [&](std::string_view) { ++count; });
    return count;
}

// The element a line starts inside: the comment, directive, asm block or
// string an earlier line left open.
std::optional<StyleElement> RunningElement(const HighlighterState& state)
{
    if (!state.inElement())
        return std::nullopt;
    return state.openElement();
}

// Each line's number, right-aligned to the widest of the page and written
// as the format writes it. It shows in the text colour: a line that starts
// inside a comment or an asm block closes that element's tags around its
// number and opens them again after it. A painted line starts with them
// closed, and its frame opens them after the number.
template <class Format>
class LineNumbers {
public:
    explicit LineNumbers(std::size_t count)
        : width_(std::to_string(count).size())
    {
    }

    void putNext(OutputBuffer& out, const Colouring& colouring)
    {
        const auto running = RunningElement(colouring.state);
        const bool open = running && !colouring.markup.paintsLines();
        if (open)
            out.put(colouring.markup.close(*running));
        countOn();
        const std::string_view number = digits_;
        Format::PutLineNumber(out, number, width_ - std::min(width_, number.size()));
        if (open)
            out.put(colouring.markup.open(*running));
    }

private:
    // The next number, counted on in its decimal text: a line costs no
    // conversion and no allocation.
    void countOn()
    {
        for (auto digit = digits_.rbegin(); digit != digits_.rend(); ++digit) {
            if (*digit != '9') {
                ++*digit;
                return;
            }
            *digit = '0';
        }
        digits_.insert(digits_.begin(), '1');
    }

    std::size_t width_;
    std::string digits_ = "0";
};

// The anchors of the declarations of each line, before the line's code, in
// a format that writes anchors.
template <class Format>
class DeclarationAnchors {
public:
    static constexpr bool Written = requires(OutputBuffer & out)
    {
        Format::PutAnchor(out, std::string_view());
    };

    explicit DeclarationAnchors(std::vector<Declaration> declarations)
        : declarations_(std::move(declarations))
    {
    }

    void putNext(OutputBuffer& out)
    {
        ++line_;
        if constexpr (Written)
            for (; next_ < declarations_.size() && declarations_[next_].line == line_; ++next_)
                Format::PutAnchor(out, declarations_[next_].name);
    }

private:
    // In line order, as FindDeclarations gives them.
    std::vector<Declaration> declarations_;
    std::size_t next_ = 0;
    std::size_t line_ = 0;
};

// The anchors of the page, when the choices ask for them and the format
// writes them; the run's sink hears of the declarations. None takes the
// name of a line's anchor (convert/anchorclash.h).
template <class Format>
std::optional<DeclarationAnchors<Format>> AnchorsOf(const PageRequest& request,
                                                    const PageExtras& extras)
{
    if constexpr (DeclarationAnchors<Format>::Written) {
        if (extras.declarationAnchors) {
            auto declarations = FindDeclarations(request.sourceText);
            if (extras.lineNumbers)
                declarations = WithoutLineAnchorNames(std::move(declarations),
                                                      CountSourceLines(request.sourceText));
            if (extras.declarations)
                extras.declarations(request.sourcePath, declarations);
            return DeclarationAnchors<Format>(std::move(declarations));
        }
    }
    return std::nullopt;
}

// The defaults add nothing, so a request without extras reads as one with them.
const PageExtras NoExtras;

template <class Format>
void PutSourceLines(OutputBuffer& out, const PageRequest& request, const PageExtras& extras)
{
    const Colouring* const colouring = request.colouring;
    if (colouring) {
        LineHighlighter(colouring->markup, colouring->state, request.sourceText, extras.format,
                        extras.syntax)
            .putText(request.sourceText, out, Format::LineEnd);
        return;
    }
    ForEachSourceLine(request.sourceText, [&](std::string_view line) {
        Format::Text::PutEscaped(out, line);
        out.put(Format::LineEnd);
    });
}

template <class Format>
void PutPublishedLines(OutputBuffer& out, const PageRequest& request, const PageExtras& extras)
{
    // A plain page goes through the highlighter too, with tags that are all
    // empty: it then writes each line escaped only, and still finds the
    // unit names.
    const MarkupTable noTags;
    HighlighterState plainState;
    const Colouring plain{noTags, plainState};
    const Colouring& colouring = request.colouring ? *request.colouring : plain;
    std::optional<UnitLinker> units;
    if (extras.unitLink || extras.includeLink)
        units.emplace(extras.unitLink, extras.includeLink, request.sourcePath);
    std::optional<LineNumbers<Format>> numbers;
    if (extras.lineNumbers)
        numbers.emplace(CountSourceLines(request.sourceText));
    const MarkupTable& markup = colouring.markup;
    const bool painted = markup.paintsLines();
    auto anchors = AnchorsOf<Format>(request, extras);
    const auto beforeLine = [&] {
        if (painted)
            out.put(markup.open(StyleElement::Background));
        if (numbers)
            numbers->putNext(out, colouring);
        if (anchors)
            anchors->putNext(out);
        if (const auto running = RunningElement(colouring.state); painted && running)
            out.put(markup.open(*running));
    };
    const std::string lineEnd = painted ? markup.close(StyleElement::Background)
                                              + std::string(Format::LineEnd)
                                        : std::string(Format::LineEnd);
    if (units || request.colouring) {
        LineHighlighter(markup, colouring.state, request.sourceText, extras.format, extras.syntax)
            .putText(request.sourceText, out, lineEnd, units ? &*units : nullptr, beforeLine);
        return;
    }
    ForEachSourceLine(request.sourceText, [&](std::string_view line) {
        beforeLine();
        Format::Text::PutEscaped(out, line);
        out.put(Format::LineEnd);
    });
}

template <class Format>
void PutPageAs(OutputBuffer& out, const PageRequest& request, const PageExtras& extras)
{
    Format::PutHead(out, request, extras);
    // A painted line needs its frame, which only the published lines give.
    const bool painted = request.colouring && request.colouring->markup.paintsLines();
    if (extras.lineNumbers || extras.unitLink || extras.includeLink || extras.declarationAnchors
        || painted)
        PutPublishedLines<Format>(out, request, extras);
    else
        PutSourceLines<Format>(out, request, extras);
    Format::PutTail(out, request, extras);
}

} // namespace

void PutLine(OutputBuffer& out, std::string_view line)
{
    out.put(line);
    out.put(HtmlFormat::LineEnd);
}

std::optional<MarkupTable> FormatMarkup(OutputFormat format, const ElementLooks& looks,
                                        bool painted)
{
    return WithFormat(format, [&]<class Format>(Format) -> std::optional<MarkupTable> {
        if constexpr (requires { Format::PaintedMarkupOf(looks); })
            if (painted)
                return Format::PaintedMarkupOf(looks);
        return Format::MarkupOf(looks);
    });
}

std::string FormatHeadLines(OutputFormat format, const ElementLooks& looks, Syntax syntax)
{
    return WithFormat(format,
                      [&]<class Format>(Format) { return Format::HeadLinesOf(looks, syntax); });
}

std::string_view FormatExtension(OutputFormat format)
{
    return WithFormat(format, []<class Format>(Format) { return Format::Extension; });
}

std::string FontLine(const PageSettings& settings, bool withFallback)
{
    const std::string face = withFallback ? FallbackFaces(settings.FontName) : settings.FontName;
    return "<FONT FACE=\"" + face + "\" SIZE=\"" + std::to_string(settings.FontSize) + "\" COLOR=\""
           + settings.TextColor + "\">";
}

std::string ContentTypeLine(std::string_view charset)
{
    return "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + std::string(charset)
           + "\">";
}

PageSettings PageSettings::Plain()
{
    return {"Tahoma", 3, "#FFFFFF", "#000000"};
}

std::string PageName(std::string_view sourcePath, std::string_view separators)
{
    return AsciiUpper(std::string(FileNamePart(sourcePath, separators)));
}

std::string PagePath(std::string_view sourcePath, std::string_view separators,
                     std::string_view extension)
{
    const auto nameStart = sourcePath.size() - FileNamePart(sourcePath, separators).size();
    const auto dot = sourcePath.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
    return std::string(sourcePath.substr(0, hasExtension ? dot : sourcePath.size()))
           + std::string(extension);
}

std::string_view SourceReader::read(const std::string& path)
{
    ReadableFile file(path);
    // Room for one byte beyond the size: the whole file comes in one read and
    // the buffer never grows for it. A file that grows meanwhile is read on
    // to its new end all the same.
    buffer_.reserve(static_cast<std::size_t>(file.size()) + 1);
    std::size_t size = 0;
    for (;;) {
        if (size == buffer_.capacity())
            buffer_.grow(size);
        const std::size_t got = file.read(buffer_.data() + size, buffer_.capacity() - size);
        if (got == 0)
            break;
        size += got;
    }
    return {buffer_.data(), size};
}

bool IsCharsetName(std::string_view name)
{
    const auto allowed = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
               || c == '.' || c == '_' || c == ':' || c == '-';
    };
    // Registered names are at most 40 characters long.
    return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), allowed);
}

void CheckCharsetName(std::string_view name)
{
    if (!IsCharsetName(name))
        throw std::invalid_argument("Invalid character set name \"" + std::string(name)
                                    + "\": use up to 40 letters, digits and . _ : - only");
}

void PutPage(OutputBuffer& out, const PageRequest& request)
{
    const PageExtras& extras = request.extras ? *request.extras : NoExtras;
    if (!extras.charset.empty())
        CheckCharsetName(extras.charset);
    if (SitePageFormat::Writes(extras)) {
        PutPageAs<SitePageFormat>(out, request, extras);
        return;
    }
    WithFormat(extras.format,
               [&]<class Format>(Format) { PutPageAs<Format>(out, request, extras); });
}

PageText BuildPage(const PageRequest& request)
{
    // A first guess at the size: markup roughly triples a source.
    OutputBuffer out(1024 + request.sourceText.size() * (request.colouring ? 3 : 1));
    PutPage(out, request);
    return out.take();
}

} // namespace lanterna
