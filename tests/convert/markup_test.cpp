/*
 * Checks how a stored colour and a set of font flags become HTML tags. ColorToHtmlColor turns the
 * number into a # string, and antes_depois puts such a string and the flags into an opening and a
 * closing tag of a MarkupTable. The number of a StyleElement is the index into both tag arrays and
 * into the list of names, so the order of its values matters throughout.
 */
#include "convert/markup.h"

#include <gtest/gtest.h>

#include <array>

namespace lanterna {
namespace {

// The number is written as at least six hex digits, the first six are kept and their pairs
// reversed: 0x123456 gives 563412. Longer numbers lose their tail, so 0x01000000 is 1000000, cut
// to 100000, and ends as 000010.
TEST(ColorToHtmlColor, PutsRedFirstAndKeepsSixLeadingDigits)
{
    const struct {
        std::int32_t color;
        const char* html;
    } cases[] = {
        {0, "#000000"},
        {0xFFFFFF, "#FFFFFF"},
        {0x0000FF, "#FF0000"},
        {0xFF0000, "#0000FF"},
        {0x008000, "#008000"},
        {0x800000, "#000080"},
        {0x800080, "#800080"},
        {0x808080, "#808080"},
        {0x123456, "#563412"},
        {0x01000000, "#000010"},
        {static_cast<std::int32_t>(0x80000005u), "#000080"},
        {-1, "#FFFFFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToHtmlColor(c.color), c.html) << std::hex << c.color;
}

TEST(AntesDepois, NestsUnderlineOutsideItalicOutsideBold)
{
    constexpr FontFlag B = FontFlag::Bold, I = FontFlag::Italic, U = FontFlag::Underline;
    const struct {
        FontFlags flags;
        const char* open;
        const char* close;
    } cases[] = {
        {{}, R"(<FONT COLOR="#000080">)", "</FONT>"},
        {{B}, R"(<B><FONT COLOR="#000080">)", "</FONT></B>"},
        {{I}, R"(<I><FONT COLOR="#000080">)", "</FONT></I>"},
        {{U}, R"(<U><FONT COLOR="#000080">)", "</FONT></U>"},
        {{B, I}, R"(<I><B><FONT COLOR="#000080">)", "</FONT></B></I>"},
        {{B, U}, R"(<U><B><FONT COLOR="#000080">)", "</FONT></B></U>"},
        {{I, U}, R"(<U><I><FONT COLOR="#000080">)", "</FONT></I></U>"},
        {{U, I, B}, R"(<U><I><B><FONT COLOR="#000080">)", "</FONT></B></I></U>"},
    };
    for (const auto& c : cases) {
        // A new table for each case, so no tag left by the case before can hide one that was not
        // written.
        MarkupTable table;
        antes_depois(table, StyleElement::Symbol, "#000080", c.flags);
        EXPECT_EQ(table.OpenTag[4], c.open);
        EXPECT_EQ(table.CloseTag[4], c.close);
    }
}

TEST(AntesDepois, SecondCallReplacesBothTagsAndTouchesNoOtherElement)
{
    MarkupTable table;
    antes_depois(table, StyleElement::Comment, "#808080",
                 {FontFlag::Bold, FontFlag::Italic, FontFlag::Underline});
    antes_depois(table, StyleElement::Comment, "#FF0000", {});
    EXPECT_EQ(table.OpenTag[1], R"(<FONT COLOR="#FF0000">)");
    EXPECT_EQ(table.CloseTag[1], "</FONT>");
    for (int n : {0, 2, 3, 4, 5, 6, 7}) {
        EXPECT_EQ(table.OpenTag[n], "") << n;
        EXPECT_EQ(table.CloseTag[n], "") << n;
    }
}

TEST(StyleElementName, NamesTheRegistrySubKeys)
{
    const std::array names{"Background", "Comment", "Reserved",  "Identifier", "Symbol",
                           "String",     "Number",  "Assembler", "Directive"};
    // A new element stops the build here until its name is added at the position of its number.
    static_assert(names.size() == StyleElementCount);
    for (int n = 0; n < StyleElementCount; ++n)
        EXPECT_STREQ(StyleElementName(static_cast<StyleElement>(n)), names[n]);
}

} // namespace
} // namespace lanterna
