// The Directive element in the formats: the modern syntax's pages describe
// it in their heads and mark directives with it; the classic syntax's heads
// stay as they are.

#include "common/markupcheck.h"
#include "convert/ansiformat.h"
#include "convert/cssmarkup.h"
#include "convert/highlighter.h"
#include "convert/rtfformat.h"

#include <gtest/gtest.h>

#include <string>

namespace lanterna {
namespace {

using test::DefaultStyleLooks;

// Only the Directive entry differs from the default looks, so whatever changes in a result comes
// from it. The colour #123456 has three different channels, 18, 52 and 86 in decimal, so a swapped
// channel shows up in the RTF and terminal tests.
ElementLooks LooksWithADirectiveOfItsOwn()
{
    ElementLooks looks = DefaultStyleLooks();
    looks[static_cast<int>(StyleElement::Directive)] = {"#123456", {FontFlag::Bold}};
    return looks;
}

// Comparing whole sheets shows that the directive's rule is appended last and the classic rules
// keep their text and order.
TEST(DirectiveElement, HasARuleInTheModernStyleSheetOnly)
{
    const std::string classic =
        "l-c{color:#808080;font-style:italic}\nl-r{color:#000080;font-weight:bold}\n"
        "l-s{color:#0000FF}\nl-q{color:#800080}\nl-n{color:#FF0000}\nl-a{color:#008000}\n";
    EXPECT_EQ(StyleSheetRules(LooksWithADirectiveOfItsOwn(), "\n", Syntax::Classic), classic);
    EXPECT_EQ(StyleSheetRules(LooksWithADirectiveOfItsOwn(), "\n", Syntax::Modern),
              classic + "l-d{color:#123456;font-weight:bold}\n");
}

// The markup and the style block come from one call, so the l-d tag put around the directive has
// to match the l-d rule in the block. The text after the closing brace stays outside the tag.
TEST(DirectiveElement, MarksADirectiveThroughItsClass)
{
    const CssMarkup css = MakeCssMarkup(LooksWithADirectiveOfItsOwn(), Syntax::Modern);
    HighlighterState state;
    OutputBuffer out(256);
    LineHighlighter(css.markup, state, {}, OutputFormat::Html, Syntax::Modern).put("{$H+} x", out);
    EXPECT_EQ(out.take().str(), "<l-d>{$H+}</l-d> x");
    EXPECT_NE(css.styleBlock.find("l-d{color:#123456;font-weight:bold}\r\n"), std::string::npos);
}

// The directive's colour goes after the classic ones because \cf refers to colours by position;
// put earlier, it would shift the numbers of those behind it.
TEST(DirectiveElement, TakesTheLastColourOfTheModernRtfTable)
{
    const ElementLooks looks = LooksWithADirectiveOfItsOwn();
    const std::string classic = RtfMarkedColors(looks, Syntax::Classic);
    EXPECT_EQ(RtfMarkedColors(looks, Syntax::Modern), classic + "\\red18\\green52\\blue86;");
    EXPECT_EQ(RtfColorIndex(StyleElement::Directive), 9);
    EXPECT_EQ(RtfMarkup(looks).open(StyleElement::Directive), "{\\b\\cf9 ");
}

// In the sequence 1 is bold and 38;2 introduces a direct RGB colour, here 18;52;86.
TEST(DirectiveElement, HasATerminalSequence)
{
    const MarkupTable table =
        TerminalMarkup(LooksWithADirectiveOfItsOwn(), AnsiFormat::ColorParameters);
    EXPECT_EQ(table.open(StyleElement::Directive), "\x1b[1;38;2;18;52;86m");
}

} // namespace
} // namespace lanterna
