/*
 * Turns a style's looks into the escape sequences that open and close each element on a terminal.
 * TerminalMarkup parses an element's HTML colour and has the function it is given write the
 * parameters, in 24-bit form or as the nearest of 256 palette entries. PaintedTerminalMarkup
 * starts from that table and changes its closing tags so that the page's own colours return after
 * each element.
 */
#include "convert/ansiformat.h"

#include "convert/fontflags.h"

#include <charconv>
#include <cstdlib>

namespace lanterna {

namespace {

constexpr std::array<int, 6> CubeLevels{0, 95, 135, 175, 215, 255};

int Squared(int x)
{
    return x * x;
}

// The root is left out, as only comparisons use the result. The largest value, 3 * 255 * 255 =
// 195075, fits an int easily.
int Distance(Rgb a, int r, int g, int b)
{
    return Squared(a.r - r) + Squared(a.g - g) + Squared(a.b - b);
}

// Grey k of the ramp: 8 + 10k in each channel.
int DistanceToGrey(Rgb a, int k)
{
    const int level = 8 + 10 * k;
    return Distance(a, level, level, level);
}

// The cube level nearest `value`, by its place in CubeLevels.
int NearestLevel(int value)
{
    // The strict comparison leaves a tie with the lower level: 115 is 20 from both 95 and 135, and
    // gives place 1, which is 95.
    int best = 0;
    for (int n = 1; n < static_cast<int>(CubeLevels.size()); ++n)
        if (std::abs(CubeLevels[n] - value) < std::abs(CubeLevels[best] - value))
            best = n;
    return best;
}

// "2;R;G;B" after the layer's "38" or "48".
std::string TrueColorParameters(std::string_view layer, Rgb color)
{
    return std::string(layer) + ";2;" + std::to_string(color.r) + ";" + std::to_string(color.g)
           + ";" + std::to_string(color.b);
}

std::string PaletteColorParameters(std::string_view layer, Rgb color)
{
    return std::string(layer) + ";5;" + std::to_string(NearestPaletteColor(color));
}

std::string Sequence(std::string_view parameters)
{
    return "\x1b[" + std::string(parameters) + "m";
}

// Erase in line, to the right: the rest of the row in the current background.
constexpr std::string_view EraseToLineEnd = "\x1b[K";

} // namespace

Rgb ParseHtmlColor(std::string_view color)
{
    // Only "#" with six hex digits is read; a short form such as "#abc" or a colour name gives the
    // empty Rgb, not an error.
    if (color.size() != 7 || color[0] != '#')
        return {};
    std::array<std::uint8_t, 3> parts{};
    for (std::size_t n = 0; n < parts.size(); ++n) {
        const char* const first = color.data() + 1 + 2 * n;
        const auto [end, error] = std::from_chars(first, first + 2, parts[n], 16);
        // The test of end catches a pair such as "1g", which from_chars reads as 1 without an
        // error.
        if (error != std::errc() || end != first + 2)
            return {};
    }
    return {parts[0], parts[1], parts[2]};
}

int NearestPaletteColor(Rgb color)
{
    // The cube's nearest colour is the nearest level of each channel: the
    // squared distance is a sum over the channels.
    const int r = NearestLevel(color.r), g = NearestLevel(color.g), b = NearestLevel(color.b);
    const int cube = Distance(color, CubeLevels[r], CubeLevels[g], CubeLevels[b]);
    int grey = 0;
    for (int k = 1; k < 24; ++k)
        if (DistanceToGrey(color, k) < DistanceToGrey(color, grey))
            grey = k;
    // A tie goes to the cube. For 128, 128, 128 the cube offers 135 at distance 147 and grey 12 is
    // exact, so the result is 244; white is exact in the cube and gives 231.
    if (DistanceToGrey(color, grey) < cube)
        return 232 + grey;
    return 16 + 36 * r + 6 * g + b;
}

std::string AnsiFormat::ColorParameters(Rgb color)
{
    return TrueColorParameters("38", color);
}

std::string AnsiFormat::BackgroundParameters(Rgb color)
{
    return TrueColorParameters("48", color);
}

std::string Ansi256Format::ColorParameters(Rgb color)
{
    return PaletteColorParameters("38", color);
}

std::string Ansi256Format::BackgroundParameters(Rgb color)
{
    return PaletteColorParameters("48", color);
}

MarkupTable TerminalMarkup(const ElementLooks& looks, ColorParametersOf colorParameters)
{
    MarkupTable table;
    // Identifier and Background are not listed and keep empty tags, which PaintedTerminalMarkup
    // relies on.
    for (const StyleElement element :
         {StyleElement::Comment, StyleElement::Reserved, StyleElement::Symbol, StyleElement::String,
          StyleElement::Number, StyleElement::Assembler, StyleElement::Directive}) {
        const ElementLook& look = looks[static_cast<int>(element)];
        std::string parameters;
        // Each flag adds its parameter with a semicolon after it; the colour comes last and needs
        // none.
        for (const FontFlagFacts& facts : FontFlagTable)
            if (look.flags.has(facts.flag))
                parameters += std::string(facts.sgrParameter) + ";";
        parameters += colorParameters(ParseHtmlColor(look.color));
        const auto n = static_cast<int>(element);
        table.OpenTag[n] = Sequence(parameters);
        table.CloseTag[n] = std::string(TerminalReset);
    }
    return table;
}

MarkupTable PaintedTerminalMarkup(const ElementLooks& looks, ColorParametersOf colorParameters,
                                  ColorParametersOf backgroundParameters)
{
    MarkupTable table = TerminalMarkup(looks, colorParameters);
    const auto colorOf = [&](StyleElement element) {
        return ParseHtmlColor(looks[static_cast<int>(element)].color);
    };
    const std::string page = colorParameters(colorOf(StyleElement::Identifier)) + ";"
                             + backgroundParameters(colorOf(StyleElement::Background));
    // A plain reset would also end the page's background, so the closing tag resets and sets the
    // page's colours again in one sequence. Empty tags stay empty, as their elements open nothing.
    for (std::string& close : table.CloseTag)
        if (!close.empty())
            close = Sequence("0;" + page);
    const auto n = static_cast<int>(StyleElement::Background);
    // The erase has to follow the colours, since it fills the row with the background in force at
    // that moment.
    table.OpenTag[n] = Sequence(page) + std::string(EraseToLineEnd);
    table.CloseTag[n] = std::string(TerminalReset);
    return table;
}

} // namespace lanterna
