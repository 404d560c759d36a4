#pragma once
// Terminal colours: the source as it is, each marked element led by the
// select-graphic-rendition sequence of its colour and font flags and
// followed by a reset. Nothing is escaped, so taking the sequences out
// gives the source back. No background colour unless the run asks for the
// style's to be painted: the terminal keeps its own.
// AnsiFormat writes 24-bit colours (ESC[38;2;R;G;Bm), Ansi256Format the
// nearest colour of the 256-colour palette (ESC[38;5;Nm).

#include "convert/markup.h"
#include "convert/page.h"
#include "convert/pagetext.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lanterna {

// The text of a terminal format: no escapes, no links.
struct TerminalText {
    static constexpr std::size_t MostGrowth = 1;
    static constexpr bool Escapes = false;
    static constexpr bool EscapesPlain = false;
    static constexpr std::string_view LinkClose = {};

    static char* AppendEscaped(char* p, std::string_view text, const char*)
    {
        return OutputBuffer::Append(p, text);
    }
    static void PutEscaped(OutputBuffer& out, std::string_view text) { out.put(text); }
    static void PutLinkOpen(OutputBuffer&, std::string_view) { }
};

// What closes every marked element: all attributes back to the terminal's.
inline constexpr std::string_view TerminalReset = "\x1b[0m";

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// "#RRGGBB" as its three parts; anything else is black.
Rgb ParseHtmlColor(std::string_view color);

// The index, 16 to 255, of the palette colour nearest `color`: of the
// 6x6x6 cube (levels 0, 95, 135, 175, 215, 255; index 16 + 36r + 6g + b)
// and the grey ramp (8 + 10k, index 232 + k), the one at the least squared
// distance in RGB, the cube's on a tie. The 16 system colours are left out:
// every terminal shows them differently.
int NearestPaletteColor(Rgb color);

// The parameters that set a colour, as a format writes them: "38;2;R;G;B".
using ColorParametersOf = std::string (*)(Rgb);

// The terminal markup of `looks`, colours given by `colorParameters` ("38;2;R;G;B").
MarkupTable TerminalMarkup(const ElementLooks& looks, ColorParametersOf colorParameters);

// TerminalMarkup painting the style's Background colour, given by
// `backgroundParameters` ("48;2;R;G;B"), behind every line, and its plain
// text in the Identifier colour: the terminal's own text colour may not
// show on the style's background. The Background element's tags open and
// close each line: the two colours, then ESC[K, which fills the row to the
// terminal's edge with the background (written at the start of the line,
// where no pending wrap of a line as wide as the terminal can make it erase
// the last character; less -R drops it and paints behind the text only);
// and a reset before the line end, so that a line cut short leaves the
// terminal clean and a scrolling terminal does not fill its new row with
// the colour. Each element closes with a reset and the two colours again.
MarkupTable PaintedTerminalMarkup(const ElementLooks& looks, ColorParametersOf colorParameters,
                                  ColorParametersOf backgroundParameters);

// What the terminal formats share: no frame but a reset when the file ends
// inside a marked element, line numbers without anchors, LF line ends.
struct TerminalFormat {
    using Text = TerminalText;
    static constexpr std::string_view Extension = ".ans";
    static constexpr std::string_view LineEnd = "\n";

    static std::string HeadLinesOf(const ElementLooks&, Syntax) { return {}; }
    static void PutHead(OutputBuffer&, const PageRequest&, const PageExtras&) { }
    static void PutTail(OutputBuffer& out, const PageRequest& request, const PageExtras&)
    {
        // A painted page's every line ends with a reset already.
        const Colouring* const colouring = request.colouring;
        if (colouring && !colouring->markup.paintsLines() && colouring->state.inElement())
            out.put(TerminalReset);
    }
    static void PutLineNumber(OutputBuffer& out, std::string_view number, std::size_t padding)
    {
        out.put(std::string(padding, ' '));
        out.put(number);
        out.put(' ');
    }
};

struct AnsiFormat : TerminalFormat {
    // "38;2;R;G;B".
    static std::string ColorParameters(Rgb color);
    // "48;2;R;G;B".
    static std::string BackgroundParameters(Rgb color);
    static std::optional<MarkupTable> MarkupOf(const ElementLooks& looks)
    {
        return TerminalMarkup(looks, ColorParameters);
    }
    static MarkupTable PaintedMarkupOf(const ElementLooks& looks)
    {
        return PaintedTerminalMarkup(looks, ColorParameters, BackgroundParameters);
    }
};

struct Ansi256Format : TerminalFormat {
    // "38;5;N", N from NearestPaletteColor.
    static std::string ColorParameters(Rgb color);
    // "48;5;N", N as for ColorParameters.
    static std::string BackgroundParameters(Rgb color);
    static std::optional<MarkupTable> MarkupOf(const ElementLooks& looks)
    {
        return TerminalMarkup(looks, ColorParameters);
    }
    static MarkupTable PaintedMarkupOf(const ElementLooks& looks)
    {
        return PaintedTerminalMarkup(looks, ColorParameters, BackgroundParameters);
    }
};

} // namespace lanterna
