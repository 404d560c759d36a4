/*
 * Builds an RTF page's head, tail and the tags that colour its elements. PutHead writes the text
 * and page colours itself, then the marked elements' entries from RtfMarkedColors, which reach it
 * as the request's headLines. Tags name these entries by number, so both parts must keep the order
 * RtfColorIndex counts in. Closing a tag's group brings back the text colour set at the end of the
 * head.
 */
#include "convert/rtfformat.h"

#include "convert/ansiformat.h"
#include "convert/fontflags.h"

#include <algorithm>

namespace lanterna {

namespace {

// RTF's \redN\greenN\blueN of an "#RRGGBB" colour.
std::string ColorEntry(std::string_view color)
{
    const Rgb rgb = ParseHtmlColor(color);
    return "\\red" + std::to_string(rgb.r) + "\\green" + std::to_string(rgb.g) + "\\blue"
           + std::to_string(rgb.b) + ";";
}

// The page's colour as a word processor's page background: a shape's fill,
// in the 0x00BBGGRR form of a number.
std::string PageBackground(std::string_view color)
{
    const Rgb rgb = ParseHtmlColor(color);
    // "#FF8000" gives 255 + 128 * 256 + 0 = 33023.
    const long fill = rgb.r | (rgb.g << 8) | (static_cast<long>(rgb.b) << 16);
    return "{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv " + std::to_string(fill)
           + "}}}}}";
}

// A semicolon ends a name in the font table, so one inside the style's face
// goes as its code.
void PutFontName(OutputBuffer& out, std::string_view face)
{
    // "A;B" takes two passes: A and the code, then B. The last pass leaves `from` at size + 1,
    // which ends the loop even for an empty face.
    for (std::size_t from = 0; from <= face.size();) {
        const std::size_t semicolon = std::min(face.find(';', from), face.size());
        RtfText::PutEscaped(out, face.substr(from, semicolon - from));
        if (semicolon < face.size())
            out.put("\\'3b");
        from = semicolon + 1;
    }
}

} // namespace

int RtfHalfPoints(int htmlFontSize)
{
    const int size = std::clamp(htmlFontSize, 1, static_cast<int>(RtfHalfPointsOfHtmlSize.size()));
    return RtfHalfPointsOfHtmlSize[size - 1];
}

int RtfColorIndex(StyleElement element)
{
    if (element == StyleElement::Identifier)
        return 1;
    if (element == StyleElement::Background)
        return 2;
    const auto marked = std::find(RtfMarkedElements.begin(), RtfMarkedElements.end(), element);
    // Comment gets 3 and Directive 9; an element outside the list would get 10, past the table's
    // end.
    return 3 + static_cast<int>(marked - RtfMarkedElements.begin());
}

std::string RtfMarkedColors(const ElementLooks& looks, Syntax syntax)
{
    std::string entries;
    // RtfColorIndex counts skipped elements too, so only those at the end of the list may be
    // skipped, or later numbers would name the wrong colour.
    for (const StyleElement element : RtfMarkedElements)
        if (SyntaxMarks(syntax, element))
            entries += ColorEntry(looks[static_cast<int>(element)].color);
    return entries;
}

MarkupTable RtfMarkup(const ElementLooks& looks)
{
    MarkupTable table;
    for (const StyleElement element : RtfMarkedElements) {
        const auto n = static_cast<int>(element);
        std::string open = "{";
        for (const FontFlagFacts& facts : FontFlagTable)
            if (looks[n].flags.has(facts.flag))
                open += facts.rtfControlWord;
        // The space ends the control word and isn't shown: without it, the number 12 after \cf7
        // would read as \cf712.
        table.OpenTag[n] = open + "\\cf" + std::to_string(RtfColorIndex(element)) + " ";
        table.CloseTag[n] = "}";
    }
    return table;
}

void RtfFormat::PutHead(OutputBuffer& out, const PageRequest& request, const PageExtras&)
{
    const PageSettings& settings = request.settings;
    out.put("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n");
    out.put("{\\fonttbl{\\f0\\fnil ");
    PutFontName(out, settings.FontName);
    out.put(";}}\n");
    out.put("{\\colortbl;" + ColorEntry(settings.TextColor) + ColorEntry(settings.BackgroundColor));
    if (request.colouring)
        out.put(request.colouring->headLines);
    out.put("}\n");
    out.put("\\viewbksp1" + PageBackground(settings.BackgroundColor) + "\n");
    out.put("\\pard\\plain\\f0\\fs" + std::to_string(RtfHalfPoints(settings.FontSize)) + "\\cf"
            + std::to_string(RtfColorIndex(StyleElement::Identifier)) + "\n");
}

void RtfFormat::PutTail(OutputBuffer& out, const PageRequest& request, const PageExtras&)
{
    const Colouring* const colouring = request.colouring;
    // An element still open after the body needs its own brace first, or the last one would close
    // only its group.
    if (colouring && colouring->state.inElement())
        out.put("}");
    out.put("}\n");
}

} // namespace lanterna
