// The rich-text format: its escapes under both readings of 8-bit text, its
// font sizes, its markup of a style's looks and the frame of its document,
// checked against values worked out by hand.
#include "common/markupcheck.h"
#include "convert/page.h"
#include "convert/rtfformat.h"

#include <gtest/gtest.h>

#include <string>

namespace lanterna {
namespace {

std::string Escaped(std::string_view text, RtfEightBit eightBit)
{
    std::string out(text.size() * RtfText::MostGrowth, '\0');
    out.resize(AppendRtfEscaped(out.data(), text, eightBit) - out.data());
    return out;
}

struct EscapeCase {
    const char* name;
    std::string_view text;
    const char* codePage;
    const char* utf8;
};

const EscapeCase EscapeCases[] = {
    {"plain", "begin x := 1; end.", "begin x := 1; end.", "begin x := 1; end."},
    {"group and escape characters", "a\\b{c}", "a\\\\b\\{c\\}", "a\\\\b\\{c\\}"},
    {"tab", "a\tb", "a\\tab b", "a\\tab b"},
    {"control bytes", std::string_view("\x01\x1f\x7f\0", 4), "\\'01\\'1f\\'7f\\'00",
     "\\'01\\'1f\\'7f\\'00"},
    {"two-byte character", "caf\xc3\xa9", "caf\\'c3\\'a9", "caf\\u233?"},
    {"three-byte character", "\xe2\x82\xac", "\\'e2\\'82\\'ac", "\\u8364?"},
    {"code unit above 32767", "\xef\xbf\xbd", "\\'ef\\'bf\\'bd", "\\u-3?"},
    {"beyond the first plane", "\xf0\x9f\x98\x80", "\\'f0\\'9f\\'98\\'80", "\\u-10179?\\u-8704?"},
    {"last character", "\xf4\x8f\xbf\xbf", "\\'f4\\'8f\\'bf\\'bf", "\\u-9217?\\u-8193?"},
    {"Latin-1 byte", "Caf\xe9 ", "Caf\\'e9 ", "Caf\\'e9 "},
    {"lead without continuation", "\xc3(", "\\'c3(", "\\'c3("},
    {"overlong", "\xc0\xaf", "\\'c0\\'af", "\\'c0\\'af"},
    {"overlong three bytes", "\xe0\x80\xaf", "\\'e0\\'80\\'af", "\\'e0\\'80\\'af"},
    {"surrogate", "\xed\xa0\x80", "\\'ed\\'a0\\'80", "\\'ed\\'a0\\'80"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", "\\'f4\\'90\\'80\\'80", "\\'f4\\'90\\'80\\'80"},
    {"cut short", "\xe2\x82", "\\'e2\\'82", "\\'e2\\'82"},
    {"stray continuation then character", "\x80\xc3\xa9", "\\'80\\'c3\\'a9", "\\'80\\u233?"},
};

TEST(AppendRtfEscaped, EscapesEveryByteForBothReadingsOfEightBitText)
{
    for (const EscapeCase& c : EscapeCases) {
        EXPECT_EQ(Escaped(c.text, RtfEightBit::CodePage), c.codePage) << c.name;
        EXPECT_EQ(Escaped(c.text, RtfEightBit::Utf8), c.utf8) << c.name;
    }
}

// Each byte the document escapes, and its neighbours that it does not, at
// every place of a stretch longer than the 16 bytes looked at in one go.
struct PlacedByte {
    std::string_view byte;
    const char* written;
};

const PlacedByte PlacedBytes[] = {
    {"\\", "\\\\"},
    {"{", "\\{"},
    {"}", "\\}"},
    {"\t", "\\tab "},
    {std::string_view("\0", 1), "\\'00"},
    {"\x1f", "\\'1f"},
    {"\x7f", "\\'7f"},
    {"\x80", "\\'80"},
    {"\xff", "\\'ff"},
    {" ", " "},
    {"~", "~"},
    {"|", "|"},
};

TEST(AppendRtfEscaped, EscapesAByteWhereverItStands)
{
    for (const PlacedByte& placed : PlacedBytes) {
        for (std::size_t before = 0; before <= 40; ++before) {
            SCOPED_TRACE(testing::PrintToString(std::string(placed.byte)) + " after "
                         + std::to_string(before));
            const std::string text = std::string(before, 'a') + std::string(placed.byte)
                                     + std::string(40 - before, 'b');
            const std::string written = std::string(before, 'a') + placed.written
                                        + std::string(40 - before, 'b');
            EXPECT_EQ(Escaped(text, RtfEightBit::CodePage), written);
            EXPECT_EQ(Escaped(text, RtfEightBit::Utf8), written);
        }
    }
}

TEST(SystemEightBit, IsTheCodePageOnWindowsAndUtf8Elsewhere)
{
#ifdef _WIN32
    EXPECT_EQ(SystemEightBit, RtfEightBit::CodePage);
#else
    EXPECT_EQ(SystemEightBit, RtfEightBit::Utf8);
#endif
}

// A long text goes out in several rooms; a character whose bytes lie across
// the end of one is still written whole.
TEST(PutRtfEscaped, NeverSplitsACharacterBetweenRooms)
{
    // A room takes 1024 / 5 = 204 source bytes.
    for (std::size_t before = 200; before <= 205; ++before) {
        SCOPED_TRACE(before);
        const std::string text = std::string(before, 'a') + "\xf0\x9f\x98\x80" + "\xc3\xa9"
                                 + std::string(300, 'b');
        OutputBuffer out;
        PutRtfEscaped(out, text, RtfEightBit::Utf8);
        EXPECT_EQ(out.take().str(), std::string(before, 'a') + "\\u-10179?\\u-8704?" + "\\u233?"
                                        + std::string(300, 'b'));
    }
}

TEST(RtfHalfPoints, MapsHtmlSizesToPointsTwice)
{
    const struct {
        int htmlSize;
        int halfPoints;
    } cases[] = {
        {-1, 16}, {0, 16}, {1, 16}, {2, 20}, {3, 24}, {4, 28}, {5, 36}, {6, 48}, {7, 72}, {8, 72},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RtfHalfPoints(c.htmlSize), c.halfPoints) << c.htmlSize;
}

TEST(RtfColorIndex, PutsTextAndPageFirstThenTheMarkedElements)
{
    const struct {
        StyleElement element;
        int index;
    } cases[] = {
        {StyleElement::Identifier, 1}, {StyleElement::Background, 2}, {StyleElement::Comment, 3},
        {StyleElement::Reserved, 4},   {StyleElement::Symbol, 5},     {StyleElement::String, 6},
        {StyleElement::Number, 7},     {StyleElement::Assembler, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RtfColorIndex(c.element), c.index) << StyleElementName(c.element);
}

TEST(RtfMarkup, GroupsEachMarkedElementWithItsFlagsAndColour)
{
    ElementLooks looks = test::DefaultStyleLooks();
    looks[static_cast<int>(StyleElement::Number)].flags = {FontFlag::Underline, FontFlag::Bold};
    looks[static_cast<int>(StyleElement::String)].flags = {FontFlag::Bold, FontFlag::Italic,
                                                           FontFlag::Underline};
    const MarkupTable table = RtfMarkup(looks);
    const struct {
        StyleElement element;
        const char* open;
        const char* close;
    } cases[] = {
        {StyleElement::Background, "", ""},
        {StyleElement::Comment, "{\\i\\cf3 ", "}"},
        {StyleElement::Reserved, "{\\b\\cf4 ", "}"},
        {StyleElement::Identifier, "", ""},
        {StyleElement::Symbol, "{\\cf5 ", "}"},
        {StyleElement::String, "{\\b\\i\\ul\\cf6 ", "}"},
        {StyleElement::Number, "{\\b\\ul\\cf7 ", "}"},
        {StyleElement::Assembler, "{\\cf8 ", "}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.open(c.element), c.open) << StyleElementName(c.element);
        EXPECT_EQ(table.close(c.element), c.close) << StyleElementName(c.element);
    }
    EXPECT_EQ(RtfMarkedColors(looks), "\\red128\\green128\\blue128;\\red0\\green0\\blue128;"
                                      "\\red0\\green0\\blue255;\\red128\\green0\\blue128;"
                                      "\\red255\\green0\\blue0;\\red0\\green128\\blue0;");
}

std::string RtfPage(std::string_view source, const PageSettings& settings, const PageExtras& extras,
                    const Colouring* colouring = nullptr)
{
    return BuildPage({.sourcePath = "/src/a.pas",
                      .sourceText = source,
                      .settings = settings,
                      .stamp = "stamp",
                      .separators = PosixPathSeparators,
                      .colouring = colouring,
                      .extras = &extras})
        .str();
}

PageExtras RtfExtras()
{
    PageExtras extras;
    extras.format = OutputFormat::Rtf;
    return extras;
}

// Without colouring: the page's own colours only, every line escaped; a
// semicolon in the face would end its name in the font table.
TEST(RtfFormat, PlainDocumentHasThePagesFontSizeAndColours)
{
    const PageSettings settings{"Courier {New};x", 0, "#FFFFE0", "#102030"};
    EXPECT_EQ(RtfPage("a\tb\\c\r\n{x}\n", settings, RtfExtras()),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
              "{\\fonttbl{\\f0\\fnil Courier \\{New\\}\\'3bx;}}\n"
              "{\\colortbl;\\red16\\green32\\blue48;\\red255\\green255\\blue224;}\n"
              "\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}"
              "{\\sv 14745599}}}}}\n"
              "\\pard\\plain\\f0\\fs16\\cf1\n"
              "a\\tab b\\\\c\\par\n"
              "\\{x\\}\\par\n"
              "}\n");
}

// Plain words, which the HTML page writes as they are, are escaped too; a
// comment open at the end closes its group before the document's.
TEST(RtfFormat, EscapesPlainWordsAndClosesAnOpenComment)
{
    const PageSettings settings{"Tahoma", 7, "#FFFFFF", "#000000"};
    const MarkupTable markup = RtfMarkup(test::DefaultStyleLooks());
    HighlighterState state;
    const std::string colours = RtfMarkedColors(test::DefaultStyleLooks());
    const Colouring colouring{markup, state, colours};
    const std::string page =
        RtfPage("x\\y\tz := 1; {open\r\nstill", settings, RtfExtras(), &colouring);
    const std::string body = page.substr(page.find("\\cf1\n") + 5);
    EXPECT_EQ(body, "x\\\\y\\tab z {\\cf5 :=} {\\cf7 1}{\\cf5 ;} {\\i\\cf3 \\{open\\par\n"
                    "still\\par\n"
                    "}}\n");
    EXPECT_NE(page.find("\\fs72\\cf1\n"), std::string::npos);
}

// A coloured line's plain text, short or long, escaped wherever the byte to
// escape stands in it.
TEST(RtfFormat, EscapesAnEightBitOrControlByteAnywhereInPlainText)
{
    const PageSettings settings{"Tahoma", 3, "#FFFFFF", "#000000"};
    const MarkupTable markup = RtfMarkup(test::DefaultStyleLooks());
    const std::string colours = RtfMarkedColors(test::DefaultStyleLooks());
    const PlacedByte bytes[] = {{"\xe9", "\\'e9"}, {"\x01", "\\'01"}, {"\x7f", "\\'7f"}};
    for (const PlacedByte& placed : bytes) {
        for (std::size_t before = 0; before <= 20; ++before) {
            SCOPED_TRACE(testing::PrintToString(std::string(placed.byte)) + " after "
                         + std::to_string(before));
            HighlighterState state;
            const Colouring colouring{markup, state, colours};
            const std::string page =
                RtfPage(std::string(before, 'a') + std::string(placed.byte) + "bbb\r\n", settings,
                        RtfExtras(), &colouring);
            const std::string body = page.substr(page.find("\\cf1\n") + 5);
            EXPECT_EQ(body, std::string(before, 'a') + placed.written + "bbb\\par\n}\n");
        }
    }
}

// A unit's name as a HYPERLINK field, a quote in its target escaped for
// the field and for the document.
TEST(RtfFormat, LinksAUnitsNameThroughAField)
{
    PageExtras extras = RtfExtras();
    extras.unitLink = [](std::string_view, std::string_view name,
                         std::string_view) -> std::optional<std::string> {
        return name == "Two" ? std::optional<std::string>("t\"wo.rtf") : std::nullopt;
    };
    const std::string page = RtfPage("uses Two;\r\n", PageSettings::Plain(), extras);
    const std::string body = page.substr(page.find("\\cf1\n") + 5);
    EXPECT_EQ(body,
              "uses {\\field{\\*\\fldinst HYPERLINK \"t\\\\\"wo.rtf\"}{\\fldrslt Two}};\\par\n"
              "}\n");
}

TEST(RtfFormat, WritesRtfFiles)
{
    EXPECT_EQ(FormatExtension(OutputFormat::Rtf), ".rtf");
}

} // namespace
} // namespace lanterna
