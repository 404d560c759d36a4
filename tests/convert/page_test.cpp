/*
 * Checks the way from a file's bytes to its page: reading the source, breaking it into lines,
 * naming the page, escaping text, and building the whole. The BuildPage tests mostly cut the page
 * with SplitCrLf and look at lines by position. Twelve fixed lines come before the source and four
 * after it, so source line n, counted from 0, is at index 12 + n and a page has 16 lines more than
 * its source. The golden tests compare whole pages instead.
 */
#include "common/golden.h"
#include "common/markupcheck.h"
#include "common/sourcelines.h"
#include "common/tempdir.h"
#include "convert/escape.h"
#include "convert/page.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace lanterna {
namespace {

using test::SplitSourceLines;

// Cuts a page at CR LF alone. A bare CR or LF stays inside its line, so a stray one shows up when
// that line is compared.
std::vector<std::string> SplitCrLf(const std::string& page)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < page.size()) {
        const auto end = page.find("\r\n", start);
        // Leaving the loop matters as well as the failure: npos + 2 wraps round to 1, and the
        // search would start again near the front of the page without end.
        EXPECT_NE(end, std::string::npos) << "every line must end with CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(page.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(OutputBuffer, SinkGetsEveryByteInOrderInPiecesNoLargerThanAsked)
{
    // The lengths below sit one under, at and one over this limit, and at several times it,
    // because the edges of a piece are where bytes could be lost or doubled. The run of & grows
    // fivefold when escaped, so text of 3 pieces becomes 15.
    constexpr std::size_t piece = OutputBuffer::MostRoom;
    // Each of these once on its own, and all of them one after another.
    const std::vector<std::string> puts = {
        "",
        "a",
        std::string(piece - 1, 'b'),
        std::string(piece, 'c'),
        std::string(piece + 1, 'd'),
        std::string(5 * piece + 3, 'e'),
        "<&>",
        std::string(3 * piece, '&'),
    };
    std::vector<std::vector<std::string>> sequences;
    for (const auto& text : puts)
        sequences.push_back({text});
    sequences.push_back(puts);
    for (const auto& sequence : sequences) {
        // Declared before the buffer, since the sink writes to it by reference and it must outlive
        // the buffer.
        std::string streamed;
        OutputBuffer out(
            [&](std::string_view bytes) {
                EXPECT_FALSE(bytes.empty());
                EXPECT_LE(bytes.size(), piece);
                streamed += bytes;
            },
            piece);
        // A buffer without a sink keeps everything until take. It gets the same calls, so its text
        // is what the pieces have to add up to. The single '|' between the texts also shifts them
        // against the piece limit.
        OutputBuffer held;
        for (const auto& text : sequence) {
            out.put(text);
            out.put('|');
            out.putEscaped(text);
            held.put(text);
            held.put('|');
            held.putEscaped(text);
        }
        // The last piece is usually not full and would still be in the buffer without this call.
        out.flush();
        EXPECT_EQ(streamed, held.take().str());
    }
}

// The extension starts at the last dot after the last separator. The dot in My.Dir is therefore
// left alone, a.b.c loses just .c, and .profile is all extension and becomes .htm. A drive's colon
// separates too, as in C:Unit1.dpr. The name is put in upper case for ASCII letters alone: the
// byte E9 stays as it is, whatever its encoding.
TEST(PagePaths, FollowThePlatformSeparators)
{
    const struct {
        const char* source;
        std::string_view separators;
        const char* name;
        const char* page;
    } cases[] = {
        {"C:\\Src\\Unit1.pas", WindowsPathSeparators, "UNIT1.PAS", "C:\\Src\\Unit1.htm"},
        {"C:\\My.Dir\\Readme", WindowsPathSeparators, "README", "C:\\My.Dir\\Readme.htm"},
        {"C:\\Src\\UNIT1.PAS", WindowsPathSeparators, "UNIT1.PAS", "C:\\Src\\UNIT1.htm"},
        {"C:Unit1.dpr", WindowsPathSeparators, "UNIT1.DPR", "C:Unit1.htm"},
        {"C:/Src/a.b.c", WindowsPathSeparators, "A.B.C", "C:/Src/a.b.htm"},
        {"/home/ana/src/Unit1.pas", PosixPathSeparators, "UNIT1.PAS", "/home/ana/src/Unit1.htm"},
        {"/home/ana/my.dir/Readme", PosixPathSeparators, "README", "/home/ana/my.dir/Readme.htm"},
        // "\" and ":" are ordinary name characters on POSIX systems.
        {"/src/a:b\\c.pas", PosixPathSeparators, "A:B\\C.PAS", "/src/a:b\\c.htm"},
        {"/src/.profile", PosixPathSeparators, ".PROFILE", "/src/.htm"},
        {"/src/x.", PosixPathSeparators, "X.", "/src/x.htm"},
        {"/src/\xE9t\xE9.pas", PosixPathSeparators, "\xE9T\xE9.PAS", "/src/\xE9t\xE9.htm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageName(c.source, c.separators), c.name) << c.source;
        EXPECT_EQ(PagePath(c.source, c.separators), c.page) << c.source;
    }
}

// CR LF is one break but LF CR is two, so "a\n\r" has an empty second line. A break ends a line
// and does not start another, so "a\r\n" is one line, and a last line without a break still
// counts. At a NUL reading stops: what stands before it on its line is kept if there is anything,
// and the rest is dropped.
TEST(ForEachSourceLine, BreaksAtCrLfCrAndLfAndStopsAtNul)
{
    using Lines = std::vector<std::string_view>;
    // The text is a std::string built with a length where it holds a NUL, as a plain literal would
    // be cut there. The lines are views into such text, which must live until they are compared.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\r", {"a", ""}},
        {"a\r\r\n", {"a", ""}},
        {std::string("a\0b\nc", 5), {"a"}},
        {std::string("ab\nc\0\nd", 7), {"ab", "c"}},
        {std::string("\0x", 2), {}},
        {"tab\there \x80\xFF", {"tab\there \x80\xFF"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitSourceLines(c.text), c.lines) << testing::PrintToString(c.text);
}

// Breaks are found 64 bytes at a time: lines of every length up to a few
// blocks, with each kind of break, one of them split across two blocks.
TEST(ForEachSourceLine, FindsBreaksAcrossBlocksOfTheSearch)
{
    for (const std::string_view lineBreak : {"\r\n", "\r", "\n"}) {
        // With CR LF and a length of 63 the CR is byte 63, the last of the first block, and the LF
        // is the first byte of the second; it must still count as one break. Length 0 gives breaks
        // with nothing between them.
        for (std::size_t length = 0; length < 200; ++length) {
            const std::string line(length, 'x');
            std::string text;
            for (int i = 0; i < 3; ++i)
                text += line + std::string(lineBreak);
            EXPECT_EQ(SplitSourceLines(text), std::vector<std::string_view>(3, line))
                << length << " " << testing::PrintToString(std::string(lineBreak));
            // The joined text is a temporary that lives to the end of this statement, and the
            // views point into it. Keeping the result in a variable first would leave them
            // dangling.
            EXPECT_EQ(SplitSourceLines(text + "end"),
                      (std::vector<std::string_view>{line, line, line, "end"}))
                << length;
        }
    }
}

TEST(BuildPage, PlainRunWritesTheFixedSkeleton)
{
    // The source mixes CR LF and LF, yet each page line ends in CR LF. Its &amp; is plain text
    // here and not markup, so it is escaped once more to &amp;amp;.
    const auto page = SplitCrLf(BuildPage({.sourcePath = "C:\\Src\\Unit1.pas",
                                           .sourceText = "a < b & c > d\r\n\n&amp;\n",
                                           .settings = PageSettings::Plain(),
                                           .stamp = "05/12/2026 - 07:08:09",
                                           .separators = WindowsPathSeparators})
                                    .str());
    const std::vector<std::string> expected{
        "<HTML>",
        "<HEAD>",
        "<TITLE>C:\\Src\\Unit1.pas</TITLE>",
        R"(<META NAME="GENERATOR" CONTENT="Lanterna by Vestrand - 05/12/2026 - 07:08:09">)",
        "</HEAD>",
        R"(<BODY BGCOLOR="#FFFFFF">)",
        R"(<FONT FACE="Tahoma" SIZE="3" COLOR="#000000">)",
        "<A NAME=UNIT1.PAS><CENTER><H3>UNIT1.PAS</H3></CENTER></A>",
        "</FONT>",
        "<HR>",
        "<PRE>",
        R"(<FONT FACE="Tahoma" SIZE="3" COLOR="#000000">)",
        "a &lt; b &amp; c &gt; d",
        "",
        "&amp;amp;",
        "</FONT>",
        "</PRE>",
        "</BODY>",
        "</HTML>",
    };
    EXPECT_EQ(page, expected);
}

TEST(BuildPage, EmptySourceGivesSixteenLinesAndPathsAreEscaped)
{
    const PageSettings settings{"", -2, "#010203", "#040506"};
    const std::string page = BuildPage({.sourcePath = "/a&b/<x>.pas",
                                        .sourceText = "",
                                        .settings = settings,
                                        .stamp = "s",
                                        .separators = PosixPathSeparators})
                                 .str();
    const auto lines = SplitCrLf(page);
    // An assertion that ends the test, because the indexes below would run past the end of a
    // shorter page.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(page.substr(page.size() - 2), "\r\n");
    EXPECT_EQ(lines[2], "<TITLE>/a&amp;b/&lt;x&gt;.pas</TITLE>");
    EXPECT_EQ(lines[5], R"(<BODY BGCOLOR="#010203">)");
    // A missing font name leaves FACE empty.
    EXPECT_EQ(lines[6], R"(<FONT FACE="" SIZE="-2" COLOR="#040506">)");
    // The name is put in upper case first and escaped after that; the other way round would turn
    // &lt; into &LT;.
    EXPECT_EQ(lines[7], "<A NAME=&lt;X&gt;.PAS><CENTER><H3>&lt;X&gt;.PAS</H3></CENTER></A>");
    EXPECT_EQ(lines[11], lines[6]);
}

// Bytes below 0x20 and 0x7F become decimal references, so a name cannot break or shift a line.
// Bytes from 0x80 up pass unchanged, whether they form UTF-8 or not. The & of a text that already
// looks like a reference is escaped, so it is shown as written.
TEST(EscapeHtmlInLine, WritesControlCharactersAsReferences)
{
    const struct {
        std::string_view text;
        const char* escaped;
    } cases[] = {
        {"Unit1.pas", "Unit1.pas"},
        {"a&b<c>.pas", "a&amp;b&lt;c&gt;.pas"},
        {"back\\slash:colon", "back\\slash:colon"},
        {"line\nfeed", "line&#10;feed"},
        {"\r\n", "&#13;&#10;"},
        {"tab\there", "tab&#9;here"},
        {std::string_view("nul\0.pas", 8), "nul&#0;.pas"},
        {"\x01\x1F\x7F", "&#1;&#31;&#127;"},
        {"&#10;", "&amp;#10;"},
        {"caf\xC3\xA9 \xE5\xB9\xB4 \x80\x9F.pas", "caf\xC3\xA9 \xE5\xB9\xB4 \x80\x9F.pas"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeHtmlInLine(c.text), c.escaped) << c.text;
}

TEST(BuildPage, ControlCharactersInThePathKeepEveryLineInPlace)
{
    for (const char* path :
         {"/src/line\nfeed.pas", "/src/carriage\rreturn.pas", "/a\r\n/b\x0B\x0C.pas"}) {
        for (const std::string_view source : {"", "begin\r\nend."}) {
            const auto lines = SplitCrLf(BuildPage({.sourcePath = path,
                                                    .sourceText = source,
                                                    .settings = PageSettings::Plain(),
                                                    .stamp = "s",
                                                    .separators = PosixPathSeparators})
                                             .str());
            // A raw CR LF in the path would add lines and fail this count. A lone CR or LF would
            // not, as SplitCrLf does not cut there; the comparisons of the title and heading catch
            // those.
            EXPECT_EQ(lines.size(), SplitSourceLines(source).size() + 16) << path;
            EXPECT_EQ(lines[2], "<TITLE>" + EscapeHtmlInLine(path) + "</TITLE>");
            const std::string name = EscapeHtmlInLine(PageName(path, PosixPathSeparators));
            EXPECT_EQ(lines[7], "<A NAME=" + name + "><CENTER><H3>" + name + "</H3></CENTER></A>");
        }
    }
}

TEST(BuildPage, ColouredRunHighlightsWithStateCarriedOverLines)
{
    const auto markup = test::BracketMarkup();
    // Starts outside a comment and is carried from line to line during the build. The first source
    // line ends inside the comment, so its tag stays open there and [C1] comes on the next line.
    // The lone CR in the source is a break like the others.
    HighlighterState state;
    Colouring colouring{markup, state};
    const auto page = SplitCrLf(BuildPage({.sourcePath = "/s/u.pas",
                                           .sourceText = "begin { open\rstill } x < 1",
                                           .settings = PageSettings::Plain(),
                                           .stamp = "s",
                                           .separators = PosixPathSeparators,
                                           .colouring = &colouring})
                                    .str());
    ASSERT_EQ(page.size(), 18u);
    EXPECT_EQ(page[12], "[O2]begin[C2] [O1]{ open");
    EXPECT_EQ(page[13], "still }[C1] x [O4]&lt;[C4] [O6]1[C6]");
}

// The pages in tests/data were checked by hand.
void ExpectGolden(const std::string& page, const char* goldenName)
{
    test::ExpectMatchesGolden(page, test::DataFile(goldenName));
}

TEST(BuildPage, MatchesGoldenPages)
{
    const std::string source = test::ReadFileBytes(test::DataFile("unit1.pas"));
    const auto markup = test::DefaultStyleMarkup();
    HighlighterState state;
    Colouring colouring{markup, state};
    // The same values that PageSettings::Plain() writes, so the two golden pages differ by the
    // colouring alone. Path and stamp are fixed constants, as a real path or the time of the run
    // would change the page.
    const PageSettings defaultStyle{"Tahoma", 3, "#FFFFFF", "#000000"};
    ExpectGolden(BuildPage({.sourcePath = test::GoldenSourcePath,
                            .sourceText = source,
                            .settings = defaultStyle,
                            .stamp = test::GoldenStamp,
                            .separators = PosixPathSeparators,
                            .colouring = &colouring})
                     .str(),
                 "unit1.default.htm");
    ExpectGolden(BuildPage({.sourcePath = test::GoldenSourcePath,
                            .sourceText = source,
                            .settings = PageSettings::Plain(),
                            .stamp = test::GoldenStamp,
                            .separators = PosixPathSeparators})
                     .str(),
                 "unit1.plain.htm");
}

TEST(SourceReader, ReadsEveryByteAndNamesThePathOnFailure)
{
    test::TempDir dir;
    // The length is given because of the NUL inside: the literal alone would end after the y.
    // Together with CR LF and the byte FF this shows that nothing is translated or cut.
    const std::string bytes("x\r\ny\0z\xFF", 7);
    test::WriteFileBytes(dir.file("a.pas"), bytes);
    SourceReader reader;
    EXPECT_EQ(reader.read(dir.file("a.pas")), bytes);

    const std::string missing = dir.file("missing.pas");
    try {
        reader.read(missing);
        FAIL() << "no error for a missing file";
    } catch (const std::runtime_error& e) {
        // Compares just the start of the message, up to the path and colon; the reason after it
        // may differ between systems.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file " + missing + ": ", 0), 0u)
            << e.what();
    }
#ifndef _WIN32
    EXPECT_THROW(reader.read(dir.path().string()), std::runtime_error);
    // Opening a FIFO for reading would wait for a writer: it is refused unopened.
    ASSERT_EQ(mkfifo(dir.file("fifo.pas").c_str(), 0644), 0);
    // The device /dev/zero has no end, so reading it whole would not finish. Both paths have to be
    // refused for what they are, with the same reason in the message.
    for (const std::string& path : {dir.file("fifo.pas"), std::string("/dev/zero")}) {
        try {
            reader.read(path);
            ADD_FAILURE() << "read " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "Cannot open file " + path + ": not a regular file");
        }
    }
#endif
}

// One reader for a run's files: each read gives that file's bytes alone,
// whether the buffer it keeps is larger than the file or must grow for it.
TEST(SourceReader, GivesEachFileItsOwnBytesWhenReadAfterOthers)
{
    test::TempDir dir;
    const std::string small = "begin\r\nend.";
    const std::string large(100000, 'x');
    test::WriteFileBytes(dir.file("small.pas"), small);
    test::WriteFileBytes(dir.file("large.pas"), large);
    test::WriteFileBytes(dir.file("empty.pas"), "");
    SourceReader reader;
    // The order is the point of the test. The large file makes the buffer grow after the small
    // one; then the small and the empty file are read into room that still holds 100000 x's, none
    // of which may show up in their text.
    for (const auto& [name, bytes] :
         std::vector<std::pair<std::string, std::string>>{{"small.pas", small},
                                                          {"large.pas", large},
                                                          {"small.pas", small},
                                                          {"empty.pas", ""},
                                                          {"large.pas", large}})
        EXPECT_EQ(reader.read(dir.file(name)), bytes) << name;
}

} // namespace
} // namespace lanterna
