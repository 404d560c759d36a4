// The coloured preview's document: the source in the style it is given, cut
// at a line break by the preview's limit, plain without a style, and nothing
// for a source that cannot be read.
#include "common/tempdir.h"
#include "shell/colouredsource.h"

#include <gtest/gtest.h>

#include <string>

namespace lanterna::test {
namespace {

// Every marked element a colour and flags of its own, so that a mix-up shows.
StyleSnapshot NightStyle()
{
    StyleSnapshot style;
    // Font face, size, background and text colour, in that order. Colours here are strings with
    // red first, so "#000080" is dark blue, unlike the engine's numbers, where red is the low
    // byte.
    style.settings = {"Courier New", 2, "#000080", "#FFFF00"};
    // The looks are indexed by the element's number, and an empty flag list means colour only.
    style.looks[static_cast<int>(StyleElement::Comment)] = {"#00FF00", {FontFlag::Italic}};
    style.looks[static_cast<int>(StyleElement::Reserved)] = {"#FFFFFF", {FontFlag::Bold}};
    style.looks[static_cast<int>(StyleElement::Symbol)] = {"#00FFFF", {}};
    style.looks[static_cast<int>(StyleElement::String)] = {"#FF00FF", {FontFlag::Underline}};
    style.looks[static_cast<int>(StyleElement::Number)] = {"#FF8000", {}};
    style.looks[static_cast<int>(StyleElement::Assembler)] = {"#C0C0C0", {}};
    return style;
}

TEST(ColouredPreviewTest, TheSourceIsColouredWithTheStyleGiven)
{
    TempDir folder;
    const std::string source = folder.file("a.pas");
    WriteFileBytes(source, "begin {c} s := 'x' + 12; end.\r\n");
    const ColouredSource shown = ColouredPreview(source, NightStyle());
    // The text colour is entry 1 of the colour table and the background entry 2, followed by the
    // marked elements. Assembler has its entry although the source has no such block. Size 2
    // becomes \fs20, and the fill is dark blue as a number with blue in the high byte, 128 * 65536
    // = 8388608.
    EXPECT_EQ(shown.rtf, "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                         "{\\fonttbl{\\f0\\fnil Courier New;}}\n"
                         "{\\colortbl;\\red255\\green255\\blue0;\\red0\\green0\\blue128;"
                         "\\red0\\green255\\blue0;\\red255\\green255\\blue255;"
                         "\\red0\\green255\\blue255;\\red255\\green0\\blue255;"
                         "\\red255\\green128\\blue0;\\red192\\green192\\blue192;}\n"
                         "\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}"
                         "{\\sv 8388608}}}}}\n"
                         "\\pard\\plain\\f0\\fs20\\cf1\n"
                         "{\\b\\cf4 begin} {\\i\\cf3 \\{c\\}} s {\\cf5 :=} {\\ul\\cf6 'x'} "
                         "{\\cf5 +} {\\cf7 12}{\\cf5 ;} {\\b\\cf4 end}{\\cf5 .}\\par\n"
                         "}\n");
    // The extra parentheses are needed: without them the macro would take the commas inside the
    // braces as separators between its arguments.
    EXPECT_EQ(shown.background, (Rgb{0, 0, 128}));
}

TEST(ColouredPreviewTest, WithoutAStyleTheSourceHasThePlainPagesLook)
{
    TempDir folder;
    const std::string source = folder.file("a.pas");
    WriteFileBytes(source, "begin end.");
    const ColouredSource shown = ColouredPreview(source, std::nullopt);
    // The table holds just the text and background colours, and the reserved words get no group.
    // The source ends without a line break, yet its last line is still closed with \par.
    EXPECT_EQ(shown.rtf, "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                         "{\\fonttbl{\\f0\\fnil Tahoma;}}\n"
                         "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue255;}\n"
                         "\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}"
                         "{\\sv 16777215}}}}}\n"
                         "\\pard\\plain\\f0\\fs24\\cf1\n"
                         "begin end.\\par\n"
                         "}\n");
    EXPECT_EQ(shown.background, (Rgb{255, 255, 255}));
}

// The limit counts source bytes; a comment cut open still closes its group,
// and a source without a break within the limit shows exactly that many.
TEST(ColouredPreviewTest, ALargeSourceShowsUpToALineBreakWithinTheLimit)
{
    TempDir folder;
    const std::string source = folder.file("a.pas");
    // The lines take 3, 5 and 6 bytes with their breaks, 14 in all, so breaks end at 3, 8 and 14.
    WriteFileBytes(source, "a\r\n{ b\r\ncc }\r\n");
    struct Case {
        std::size_t limit;
        const char* body;
    };
    // At 13 the cut falls between the last CR and LF, and the line still counts as whole. At 12
    // the last line has no break within the limit, so the text goes back to byte 8 and the open
    // comment's group is closed. At 4 it goes back to byte 3, and at 1 there is no break to go
    // back to, so the one byte is shown.
    const Case cases[] = {
        {100, "a\\par\n{\\i\\cf3 \\{ b\\par\ncc \\}}\\par\n}\n"},
        {13, "a\\par\n{\\i\\cf3 \\{ b\\par\ncc \\}}\\par\n}\n"},
        {12, "a\\par\n{\\i\\cf3 \\{ b\\par\n}}\n"},
        {4, "a\\par\n}\n"},
        {2, "a\\par\n}\n"},
        {1, "a\\par\n}\n"},
    };
    for (const Case& c : cases) {
        const std::string rtf = ColouredPreview(source, NightStyle(), c.limit).rtf;
        const std::string head = "\\pard\\plain\\f0\\fs20\\cf1\n";
        // Only the part after the head is compared, since the limit does not touch the head. The
        // \fs20 searched for comes from NightStyle's size 2.
        const std::size_t body = rtf.find(head);
        ASSERT_NE(body, std::string::npos) << rtf;
        EXPECT_EQ(rtf.substr(body + head.size()), c.body) << "limit " << c.limit;
    }
}

TEST(ColouredPreviewTest, ASourceThatCannotBeReadGivesNothing)
{
    TempDir folder;
    // A missing file and, below, a folder in place of a file both give a default-made result
    // rather than an exception, with a style or without.
    EXPECT_EQ(ColouredPreview(folder.file("gone.pas"), NightStyle()), ColouredSource{});
    EXPECT_EQ(ColouredPreview(folder.path().string(), std::nullopt), ColouredSource{});
}

} // namespace
} // namespace lanterna::test
