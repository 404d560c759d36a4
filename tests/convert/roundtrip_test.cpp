// Whatever the highlighter marks, taking its tags out and undoing the three
// escapes must give back the source line byte for byte; in the terminal
// formats, taking the escape sequences out.
#include "common/highlightline.h"
#include "common/markupcheck.h"
#include "common/sourcelines.h"
#include "common/tempdir.h"
#include "convert/ansiformat.h"
#include "convert/highlighter.h"
#include "convert/page.h"
#include "convert/unitlinks.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace lanterna {
namespace {

using test::changeline;
using test::SplitSourceLines;

// Pieces that steer the scanner into every rule, glued together at random.
const std::vector<std::string> Pieces = {
    " ",     "  ", "\t", "begin", "END",    "asm",         "Asm",  "end", "x",    "X1",
    "a1",    "_",  "$",  "$ff",   "$F",     "12e5",        "1E5",  "#",   "#13",  "#$0D",
    "^M",    "^",  "'",  "''",    "'s'",    "{",           "}",    "(*",  "*)",   "(",
    ")",     "*",  "/",  "//",    ":=",     ";",           ".",    "<",   ">",    "&",
    "&amp;", "\"", "@",  "[",     "]",      "and",         "do",   "of",  "\x80", "\xFF",
    "\xE9",  "\r", "0",  "9",     "string", "BSTR2STRING", "send", "%",   "~"};

// More pieces for unit links: clause words and names, dotted or split.
std::vector<std::string> LinkPieces()
{
    std::vector<std::string> pieces = Pieces;
    // Some pieces are a whole start of a clause or a whole clause, since single words drawn at
    // random would seldom line up to one. "a." ends in a dot with no name after it.
    for (const char* piece : {"uses", "USES", "unit", "program", "in", ",", "Sys.Utils", "a.b",
                              "Unit1", "UNIT1", "a.", "uses A", "uses a.b;", "in 'x.pas'"})
        pieces.push_back(piece);
    return pieces;
}

std::string RandomLine(std::mt19937& rng, const std::vector<std::string>& pieces = Pieces)
{
    // A count of 0 gives an empty line, which has to survive as well.
    std::uniform_int_distribution<std::size_t> count(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    // NUL is left out because it ends a text for the highlighter. LF can come up, so a text glued
    // from these lines may have more lines than were drawn, and the tests split it again.
    std::uniform_int_distribution<int> anyByte(1, 255);
    std::string line;
    for (auto n = count(rng); n > 0; --n) {
        // About one draw in 16 is a single byte and not a piece, which brings in bytes that no
        // piece has.
        if (rng() % 16 == 0)
            line += static_cast<char>(anyByte(rng));
        else
            line += pieces[pick(rng)];
    }
    return line;
}

TEST(RoundTrip, GeneratedLinesComeBackExactly)
{
    const auto markup = test::DefaultStyleMarkup();
    // A fixed seed, so that a failing line comes up again on the next run.
    std::mt19937 rng(20261215);
    // Kept from line to line, so that comments and asm blocks opened by one line run on into the
    // following ones.
    HighlighterState state;
    for (int i = 0; i < 200000; ++i) {
        if (i % 50 == 0)
            state = {}; // a new "file" now and then
        const std::string line = RandomLine(rng);
        const std::string html = changeline(line, state, markup);
        ASSERT_EQ(test::StripMarkup(html), line) << "html: " << html;
        // A line can end inside a comment or inside an asm block, but the state must never claim
        // both.
        ASSERT_FALSE(state.InComment && state.InAsm);
    }
}

// A page highlights the lines of one text, reading on past each line's end:
// its lines must come out as each line highlighted alone, whether put one
// by one or as the whole text, up to a NUL. One tag longer than the slots
// tags are copied in takes the slow way as well.
TEST(RoundTrip, LinesOfOneTextComeOutAsEachLineAlone)
{
    auto markup = test::DefaultStyleMarkup();
    markup.OpenTag[static_cast<int>(StyleElement::Comment)] =
        "<FONT COLOR=\"#008000\" FACE=\"Courier New\"><I>";
    std::mt19937 rng(20261216);
    for (int file = 0; file < 2000; ++file) {
        std::string text;
        // Both kinds of line end go in, and both must come out as CRLF.
        for (int i = 0; i < 20; ++i)
            text += RandomLine(rng) + (i % 3 == 0 ? "\n" : "\r\n");
        // What follows the NUL must not reach the output. The comparison at the end holds only if
        // the split into lines and putText stop at the same place.
        if (file % 10 == 0)
            text += '\0' + RandomLine(rng);
        // Two states run side by side over the same lines, one for the highlighter that knows the
        // whole text and one for lines seen alone. Sharing one would advance it twice for each
        // line.
        HighlighterState wholeState;
        HighlighterState aloneState;
        LineHighlighter whole(markup, wholeState, text);
        std::string lineByLine;
        for (const auto line : SplitSourceLines(text)) {
            OutputBuffer out;
            whole.put(line, out, nullptr, "\r\n");
            const std::string html = out.take().str();
            // changeline writes no line end, so it is added here to match the one passed to put.
            ASSERT_EQ(html, changeline(std::string(line), aloneState, markup) + "\r\n")
                << "line: " << line;
            lineByLine += html;
        }
        HighlighterState textState;
        OutputBuffer all;
        LineHighlighter(markup, textState, text).putText(text, all, "\r\n");
        ASSERT_EQ(all.take().str(), lineByLine) << "text: " << text;
        // Equal output is not enough: the state left behind must agree too, or text that came
        // after would be coloured differently.
        ASSERT_EQ(textState, wholeState);
    }
}

// Every tag opened inside a link closes inside it.
bool LinksNest(std::string_view html)
{
    for (auto at = html.find("<A HREF="); at != std::string_view::npos;
         at = html.find("<A HREF=", at + 1)) {
        const auto end = html.find("</A>", at);
        if (end == std::string_view::npos)
            return false;
        const auto inside = html.substr(at, end - at);
        int depth = 0;
        // Starts at 1 to skip the bracket of the link's own tag. A bracket from the source is
        // escaped on the page, so each one found here begins a tag.
        for (auto tag = inside.find('<', 1); tag != std::string_view::npos;
             tag = inside.find('<', tag + 1)) {
            depth += inside[tag + 1] == '/' ? -1 : 1;
            // A closing tag that comes before its opening one belongs to a tag opened outside the
            // link, so the two cross. A depth above 0 at the end is the opposite case, a tag that
            // closes after the link.
            if (depth < 0)
                return false;
        }
        if (depth != 0)
            return false;
    }
    return true;
}

TEST(RoundTrip, LinkedLinesComeBackExactlyWithTheSameMarkup)
{
    const auto markup = test::DefaultStyleMarkup();
    const auto pieces = LinkPieces();
    // Has a page for every name, so the scanner alone decides where links appear.
    const UnitLinkFunction linkAll = [](std::string_view, std::string_view name,
                                        std::string_view) -> std::optional<std::string> {
        return std::string(name) + ".htm";
    };
    std::mt19937 rng(20261216);
    HighlighterState linkedState;
    HighlighterState state;
    std::optional<UnitLinker> units;
    int links = 0;
    for (int i = 0; i < 100000; ++i) {
        if (i % 50 == 0) {
            linkedState = state = {};
            // The linker remembers an open clause from line to line, so it is made anew together
            // with the states; a clause must not run on into the next "file".
            units.emplace(linkAll, "x.pas");
        }
        const std::string line = RandomLine(rng, pieces);
        OutputBuffer out;
        changeline(line, linkedState, markup, out, &*units);
        const std::string html = out.take().str();
        ASSERT_EQ(test::StripMarkup(html), line) << "html: " << html;
        // Compared with the same line highlighted without a linker, on a state of its own: links
        // may be added but must not move a tag.
        ASSERT_EQ(test::StripLinks(html), changeline(line, state, markup)) << "html: " << html;
        ASSERT_TRUE(LinksNest(html)) << "html: " << html;
        // Counts lines with at least one link. The check after the loop keeps the test from
        // passing with a scanner that finds nothing.
        links += html.find("<A HREF=") != std::string::npos;
    }
    EXPECT_GT(links, 1000);
}

// A source without ESC, in which a sequence could not be told from the
// source: its lines as RandomLine makes them, ESC taken out, each ended by LF.
std::string RandomTextWithoutEscape(std::mt19937& rng, const std::vector<std::string>& pieces)
{
    std::string text;
    for (int i = 0; i < 20; ++i) {
        std::string line = RandomLine(rng, pieces);
        std::erase(line, '\x1b');
        // A CR at the end of a line would form a CRLF with the LF added below, while the test
        // wants the text back byte for byte with its LF ends.
        std::erase(line, '\r');
        text += line + "\n";
    }
    return text;
}

TEST(RoundTrip, TerminalPagesComeBackExactlyWithoutTheirSequences)
{
    const ElementLooks looks = test::DefaultStyleLooks();
    const auto pieces = LinkPieces();
    const UnitLinkFunction linkAll = [](std::string_view, std::string_view name,
                                        std::string_view) -> std::optional<std::string> {
        return std::string(name) + ".htm";
    };
    // Each of the two terminal formats is tried with its ordinary markup and with its painted one.
    const struct {
        OutputFormat format;
        MarkupTable markup;
    } formats[] = {
        {OutputFormat::Ansi, TerminalMarkup(looks, AnsiFormat::ColorParameters)},
        {OutputFormat::Ansi256, TerminalMarkup(looks, Ansi256Format::ColorParameters)},
        {OutputFormat::Ansi, AnsiFormat::PaintedMarkupOf(looks)},
        {OutputFormat::Ansi256, Ansi256Format::PaintedMarkupOf(looks)},
    };
    std::mt19937 rng(20270103);
    int marked = 0;
    for (const auto& [format, markup] : formats) {
        for (int file = 0; file < 3000; ++file) {
            const std::string text = RandomTextWithoutEscape(rng, pieces);
            HighlighterState state;
            const Colouring colouring{markup, state};
            PageExtras extras;
            extras.format = format;
            // Every third page through the linking scanner, which links nothing here.
            if (file % 3 == 0)
                extras.unitLink = linkAll;
            const std::string page = BuildPage({.sourcePath = "x.pas",
                                                .sourceText = text,
                                                .settings = PageSettings::Plain(),
                                                .stamp = "",
                                                .colouring = &colouring,
                                                .extras = &extras})
                                         .str();
            ASSERT_EQ(test::StripTerminalMarkup(page), text) << "page: " << page;
            marked += page.find('\x1b') != std::string::npos;
        }
    }
    // Every painted page is marked; of the others, most.
    EXPECT_GT(marked, 11000);
}

// Pieces for the modern syntax's own rules besides the classic ones.
std::vector<std::string> ModernPieces()
{
    std::vector<std::string> pieces = LinkPieces();
    // "{$" and "(*$" leave a directive open over the end of the line, while "{$H+}" closes its
    // own. Pieces like "1." and "1..5" test where a number ends, and "&begin" puts a reserved word
    // behind an ampersand.
    for (const char* piece :
         {",  ",      "&begin",    "&",       "&1",       "&7_7",    "%",       "%10",
          "%1_0",     "1.5e-3",    "2E+10",   "1.",       "1..5",    "1_000",   "$FF_ff",
          "{$",       "{$H+}",     "(*$",     "(*$I x*)", "strict",  "private", "procedure",
          "function", "override",  "virtual", "class",    "sealed",  "helper",  "record",
          "type",     "property",  "read",    "write",    "default", "except",  "on",
          "out",      "reference", "=",       "Y2",       "&Type",   "e",       "E",
          "+",        "-"})
        pieces.push_back(piece);
    return pieces;
}

LineHighlighter ModernHighlighter(const MarkupTable& markup, HighlighterState& state,
                                  std::string_view text = {})
{
    return LineHighlighter(markup, state, text, OutputFormat::Html, Syntax::Modern);
}

std::string ModernLine(std::string_view line, HighlighterState& state, const MarkupTable& markup,
                       UnitLinker* units = nullptr)
{
    OutputBuffer out(line.size() * 8 + 64);
    // A new highlighter for every line, so whatever has to reach the next line must be in `state`.
    // It gets no surrounding text, which makes this the "line alone" that the test of whole texts
    // compares with.
    ModernHighlighter(markup, state).put(line, out, units);
    return out.take().str();
}

// The modern syntax keeps every byte too, one line at a time, linked or not,
// and the lines of one text come out as each line alone.
TEST(RoundTrip, ModernLinesComeBackExactly)
{
    const auto markup = test::DefaultStyleMarkup();
    const auto pieces = ModernPieces();
    const UnitLinkFunction linkAll = [](std::string_view, std::string_view name,
                                        std::string_view) -> std::optional<std::string> {
        return std::string(name) + ".htm";
    };
    std::mt19937 rng(20270104);
    HighlighterState state;
    HighlighterState linkedState;
    std::optional<UnitLinker> units;
    int strings = 0;
    int directives = 0;
    for (int i = 0; i < 200000; ++i) {
        if (i % 50 == 0) {
            state = linkedState = {};
            units.emplace(linkAll, "x.pas");
        }
        const std::string line = RandomLine(rng, pieces);
        const std::string html = ModernLine(line, state, markup);
        ASSERT_EQ(test::StripMarkup(html), line) << "html: " << html;
        // The three flags are added as numbers: a line may end inside a comment, an asm block or a
        // string, but in one of them at most.
        ASSERT_LE(state.InComment + state.InAsm + state.InString, 1);
        // A directive counts as a kind of comment, so its flag is never set without the comment
        // flag.
        ASSERT_TRUE(!state.InDirective || state.InComment);
        // Counts the lines that end inside a string, and the next one those inside a directive.
        // The checks after the loop make sure that the random lines really reached both.
        strings += state.InString;
        directives += state.InDirective;
        const std::string linked = ModernLine(line, linkedState, markup, &*units);
        // The unlinked line was just shown to give back the source, so equality with it covers the
        // linked line as well.
        ASSERT_EQ(test::StripLinks(linked), html) << "html: " << linked;
    }
    EXPECT_GT(strings, 100);
    EXPECT_GT(directives, 1000);
}

TEST(RoundTrip, ModernLinesOfOneTextComeOutAsEachLineAlone)
{
    const auto markup = test::DefaultStyleMarkup();
    const auto pieces = ModernPieces();
    std::mt19937 rng(20270105);
    for (int file = 0; file < 2000; ++file) {
        std::string text;
        for (int i = 0; i < 20; ++i)
            text += RandomLine(rng, pieces) + (i % 3 == 0 ? "\n" : "\r\n");
        HighlighterState wholeState;
        HighlighterState aloneState;
        // Keeps one highlighter for all lines of the text, against ModernLine, which makes one for
        // each line.
        LineHighlighter whole = ModernHighlighter(markup, wholeState, text);
        std::string lineByLine;
        for (const auto line : SplitSourceLines(text)) {
            OutputBuffer out;
            whole.put(line, out, nullptr, "\r\n");
            const std::string html = out.take().str();
            ASSERT_EQ(html, ModernLine(line, aloneState, markup) + "\r\n") << "line: " << line;
            lineByLine += html;
        }
        HighlighterState textState;
        OutputBuffer all;
        ModernHighlighter(markup, textState, text).putText(text, all, "\r\n");
        ASSERT_EQ(all.take().str(), lineByLine) << "text: " << text;
        // As with the classic syntax, both ways through the text must also end in the same state.
        ASSERT_EQ(textState, wholeState);
    }
}

TEST(RoundTrip, RealSourceComesBackExactly)
{
    const auto markup = test::DefaultStyleMarkup();
    const std::string source = test::ReadFileBytes(test::DataFile("unit1.pas"));
    HighlighterState state;
    // One state runs through the whole file, so comments over several lines are covered. A line
    // that differs does not stop the loop, and all such lines are reported.
    for (auto line : SplitSourceLines(source))
        EXPECT_EQ(test::StripMarkup(changeline(line, state, markup)), line);
}

} // namespace
} // namespace lanterna
