// Style files: what a style is written as, and how a damaged or hand-edited
// file is refused.
#include "styles/stylefile.h"

#include <gtest/gtest.h>

#include <string>

namespace lanterna::test {
namespace {

// The built-in style "Default" as a style file, written out.
constexpr const char* DefaultStyleFile = R"(; Lanterna style 1
Name = Default
Font Name = Tahoma
Font Size = 3
Background\Color = #FFFFFF
Comment\Color = #808080
Comment\Bold = 0
Comment\Italic = 1
Comment\Underline = 0
Reserved\Color = #000080
Reserved\Bold = 1
Reserved\Italic = 0
Reserved\Underline = 0
Identifier\Color = #000000
Symbol\Color = #0000FF
Symbol\Bold = 0
Symbol\Italic = 0
Symbol\Underline = 0
String\Color = #800080
String\Bold = 0
String\Italic = 0
String\Underline = 0
Number\Color = #FF0000
Number\Bold = 0
Number\Italic = 0
Number\Underline = 0
Assembler\Color = #008000
Assembler\Bold = 0
Assembler\Italic = 0
Assembler\Underline = 0
)";

// DefaultStyleFile with line `line` (1 for the header) replaced by
// `replacement`; an empty replacement drops the line.
std::string WithLine(int line, const std::string& replacement)
{
    std::string text = DefaultStyleFile;
    std::size_t start = 0;
    for (int n = 1; n < line; ++n)
        start = text.find('\n', start) + 1;
    // The line break belongs to the replaced part, so dropping a line leaves no blank one behind
    // and the later lines move up by one.
    const std::size_t end = text.find('\n', start) + 1;
    text.replace(start, end - start, replacement.empty() ? "" : replacement + "\n");
    return text;
}

TEST(StyleFile, TheBuiltInStyleIsWrittenValueByValueAsTheRegistryNamesThem)
{
    // An exact comparison, so the order of the lines, the spacing and the final line break are
    // fixed too. Background gets a colour line only, though the store also keeps flags for it.
    EXPECT_EQ(StyleFileText(BuiltInStyle()), DefaultStyleFile);
}

TEST(StyleFile, ColoursGoAsRedGreenBlueWhileTheStoreKeepsBlueGreenRed)
{
    // 0x123456 has blue 12, green 34 and red 56, so the file says #563412. Reading turns it round
    // again: #a1B2c3 becomes 0xC3B2A1, with hex digits taken in either case.
    Style style = BuiltInStyle();
    style.ElementColor[static_cast<int>(StyleElement::String)] = 0x123456;
    // The line breaks on both sides make the match cover a whole line.
    EXPECT_NE(StyleFileText(style).find("\nString\\Color = #563412\n"), std::string::npos);
    const Style read = ParseStyleFile(WithLine(19, "String\\Color = #a1B2c3"), "s.style");
    EXPECT_EQ(read.ElementColor[static_cast<int>(StyleElement::String)], 0xC3B2A1);
}

TEST(StyleFile, WhatIsWrittenReadsBackAsTheSameStyle)
{
    // The values are chosen to be awkward: a name with an equals sign in it, which must be split
    // from its own name at the first one; 7, the largest size allowed; and bold with underline but
    // no italic, so that mixed-up flags would show.
    Style style = BuiltInStyle();
    style.name = "Mine = ours";
    style.fontName = "Courier New";
    style.fontSize = 7;
    style.ElementFlags[static_cast<int>(StyleElement::Assembler)] = {FontFlag::Bold,
                                                                     FontFlag::Underline};
    EXPECT_EQ(ParseStyleFile(StyleFileText(style), "s.style"), style);
}

TEST(StyleFile, CommentsBlankLinesSpacesAnyOrderAndWindowsLineEndsAreRead)
{
    // A UTF-8 byte order mark stands before the header, which must still be recognised as the
    // first line.
    std::string text = "\xEF\xBB\xBF; Lanterna style 1\r\n; shared by a colleague\r\n\r\n";
    // The size comes before the name, with no spaces round its equals sign. Spaces about a value
    // are dropped but those inside it stay, so the name reads as "Hand made".
    text += "  Font Size=5  \r\n\t; indented comment\r\nName =  Hand made \r\n";
    const std::string rest =
        std::string(DefaultStyleFile).substr(std::string(DefaultStyleFile).find("Font Name"));
    // The default size line is cut out because the text already gives a size, and a value given
    // twice is refused. What remains ends its lines with a bare line feed, so the file mixes both
    // kinds of line end.
    const std::string withoutSize = rest.substr(0, rest.find("Font Size"))
                                    + rest.substr(rest.find("Background"));
    text += withoutSize;
    const Style read = ParseStyleFile(text, "s.style");
    EXPECT_EQ(read.name, "Hand made");
    EXPECT_EQ(read.fontSize, 5);
    EXPECT_EQ(read.ElementColor, BuiltInStyle().ElementColor);
}

// Each value takes one line, so a name with a break would read back as a shorter name and a stray
// line. Writing therefore raises an error that names the value.
TEST(StyleFile, ALineBreakInANameCannotBeWritten)
{
    Style style = BuiltInStyle();
    style.name = "two\nlines";
    try {
        StyleFileText(style);
        FAIL() << "written";
    } catch (const EStyleNotWritable& error) {
        EXPECT_STREQ(error.what(), "'Name' holds a line break, which a style file cannot hold");
    }
}

struct DamagedFile {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores, as GoogleTest asks.
    const char* what;
    std::string text;
    const char* message;
};

class DamagedStyleFile : public testing::TestWithParam<DamagedFile> { };

TEST_P(DamagedStyleFile, IsRefusedNamingTheFileAndTheLine)
{
    // The path given here has to open each message, followed by the line to blame. The message is
    // compared whole, so a change of wording in the parser needs the table changed with it.
    try {
        ParseStyleFile(GetParam().text, "dir/mine.style");
        FAIL() << "read as a style";
    } catch (const EStyleFileDamaged& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedStyleFile,
    testing::Values(
        DamagedFile{"Empty", "",
                    "dir/mine.style:1: not a Lanterna style file: the first line must be "
                    "'; Lanterna style 1'"},
        DamagedFile{"NoHeader", WithLine(1, "Name = Default"),
                    "dir/mine.style:1: not a Lanterna style file: the first line must be "
                    "'; Lanterna style 1'"},
        DamagedFile{"OtherVersion", WithLine(1, "; Lanterna style 2"),
                    "dir/mine.style:1: this is a Lanterna style file of version '2', and only "
                    "'; Lanterna style 1' can be read"},
        DamagedFile{"UnknownName", WithLine(6, "Comment\\Colour = #808080"),
                    "dir/mine.style:6: a style has no value 'Comment\\Colour'"},
        DamagedFile{"FlagOfAnElementWithout", WithLine(14, "Identifier\\Bold = 1"),
                    "dir/mine.style:14: a style has no value 'Identifier\\Bold'"},
        DamagedFile{"NoEquals", WithLine(3, "Font Name Tahoma"),
                    "dir/mine.style:3: expected 'Name = value', not 'Font Name Tahoma'"},
        DamagedFile{"Duplicate", WithLine(9, "Comment\\Bold = 1"),
                    "dir/mine.style:9: 'Comment\\Bold' is given twice (first on line 7)"},
        DamagedFile{"MissingValue", WithLine(27, ""),
                    "dir/mine.style:29: the file ends without a line for 'Assembler\\Color'"},
        DamagedFile{"OnlyTheHeader", "; Lanterna style 1\n",
                    "dir/mine.style:1: the file ends without a line for 'Name'"},
        DamagedFile{"EmptyName", WithLine(2, "Name ="), "dir/mine.style:2: 'Name' needs a text"},
        DamagedFile{"SizeNotANumber", WithLine(4, "Font Size = three"),
                    "dir/mine.style:4: 'Font Size' takes a whole number from 0 to 7, not "
                    "'three'"},
        DamagedFile{"SizeTooLarge", WithLine(4, "Font Size = 8"),
                    "dir/mine.style:4: 'Font Size' takes a whole number from 0 to 7, not '8'"},
        DamagedFile{"SizeBeyond32Bits", WithLine(4, "Font Size = 4294967299"),
                    "dir/mine.style:4: 'Font Size' takes a whole number from 0 to 7, not "
                    "'4294967299'"},
        DamagedFile{"ColourByName", WithLine(5, "Background\\Color = white"),
                    "dir/mine.style:5: 'Background\\Color' takes a colour as #RRGGBB, not "
                    "'white'"},
        DamagedFile{"ColourTooShort", WithLine(5, "Background\\Color = #FFF"),
                    "dir/mine.style:5: 'Background\\Color' takes a colour as #RRGGBB, not "
                    "'#FFF'"},
        DamagedFile{"ColourNotHex", WithLine(5, "Background\\Color = #FFFFFG"),
                    "dir/mine.style:5: 'Background\\Color' takes a colour as #RRGGBB, not "
                    "'#FFFFFG'"},
        DamagedFile{"ColourSigned", WithLine(5, "Background\\Color = #-FFFFF"),
                    "dir/mine.style:5: 'Background\\Color' takes a colour as #RRGGBB, not "
                    "'#-FFFFF'"},
        DamagedFile{"FlagAsWord", WithLine(8, "Comment\\Italic = yes"),
                    "dir/mine.style:8: 'Comment\\Italic' takes 0 or 1, not 'yes'"},
        DamagedFile{"FlagAsTwo", WithLine(8, "Comment\\Italic = 2"),
                    "dir/mine.style:8: 'Comment\\Italic' takes 0 or 1, not '2'"}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return info.param.what; });

} // namespace
} // namespace lanterna::test
