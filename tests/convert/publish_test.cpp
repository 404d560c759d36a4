// What a publishing run adds to a page: line numbers with anchors, a title
// from the file name, a character set, style-sheet markup and links between
// units. Without any of them a page stays as it was.
#include "common/convertfiles.h"
#include "common/golden.h"
#include "common/highlightline.h"
#include "common/markupcheck.h"
#include "common/tempdir.h"
#include "convert/cssmarkup.h"
#include "convert/page.h"
#include "convert/run.h"
#include "support/ascii.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;

// Splits at CRLF alone, so a lone LF stays inside its line. A page that ends in CRLF gives no
// empty last entry, and an empty page gives no lines at all.
std::vector<std::string> LinesOf(const std::string& page)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < page.size();) {
        const auto end = page.find("\r\n", start);
        // On a last line without CRLF, end is npos and the length comes out huge; substr cuts it
        // to what is left, and the next line then ends the loop.
        lines.push_back(page.substr(start, end - start));
        start = end == std::string::npos ? page.size() : end + 2;
    }
    return lines;
}

// The source lines of a page: between the twelve head lines and the four
// closing ones, when the head has no lines added.
std::vector<std::string> BodyOf(const std::string& page)
{
    const auto lines = LinesOf(page);
    // The page needs at least these 16 lines, or the two iterators would cross. A character set or
    // a trail adds a head line, which would show up here as the first source line, so the tests of
    // those two read LinesOf instead.
    return {lines.begin() + 12, lines.end() - 4};
}

// Holds settings, stamp and separators fixed, so that two pages differ just by the source, the
// extras, the colouring and the path. Without a colouring the source comes out as escaped text
// with no element tags.
std::string Page(std::string_view source, const PageExtras& extras,
                 const Colouring* colouring = nullptr,
                 std::string_view sourcePath = "/src/shapes.pas")
{
    return BuildPage({.sourcePath = sourcePath,
                      .sourceText = source,
                      .settings = PageSettings::Plain(),
                      .stamp = GoldenStamp,
                      .separators = PosixPathSeparators,
                      .colouring = colouring,
                      .extras = &extras})
        .str();
}

// Every copy ends in CRLF, so the text has exactly `times` lines and no unfinished one after them,
// which the line counts of the callers rely on.
std::string Repeat(std::string_view line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += std::string(line) + "\r\n";
    return text;
}

TEST(PageExtras, NoneLeavesEveryGoldenPageAsItWas)
{
    const PageExtras none;
    const auto markup = DefaultStyleMarkup();
    for (const auto& entry : fs::directory_iterator(GoldenCorpusDir() / "input")) {
        // Directories in the corpus have no reference page and are passed over.
        if (!entry.is_regular_file())
            continue;
        const std::string source = ReadFileBytes(entry.path());
        // A new state for each file; a comment or asm block left open at the end of one would
        // otherwise colour the start of the next.
        HighlighterState state;
        const Colouring colouring{markup, state};
        // The file gets a made-up directory, so the path handed to the page is the same wherever
        // the corpus lies on disk.
        const std::string page =
            Page(source, none, &colouring, "/src/" + entry.path().filename().string());
        ExpectMatchesGolden(page,
                            GoldenCorpusDir() / "reference" / "html"
                                / fs::path(entry.path().filename()).replace_extension(".htm"));
    }
}

TEST(LineNumbers, AreAlignedToTheWidestNumberOfThePage)
{
    PageExtras extras;
    extras.lineNumbers = true;
    // The cases stand on both sides of each change of width: 9 and 10 lines, 99 and 100. The width
    // is the digit count of the last line, so with 100 lines the number 1 gets two spaces before
    // it and 10 gets one.
    const struct {
        int lines;
        const char* first;
        const char* last;
    } cases[] = {
        {1, R"(<A NAME="L1"></A>1 x)", R"(<A NAME="L1"></A>1 x)"},
        {9, R"(<A NAME="L1"></A>1 x)", R"(<A NAME="L9"></A>9 x)"},
        {10, R"(<A NAME="L1"></A> 1 x)", R"(<A NAME="L10"></A>10 x)"},
        {99, R"(<A NAME="L1"></A> 1 x)", R"(<A NAME="L99"></A>99 x)"},
        {100, R"(<A NAME="L1"></A>  1 x)", R"(<A NAME="L100"></A>100 x)"},
    };
    for (const auto& c : cases) {
        const auto body = BodyOf(Page(Repeat("x", c.lines), extras));
        // Has to stop the test on failure, since front() and back() on an empty body are
        // undefined.
        ASSERT_EQ(body.size(), static_cast<std::size_t>(c.lines)) << c.lines;
        EXPECT_EQ(body.front(), c.first) << c.lines;
        EXPECT_EQ(body.back(), c.last) << c.lines;
    }
    // The 10th of 100 lines, to see the padding between the widths.
    EXPECT_EQ(BodyOf(Page(Repeat("x", 100), extras))[9], R"(<A NAME="L10"></A> 10 x)");
    // An empty source has no first line to number: 12 head lines and 4 closing ones make the 16.
    EXPECT_EQ(LinesOf(Page("", extras)).size(), 16u);
}

TEST(LineNumbers, StayInTheTextColourInsideCommentsAndAsmBlocks)
{
    PageExtras extras;
    extras.lineNumbers = true;
    const auto markup = BracketMarkup();
    HighlighterState state;
    const Colouring colouring{markup, state};
    const auto body = BodyOf(Page("{ one\ntwo }\nasm\nmov\nend;\nx", extras, &colouring));
    const std::vector<std::string> expected{
        R"(<A NAME="L1"></A>1 [O1]{ one)",
        R"([C1]<A NAME="L2"></A>2 [O1]two }[C1])",
        R"(<A NAME="L3"></A>3 [O2]asm[C2][O7])",
        R"([C7]<A NAME="L4"></A>4 [O7]mov)",
        R"([C7]<A NAME="L5"></A>5 [O7][C7][O2]end[C2][O4];[C4])",
        R"(<A NAME="L6"></A>6 x)",
    };
    EXPECT_EQ(body, expected);
}

TEST(TitleFromName, TakesTheFileNameAsWrittenForTitleHeadingAndAnchor)
{
    PageExtras extras;
    extras.titleFromName = true;
    // The directories drop out of the title, and the three characters with a meaning in HTML come
    // out as escapes. No head line is added here, so the title keeps index 2 and the heading index
    // 7.
    const auto lines = LinesOf(Page("", extras, nullptr, "/home/ana/src/Shapes & <Co>.pas"));
    EXPECT_EQ(lines[2], "<TITLE>Shapes &amp; &lt;Co&gt;.pas</TITLE>");
    EXPECT_EQ(lines[7], "<A NAME=Shapes &amp; &lt;Co&gt;.pas><CENTER><H3>Shapes &amp; "
                        "&lt;Co&gt;.pas</H3></CENTER></A>");
}

TEST(TitleFromName, NamesAPublishedLookPageAsWritten)
{
    PageExtras extras;
    // With site and css both set, the BODY tag has no colours and no FONT line comes before the
    // heading. The checks therefore look for the surrounding text and not for fixed line numbers.
    extras.site = extras.css = extras.titleFromName = true;
    const std::string page = Page("x", extras, nullptr, "/src/gui/Main.pas");
    EXPECT_NE(page.find("\r\n<TITLE>Main.pas</TITLE>\r\n"), std::string::npos) << page;
    EXPECT_NE(page.find("\r\n<BODY>\r\n<A NAME=Main.pas><CENTER><H3>Main.pas</H3></CENTER></A>"
                        "\r\n<HR>\r\n"),
              std::string::npos)
        << page;
}

TEST(Trail, GoesUnderTheHeadingBeforeTheRule)
{
    PageExtras extras;
    std::vector<std::string> asked;
    // Notes every source path it is asked about, so that the last check on it can show one call
    // for the page, with the full path and not just the file name.
    extras.trail = [&](std::string_view source) -> std::optional<Trail> {
        asked.emplace_back(source);
        // A step with an address becomes a link, one without stays plain text, and " / " goes
        // between them.
        return Trail{{"index", "../index.htm"}, {"gui", std::nullopt}, {"Main.pas", std::nullopt}};
    };
    const auto lines = LinesOf(Page("x", extras, nullptr, "/src/gui/Main.pas"));
    // 12 head lines, the trail, one source line and 4 closing lines.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[7], "<A NAME=MAIN.PAS><CENTER><H3>MAIN.PAS</H3></CENTER></A>");
    EXPECT_EQ(lines[8], "<CENTER><A HREF=\"../index.htm\">index</A> / gui / Main.pas</CENTER>");
    EXPECT_EQ(lines[9], "</FONT>");
    EXPECT_EQ(lines[10], "<HR>");
    EXPECT_EQ(asked, std::vector<std::string>{"/src/gui/Main.pas"});

    // A page without a trail, or a fragment, has no line for it.
    extras.trail = [](std::string_view) { return std::optional<Trail>(); };
    // A callback that returns no trail must give the same bytes as having no callback.
    EXPECT_EQ(Page("x", extras), Page("x", PageExtras()));
    extras.trail = [](std::string_view) { return std::optional<Trail>(Trail{{"index", "i.htm"}}); };
    extras.fragment = true;
    // The source is just "x", so the word "index" could come from nowhere but the trail.
    EXPECT_EQ(Page("x", extras).find("index"), std::string::npos);
}

TEST(Trail, GoesUnderTheHeadingOfAPublishedLookPageBeforeTheRule)
{
    PageExtras extras;
    extras.site = extras.css = true;
    extras.trail = [](std::string_view) -> std::optional<Trail> {
        // The empty braces of the last step are an optional without a value, so the page itself is
        // named but not linked.
        return Trail{{"index", "../index.htm"}, {"gui", "../index.htm#gui"}, {"Main.pas", {}}};
    };
    const std::string page = Page("x", extras, nullptr, "/src/gui/Main.pas");
    EXPECT_NE(page.find("\r\n</HEAD>\r\n<BODY>\r\n"
                        "<A NAME=MAIN.PAS><CENTER><H3>MAIN.PAS</H3></CENTER></A>\r\n"
                        "<CENTER><A HREF=\"../index.htm\">index</A> / "
                        "<A HREF=\"../index.htm#gui\">gui</A> / Main.pas</CENTER>\r\n"
                        "<HR>\r\n<PRE>\r\n"),
              std::string::npos)
        << page;
}

constexpr std::string_view AnchoredUnit = "unit U;\ninterface\ntype TA = Integer;\nprocedure P;\n"
                                          "implementation\nprocedure P;\nbegin end;\nend.\n";

TEST(DeclarationAnchors, GoBeforeTheLineOfEachDeclarationAfterItsNumber)
{
    PageExtras extras;
    extras.declarationAnchors = true;
    extras.lineNumbers = true;
    // One entry for each call of the callback, so that a second call for the same page would show
    // in the size.
    std::vector<std::pair<std::string, std::vector<Declaration>>> told;
    extras.declarations = [&](std::string_view source, std::vector<Declaration> found) {
        told.emplace_back(std::string(source), std::move(found));
    };
    const std::vector<std::string> expected{
        R"(<A NAME="L1"></A>1 unit U;)",
        R"(<A NAME="L2"></A>2 interface)",
        R"(<A NAME="L3"></A>3 <A NAME="TA"></A>type TA = Integer;)",
        R"(<A NAME="L4"></A>4 <A NAME="P"></A>procedure P;)",
        R"(<A NAME="L5"></A>5 implementation)",
        R"(<A NAME="L6"></A>6 procedure P;)",
        R"(<A NAME="L7"></A>7 begin end;)",
        R"(<A NAME="L8"></A>8 end.)",
    };
    EXPECT_EQ(BodyOf(Page(AnchoredUnit, extras)), expected);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, "/src/shapes.pas");
    // Lines count from 1, as the numbers on the page do, so a line anchor can be made from them
    // directly.
    EXPECT_EQ(told[0].second, (std::vector<Declaration>{{"TA", 3}, {"P", 4}}));
}

TEST(DeclarationAnchors, LeaveTheNamesOfTheLinesAnchorsToTheLines)
{
    constexpr std::string_view source = "unit U;\ninterface\nprocedure L2;\nprocedure l3;\n"
                                        "procedure L9;\nimplementation\nend.\n";
    PageExtras extras;
    extras.declarationAnchors = true;
    std::vector<Declaration> told;
    extras.declarations = [&](std::string_view, std::vector<Declaration> found) {
        told = std::move(found);
    };
    const std::vector<std::string> anchored{
        "unit U;",
        "interface",
        R"(<A NAME="L2"></A>procedure L2;)",
        R"(<A NAME="l3"></A>procedure l3;)",
        R"(<A NAME="L9"></A>procedure L9;)",
        "implementation",
        "end.",
    };
    EXPECT_EQ(BodyOf(Page(source, extras)), anchored);
    // Without line numbers nothing else on the page uses these names, so all three get their
    // anchors and are reported.
    EXPECT_EQ(told, (std::vector<Declaration>{{"L2", 3}, {"l3", 4}, {"L9", 5}}));

    // With line numbers, L2 and l3 name the anchors of lines 2 and 3 of the
    // seven; a page this short has no line 9.
    extras.lineNumbers = true;
    const std::vector<std::string> numbered{
        R"(<A NAME="L1"></A>1 unit U;)",
        R"(<A NAME="L2"></A>2 interface)",
        R"(<A NAME="L3"></A>3 procedure L2;)",
        R"(<A NAME="L4"></A>4 procedure l3;)",
        R"(<A NAME="L5"></A>5 <A NAME="L9"></A>procedure L9;)",
        R"(<A NAME="L6"></A>6 implementation)",
        R"(<A NAME="L7"></A>7 end.)",
    };
    EXPECT_EQ(BodyOf(Page(source, extras)), numbered);
    // The list follows the anchors really written: L2 and l3 are left out of it too, so that
    // nobody is told of a declaration anchor that is not on the page.
    EXPECT_EQ(told, (std::vector<Declaration>{{"L9", 5}}));
}

TEST(DeclarationAnchors, StandInsideTheMarkupOfALineThatStartsInAComment)
{
    PageExtras extras;
    extras.declarationAnchors = true;
    const auto markup = BracketMarkup();
    HighlighterState state;
    const Colouring colouring{markup, state};
    const auto body = BodyOf(Page("{ one\n} type TB = Byte;", extras, &colouring));
    const std::vector<std::string> expected{
        R"([O1]{ one)",
        R"(<A NAME="TB"></A>}[C1] [O2]type[C2] TB [O4]=[C4] Byte[O4];[C4])",
    };
    EXPECT_EQ(body, expected);
}

TEST(DeclarationAnchors, AreForHtmlPagesAlone)
{
    for (const OutputFormat format : {OutputFormat::Rtf, OutputFormat::Ansi}) {
        PageExtras extras;
        extras.format = format;
        // Taken in the same format before the anchors are turned on, so that the format itself
        // makes no difference to the comparison.
        const std::string without = Page(AnchoredUnit, extras);
        extras.declarationAnchors = true;
        bool told = false;
        extras.declarations = [&](std::string_view, std::vector<Declaration>) { told = true; };
        EXPECT_EQ(Page(AnchoredUnit, extras), without);
        // The callback must stay silent as well: a caller that heard of declarations here would
        // expect anchors that these formats do not write.
        EXPECT_FALSE(told);
    }
}

TEST(Charset, AddsAContentTypeLineAfterTheGeneratorLine)
{
    PageExtras extras;
    extras.charset = "windows-1252";
    const auto lines = LinesOf(Page("x", extras));
    // 12 head lines, the added one, one source line and 4 closing lines. Everything from the end
    // of the head on moves down by one, so </HEAD> is at index 5.
    ASSERT_EQ(lines.size(), 18u);
    // rfind from position 0 tests for a prefix; the rest of the line carries the stamp.
    EXPECT_EQ(lines[3].rfind("<META NAME=\"GENERATOR\"", 0), 0u);
    EXPECT_EQ(lines[4],
              R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1252">)");
    EXPECT_EQ(lines[5], "</HEAD>");
}

TEST(Charset, NamesAreLettersDigitsAndFourMarks)
{
    // The name ends up inside a quoted attribute of a head line, so a quote, an angle bracket or a
    // line break in it would change the page around it. The four marks besides letters and digits
    // are the dot, underscore, colon and hyphen; the empty name and a byte above ASCII are refused
    // too.
    const struct {
        std::string_view name;
        bool valid;
    } cases[] = {
        {"UTF-8", true},  {"iso-8859-1", true}, {"x_y:z.1", true}, {"", false},
        {"utf 8", false}, {"a\"b", false},      {"a>b", false},    {"a;b", false},
        {"\xE9", false},  {"utf-8\r\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCharsetName(c.name), c.valid) << c.name;
}

TEST(Charset, ABadNameFailsThePageWithItsMessage)
{
    PageExtras extras;
    extras.charset = "utf-8\"><x";
    try {
        Page("x", extras);
        // Reached when Page returns normally. An exception of another type passes the handler and
        // fails the test through the framework.
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(
            error.what(),
            "Invalid character set name \"utf-8\"><x\": use up to 40 letters, digits and . _ : - "
            "only");
    }
}

// Indexed by the number of the style element, the same number BracketMarkup shows in its tags: 1
// for comments, 2 for reserved words, 4 for symbols, 5 for strings, 6 for numbers, 7 for asm
// blocks. Entries 0 and 3 are the background and the identifiers, whose colours belong to the page
// as a whole.
ElementLooks BuiltInLooks()
{
    ElementLooks looks;
    looks[0] = {"#FFFFFF", {}};
    looks[3] = {"#000000", {}};
    looks[1] = {"#808080", {FontFlag::Italic}};
    looks[2] = {"#000080", {FontFlag::Bold}};
    looks[4] = {"#0000FF", {}};
    looks[5] = {"#800080", {}};
    looks[6] = {"#FF0000", {}};
    looks[7] = {"#008000", {}};
    return looks;
}

TEST(CssMarkup, BuildsTheTagsAndTheirRulesFromTheSameLooks)
{
    ElementLooks looks = BuiltInLooks();
    // All three flags on one element show their fixed order in the rule: weight, style,
    // decoration. The underline added to element 7 below shows that a flag that is not set leaves
    // no property behind.
    looks[5] = {"#123456", {FontFlag::Bold, FontFlag::Italic, FontFlag::Underline}};
    looks[7].flags.set(FontFlag::Underline, true);
    const CssMarkup css = MakeCssMarkup(looks);
    // The rules come in the order of the element numbers, with none for 0 and 3.
    EXPECT_EQ(css.styleBlock, "<STYLE TYPE=\"text/css\">\r\n"
                              "l-c{color:#808080;font-style:italic}\r\n"
                              "l-r{color:#000080;font-weight:bold}\r\n"
                              "l-s{color:#0000FF}\r\n"
                              "l-q{color:#123456;font-weight:bold;font-style:italic;text-"
                              "decoration:underline}\r\n"
                              "l-n{color:#FF0000}\r\n"
                              "l-a{color:#008000;text-decoration:underline}\r\n"
                              "</STYLE>\r\n");
    EXPECT_EQ(css.markup.open(StyleElement::Reserved), "<l-r>");
    EXPECT_EQ(css.markup.close(StyleElement::Reserved), "</l-r>");
    // Background and identifiers have no tag either, so plain names take the text colour of the
    // page.
    EXPECT_EQ(css.markup.open(StyleElement::Background), "");
    EXPECT_EQ(css.markup.open(StyleElement::Identifier), "");
}

// --- unit links -------------------------------------------------------------

// The pages of a project of three units; anything else has no page.
struct ProjectLinks {
    struct Call {
        std::string sourcePath, unitName, inFile;
        // Lets the tests compare whole vectors of calls, which checks order, number and arguments
        // in one step.
        bool operator==(const Call&) const = default;
    };

    // The returned function keeps a pointer to this object, so the object must outlive every page
    // built with it and must not be moved meanwhile.
    UnitLinkFunction function()
    {
        return [this](std::string_view sourcePath, std::string_view unitName,
                      std::string_view inFile) -> std::optional<std::string> {
            // Recorded before the lookup, so names without a page show up among the calls too.
            calls.push_back({std::string(sourcePath), std::string(unitName), std::string(inFile)});
            // The keys are in small letters because the name is lowered before the search, and a
            // dotted name is looked up as a whole. The address for "quote" has a quote and an
            // ampersand in it to show that they are escaped in the link.
            static const std::map<std::string, std::string> pages{
                {"shapes", "shapes.htm"},     {"colors", "colors.htm"},
                {"canvas", "gfx/canvas.htm"}, {"lib.colors", "lib/colors.htm"},
                {"unit1", "unit1.htm"},       {"quote", "a\"b&c.htm"}};
            const auto page = pages.find(AsciiLower(std::string(unitName)));
            if (page == pages.end())
                return std::nullopt;
            return page->second;
        };
    }

    std::vector<Call> calls;
};

class UnitLinks : public testing::Test {
protected:
    // The highlighted lines of `source`, in bracket markup.
    std::vector<std::string> Linked(std::string_view source)
    {
        PageExtras extras;
        extras.unitLink = links_.function();
        HighlighterState state;
        const Colouring colouring{markup_, state};
        return BodyOf(Page(source, extras, &colouring));
    }

    // The line as a page without links has it.
    std::string Unlinked(std::string_view line) const
    {
        HighlighterState state;
        return changeline(line, state, markup_);
    }

    const MarkupTable markup_ = BracketMarkup();
    ProjectLinks links_;
};

TEST_F(UnitLinks, LinkTheNamesOfUsesClausesAndTheHeading)
{
    // A link goes round the tags inside a name: `Lib.Colors` is one link with the dot's symbol tag
    // in it, and the digit of `UNIT1` keeps its number tag. SysUtils is in the clause but has no
    // page, so it stays as it was.
    const struct {
        const char* source;
        const char* page;
    } cases[] = {
        {"unit Shapes;", R"([O2]unit[C2] <A HREF="shapes.htm">Shapes</A>[O4];[C4])"},
        {"uses Colors, SysUtils, Canvas;",
         R"([O2]uses[C2] <A HREF="colors.htm">Colors</A>[O4],[C4] SysUtils[O4],[C4] )"
         R"(<A HREF="gfx/canvas.htm">Canvas</A>[O4];[C4])"},
        {"USES colors;", R"([O2]USES[C2] <A HREF="colors.htm">colors</A>[O4];[C4])"},
        {"uses Lib.Colors;",
         R"([O2]uses[C2] <A HREF="lib/colors.htm">Lib[O4].[C4]Colors</A>[O4];[C4])"},
        {"uses UNIT1;", R"([O2]uses[C2] <A HREF="unit1.htm">UNIT[O6]1[C6]</A>[O4];[C4])"},
        {"uses Canvas in 'gfx\\canvas.pas', Shapes;",
         R"([O2]uses[C2] <A HREF="gfx/canvas.htm">Canvas</A> [O2]in[C2] )"
         R"([O5]'gfx\canvas.pas'[C5][O4],[C4] <A HREF="shapes.htm">Shapes</A>[O4];[C4])"},
        {"program Shapes(Colors);",
         R"([O2]program[C2] <A HREF="shapes.htm">Shapes</A>[O4]([C4]Colors[O4]);[C4])"},
        {"uses Quote;", R"([O2]uses[C2] <A HREF="a&quot;b&amp;c.htm">Quote</A>[O4];[C4])"},
        // Not a clause, a comment, a string or a name the scan splits.
        {"var Colors: Integer;", "[O2]var[C2] Colors[O4]:[C4] Integer[O4];[C4]"},
        {"uses { Colors, } Shapes; // Canvas",
         R"([O2]uses[C2] [O1]{ Colors, }[C1] <A HREF="shapes.htm">Shapes</A>[O4];[C4] )"
         "[O1]// Canvas[C1]"},
        {"uses 'Colors', Canvas;",
         R"([O2]uses[C2] [O5]'Colors'[C5][O4],[C4] <A HREF="gfx/canvas.htm">Canvas</A>[O4];[C4])"},
        {"uses Colors$;", "[O2]uses[C2] Colors$[O4];[C4]"},
    };
    for (const auto& c : cases) {
        const auto page = Linked(c.source);
        ASSERT_EQ(page.size(), 1u) << c.source;
        EXPECT_EQ(page[0], c.page) << c.source;
        // Links must be the sole difference: taken out, they leave the markup of a page that never
        // had any.
        EXPECT_EQ(StripLinks(page[0]), Unlinked(c.source)) << c.source;
    }
}

TEST_F(UnitLinks, FollowAClauseOverLinesCommentsAndTabs)
{
    // The clause opened on the first line stays open over line ends and over the comment, until
    // the semicolon after the file name. Canvas in the `var` line comes after it and is not asked
    // about, and neither are the names in the comment.
    const auto page = Linked("uses\n"
                             "\tColors,\n"
                             "  (* Shapes,\n"
                             "  Canvas, *) Shapes\n"
                             "  in 'shapes.pas';\n"
                             "var Canvas: TCanvas;");
    const std::vector<std::string> expected{
        "[O2]uses[C2]",
        "\t<A HREF=\"colors.htm\">Colors</A>[O4],[C4]",
        "  [O1](* Shapes,",
        "  Canvas, *)[C1] <A HREF=\"shapes.htm\">Shapes</A>",
        "  [O2]in[C2] [O5]'shapes.pas'[C5][O4];[C4]",
        "[O2]var[C2] Canvas[O4]:[C4] TCanvas[O4];[C4]",
    };
    EXPECT_EQ(page, expected);
    // An `in` on a later line than its name is not seen.
    const std::vector<ProjectLinks::Call> calls{{"/src/shapes.pas", "Colors", ""},
                                                {"/src/shapes.pas", "Shapes", ""}};
    EXPECT_EQ(links_.calls, calls);
}

TEST_F(UnitLinks, PassTheInFileAndTheNameAsWritten)
{
    // Mixes letter case in the clause words, puts a comment after a file name and leaves no space
    // after an `in`. The name is passed with its letters as written and the file without its
    // quotes.
    Linked("Uses System.SysUtils, canvas In 'gfx\\canvas.pas' {Form1}, Colors in'c.pas';");
    const std::vector<ProjectLinks::Call> calls{
        {"/src/shapes.pas", "System.SysUtils", ""},
        {"/src/shapes.pas", "canvas", "gfx\\canvas.pas"},
        {"/src/shapes.pas", "Colors", "c.pas"},
    };
    EXPECT_EQ(links_.calls, calls);
}

TEST_F(UnitLinks, ReachAPlainPageToo)
{
    PageExtras extras;
    extras.unitLink = links_.function();
    extras.lineNumbers = true;
    // No colouring is given, so the links are found without highlighting, and the text of the
    // comment is escaped as usual.
    const auto body = BodyOf(Page("uses Colors; { a < b }", extras));
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0], R"(<A NAME="L1"></A>1 uses <A HREF="colors.htm">Colors</A>; { a &lt; b })");
}

// --- a publishing run ---------------------------------------------------------

class PublishingRun : public testing::Test {
protected:
    std::string Source(const std::string& name, std::string_view text) const
    {
        std::string path = dir_.file(name);
        WriteFileBytes(path, text);
        return path;
    }

    // The looks go along with the finished tags because a run with css builds its own tags and
    // rules from the looks.
    static StyleSnapshot BuiltInStyle()
    {
        return {PageSettings{"Tahoma", 3, "#FFFFFF", "#000000"}, DefaultStyleMarkup(),
                BuiltInLooks()};
    }

    RunSettings Settings() const
    {
        RunSettings settings;
        settings.style = BuiltInStyle();
        settings.stamp = [] { return std::string(GoldenStamp); };
        // These runs read and write real files, so the paths follow the platform; Page can use the
        // POSIX separators because its paths are mere strings.
        settings.separators = NativePathSeparators;
        return settings;
    }

    TempDir dir_;
};

TEST_F(PublishingRun, WritesPagesThatLinkEachOtherInTheStyleSheetLook)
{
    // The units use each other in a circle. Shapes also stands in a comment in colors.pas and in a
    // string in canvas.pas, and must become a link in neither.
    const std::vector<std::string> sources{
        Source("shapes.pas", "unit Shapes;\r\ninterface\r\nuses Colors;\r\nend.\r\n"),
        Source("colors.pas", "unit Colors;\r\n{ uses Shapes }\r\nuses Canvas;\r\nend.\r\n"),
        Source("canvas.pas", "unit Canvas;\r\nuses Colors, Shapes;\r\nconst S = 'Shapes';\r\n"),
    };
    RunSettings settings = Settings();
    settings.extras.css = true;
    settings.extras.titleFromName = true;
    settings.extras.charset = "utf-8";
    settings.extras.lineNumbers = true;
    // Gives every name a page, so where a link is missing it was the scan that did not ask for it.
    settings.extras.unitLink = [](std::string_view, std::string_view name,
                                  std::string_view) -> std::optional<std::string> {
        return AsciiLower(std::string(name)) + ".htm";
    };
    for (const auto& outcome : ConvertFiles(sources, settings))
        ASSERT_TRUE(outcome.written()) << outcome.failure;

    const std::string page = ReadFileBytes(PagePath(sources[2], NativePathSeparators));
    // With css but without site the page keeps its BODY colours and FONT lines; just the element
    // tags change. In the head the character set comes before the style block. The heading of the
    // unit links to its own page.
    const std::string expected =
        "<HTML>\r\n<HEAD>\r\n<TITLE>canvas.pas</TITLE>\r\n"
        "<META NAME=\"GENERATOR\" CONTENT=\"Lanterna by Vestrand - "
        + std::string(GoldenStamp) + "\">\r\n"
        + "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\r\n"
        + MakeCssMarkup(BuiltInLooks()).styleBlock
        + "</HEAD>\r\n"
          "<BODY BGCOLOR=\"#FFFFFF\">\r\n"
          "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
          "<A NAME=canvas.pas><CENTER><H3>canvas.pas</H3></CENTER></A>\r\n"
          "</FONT>\r\n<HR>\r\n<PRE>\r\n"
          "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
          "<A NAME=\"L1\"></A>1 <l-r>unit</l-r> <A HREF=\"canvas.htm\">Canvas</A><l-s>;</l-s>\r\n"
          "<A NAME=\"L2\"></A>2 <l-r>uses</l-r> <A HREF=\"colors.htm\">Colors</A><l-s>,</l-s> "
          "<A HREF=\"shapes.htm\">Shapes</A><l-s>;</l-s>\r\n"
          "<A NAME=\"L3\"></A>3 <l-r>const</l-r> S <l-s>=</l-s> <l-q>'Shapes'</l-q><l-s>;</l-s>\r\n"
          "</FONT>\r\n</PRE>\r\n</BODY>\r\n</HTML>\r\n";
    EXPECT_EQ(page, expected);
    // The text before the closing tag would stand like this if the name in the comment had been
    // linked.
    EXPECT_EQ(ReadFileBytes(PagePath(sources[1], NativePathSeparators)).find("Shapes</A>"),
              std::string::npos);
}

TEST_F(PublishingRun, StyleSheetMarkupShowsTheSameTextAsTags)
{
    const std::string unit1 = Source("unit1.pas", ReadFileBytes(DataFile("unit1.pas")));
    RunSettings settings = Settings();
    ConvertFiles({unit1}, settings);
    // Read before the second run, which writes its page to the same path.
    const std::string tagged = ReadFileBytes(PagePath(unit1, NativePathSeparators));
    settings.extras.css = true;
    ConvertFiles({unit1}, settings);
    const std::string css = ReadFileBytes(PagePath(unit1, NativePathSeparators));
    // Compared from the end of the head on, because the rules in the style block are text and not
    // tags, and would be left over on one side.
    EXPECT_EQ(StripMarkup(css.substr(css.find("</HEAD>"))),
              StripMarkup(tagged.substr(tagged.find("</HEAD>"))));
    // Asks for less than 70 percent of the tagged size in whole numbers: against 100,000 bytes the
    // page must stay under 70,000.
    EXPECT_LT(css.size() * 10, tagged.size() * 7);
}

TEST_F(PublishingRun, AStyleSheetNeedsColoursAndABadCharsetFailsTheFile)
{
    const std::string source = Source("a.pas", "begin end.");
    RunSettings settings = Settings();
    // Without a style there are no looks to build rules from, so turning css on afterwards must
    // leave the page byte for byte as it was.
    settings.style.reset();
    ConvertFiles({source}, settings);
    const std::string plain = ReadFileBytes(PagePath(source, NativePathSeparators));
    settings.extras.css = true;
    ConvertFiles({source}, settings);
    EXPECT_EQ(ReadFileBytes(PagePath(source, NativePathSeparators)), plain);

    settings.extras.charset = "utf 8";
    // The error that Page throws comes back here as the failure text of the file's outcome, so one
    // bad file does not end the run with an exception.
    const auto outcomes = ConvertFiles({source}, settings);
    EXPECT_EQ(
        outcomes[0].failure,
        "Invalid character set name \"utf 8\": use up to 40 letters, digits and . _ : - only");
}

} // namespace
} // namespace lanterna::test
