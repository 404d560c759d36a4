// The engine through its public header only: the page of a unit with the
// built-in style against the hand-checked reference, a given style's fonts,
// colours and flags in the page, the style-sheet and plain pages, the
// fragments, terminal formats and rich-text document against the golden
// corpus, the rich-text document of a given style, the style
// sheet's rules, the built-in style's values, what the sink receives, and
// the refusals.
#include "lanterna/lanterna.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lanterna::engine {
namespace {

namespace fs = std::filesystem;

// Reads a whole file as bytes. A file that cannot be opened records a failure and yields an empty
// string, since EXPECT does not stop the helper; the caller's comparison then usually fails as
// well.
std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps CR LF pairs as they are on disk; text mode on Windows would fold them to
    // LF, and the byte-for-byte comparisons would no longer hold.
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string ReadTestFile(const std::string& name)
{
    return ReadFile(fs::path(LANTERNA_TEST_DATA_DIR) / name);
}

// Gathers the output in memory and counts the calls, so a test can tell output in several pieces
// from output in one, and a refusal that wrote nothing from one that came too late.
class TextSink : public Sink {
public:
    void write(std::string_view bytes) override
    {
        // The bytes are copied at once, so nothing here depends on the view staying valid after
        // the call.
        text.append(bytes);
        ++writes;
    }
    std::string text;
    int writes = 0;
};

// Gives the whole output of one conversion as a string. What ConvertText throws passes through and
// the collected text is lost, so tests that look at the sink after an error call ConvertText
// themselves.
std::string PageOf(std::string_view source, const Style& style, const PageOptions& options)
{
    TextSink sink;
    ConvertText(source, style, options, sink);
    return sink.text;
}

// The stamp and title of the reference pages in tests/data.
PageOptions ReferenceOptions(OutputFormat format)
{
    // The fixed stamp keeps the output repeatable; without one the page would carry the current
    // time and could never match a stored file.
    return {"/src/unit1.pas", format, "01/02/2026 - 03:04:05"};
}

// One line with a reserved word, an identifier, symbols, a string and a comment, but no number and
// no assembler block. The expected texts below are spelled out from it, so a change here means
// changing each of them.
constexpr std::string_view ShortSource = "begin x := 'a'; { c } end.\r\n";

// The frame of a page of dir/unit2.pas with the stamp "stamp", around its
// head lines, its BODY and FONT lines, and its source lines.
std::string FramedPage(std::string_view headLines, std::string_view bodyLine,
                       std::string_view fontLine, std::string_view sourceLines)
{
    // The title shows the path as given, while the anchor and heading show the file name alone in
    // upper case. The stamp is fixed to "stamp" here, so callers must pass the same one.
    std::string page = "<HTML>\r\n<HEAD>\r\n<TITLE>dir/unit2.pas</TITLE>\r\n"
                       "<META NAME=\"GENERATOR\" CONTENT=\"Lanterna by Vestrand - stamp\">\r\n";
    page.append(headLines);
    page += "</HEAD>\r\n";
    page.append(bodyLine).append("\r\n").append(fontLine).append("\r\n");
    // The font line stands twice in a page: once around the heading, closed before the rule, and
    // once more inside the PRE block around the source.
    page += "<A NAME=UNIT2.PAS><CENTER><H3>UNIT2.PAS</H3></CENTER></A>\r\n</FONT>\r\n<HR>\r\n"
            "<PRE>\r\n";
    page.append(fontLine).append("\r\n").append(sourceLines);
    page += "</FONT>\r\n</PRE>\r\n</BODY>\r\n</HTML>\r\n";
    return page;
}

constexpr std::string_view DefaultBody = "<BODY BGCOLOR=\"#FFFFFF\">";
constexpr std::string_view DefaultFont = "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">";

TEST(EngineTest, UnitWithTheBuiltInStyleIsTheReferencePage)
{
    const std::string page =
        PageOf(ReadTestFile("unit1.pas"), DefaultStyle(), ReferenceOptions(OutputFormat::FontTags));
    EXPECT_EQ(page, ReadTestFile("unit1.default.htm"));
}

TEST(EngineTest, PlainUnitIsThePlainReferencePageWhateverTheStyle)
{
    // Font and background are changed on purpose: the reference was made without them, so the
    // comparison fails as soon as the plain format lets the style through.
    Style style = DefaultStyle();
    style.fontFace = "Courier New";
    style[Element::Background].color = 0x000000;
    const std::string page =
        PageOf(ReadTestFile("unit1.pas"), style, ReferenceOptions(OutputFormat::Plain));
    EXPECT_EQ(page, ReadTestFile("unit1.plain.htm"));
}

TEST(EngineTest, BuiltInStyleHoldsTheDefaultValues)
{
    // Colours are held with red in the lowest byte, so 0x800000 is the dark blue that pages write
    // as #000080. The three flags after the colour are bold, italic and underline, in that order.
    Style expected;
    expected.fontFace = "Tahoma";
    expected.fontSize = 3;
    expected[Element::Background] = {0xFFFFFF};
    expected[Element::Comment] = {0x808080, false, true, false};
    expected[Element::Reserved] = {0x800000, true, false, false};
    expected[Element::Identifier] = {0x000000};
    expected[Element::Symbol] = {0xFF0000};
    expected[Element::String] = {0x800080};
    expected[Element::Number] = {0x0000FF};
    expected[Element::Assembler] = {0x008000};
    EXPECT_EQ(DefaultStyle(), expected);
}

TEST(EngineTest, GivenStyleShowsItsFontColoursAndFlags)
{
    Style style = DefaultStyle();
    style.fontFace = "Courier New";
    style.fontSize = 5;
    // All three bytes differ, so a swapped byte order shows: 0x102030 has red 30, green 20 and
    // blue 10 and must come out as #302010.
    style[Element::Background].color = 0x102030;
    style[Element::Identifier].color = 0x405060;
    style[Element::Reserved] = {0x00FF00, false, false, true};
    style[Element::Comment] = {0x0000FF, true, true, true};
    style[Element::String].bold = true;
    // The empty braces value-initialise the format, and the page expected for it is the one with
    // font tags.
    const std::string page = PageOf(ShortSource, style, {"dir/unit2.pas", {}, "stamp"});
    // Flags nest in a fixed order around the FONT tag: U outermost, then I, then B. The identifier
    // x has no tag of its own because its colour is already in the page's FONT line.
    EXPECT_EQ(page, FramedPage("", "<BODY BGCOLOR=\"#302010\">",
                               "<FONT FACE=\"Courier New\" SIZE=\"5\" COLOR=\"#605040\">",
                               "<U><FONT COLOR=\"#00FF00\">begin</FONT></U> x "
                               "<FONT COLOR=\"#0000FF\">:=</FONT> "
                               "<B><FONT COLOR=\"#800080\">'a'</FONT></B>"
                               "<FONT COLOR=\"#0000FF\">;</FONT> "
                               "<U><I><B><FONT COLOR=\"#FF0000\">{ c }</FONT></B></I></U> "
                               "<U><FONT COLOR=\"#00FF00\">end</FONT></U>"
                               "<FONT COLOR=\"#0000FF\">.</FONT>\r\n"));
}

TEST(EngineTest, StyleSheetPageColoursThroughTheHeadsRules)
{
    Style style = DefaultStyle();
    // ShortSource has no number, yet the rule for numbers must show this change: the rules are
    // written from the style, not from the elements that occur in the source.
    style[Element::Number] = {0x00FFFF, false, false, true};
    const std::string page =
        PageOf(ShortSource, style, {"dir/unit2.pas", OutputFormat::StyleSheet, "stamp"});
    // Six elements get a rule. Background and Identifier have none, as the BODY and FONT lines
    // carry their colours. A flag that is off adds nothing to its rule, so symbols have a colour
    // only.
    EXPECT_EQ(page, FramedPage("<STYLE TYPE=\"text/css\">\r\n"
                               "l-c{color:#808080;font-style:italic}\r\n"
                               "l-r{color:#000080;font-weight:bold}\r\n"
                               "l-s{color:#0000FF}\r\n"
                               "l-q{color:#800080}\r\n"
                               "l-n{color:#FFFF00;text-decoration:underline}\r\n"
                               "l-a{color:#008000}\r\n"
                               "</STYLE>\r\n",
                               DefaultBody, DefaultFont,
                               "<l-r>begin</l-r> x <l-s>:=</l-s> <l-q>'a'</l-q><l-s>;</l-s> "
                               "<l-c>{ c }</l-c> <l-r>end</l-r><l-s>.</l-s>\r\n"));
}

// The PRE block of a page, from its opening line to its closing one.
std::string PreBlockOf(const std::string& page)
{
    // Searches for the first opening line and the last closing line, so the cut takes in
    // everything between the outermost pair.
    const auto open = page.find("<PRE>\r\n");
    const auto close = page.rfind("</PRE>\r\n");
    if (open == std::string::npos || close == std::string::npos) {
        // A non-fatal failure is used because a fatal one returns without a value and cannot stand
        // in a function that returns a string.
        ADD_FAILURE() << "no PRE block in " << page;
        return {};
    }
    // The 8 is the length of the closing line, six characters of tag and its CR LF, so the block
    // keeps its final line break.
    return page.substr(open, close + 8 - open);
}

TEST(EngineTest, FontTagsFragmentOfTheUnitIsTheReferencePagesPreBlock)
{
    // No separate reference file is needed: the fragment must be the same bytes as the PRE block
    // cut from the full page, which ties the two formats together.
    const std::string fragment = PageOf(ReadTestFile("unit1.pas"), DefaultStyle(),
                                        ReferenceOptions(OutputFormat::FontTagsFragment));
    EXPECT_EQ(fragment, PreBlockOf(ReadTestFile("unit1.default.htm")));
}

// A format without a frame of its own and the folder of tests/golden/reference
// holding its output of every input in the built-in style.
struct GoldenFolder {
    OutputFormat format;
    const char* folder;
    // Takes the place of the input's own extension when the reference is looked up.
    const char* extension;
};

// Adding a row needs a folder with one reference file for each input, as the test below runs every
// pair of row and input.
const GoldenFolder GoldenFolders[] = {
    {OutputFormat::FontTagsFragment, "fragment", ".htm"},
    {OutputFormat::StyleSheetFragment, "css-fragment", ".htm"},
    {OutputFormat::Terminal, "ansi", ".ans"},
    {OutputFormat::Terminal256, "ansi256", ".ans"},
    {OutputFormat::Rtf, "rtf", ".rtf"},
};

// Inputs are found by listing the folder, so a new input joins the test without a code change but
// needs its reference in each golden folder.
std::vector<std::string> GoldenInputs()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(LANTERNA_TEST_GOLDEN_DIR) / "input"))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no specified order; sorting makes the runs and their failure
    // messages come in the same order everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(EngineTest, FragmentsTerminalFormatsAndRtfAreTheGoldenReferences)
{
    const std::vector<std::string> inputs = GoldenInputs();
    // With no inputs the loops below would compare nothing and the test would pass, so an empty
    // folder has to fail here.
    ASSERT_FALSE(inputs.empty());
    const fs::path golden(LANTERNA_TEST_GOLDEN_DIR);
    for (const GoldenFolder& folder : GoldenFolders) {
        for (const std::string& input : inputs) {
            SCOPED_TRACE(std::string(folder.folder) + "/" + input);
            const std::string output = PageOf(ReadFile(golden / "input" / input), DefaultStyle(),
                                              {"/src/" + input, folder.format, "stamp"});
            // For an input a.pas and the row "ansi" this gives reference/ansi/a.ans. Two inputs
            // that differ only in extension would share one reference.
            const fs::path reference = golden / "reference" / folder.folder
                                       / fs::path(input).replace_extension(folder.extension);
            EXPECT_EQ(output, ReadFile(reference));
        }
    }
}

TEST(EngineTest, StyleSheetFragmentIsThePreBlockWithItsClasses)
{
    const std::string fragment = PageOf(
        ShortSource, DefaultStyle(), {"dir/unit2.pas", OutputFormat::StyleSheetFragment, "stamp"});
    // The output starts at PRE and carries no rules, although its l- elements rely on them;
    // StyleSheetRules gives those separately. The font line is still there, so identifiers keep
    // their colour without a tag.
    EXPECT_EQ(fragment, "<PRE>\r\n"
                        "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
                        "<l-r>begin</l-r> x <l-s>:=</l-s> <l-q>'a'</l-q><l-s>;</l-s> "
                        "<l-c>{ c }</l-c> <l-r>end</l-r><l-s>.</l-s>\r\n"
                        "</FONT>\r\n"
                        "</PRE>\r\n");
}

struct TerminalCase {
    const char* what;
    OutputFormat format;
    // A plain function pointer, so the lambdas in the table may not capture anything. It edits a
    // fresh built-in style, and an empty body leaves that style as it is.
    void (*restyle)(Style& style);
    std::string_view source;
    const char* output;
};

// The codes 1, 3 and 4 are bold, italic and underline; 38;2 takes red, green and blue, and 38;5 a
// palette index. In the palette case dark blue 128 is nearest to level 135, step 2 of the colour
// cube, giving 16 + 2 = 18; the comment's grey is 232 + (128 - 8) / 10 = 244. Identifiers get no
// sequence and keep the terminal's own colour, and CR LF comes out as LF.
const TerminalCase TerminalCases[] = {
    {"24-bit colours of the built-in style", OutputFormat::Terminal, [](Style&) {}, ShortSource,
     "\x1b[1;38;2;0;0;128mbegin\x1b[0m x \x1b[38;2;0;0;255m:=\x1b[0m "
     "\x1b[38;2;128;0;128m'a'\x1b[0m\x1b[38;2;0;0;255m;\x1b[0m "
     "\x1b[3;38;2;128;128;128m{ c }\x1b[0m "
     "\x1b[1;38;2;0;0;128mend\x1b[0m\x1b[38;2;0;0;255m.\x1b[0m\n"},
    {"palette colours of the built-in style", OutputFormat::Terminal256, [](Style&) {}, ShortSource,
     "\x1b[1;38;5;18mbegin\x1b[0m x \x1b[38;5;21m:=\x1b[0m "
     "\x1b[38;5;90m'a'\x1b[0m\x1b[38;5;21m;\x1b[0m "
     "\x1b[3;38;5;244m{ c }\x1b[0m "
     "\x1b[1;38;5;18mend\x1b[0m\x1b[38;5;21m.\x1b[0m\n"},
    {"a given style's colours and flags", OutputFormat::Terminal,
     [](Style& s) {
         // With all three flags set their codes come in rising order before the colour, 1;3;4, and
         // 0x0000FF is red, written 255;0;0.
         s[Element::Reserved] = {0x00FF00, false, false, true};
         s[Element::Comment] = {0x0000FF, true, true, true};
         s[Element::String].bold = true;
     },
     ShortSource,
     "\x1b[4;38;2;0;255;0mbegin\x1b[0m x \x1b[38;2;0;0;255m:=\x1b[0m "
     "\x1b[1;38;2;128;0;128m'a'\x1b[0m\x1b[38;2;0;0;255m;\x1b[0m "
     "\x1b[1;3;4;38;2;255;0;0m{ c }\x1b[0m "
     "\x1b[4;38;2;0;255;0mend\x1b[0m\x1b[38;2;0;0;255m.\x1b[0m\n"},
    {"a comment left open, reset after the last line", OutputFormat::Terminal256, [](Style&) {},
     "begin { open\r\nstill", "\x1b[1;38;5;18mbegin\x1b[0m \x1b[3;38;5;244m{ open\nstill\n\x1b[0m"},
};

TEST(EngineTest, TerminalFormatsColourWithTheirSequences)
{
    for (const TerminalCase& terminal : TerminalCases) {
        SCOPED_TRACE(terminal.what);
        // Made anew for each case, so that one case's changes cannot leak into the next.
        Style style = DefaultStyle();
        terminal.restyle(style);
        EXPECT_EQ(PageOf(terminal.source, style, {"dir/unit2.pas", terminal.format, "stamp"}),
                  terminal.output);
    }
}

// The head of a rich-text document: its font table's `font`, the colour
// table's entries after the reader's own, the page's `fill` and the \fs size.
std::string RtfHead(std::string_view font, std::string_view colors, std::string_view fill,
                    std::string_view size)
{
    // The colour table opens with an empty entry, index 0, which leaves the colour to the reader.
    // The first entry in `colors` is therefore \cf1, the one the head selects for text outside any
    // group.
    std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil ";
    head.append(font).append(";}}\n{\\colortbl;").append(colors);
    head.append("}\n\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv ");
    head.append(fill).append("}}}}}\n\\pard\\plain\\f0\\fs").append(size).append("\\cf1\n");
    return head;
}

// In table order: identifier, background, comment, reserved word, symbol, string, number,
// assembler, that is \cf1 to \cf8. The bodies below use these indexes, so reserved words are \cf4
// and symbols \cf5 in any style.
constexpr std::string_view DefaultRtfColors =
    "\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red128\\green128\\blue128;"
    "\\red0\\green0\\blue128;\\red0\\green0\\blue255;\\red128\\green0\\blue128;"
    "\\red255\\green0\\blue0;\\red0\\green128\\blue0;";

struct RtfCase {
    const char* what;
    void (*restyle)(Style& style);
    std::string_view source;
    // Owns its text, unlike the other fields, because RtfHead builds it when the table is
    // initialised.
    std::string head;
    const char* body;
};

// The \fs value is in half-points: font size 3 gives 24, or 12 points, and size 2 gives 20, or 10
// points. The fill is the background's number in decimal, with red in the low byte: 0xFFFFFF is
// 16777215 and 0x00FFFF is 65535. Braces in the source are escaped, as bare ones would open and
// close groups.
const RtfCase RtfCases[] = {
    {"the built-in style", [](Style&) {}, ShortSource,
     RtfHead("Tahoma", DefaultRtfColors, "16777215", "24"),
     "{\\b\\cf4 begin} x {\\cf5 :=} {\\cf6 'a'}{\\cf5 ;} {\\i\\cf3 \\{ c \\}} "
     "{\\b\\cf4 end}{\\cf5 .}\\par\n}\n"},
    {"a given style's font, size, colours and flags",
     [](Style& s) {
         // A semicolon ends an entry of the font table, so the name must carry it as \'3b; written
         // bare it would cut the name short.
         s.fontFace = "Courier;New";
         s.fontSize = 2;
         s[Element::Background].color = 0x00FFFF;
         // This colour moves into entry 1 of the table, so x still needs no group: 0x000080
         // becomes \red128.
         s[Element::Identifier].color = 0x000080;
         s[Element::Reserved] = {0x00FF00, false, false, true};
         s[Element::Comment] = {0x0000FF, true, true, true};
         s[Element::String].bold = true;
     },
     ShortSource,
     RtfHead("Courier\\'3bNew",
             "\\red128\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green0\\blue0;"
             "\\red0\\green255\\blue0;\\red0\\green0\\blue255;\\red128\\green0\\blue128;"
             "\\red255\\green0\\blue0;\\red0\\green128\\blue0;",
             "65535", "20"),
     "{\\ul\\cf4 begin} x {\\cf5 :=} {\\b\\cf6 'a'}{\\cf5 ;} {\\b\\i\\ul\\cf3 \\{ c \\}} "
     "{\\ul\\cf4 end}{\\cf5 .}\\par\n}\n"},
    {"a comment left open, its group closed at the end", [](Style&) {}, "begin { open\r\nstill",
     RtfHead("Tahoma", DefaultRtfColors, "16777215", "24"),
     "{\\b\\cf4 begin} {\\i\\cf3 \\{ open\\par\nstill\\par\n}}\n"},
};

TEST(EngineTest, RtfDocumentIsInTheStylesFontSizeColoursAndFlags)
{
    for (const RtfCase& rtf : RtfCases) {
        SCOPED_TRACE(rtf.what);
        Style style = DefaultStyle();
        rtf.restyle(style);
        EXPECT_EQ(PageOf(rtf.source, style, {"dir/unit2.pas", OutputFormat::Rtf, "stamp"}),
                  rtf.head + rtf.body);
    }
}

TEST(EngineTest, StyleSheetRulesAreTheStyleSheetPagesRulesOnLfLines)
{
    Style style = DefaultStyle();
    // The same change as in the style-sheet page test, so the two expected texts can be compared
    // line by line; only the line ends differ, LF here and CR LF in the page.
    style[Element::Number] = {0x00FFFF, false, false, true};
    EXPECT_EQ(StyleSheetRules(style), "l-c{color:#808080;font-style:italic}\n"
                                      "l-r{color:#000080;font-weight:bold}\n"
                                      "l-s{color:#0000FF}\n"
                                      "l-q{color:#800080}\n"
                                      "l-n{color:#FFFF00;text-decoration:underline}\n"
                                      "l-a{color:#008000}\n");
}

TEST(EngineTest, StyleSheetRulesRefuseWhatThePageRefuses)
{
    Style style = DefaultStyle();
    // Italic here, where the table of refusals uses bold and underline, so between them each of
    // the three flags is tried on an element that takes a colour only.
    style[Element::Background].italic = true;
    try {
        StyleSheetRules(style);
        // Reached only if the call above returns. FAIL records the failure and leaves the test
        // without throwing, so the handler below does not see it.
        FAIL() << "accepted";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Background takes a colour only, no bold, italic or underline");
    }
}

TEST(EngineTest, PageLargerThanOnePieceReachesTheSinkInOrder)
{
    // 200000 lines of 3 bytes make 600000 bytes of source, enough that the page must reach the
    // sink in more than one write.
    std::string source;
    for (int n = 0; n < 200000; ++n)
        source += "x\r\n";
    TextSink sink;
    ConvertText(source, DefaultStyle(), {"dir/unit2.pas", OutputFormat::Plain, "stamp"}, sink);
    EXPECT_GT(sink.writes, 1);
    // The pieces joined in order must be the whole page, so a lost, repeated or swapped piece
    // shows. The source itself serves as the expected lines because the plain format leaves "x"
    // and CR LF unchanged.
    EXPECT_EQ(sink.text, FramedPage("", DefaultBody, DefaultFont, source));
}

TEST(EngineTest, WithoutAStampThePageCarriesThisMoment)
{
    const std::string page =
        PageOf("", DefaultStyle(), {"a.pas", OutputFormat::Plain, std::nullopt});
    const std::string lead = "<META NAME=\"GENERATOR\" CONTENT=\"Lanterna by Vestrand - ";
    const auto start = page.find(lead);
    // Fatal, because the offsets below are computed from this position and would be meaningless if
    // the lead was not found.
    ASSERT_NE(start, std::string::npos) << page;
    const auto end = page.find("\">\r\n", start);
    ASSERT_NE(end, std::string::npos) << page;
    // Cuts out what stands between the lead and the quote that closes the attribute, which is the
    // stamp alone.
    const std::string stamp = page.substr(start + lead.size(), end - start - lead.size());
    // dd mm yyyy - hh mm ss, with the locale's separators between.
    EXPECT_EQ(
        std::count_if(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; }), 14)
        << stamp;
    // The time itself cannot be known in advance, so only its shape is checked: 2 + 2 + 4 digits
    // of date and 2 + 2 + 2 of time make the 14 above, with this dash between the two halves.
    EXPECT_NE(stamp.find(" - "), std::string::npos) << stamp;
}

TEST(EngineTest, WhatTheSinkThrowsPassesThrough)
{
    // Fails on its first write with an exception that is not the engine's Error, as a caller's own
    // sink might.
    struct FullDisk : Sink {
        void write(std::string_view) override { throw std::runtime_error("disk full"); }
    } sink;
    try {
        ConvertText(ShortSource, DefaultStyle(), {"a.pas", {}, "stamp"}, sink);
        FAIL() << "no exception";
    } catch (const Error& error) {
        // This handler has to stand before the one for std::runtime_error, which would also catch
        // any Error derived from it and hide that the exception had been replaced.
        FAIL() << "taken for the engine's own: " << error.what();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "disk full");
    }
}

// Each case spoils one thing in an otherwise valid style and set of options, so the message can
// come from that one check alone.
struct Refusal {
    const char* what;
    void (*spoil)(Style& style, PageOptions& options);
    const char* message;
};

// The numeric cases sit right at the edges: 8 and -1 just outside 0..7, and 0x1000000 one above
// the highest colour. Messages repeat the offending text unchanged, line break included.
const Refusal Refusals[] = {
    {"size above 7", [](Style& s, PageOptions&) { s.fontSize = 8; }, "Font size 8 is outside 0..7"},
    {"negative size", [](Style& s, PageOptions&) { s.fontSize = -1; },
     "Font size -1 is outside 0..7"},
    {"colour above 0xFFFFFF", [](Style& s, PageOptions&) { s[Element::Number].color = 0x1000000; },
     "Colour 0x1000000 of Number is above 0xFFFFFF"},
    {"bold background", [](Style& s, PageOptions&) { s[Element::Background].bold = true; },
     "Background takes a colour only, no bold, italic or underline"},
    {"underlined identifiers",
     [](Style& s, PageOptions&) { s[Element::Identifier].underline = true; },
     "Identifier takes a colour only, no bold, italic or underline"},
    {"quote in the font face", [](Style& s, PageOptions&) { s.fontFace = "Ta\"homa"; },
     "Font face \"Ta\"homa\" holds a quote or a control character"},
    {"line break in the stamp", [](Style&, PageOptions& o) { o.stamp = "01/02\r\n"; },
     "Stamp \"01/02\r\n\" holds a quote or a control character"},
    {"unknown format", [](Style&, PageOptions& o) { o.format = static_cast<OutputFormat>(99); },
     "Unknown output format 99"},
};

// The list is kept by hand; a format added to OutputFormat is tested for refusals only once it is
// added here.
const OutputFormat EveryFormat[] = {
    OutputFormat::FontTags,
    OutputFormat::StyleSheet,
    OutputFormat::Plain,
    OutputFormat::FontTagsFragment,
    OutputFormat::StyleSheetFragment,
    OutputFormat::Terminal,
    OutputFormat::Terminal256,
    OutputFormat::Rtf,
};

TEST(EngineTest, RefusesWhatNoPageCanShowBeforeWritingAnything)
{
    // Every refusal is tried in every format, 8 by 8 runs. Plain is included: it ignores the style
    // when writing but must still refuse a bad one.
    for (const OutputFormat format : EveryFormat) {
        for (const Refusal& refusal : Refusals) {
            SCOPED_TRACE(std::string(refusal.what) + " in format "
                         + std::to_string(static_cast<int>(format)));
            Style style = DefaultStyle();
            PageOptions options{"a.pas", format, "stamp"};
            // Runs after the format is set, so the "unknown format" case can replace it; that case
            // is thus the same in each round of the outer loop.
            refusal.spoil(style, options);
            TextSink sink;
            try {
                ConvertText(ShortSource, style, options, sink);
                // Non-fatal, so the check on the sink and the remaining cases still run.
                ADD_FAILURE() << "accepted";
            } catch (const Error& error) {
                EXPECT_STREQ(error.what(), refusal.message);
            }
            // Zero writes means the checks are finished before the first byte goes out, so a
            // refused conversion leaves no partial output at the caller.
            EXPECT_EQ(sink.writes, 0);
        }
    }
}

} // namespace
} // namespace lanterna::engine
