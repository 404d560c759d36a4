// Include directives on published pages: which comments name a file, how
// the name is linked inside the comment, and which file of the run it is.
#include "common/golden.h"
#include "common/highlightline.h"
#include "common/markupcheck.h"
#include "convert/includedirective.h"
#include "convert/page.h"
#include "convert/publish.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lanterna::test {
namespace {

// The name the comment body of `comment` (a whole "{...}" or "(*...*)")
// includes, or "-" for none.
std::string IncludedName(std::string_view comment)
{
    const std::size_t open = comment.front() == '{' ? 1 : 2;
    const std::size_t close = comment.size() - open;
    // The offsets returned count from the start of the whole comment, not of its body, and end is
    // one past the name. In the 17-character example above they are 5 and 15.
    const auto name = FindIncludeName(comment, open, close);
    return name ? std::string(comment.substr(name->start, name->end - name->start)) : "-";
}

TEST(FindIncludeName, TakesOnlyTheIncludeDirectives)
{
    // The name must follow the directive word after a blank, which rules out the switches "$I+"
    // and "$I-" as well as longer words such as "$IFDEF" or "$INCLUDEPATH". Quotes are left out of
    // the name but let it hold spaces; unquoted, it ends at the first blank. An unclosed or empty
    // quote names nothing, and neither does a "$" that does not come directly after the comment's
    // opener.
    const struct {
        const char* comment;
        const char* name;
    } cases[] = {
        {"{$I shapes.inc}", "shapes.inc"},
        {"{$i shapes.inc}", "shapes.inc"},
        {"{$INCLUDE shapes.inc}", "shapes.inc"},
        {"{$Include\tshapes.inc}", "shapes.inc"},
        {"(*$I shapes.inc*)", "shapes.inc"},
        {"{$I   shapes}", "shapes"},
        {"{$I shapes.inc trailing words}", "shapes.inc"},
        {"{$I 'a b.inc'}", "a b.inc"},
        {"{$I ..\\inc\\defs.inc}", "..\\inc\\defs.inc"},
        // Other directives, and texts the compiler makes.
        {"{$I+}", "-"},
        {"{$I-}", "-"},
        {"{$I}", "-"},
        {"{$I }", "-"},
        {"{$IF defined(x)}", "-"},
        {"{$IFDEF shapes}", "-"},
        {"{$INLINE ON}", "-"},
        {"{$INCLUDEPATH inc}", "-"},
        {"{$IOCHECKS OFF}", "-"},
        {"{$I %DATE%}", "-"},
        {"{$I %FPCVERSION%}", "-"},
        {"{$I 'open.inc}", "-"},
        {"{$I ''}", "-"},
        {"{ $I shapes.inc}", "-"},
        {"{I shapes.inc}", "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncludedName(c.comment), c.name) << c.comment;
}

// The highlighted lines of `source` with every include linked to "<name>.htm".
class IncludeOnPage : public testing::Test {
protected:
    // Builds a whole page and cuts it back to the source lines, so linking is tested through
    // BuildPage, where colouring and links have to work together.
    std::vector<std::string> Linked(std::string_view source) const
    {
        PageExtras extras;
        // Takes the place of the lookup of real files. Returning nullopt for "none.inc" plays an
        // include that has no page, whose name must stay plain text.
        extras.includeLink = [](std::string_view,
                                std::string_view name) -> std::optional<std::string> {
            if (name == "none.inc")
                return std::nullopt;
            return std::string(name) + ".htm";
        };
        HighlighterState state;
        // The page description below takes the colouring and the extras by address, so both are
        // locals that outlive the BuildPage call.
        const Colouring colouring{markup_, state};
        const std::string page = BuildPage({.sourcePath = "/src/shapes.pas",
                                            .sourceText = source,
                                            .settings = PageSettings::Plain(),
                                            .stamp = GoldenStamp,
                                            .separators = PosixPathSeparators,
                                            .colouring = &colouring,
                                            .extras = &extras})
                                     .str();
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < page.size();) {
            // For a last piece without a line break, end is npos and substr takes all that is
            // left. A page that ends in a break adds no empty line, because start then equals the
            // page's size.
            const auto end = page.find("\r\n", start);
            lines.push_back(page.substr(start, end - start));
            start = end == std::string::npos ? page.size() : end + 2;
        }
        // The twelve head lines and the four closing ones go.
        return {lines.begin() + 12, lines.end() - 4};
    }

    // The same line through the highlighter alone, as the reference for what a linked line must be
    // once its links are taken out.
    std::string Unlinked(std::string_view line) const
    {
        HighlighterState state;
        return changeline(line, state, markup_);
    }

    // Shared by Linked and Unlinked, so any difference between their lines comes from the links
    // and not from the markers.
    const MarkupTable markup_ = BracketMarkup();
};

TEST_F(IncludeOnPage, LinksTheNameInsideTheCommentMarkup)
{
    // The link sits between the comment's own markers and covers the name only, leaving quotes
    // outside. A name is escaped both in the address and in the text, as "a b&c.inc" shows.
    // Directives in a string, in a line comment or in a comment left unclosed get no link.
    const struct {
        const char* source;
        const char* page;
    } cases[] = {
        {"{$I defs.inc}", R"([O1]{$I <A HREF="defs.inc.htm">defs.inc</A>}[C1])"},
        {"  {$include defs.inc} x := 1;",
         R"(  [O1]{$include <A HREF="defs.inc.htm">defs.inc</A>}[C1] x )"
         "[O4]:=[C4] [O6]1[C6][O4];[C4]"},
        {"(*$I defs*)", R"([O1](*$I <A HREF="defs.htm">defs</A>*)[C1])"},
        {"{$I 'a b&c.inc'}", R"([O1]{$I '<A HREF="a b&amp;c.inc.htm">a b&amp;c.inc</A>'}[C1])"},
        {"begin{$I defs.inc}end",
         R"([O2]begin[C2][O1]{$I <A HREF="defs.inc.htm">defs.inc</A>}[C1][O2]end[C2])"},
        // No page, another directive, an unclosed comment, a line comment.
        {"{$I none.inc}", "[O1]{$I none.inc}[C1]"},
        {"{$I+}{$IFDEF X}", "[O1]{$I+}[C1][O1]{$IFDEF X}[C1]"},
        {"{$I %DATE%}", "[O1]{$I %DATE%}[C1]"},
        {"{$I defs.inc", "[O1]{$I defs.inc"},
        {"// {$I defs.inc}", "[O1]// {$I defs.inc}[C1]"},
        {"s := '{$I defs.inc}';", "s [O4]:=[C4] [O5]'{$I defs.inc}'[C5][O4];[C4]"},
    };
    for (const auto& c : cases) {
        const auto page = Linked(c.source);
        // Fatal, since the next lines read page[0]. Every source here is a single line, so one
        // line must come back.
        ASSERT_EQ(page.size(), 1u) << c.source;
        EXPECT_EQ(page[0], c.page) << c.source;
        // Links may only add anchors: with them removed, the line has to equal plain highlighting,
        // which would expose a marker moved or a character lost around the name.
        EXPECT_EQ(StripLinks(page[0]), Unlinked(c.source)) << c.source;
    }
}

// Inside a "(*" comment the brace opens nothing, so the second line is comment text although it
// looks just like a directive.
TEST_F(IncludeOnPage, LeavesADirectiveInsideALongerCommentAlone)
{
    const std::vector<std::string> expected{"[O1](* a comment", "{$I defs.inc} *)[C1]"};
    EXPECT_EQ(Linked("(* a comment\n{$I defs.inc} *)"), expected);
}

// A small tree: the includes of proj/a/main.pas, by where their files lie.
class IncludeFiles : public testing::Test {
protected:
    // Only paths, no files on disk. The middle member stays empty here; the tests pass the list
    // through PlaceUnder before building links from it. The set has deliberate doubles: common.inc
    // and top.inc at different distances from main.pas, only.inc in two equally near folders, and
    // both and main with two extensions each.
    static std::vector<RunEntry> Entries()
    {
        const std::string proj = "/w/proj";
        return {
            {"/w/proj/a/main.pas", "", proj},     {"/w/proj/a/defs.inc", "", proj},
            {"/w/proj/a/Mixed.INC", "", proj},    {"/w/proj/a/bare.pp", "", proj},
            {"/w/proj/a/both.inc", "", proj},     {"/w/proj/a/both.pas", "", proj},
            {"/w/proj/a/sub/deep.inc", "", proj}, {"/w/proj/b/shared.inc", "", proj},
            {"/w/proj/common.inc", "", proj},     {"/w/proj/a/common.inc", "", proj},
            {"/w/proj/c/only.inc", "", proj},     {"/w/proj/d/only.inc", "", proj},
            {"/w/proj/a/main.inc", "", proj},     {"/w/proj/c/top.inc", "", proj},
            {"/w/proj/top.inc", "", proj},
        };
    }
};

TEST_F(IncludeFiles, ResolveBesideTheSourceFirstThenTheNearest)
{
    // Links are relative to the page of a/main.pas and keep the spelling of the file found, so
    // "mixed.inc" gives "Mixed.htm". For "top.inc" the copy one folder up beats the one in c, and
    // for "only.inc" the tie between c and d goes to c. The wider search is for bare names alone:
    // "../b/defs.inc" finds nothing although a/defs.inc exists.
    const struct {
        const char* name;
        const char* link;
    } cases[] = {
        {"defs.inc", "defs.htm"},
        {"DEFS.INC", "defs.htm"},
        {"mixed.inc", "Mixed.htm"},
        // Without an extension: .inc, then .pp, then .pas.
        {"defs", "defs.htm"},
        {"bare", "bare.htm"},
        {"both", "both.htm"},
        {"sub/deep.inc", "sub/deep.htm"},
        {"sub\\deep.inc", "sub/deep.htm"},
        {"../b/shared.inc", "../b/shared.htm"},
        // A bare name not beside the source: the nearest file of that name.
        {"deep.inc", "sub/deep.htm"},
        {"shared.inc", "../b/shared.htm"},
        {"common.inc", "common.htm"},
        {"only.inc", "../c/only.htm"},
        {"top.inc", "../top.htm"},
        {"sub/none.inc", "-"},
        {"none.inc", "-"},
        {"../b/defs.inc", "-"},
    };
    auto entries = Entries();
    // Has to run before UnitLinks is built, since the links expected below are those of the placed
    // pages.
    PlaceUnder(entries, "/w/site");
    const UnitLinks links(entries);
    for (const auto& c : cases)
        EXPECT_EQ(links.Include("/w/proj/a/main.pas", c.name).value_or("-"), c.link) << c.name;
}

// Without their extensions, two sources can end up on one page, and a link between them would lead
// back to the page it stands on. That case must give no link, even though the file itself is
// found.
TEST_F(IncludeFiles, NeverLinkAPageToItself)
{
    auto entries = Entries();
    PlaceUnder(entries, "/w/site");
    const UnitLinks shared(entries);
    // main.inc shares main.htm with main.pas; both.pas shares both.htm.
    EXPECT_EQ(shared.Include("/w/proj/a/main.pas", "main.inc"), std::nullopt);
    EXPECT_EQ(shared.Include("/w/proj/a/both.pas", "both.inc"), std::nullopt);
    // The plain case: a file that includes itself.
    EXPECT_EQ(shared.Include("/w/proj/a/defs.inc", "defs.inc"), std::nullopt);
    // Starts again from unplaced entries, so the second placing does not build on the first. The
    // links made above are not used after this point.
    entries = Entries();
    PlaceUnder(entries, "/w/site", PageNaming::KeepExtension);
    const UnitLinks kept(entries);
    EXPECT_EQ(kept.Include("/w/proj/a/main.pas", "main.inc"), "main.inc.htm");
    // The bare name still tries .inc first and so finds both.inc, not the including both.pas. With
    // extensions kept the two have separate pages, and the link is allowed.
    EXPECT_EQ(kept.Include("/w/proj/a/both.pas", "both"), "both.inc.htm");
    EXPECT_EQ(kept.Include("/w/proj/a/main.pas", "../b/shared.inc"), "../b/shared.inc.htm");
}

} // namespace
} // namespace lanterna::test
