// The font flags: the facts of each flag, the set that carries them, and
// what the page's tags and the style sheet's rules make of every set.
#include "convert/cssmarkup.h"
#include "convert/fontflags.h"
#include "convert/markup.h"

#include <gtest/gtest.h>

#include <string>

namespace lanterna {
namespace {

// Short names for the tables below, where each row lists sets of flags.
constexpr FontFlag B = FontFlag::Bold, I = FontFlag::Italic, U = FontFlag::Underline;

// The rows are compared by index, so this also fixes the order of FontFlagTable: bold, italic,
// underline. That order shows in the output, as EverySetGivesItsTagsAndItsRule spells out.
TEST(FontFlagTable, NamesEachFlagsValueCheckBoxTagRuleAndTerminalParameter)
{
    const struct {
        FontFlag flag;
        const char* valueName;
        const char* checkBoxName;
        const char* tagName;
        const char* cssProperty;
        const char* cssValue;
        const char* sgrParameter;
        const char* rtfControlWord;
    } expected[] = {
        {B, "Bold", "cBold", "B", "font-weight", "bold", "1", "\\b"},
        {I, "Italic", "cItalic", "I", "font-style", "italic", "3", "\\i"},
        {U, "Underline", "cUnder", "U", "text-decoration", "underline", "4", "\\ul"},
    };
    // Checked before the loop, which indexes the expected rows up to FontFlagCount.
    ASSERT_EQ(FontFlagCount, std::size(expected));
    for (std::size_t i = 0; i < FontFlagCount; ++i) {
        const FontFlagFacts& facts = FontFlagTable[i];
        SCOPED_TRACE(expected[i].valueName);
        EXPECT_EQ(facts.flag, expected[i].flag);
        EXPECT_STREQ(facts.valueName, expected[i].valueName);
        EXPECT_STREQ(facts.checkBoxName, expected[i].checkBoxName);
        EXPECT_STREQ(facts.tagName, expected[i].tagName);
        EXPECT_STREQ(facts.cssProperty, expected[i].cssProperty);
        EXPECT_STREQ(facts.cssValue, expected[i].cssValue);
        EXPECT_STREQ(facts.sgrParameter, expected[i].sgrParameter);
        EXPECT_STREQ(facts.rtfControlWord, expected[i].rtfControlWord);
        // Compares addresses, not contents: FactsOf must return a reference to the table's own
        // row, not to a copy.
        EXPECT_EQ(&FactsOf(expected[i].flag), &facts);
    }
}

// Every set of flags, as the three answers of has().
struct FlagSetCase {
    FontFlags flags;
    bool bold, italic, underline;
};
// Three flags give 2 x 2 x 2 = 8 sets, all listed. The last is written U, I, B to show that the
// order in the braces makes no difference.
const FlagSetCase EverySet[] = {
    {{}, false, false, false},   {{B}, true, false, false},     {{I}, false, true, false},
    {{U}, false, false, true},   {{B, I}, true, true, false},   {{B, U}, true, false, true},
    {{I, U}, false, true, true}, {{U, I, B}, true, true, true},
};

// If two flags shared a bit, a set holding just one of them would answer true for the other as
// well.
TEST(FontFlags, HoldsEachFlagInABitOfItsOwn)
{
    for (const auto& c : EverySet) {
        EXPECT_EQ(c.flags.has(B), c.bold);
        EXPECT_EQ(c.flags.has(I), c.italic);
        EXPECT_EQ(c.flags.has(U), c.underline);
    }
}

// Italic is flipped and then put back for every set, which covers both setting and clearing it.
// The final comparison with the untouched set would also catch a stray bit that has() does not
// report.
TEST(FontFlags, SettingOneFlagLeavesTheOthersAsTheyWere)
{
    for (const auto& c : EverySet) {
        FontFlags flags = c.flags;
        flags.set(I, !c.italic);
        EXPECT_EQ(flags.has(B), c.bold);
        EXPECT_EQ(flags.has(I), !c.italic);
        EXPECT_EQ(flags.has(U), c.underline);
        flags.set(I, c.italic);
        EXPECT_EQ(flags, c.flags);
    }
}

// Neither the order in which flags are given nor a repeated flag changes a set, so {B, B} equals
// {B}.
TEST(FontFlags, SetsAreEqualWhenTheyHoldTheSameFlags)
{
    EXPECT_EQ((FontFlags{B, U}), (FontFlags{U, B}));
    EXPECT_EQ((FontFlags{B, B}), (FontFlags{B}));
    EXPECT_NE((FontFlags{B}), (FontFlags{I}));
    EXPECT_NE((FontFlags{I}), (FontFlags{I, U}));
    EXPECT_NE(FontFlags{}, (FontFlags{U}));
}

// Each set's tags around the font tag, and its rule in the style sheet: the
// flags in one order in both, underline outermost on the page.
TEST(FontFlags, EverySetGivesItsTagsAndItsRule)
{
    // The tags nest outwards in table order, so for {B, I, U} the opening text reads U, I, B, FONT
    // and the closing text runs the other way. The rule lists bold, italic, underline after the
    // colour.
    const struct {
        FontFlags flags;
        const char* open;
        const char* close;
        const char* rule;
    } cases[] = {
        {{}, R"(<FONT COLOR="#008000">)", "</FONT>", "l-a{color:#008000}"},
        {{B}, R"(<B><FONT COLOR="#008000">)", "</FONT></B>", "l-a{color:#008000;font-weight:bold}"},
        {{I},
         R"(<I><FONT COLOR="#008000">)",
         "</FONT></I>",
         "l-a{color:#008000;font-style:italic}"},
        {{U},
         R"(<U><FONT COLOR="#008000">)",
         "</FONT></U>",
         "l-a{color:#008000;text-decoration:underline}"},
        {{B, I},
         R"(<I><B><FONT COLOR="#008000">)",
         "</FONT></B></I>",
         "l-a{color:#008000;font-weight:bold;font-style:italic}"},
        {{U, B},
         R"(<U><B><FONT COLOR="#008000">)",
         "</FONT></B></U>",
         "l-a{color:#008000;font-weight:bold;text-decoration:underline}"},
        {{I, U},
         R"(<U><I><FONT COLOR="#008000">)",
         "</FONT></I></U>",
         "l-a{color:#008000;font-style:italic;text-decoration:underline}"},
        {{B, I, U},
         R"(<U><I><B><FONT COLOR="#008000">)",
         "</FONT></B></I></U>",
         "l-a{color:#008000;font-weight:bold;font-style:italic;text-decoration:underline}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        MarkupTable table;
        // Fills in both the opening and the closing text of this one element, which the next two
        // lines read back.
        antes_depois(table, StyleElement::Assembler, "#008000", c.flags);
        EXPECT_EQ(table.open(StyleElement::Assembler), c.open);
        EXPECT_EQ(table.close(StyleElement::Assembler), c.close);

        // Only the Assembler entry is filled in, as just its rule is looked for in the style
        // block.
        ElementLooks looks;
        looks[static_cast<int>(StyleElement::Assembler)] = {"#008000", c.flags};
        const std::string block = MakeCssMarkup(looks).styleBlock;
        // The line breaks on both sides make the rule match only as a whole line of its own.
        EXPECT_NE(block.find(std::string("\r\n") + c.rule + "\r\n"), std::string::npos) << block;
    }
}

// A table where two flags give text-decoration a value, as underline and a
// strike-through would: one declaration carries both values.
TEST(FontFlagDeclarations, FlagsOfOnePropertyShareOneDeclaration)
{
    // Passed to FontFlagDeclarations as its table, so the shared property can be tested without
    // changing FontFlagTable. The italic flag serves as the key of the strike-through row.
    const FontFlagFacts table[] = {
        {B, "Bold", "cBold", "B", "font-weight", "bold", "1", "\\b"},
        {I, "Strike", "cStrike", "S", "text-decoration", "line-through", "9", "\\strike"},
        {U, "Underline", "cUnder", "U", "text-decoration", "underline", "4", "\\ul"},
    };
    const struct {
        FontFlags flags;
        const char* declarations;
    } cases[] = {
        {{}, ""},
        {{I}, ";text-decoration:line-through"},
        {{U}, ";text-decoration:underline"},
        {{I, U}, ";text-decoration:line-through underline"},
        {{B, I, U}, ";font-weight:bold;text-decoration:line-through underline"},
    };
    // Each declaration starts with a semicolon because it follows the colour in a rule, and an
    // empty set adds nothing. Values sharing a property follow table order: {I, U} gives
    // "line-through underline" after a single text-decoration.
    for (const auto& c : cases)
        EXPECT_EQ(FontFlagDeclarations(c.flags, table), c.declarations);
}

} // namespace
} // namespace lanterna
