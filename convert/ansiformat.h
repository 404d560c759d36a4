#pragma once
// Terminal colours: the source as it is, each marked element led by the
// select-graphic-rendition sequence of its colour and font flags and
// followed by a reset. Nothing is escaped, so taking the sequences out
// gives the source back. No background colour: the terminal keeps its own.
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

// The terminal markup of `looks`, colours given by `colorParameters` ("38;2;R;G;B").
MarkupTable TerminalMarkup(const ElementLooks& looks, std::string (*colorParameters)(Rgb));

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
        const Colouring* const colouring = request.colouring;
        if (colouring && colouring->state.inElement())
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
    static std::optional<MarkupTable> MarkupOf(const ElementLooks& looks)
    {
        return TerminalMarkup(looks, ColorParameters);
    }
};

struct Ansi256Format : TerminalFormat {
    // "38;5;N", N from NearestPaletteColor.
    static std::string ColorParameters(Rgb color);
    static std::optional<MarkupTable> MarkupOf(const ElementLooks& looks)
    {
        return TerminalMarkup(looks, ColorParameters);
    }
};

} // namespace lanterna
