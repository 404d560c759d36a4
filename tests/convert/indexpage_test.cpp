// The index of a publishing run: which pages each index lists, and the page
// that lists them, every name written as page text and every page as a link.
#include "common/golden.h"
#include "common/tempdir.h"
#include "convert/indexpage.h"
#include "convert/indexrows.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;

// Fixes everything but the plan and the kind of title, so that the expected pages can be written
// out as constants. The stamp is fixed as well, because the page prints its date and time.
std::string IndexPage(const IndexPlan& plan, bool titleFromName = false)
{
    const PageSettings settings = PageSettings::Plain();
    return BuildIndexPage({plan, settings, GoldenStamp, titleFromName, ""}).str();
}

TEST(IndexPage, WritesNamesAsPageTextAndPagesAsLinks)
{
    // Each row holds the shown name, the page relative to the index, and the source's size in
    // bytes. The names carry characters that need different treatment in text and in an address,
    // among them a line break.
    const IndexPlan plan{"/site/R&D <\"x\">/index.htm",
                         {{"a/b & <c> \"d\".pas", "a/b & <c> \"d\".htm", 1234},
                          {"new\nline.pas", "new\nline.htm", 56},
                          {"z.pas", "z.htm", 7}}};
    // Text and addresses are encoded differently: "&" is "&amp;" in the name but "%26" in the
    // link, and the line break becomes "&#10;" or "%0A", which keeps the row on one line. Sizes
    // are right-aligned by the length of the raw name, not the escaped one: the longest name has
    // 17 characters, plus two spaces and four digits, so every number ends at column 23. The
    // heading is upper-cased before it is escaped, or the entities would be in capitals too.
    EXPECT_EQ(IndexPage(plan),
              "<HTML>\r\n"
              "<HEAD>\r\n"
              "<TITLE>/site/R&amp;D &lt;\"x\"&gt;</TITLE>\r\n"
              "<META NAME=\"GENERATOR\" CONTENT=\"Lanterna by Vestrand - 01/02/2026 - "
              "03:04:05\">\r\n"
              "</HEAD>\r\n"
              "<BODY BGCOLOR=\"#FFFFFF\">\r\n"
              "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
              "<CENTER><H3>R&amp;D &lt;\"X\"&gt;</H3></CENTER>\r\n"
              "</FONT>\r\n"
              "<HR>\r\n"
              "<PRE>\r\n"
              "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
              "<A HREF=\"a/b%20%26%20%3Cc%3E%20%22d%22.htm\">a/b &amp; &lt;c&gt; \"d\".pas</A>"
              "  1234 bytes\r\n"
              "<A HREF=\"new%0Aline.htm\">new&#10;line.pas</A>"
              "         56 bytes\r\n"
              "<A HREF=\"z.htm\">z.pas</A>"
              "                 7 bytes\r\n"
              "</FONT>\r\n"
              "</PRE>\r\n"
              "</BODY>\r\n"
              "</HTML>\r\n");
}

// With this option the title is the folder's name instead of its full path, and the heading keeps
// the case it has on disk, "x" instead of "X".
TEST(IndexPage, TitleFromNameTakesTheFolderNameEscaped)
{
    const IndexPlan plan{"/site/R&D <\"x\">/index.htm", {}};
    const std::string page = IndexPage(plan, true);
    EXPECT_NE(page.find("\r\n<TITLE>R&amp;D &lt;\"x\"&gt;</TITLE>\r\n"), std::string::npos) << page;
    EXPECT_NE(page.find("\r\n<CENTER><H3>R&amp;D &lt;\"x\"&gt;</H3></CENTER>\r\n"),
              std::string::npos)
        << page;
}

// The lines between the index's rule and its closing lines.
std::string BodyOf(const std::string& page)
{
    // Starts at the PRE tag because the same FONT line also occurs earlier, around the heading.
    const std::string_view open =
        "<PRE>\r\n<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n";
    const auto start = page.find(open);
    const auto end = page.rfind("</FONT>\r\n</PRE>");
    // Returns a message with the page in it, so that a changed frame fails the caller's comparison
    // with something readable instead of throwing from substr.
    if (start == std::string::npos || end == std::string::npos)
        return "no list in " + page;
    return page.substr(start + open.size(), end - start - open.size());
}

// In byte order a/b/x & y.pas falls between the two files of folder a, because "b" sorts before
// "u". The flat list keeps that order, while the sections have to bring a/util.pas back to its
// folder. The optional fourth member names the declarations of a page.
const IndexPlan FolderPlan{"/site/index.htm",
                           {{"Lone.dpr", "Lone.htm", 15},
                            {"a/Main.pas", "a/Main.htm", 56, {"TMain", "Run"}},
                            {"a/b/x & y.pas", "a/b/x & y.htm", 9, {"TXY"}},
                            {"a/util.pas", "a/util.htm", 37}}};

// Pages beside the index come first, with neither a heading nor an entry in the folder list.
// Within a section names lose their folder, but the links keep it, since they are relative to the
// index and not to the section.
TEST(IndexPage, SectionsListEachFoldersPagesUnderAListOfTheFolders)
{
    const PageSettings settings = PageSettings::Plain();
    const std::string page = BuildIndexPage({.plan = FolderPlan,
                                             .settings = settings,
                                             .stamp = GoldenStamp,
                                             .charset = "",
                                             .sections = true})
                                 .str();
    // One size column serves all sections, and the indent counts towards it: "  x & y.pas" is the
    // longest at 11 characters, plus two spaces and two digits, so the numbers end at column 15.
    // No line break follows a DETAILS block, as inside PRE it would show up as an empty line.
    EXPECT_EQ(BodyOf(page), "<A HREF=\"#a\">a/</A>\r\n"
                            "<A HREF=\"#a/b\">a/b/</A>\r\n"
                            "\r\n"
                            "<A HREF=\"Lone.htm\">Lone.dpr</A>     15 bytes\r\n"
                            "<B ID=\"a\">a/</B>\r\n"
                            "  <A HREF=\"a/Main.htm\">Main.pas</A>   56 bytes\r\n"
                            "<DETAILS><SUMMARY>  2 declarations</SUMMARY>"
                            "    <A HREF=\"a/Main.htm#TMain\">TMain</A>\r\n"
                            "    <A HREF=\"a/Main.htm#Run\">Run</A></DETAILS>"
                            "  <A HREF=\"a/util.htm\">util.pas</A>   37 bytes\r\n"
                            "<B ID=\"a/b\">a/b/</B>\r\n"
                            "  <A HREF=\"a/b/x%20%26%20y.htm\">x &amp; y.pas</A>   9 bytes\r\n"
                            "<DETAILS><SUMMARY>  1 declaration</SUMMARY>"
                            "    <A HREF=\"a/b/x%20%26%20y.htm#TXY\">TXY</A></DETAILS>");
}

// The same plan without sections: names keep their folders, no anchors are written, and
// declarations are indented by two spaces instead of four. The longest name is now 13 characters,
// which puts the end of the size column at 17.
TEST(IndexPage, WithoutSectionsDeclarationsFoldUnderTheFlatList)
{
    const PageSettings settings = PageSettings::Plain();
    const std::string page = BuildIndexPage({FolderPlan, settings, GoldenStamp, false, ""}).str();
    EXPECT_EQ(BodyOf(page), "<A HREF=\"Lone.htm\">Lone.dpr</A>       15 bytes\r\n"
                            "<A HREF=\"a/Main.htm\">a/Main.pas</A>     56 bytes\r\n"
                            "<DETAILS><SUMMARY>2 declarations</SUMMARY>"
                            "  <A HREF=\"a/Main.htm#TMain\">TMain</A>\r\n"
                            "  <A HREF=\"a/Main.htm#Run\">Run</A></DETAILS>"
                            "<A HREF=\"a/b/x%20%26%20y.htm\">a/b/x &amp; y.pas</A>   9 bytes\r\n"
                            "<DETAILS><SUMMARY>1 declaration</SUMMARY>"
                            "  <A HREF=\"a/b/x%20%26%20y.htm#TXY\">TXY</A></DETAILS>"
                            "<A HREF=\"a/util.htm\">a/util.pas</A>     37 bytes\r\n");
}

// With every page beside the index there is no folder to head a section, so asking for sections
// must not change a single byte of the page.
TEST(IndexPage, SectionsOfPagesBesideTheIndexAloneAreTheFlatList)
{
    const IndexPlan plan{"/site/index.htm", {{"A.pas", "A.htm", 1}, {"b.pas", "b.htm", 22}}};
    const PageSettings settings = PageSettings::Plain();
    const std::string flat = BuildIndexPage({plan, settings, GoldenStamp, false, ""}).str();
    EXPECT_EQ(BuildIndexPage({.plan = plan,
                              .settings = settings,
                              .stamp = GoldenStamp,
                              .charset = "",
                              .sections = true})
                  .str(),
              flat);
    // Makes sure that the two equal pages do hold the list; two pages that both lost it would pass
    // the comparison above. The unit stays "bytes" even for one.
    EXPECT_NE(flat.find("<A HREF=\"A.htm\">A.pas</A>   1 bytes\r\n"), std::string::npos) << flat;
}

TEST(IndexPage, TitleGivenNamesTitleAndHeadingAsWritten)
{
    const IndexPlan plan{"/site/R&D <x>/index.htm", {}};
    const PageSettings settings = PageSettings::Plain();
    // A given title wins over titleFromName and is used for both lines with its case kept, though
    // still escaped. An empty one counts as not given, and the first two cases show what the flag
    // then decides.
    const struct {
        std::string_view title;
        bool titleFromName;
        const char* titleLine;
        const char* headingLine;
    } cases[] = {
        {"", false, "<TITLE>/site/R&amp;D &lt;x&gt;</TITLE>",
         "<CENTER><H3>R&amp;D &lt;X&gt;</H3></CENTER>"},
        {"", true, "<TITLE>R&amp;D &lt;x&gt;</TITLE>",
         "<CENTER><H3>R&amp;D &lt;x&gt;</H3></CENTER>"},
        {"My <units>", false, "<TITLE>My &lt;units&gt;</TITLE>",
         "<CENTER><H3>My &lt;units&gt;</H3></CENTER>"},
        {"My units", true, "<TITLE>My units</TITLE>", "<CENTER><H3>My units</H3></CENTER>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titleLine);
        const std::string page = BuildIndexPage({.plan = plan,
                                                 .settings = settings,
                                                 .stamp = GoldenStamp,
                                                 .titleFromName = c.titleFromName,
                                                 .charset = "",
                                                 .title = c.title})
                                     .str();
        // The line breaks on both sides make this a match of the entire line, so nothing extra can
        // stand before or after the tag.
        EXPECT_NE(page.find(std::string("\r\n") + c.titleLine + "\r\n"), std::string::npos) << page;
        EXPECT_NE(page.find(std::string("\r\n") + c.headingLine + "\r\n"), std::string::npos)
            << page;
    }
}

TEST(IndexPage, PublishedLookGivesTheFontsAFallbackAndTheLinksTheirColour)
{
    const IndexPlan plan{"/site/index.htm", {{"a.pas", "a.htm", 3}}};
    // In order: font, size, background and text colour, as the tags expected below show.
    const PageSettings dark{"Consolas", 2, "#1E1E1E", "#D4D4D4"};
    const std::string page =
        BuildIndexPage({plan, dark, GoldenStamp, false, "", true, "#569CD6"}).str();
    // The link colour is repeated for visited and active links, so that no browser default appears
    // against the dark background. The fallback fonts are added to the configured one, which stays
    // first.
    EXPECT_NE(page.find("\r\n<BODY BGCOLOR=\"#1E1E1E\" LINK=\"#569CD6\" VLINK=\"#569CD6\" "
                        "ALINK=\"#569CD6\">\r\n"
                        "<FONT FACE=\"Consolas,Courier New,monospace\" SIZE=\"2\" "
                        "COLOR=\"#D4D4D4\">\r\n"),
              std::string::npos)
        << page;
    // The font is set a second time inside PRE, and that tag needs the fallback as well; the first
    // search only reaches the one above the heading.
    EXPECT_NE(page.find("\r\n<PRE>\r\n<FONT FACE=\"Consolas,Courier New,monospace\" SIZE=\"2\" "
                        "COLOR=\"#D4D4D4\">\r\n<A HREF=\"a.htm\">a.pas</A>"),
              std::string::npos)
        << page;
    // The colour counts only with the look.
    const std::string classic =
        BuildIndexPage({plan, dark, GoldenStamp, false, "", false, "#569CD6"}).str();
    EXPECT_NE(classic.find("\r\n<BODY BGCOLOR=\"#1E1E1E\">\r\n<FONT FACE=\"Consolas\" "),
              std::string::npos)
        << classic;
}

// Decides whether sections are worth showing. The index's own folder counts as one, and a
// subfolder differs from its parent, so gui and gui/x make two. Pages that all lie in gui make
// only one, even though that is not the index's folder.
TEST(ListsByFolder, OnlyPagesInMoreThanOneFolder)
{
    const struct {
        std::vector<IndexItem> items;
        bool byFolder;
    } cases[] = {
        {{}, false},
        {{{"a.pas", "a.htm", 1}, {"b.pas", "b.htm", 1}}, false},
        {{{"gui/a.pas", "gui/a.htm", 1}, {"gui/b.pas", "gui/b.htm", 1}}, false},
        {{{"a.pas", "a.htm", 1}, {"gui/b.pas", "gui/b.htm", 1}}, true},
        {{{"gui/a.pas", "gui/a.htm", 1}, {"rtl/b.pas", "rtl/b.htm", 1}}, true},
        {{{"gui/a.pas", "gui/a.htm", 1}, {"gui/x/b.pas", "gui/x/b.htm", 1}}, true},
    };
    for (const auto& c : cases) {
        // The empty case needs a label of its own, because back() must not be called on an empty
        // vector.
        SCOPED_TRACE(c.items.empty() ? "none" : c.items.back().page);
        EXPECT_EQ(ListsByFolder(c.items), c.byFolder);
    }
}

// The sources are really written, since the sizes in the rows come from them; the pages are only
// named and never created.
TEST(IndexPlans, ListEachTreesPagesBelowItInByteOrderTheLastWrittenOnce)
{
    const TempDir dir;
    fs::create_directories(dir.path() / "proj" / "a");
    WriteFileBytes(dir.file("proj/a/Main.pas"), "12345");
    WriteFileBytes(dir.file("proj/b.pas"), "123");
    WriteFileBytes(dir.file("proj/a/main.pp"), "1234567");
    WriteFileBytes(dir.file("Lone.dpr"), "1");
    const std::string proj = dir.file("proj");
    // The order matters. Main.pas and main.pp are both given the page a/Main.htm, and the later
    // entry is the one that counts, so the row below shows main.pp with 7 bytes and not Main.pas
    // with 5.
    const std::vector<PublishedPage> pages{
        {dir.file("proj/b.pas"), proj, dir.file("proj/b.htm")},
        {dir.file("Lone.dpr"), "", dir.file("Lone.htm")},
        {dir.file("proj/a/Main.pas"), proj, dir.file("proj/a/Main.htm")},
        {dir.file("proj/a/main.pp"), proj, dir.file("proj/a/Main.htm")},
    };
    // Without a common site each tree gets an index at its root, and a file that belongs to no
    // tree gets one in its own folder. Indexes follow the order in which their first page appears,
    // while rows are sorted: a/main.pp comes before b.pas although b.pas was given first.
    const std::vector<IndexPlan> expected{
        {(dir.path() / "proj" / "index.htm").string(),
         {{"a/main.pp", "a/Main.htm", 7}, {"b.pas", "b.htm", 3}}},
        {(dir.path() / "index.htm").string(), {{"Lone.dpr", "Lone.htm", 1}}},
    };
    EXPECT_EQ(PlanIndexes(pages, std::nullopt), expected);

    // With a site folder everything goes into the one index there. Names are still relative to
    // each source's own tree, links to the site. Lone.dpr comes first because capitals sort before
    // lowercase letters in byte order.
    const std::string site = dir.file("site");
    const std::vector<PublishedPage> published{
        {dir.file("proj/a/Main.pas"), proj, dir.file("site/a/Main.htm")},
        {dir.file("Lone.dpr"), "", dir.file("site/Lone.htm")},
    };
    const std::vector<IndexPlan> one{
        {(dir.path() / "site" / "index.htm").string(),
         {{"Lone.dpr", "Lone.htm", 1}, {"a/Main.pas", "a/Main.htm", 5}}}};
    EXPECT_EQ(PlanIndexes(published, site), one);
}

} // namespace
} // namespace lanterna::test
