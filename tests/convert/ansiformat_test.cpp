// The terminal formats' colours and markup, checked against values worked
// out by hand from the palette's cube and grey ramp.
#include "common/markupcheck.h"
#include "convert/ansiformat.h"

#include <gtest/gtest.h>

namespace lanterna {
namespace {

TEST(ParseHtmlColor, TakesHashAndSixHexDigitsOnly)
{
    const struct {
        const char* text;
        Rgb rgb;
    } cases[] = {
        {"#FF8000", {255, 128, 0}},
        {"#0a0B0c", {10, 11, 12}},
        {"#000000", {0, 0, 0}},
        {"FF8000", {}},
        {"#FF800", {}},
        {"#GG0000", {}},
        {"#FF80001", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHtmlColor(c.text), c.rgb) << c.text;
}

TEST(NearestPaletteColor, IsTheCubeOrGreyAtTheLeastSquaredDistance)
{
    const struct {
        Rgb rgb;
        int index;
    } cases[] = {
        {{0, 0, 0}, 16},        // the cube's black, not grey 8
        {{255, 255, 255}, 231}, // the cube's white
        {{255, 0, 0}, 196},     // 16 + 36 * 5
        {{0, 0, 128}, 18},      // blue to 135: 16 + 2
        {{0, 128, 0}, 28},      // 16 + 6 * 2
        {{128, 128, 128}, 244}, // grey 128 exactly: 232 + 12
        {{8, 8, 8}, 232},       // the ramp's first
        {{238, 238, 238}, 255}, // the ramp's last
        {{95, 135, 175}, 67},   // 16 + 36 + 12 + 3
        {{48, 48, 48}, 236},    // grey 48 over the cube's 95s
        {{100, 100, 80}, 59},   // the cube's (95, 95, 95): 275, grey 98: 332
        {{100, 100, 90}, 241},  // grey 98: 72, the cube's (95, 95, 95): 75
        {{47, 48, 48}, 236},    // the cube's (0, 95, 95) is far from grey 48
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestPaletteColor(c.rgb), c.index)
            << int(c.rgb.r) << "," << int(c.rgb.g) << "," << int(c.rgb.b);
}

TEST(TerminalMarkup, GivesEachMarkedElementItsFlagsAndColourAndAReset)
{
    const ElementLooks looks = test::DefaultStyleLooks();
    const MarkupTable truecolor = TerminalMarkup(looks, AnsiFormat::ColorParameters);
    const MarkupTable palette = TerminalMarkup(looks, Ansi256Format::ColorParameters);
    const struct {
        StyleElement element;
        const char* truecolorOpen;
        const char* paletteOpen;
    } cases[] = {
        {StyleElement::Comment, "\x1b[3;38;2;128;128;128m", "\x1b[3;38;5;244m"},
        {StyleElement::Reserved, "\x1b[1;38;2;0;0;128m", "\x1b[1;38;5;18m"},
        {StyleElement::Symbol, "\x1b[38;2;0;0;255m", "\x1b[38;5;21m"},
        {StyleElement::String, "\x1b[38;2;128;0;128m", "\x1b[38;5;90m"},
        {StyleElement::Number, "\x1b[38;2;255;0;0m", "\x1b[38;5;196m"},
        {StyleElement::Assembler, "\x1b[38;2;0;128;0m", "\x1b[38;5;28m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StyleElementName(c.element));
        EXPECT_EQ(truecolor.open(c.element), c.truecolorOpen);
        EXPECT_EQ(palette.open(c.element), c.paletteOpen);
        EXPECT_EQ(truecolor.close(c.element), "\x1b[0m");
        EXPECT_EQ(palette.close(c.element), "\x1b[0m");
    }
    for (const StyleElement never : {StyleElement::Background, StyleElement::Identifier}) {
        EXPECT_EQ(truecolor.open(never), "");
        EXPECT_EQ(truecolor.close(never), "");
    }
}

TEST(TerminalMarkup, UnderlineAndEveryFlagTogetherComeInTheTablesOrder)
{
    ElementLooks looks{};
    looks[static_cast<int>(StyleElement::String)] = {
        "#102030", {FontFlag::Underline, FontFlag::Bold, FontFlag::Italic}};
    EXPECT_EQ(TerminalMarkup(looks, AnsiFormat::ColorParameters).open(StyleElement::String),
              "\x1b[1;3;4;38;2;16;32;48m");
}

} // namespace
} // namespace lanterna
