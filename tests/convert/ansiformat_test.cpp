// The terminal formats' colours and markup, checked against values worked
// out by hand from the palette's cube and grey ramp.
#include "common/markupcheck.h"
#include "convert/ansiformat.h"
#include "convert/page.h"

#include <gtest/gtest.h>

#include <string>

namespace lanterna {
namespace {

// Digits may mix case: "#0a0B0c" gives 10, 11, 12. Five or seven digits, a missing hash, a non-hex
// letter and an empty string must each give a default Rgb, so an over-long text is refused, not
// cut to its first six digits.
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

// Each expected index comes from one of two families. A cube colour is 16 + 36r + 6g + b, each
// step 0 to 5 standing for 0, 95, 135, 175, 215 or 255; a grey is 232 + n for the level 8 + 10n.
// The nearer of the two candidates wins by the sum of squared differences: (100, 100, 80) is 25 +
// 25 + 225 = 275 from the cube's 95s but 4 + 4 + 324 = 332 from grey 98, so the cube's 59 is
// expected.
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

// The same looks go through both formats, so only the colour parameters may differ: 38;2;r;g;b
// against 38;5;index. Flags come first within the one sequence, as in 1;38;5;18 for bold #000080.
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
        // An element closes with a full reset, which ends its bold or italic along with its
        // colour.
        EXPECT_EQ(truecolor.close(c.element), "\x1b[0m");
        EXPECT_EQ(palette.close(c.element), "\x1b[0m");
    }
    // These two have no colour in the looks, so the close must be empty as well as the open: a
    // lone reset around unmarked text would be a stray sequence.
    for (const StyleElement never : {StyleElement::Background, StyleElement::Identifier}) {
        EXPECT_EQ(truecolor.open(never), "");
        EXPECT_EQ(truecolor.close(never), "");
    }
}

TEST(TerminalMarkup, UnderlineAndEveryFlagTogetherComeInTheTablesOrder)
{
    ElementLooks looks{};
    // The flags are listed out of order on purpose: underline, bold, italic here must still come
    // out as 1;3;4, ahead of the colour 16, 32, 48.
    looks[static_cast<int>(StyleElement::String)] = {
        "#102030", {FontFlag::Underline, FontFlag::Bold, FontFlag::Italic}};
    EXPECT_EQ(TerminalMarkup(looks, AnsiFormat::ColorParameters).open(StyleElement::String),
              "\x1b[1;3;4;38;2;16;32;48m");
}

// The built-in style's looks with a page colour of its own in each of the
// two elements never marked: light yellow behind dark grey.
ElementLooks PaintedLooks()
{
    ElementLooks looks = test::DefaultStyleLooks();
    looks[static_cast<int>(StyleElement::Background)].color = "#FFFFE0";
    looks[static_cast<int>(StyleElement::Identifier)].color = "#202020";
    return looks;
}

// With painting on, the Background element's tags frame the whole line, and its open tag carries
// both page colours: Identifier's as foreground, Background's as background.
TEST(PaintedTerminalMarkup, FramesEachLineAndGivesThePageColoursBackAfterEachElement)
{
    // (255, 255, 224) is nearest the cube's (255, 255, 215), 230; (32, 32, 32)
    // grey 28, 234.
    const struct {
        const char* name;
        MarkupTable markup;
        // The trailing ESC[K erases to the end of the row after the background is set, which on
        // terminals that erase with the current background carries the colour past the last
        // character.
        const char* lineOpen;
        // The leading 0 drops the element's bold or italic; the page colours must follow in the
        // same sequence, because the reset drops them too.
        const char* elementClose;
        const char* commentOpen;
    } cases[] = {
        {"ansi", AnsiFormat::PaintedMarkupOf(PaintedLooks()),
         "\x1b[38;2;32;32;32;48;2;255;255;224m\x1b[K", "\x1b[0;38;2;32;32;32;48;2;255;255;224m",
         "\x1b[3;38;2;128;128;128m"},
        {"ansi256", Ansi256Format::PaintedMarkupOf(PaintedLooks()), "\x1b[38;5;234;48;5;230m\x1b[K",
         "\x1b[0;38;5;234;48;5;230m", "\x1b[3;38;5;244m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.markup.paintsLines());
        EXPECT_EQ(c.markup.open(StyleElement::Background), c.lineOpen);
        // The line's own close is a bare reset, so the page colours do not run on past the line.
        EXPECT_EQ(c.markup.close(StyleElement::Background), "\x1b[0m");
        EXPECT_EQ(c.markup.open(StyleElement::Comment), c.commentOpen);
        for (const StyleElement element :
             {StyleElement::Comment, StyleElement::Reserved, StyleElement::Symbol,
              StyleElement::String, StyleElement::Number, StyleElement::Assembler})
            EXPECT_EQ(c.markup.close(element), c.elementClose) << StyleElementName(element);
        // Identifier's colour is already part of the line's opening, so identifiers need no tags
        // of their own.
        EXPECT_EQ(c.markup.open(StyleElement::Identifier), "");
        EXPECT_EQ(c.markup.close(StyleElement::Identifier), "");
    }
    // Page colours in the looks are not enough to turn painting on: TerminalMarkup given the same
    // looks leaves it off.
    EXPECT_FALSE(TerminalMarkup(PaintedLooks(), AnsiFormat::ColorParameters).paintsLines());
}

TEST(PaintedTerminalMarkup, PalettesBackgroundIsTheNearestColourAsTheForegroundsIs)
{
    // One colour falls to the cube and the other to the grey ramp, so a background search that
    // differed from the foreground's, or a swap of the two, would show in the indexes.
    ElementLooks looks{};
    looks[static_cast<int>(StyleElement::Background)].color = "#646450";
    looks[static_cast<int>(StyleElement::Identifier)].color = "#64645A";
    // (100, 100, 80): the cube's (95, 95, 95), 59; (100, 100, 90): grey 98, 241.
    EXPECT_EQ(Ansi256Format::PaintedMarkupOf(looks).open(StyleElement::Background),
              "\x1b[38;5;241;48;5;59m\x1b[K");
}

// The lines of a terminal page whose markup paints them, with tags that
// read as what they stand for.
std::string PaintedPage(const std::string& source, bool lineNumbers)
{
    MarkupTable markup;
    const auto tags = [&](StyleElement element, const char* open, const char* close) {
        markup.OpenTag[static_cast<int>(element)] = open;
        markup.CloseTag[static_cast<int>(element)] = close;
    };
    // Symbol, String and Number get no tags, so their text comes out bare, as the semicolon after
    // "end" does in the assembler case.
    tags(StyleElement::Background, "[L]", "[/L]");
    tags(StyleElement::Comment, "[c]", "[/c]");
    tags(StyleElement::Reserved, "[r]", "[/r]");
    tags(StyleElement::Assembler, "[a]", "[/a]");
    // A fresh state for each page keeps a comment left open by one case from colouring the next.
    HighlighterState state;
    const Colouring colouring{markup, state};
    PageExtras extras;
    extras.format = OutputFormat::Ansi;
    extras.lineNumbers = lineNumbers;
    return BuildPage({.sourcePath = "x.pas",
                      .sourceText = source,
                      .settings = PageSettings::Plain(),
                      .stamp = "",
                      .colouring = &colouring,
                      .extras = &extras})
        .str();
}

// An element still open at a line end gets no close tag there, since the line's close already
// resets everything; the next line opens it again after its own opening. So "a { b" ends in [/L]
// without [/c], and "c } d" starts with [L][c].
TEST(PaintedTerminalPage, OpensAndClosesEveryLineAndReopensWhatRunsOnOverALineEnd)
{
    const struct {
        const char* source;
        bool lineNumbers;
        // Every line ends in a single "\n" whatever the source had, even a last line without a
        // line end. A final line end adds no empty line, and an empty source gives no lines at
        // all, numbered or not.
        const char* page;
    } cases[] = {
        {"begin end\r\n", false, "[L][r]begin[/r] [r]end[/r][/L]\n"},
        {"a\r\n\r\nb", false, "[L]a[/L]\n[L][/L]\n[L]b[/L]\n"},
        {"a { b\r\nc } d\r\n", false, "[L]a [c]{ b[/L]\n[L][c]c }[/c] d[/L]\n"},
        // The number in the page's colours, then the comment again.
        {"a { b\r\nc } d\r\n", true, "[L]1 a [c]{ b[/L]\n[L]2 [c]c }[/c] d[/L]\n"},
        {"(* a\r\n\r\n*)", true, "[L]1 [c](* a[/L]\n[L]2 [c][/L]\n[L]3 [c]*)[/c][/L]\n"},
        {"asm\nnop\nend;\n", false,
         "[L][r]asm[/r][a][/L]\n[L][a]nop[/L]\n[L][a][/a][r]end[/r];[/L]\n"},
        // Left open at the end: the last line's close is the page's end.
        {"{ a\r\nb", false, "[L][c]{ a[/L]\n[L][c]b[/L]\n"},
        {"", false, ""},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        // PrintToString escapes the line ends, so the source stays on one line of the trace.
        SCOPED_TRACE(testing::PrintToString(std::string(c.source))
                     + (c.lineNumbers ? " numbered" : ""));
        EXPECT_EQ(PaintedPage(c.source, c.lineNumbers), c.page);
    }
}

} // namespace
} // namespace lanterna
