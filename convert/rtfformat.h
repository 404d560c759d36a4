#pragma once
// A rich-text document (RTF), which word processors open: a font table with
// the style's font, a colour table with every element's colour, the page in
// the background element's colour, then the source one paragraph (\par) per
// line, each marked element a group of its colour and font flags. Control
// words end their lines with LF; the document ends with a closing brace and
// LF.

#include "convert/markup.h"
#include "convert/page.h"
#include "convert/rtftext.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lanterna {

// The \fs value (half-points) of each HTML font size, 1 to 7: 8, 10, 12, 14,
// 18, 24 and 36 points. 0 and below take size 1's, above 7 size 7's.
inline constexpr std::array<int, 7> RtfHalfPointsOfHtmlSize{16, 20, 24, 28, 36, 48, 72};

int RtfHalfPoints(int htmlFontSize);

// The elements a coloured document marks, in the order of their colours.
inline constexpr std::array RtfMarkedElements{
    StyleElement::Comment, StyleElement::Reserved,  StyleElement::Symbol,    StyleElement::String,
    StyleElement::Number,  StyleElement::Assembler, StyleElement::Directive,
};

// The place of `element`'s colour in the colour table. The table's first
// entry is the reader's own colour; then come the text colour (the
// identifiers'), the page colour (the background's), and the marked
// elements' in RtfMarkedElements order. Those of the page come from the
// page's settings, the others from the style's looks.
int RtfColorIndex(StyleElement element);

// The colour table's entries of the marked elements of `looks` that
// `syntax` marks: the last ones only the modern syntax marks.
std::string RtfMarkedColors(const ElementLooks& looks, Syntax syntax = Syntax::Classic);

// Each marked element as "{" + its flags' control words + its \cfN, up to "}".
MarkupTable RtfMarkup(const ElementLooks& looks);

struct RtfFormat {
    using Text = RtfText;
    static constexpr std::string_view Extension = ".rtf";
    static constexpr std::string_view LineEnd = "\\par\n";

    static std::optional<MarkupTable> MarkupOf(const ElementLooks& looks)
    {
        return RtfMarkup(looks);
    }
    // The marked elements' colours, which the head's colour table ends with.
    static std::string HeadLinesOf(const ElementLooks& looks, Syntax syntax)
    {
        return RtfMarkedColors(looks, syntax);
    }

    static void PutHead(OutputBuffer& out, const PageRequest& request, const PageExtras& extras);
    // A group left open by a comment or asm block at the end, then the document's.
    static void PutTail(OutputBuffer& out, const PageRequest& request, const PageExtras& extras);
    static void PutLineNumber(OutputBuffer& out, std::string_view number, std::size_t padding)
    {
        out.put(std::string(padding, ' '));
        out.put(number);
        out.put(' ');
    }
};

} // namespace lanterna
