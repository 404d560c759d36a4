// A publishing run of lanterna-convert, in this process: pages in a folder of
// their own, an index, and links between the units of one small project.
#include "cli/convert_command.h"
#include "common/tempdir.h"
#include "convert/publish.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs the command against string streams, so that a test can compare both outputs byte for byte
// along with the exit code. Nothing is asserted here: a run that is meant to fail comes back as an
// ordinary Result.
Result Convert(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = cli::RunConvertCommand(args, out, err);
    return {exitCode, out.str(), err.str()};
}

// Every file below `folder` with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& folder)
{
    // The map sorts by relative path in byte order, whatever order the folder is walked in. Tests
    // rely on that when they compare lists of names: "Lone.htm" comes before "a/Main.htm" because
    // capitals sort first.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).generic_string()] =
                ReadFileBytes(entry.path());
    return files;
}

// Lets two pages be compared without regard to what their generator line says. The page is taken
// by value, so the caller's text stays whole, and a page with no such line comes back unchanged.
std::string WithoutGeneratorLine(std::string page)
{
    const auto start = page.find("<META NAME=\"GENERATOR\"");
    // The count runs to one past the line feed, so the whole line goes and no empty line is left
    // in its place.
    return start == std::string::npos ? page
                                      : page.erase(start, page.find('\n', start) + 1 - start);
}

// Three units in two folders that use each other, and a program named on
// its own elsewhere.
class PublishTest : public testing::Test {
protected:
    PublishTest()
    {
        Write("proj/a/Main.pas", "program Main;\r\nuses Util, Shapes in '..\\b\\shapes.pas';\r\n");
        Write("proj/a/util.pas", "unit Util;\r\ninterface\r\nuses Shapes;\r\n");
        Write("proj/b/Shapes.pas",
              "unit Shapes;\r\ninterface\r\nuses util in '../a/util.pas';\r\n");
        Write("other/Lone.dpr", "program Lone;\r\n");
    }

    // Makes the folders above the file first, so a test can name a file at any depth. A folder
    // that is already there is no error, and a file that the constructor wrote can have others put
    // beside it.
    void Write(const std::string& name, std::string_view text) const
    {
        fs::create_directories(fs::path(dir_.file(name)).parent_path());
        WriteFileBytes(dir_.file(name), text);
    }

    // Gives the full path as the program is given it and prints it, so expected output can be put
    // together from these strings.
    std::string Path(const std::string& name) const { return dir_.file(name); }

    std::string Read(const std::string& name) const { return ReadFileBytes(dir_.file(name)); }

    // Has to stay ahead of the three paths below: members are initialised in the order of
    // declaration, and Path() reads dir_.
    TempDir dir_;
    const std::string proj_ = Path("proj");
    const std::string lone_ = Path("other/Lone.dpr");
    // A name only. The fixture does not make this folder, so a run with --output-dir has to create
    // it.
    const std::string site_ = Path("site");
};

TEST_F(PublishTest, OutputFolderMirrorsEachSourceBelowItsFolderAndLeavesTheSourcesAlone)
{
    // Taken before the run, to show afterwards that no source was changed and that nothing but the
    // pages was added.
    const auto sources = FilesBelow(dir_.path());
    // Neither site nor deep exists yet. proj_ is a folder, so its files keep their place below it,
    // as in deep/a/Main.htm; lone_ is named as a file, so its own folder "other" is dropped and
    // its page lies directly in deep.
    const auto result = Convert({"--plain", "--output-dir", site_ + "/deep", proj_, lone_});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, Path("site/deep/a/Main.htm") + "\n" + Path("site/deep/a/util.htm") + "\n"
                              + Path("site/deep/b/Shapes.htm") + "\n" + Path("site/deep/Lone.htm")
                              + "\n");
    EXPECT_EQ(result.err, "");
    // Not const, because operator[] is used on it below. A source that had vanished would come
    // back as an empty string there and fail the comparison, since none of the sources is empty.
    auto after = FilesBelow(dir_.path());
    for (const auto& [name, bytes] : sources)
        EXPECT_EQ(after[name], bytes) << name;
    EXPECT_EQ(FilesBelow(site_).size(), 4u);
    // Taken with the count of four below site_, this rules out stray files elsewhere, such as a
    // page beside its source or a temporary file left behind.
    EXPECT_EQ(after.size(), sources.size() + 4);
}

TEST_F(PublishTest, PagesInTheOutputFolderAreThePagesBesideTheSources)
{
    // This run goes first, while proj still holds nothing but sources. The second one writes its
    // pages into proj itself, and the two sets are then compared file by file.
    ASSERT_EQ(Convert({"--plain", "--quiet", "--output-dir", site_, proj_}).exitCode, 0);
    ASSERT_EQ(Convert({"--plain", "--quiet", proj_}).exitCode, 0);
    for (const char* page : {"a/Main.htm", "a/util.htm", "b/Shapes.htm"})
        EXPECT_EQ(WithoutGeneratorLine(Read(std::string("site/") + page)),
                  WithoutGeneratorLine(Read(std::string("proj/") + page)))
            << page;
}

TEST_F(PublishTest, PageThatWouldReplaceASourceOfTheRunIsRefused)
{
    // The output folder is the tree itself, and a page's place holds a
    // source of the run.
    Write("proj/b/Shapes.htm", "not a page");
    // With htm among the extensions, Shapes.htm is a source as well. Its own page and the page of
    // Shapes.pas would both be proj/b/Shapes.htm, so both sources are refused, each with a line of
    // its own, and nothing is written.
    const auto result = Convert(
        {"--plain", "--quiet", "--ext", "pas,htm", "--output-dir", Path("proj/b"), Path("proj/b")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, Path("proj/b/Shapes.htm") + ": " + PageReplacesRunSourceMessage + "\n"
                              + Path("proj/b/Shapes.pas") + ": " + PageReplacesRunSourceMessage
                              + "\n");
    // The refusal has to come before the file is opened for writing; a check made later would
    // leave it cut short or empty.
    EXPECT_EQ(Read("proj/b/Shapes.htm"), "not a page");
}

TEST_F(PublishTest, PageWhoseFolderCannotBeMadeFailsAndTheRunGoesOn)
{
    // A plain file takes the name that the pages of proj/a need for their folder. The pages of
    // proj/b do not depend on it, so Shapes.htm is still written and named on standard output.
    Write("site/a", "a file where a folder would go");
    const auto result = Convert({"--plain", "--output-dir", site_, proj_});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, Path("site/b/Shapes.htm") + "\n");
    // The message names the folder that could not be made, while the text before it names the
    // source. Both sources of proj/a therefore end in the same words.
    const std::string cannot = ": Cannot create folder " + Path("site/a") + ": Not a directory\n";
    EXPECT_EQ(result.err, Path("proj/a/Main.pas") + cannot + Path("proj/a/util.pas") + cannot);
    EXPECT_EQ(Read("site/a"), "a file where a folder would go");
}

TEST_F(PublishTest, IndexListsEveryPageInByteOrderWithItsSourceSizeAndLink)
{
    // The name holds a space and three characters that HTML or a URL treats specially. In the
    // index it appears in two forms: percent-escaped in the link, and with &amp;, &lt; and &gt; in
    // the visible text.
    Write("proj/a/x & <y>.pas", "unit x;\r\n");
    // lone_ is given before proj_ here and after it in other tests. The index puts pages at the
    // top of the output folder ahead of the folder sections.
    const auto result =
        Convert({"--plain", "--index", "--title", "name", "--output-dir", site_, lone_, proj_});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The index is the last file named, after the pages it lists.
    EXPECT_TRUE(result.out.ends_with(Path("site/index.htm") + "\n")) << result.out;
    const std::string index = WithoutGeneratorLine(Read("site/index.htm"));
    // The sizes end in one column, reckoned from the visible names and not from their escapes. The
    // widest entry is "  x & <y>.pas" with 13 characters; two spaces and two digits make 17.
    // Lone.dpr has 8 characters and 2 digits, so it gets 7 spaces, and the indented Main.pas gets
    // 17 - 10 - 2 = 5. Main.pas stands before util.pas because a capital M sorts before a small u.
    EXPECT_EQ(index, "<HTML>\r\n<HEAD>\r\n<TITLE>site</TITLE>\r\n</HEAD>\r\n"
                     "<BODY BGCOLOR=\"#FFFFFF\">\r\n"
                     "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
                     "<CENTER><H3>site</H3></CENTER>\r\n</FONT>\r\n<HR>\r\n<PRE>\r\n"
                     "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
                     "<A HREF=\"#a\">a/</A>\r\n"
                     "<A HREF=\"#b\">b/</A>\r\n"
                     "\r\n"
                     "<A HREF=\"Lone.htm\">Lone.dpr</A>       15 bytes\r\n"
                     "<B ID=\"a\">a/</B>\r\n"
                     "  <A HREF=\"a/Main.htm\">Main.pas</A>     56 bytes\r\n"
                     "  <A HREF=\"a/util.htm\">util.pas</A>     37 bytes\r\n"
                     "  <A HREF=\"a/x%20%26%20%3Cy%3E.htm\">x &amp; &lt;y&gt;.pas</A>   9 bytes\r\n"
                     "<B ID=\"b\">b/</B>\r\n"
                     "  <A HREF=\"b/Shapes.htm\">Shapes.pas</A>   56 bytes\r\n"
                     "</FONT>\r\n</PRE>\r\n</BODY>\r\n</HTML>\r\n");
}

TEST_F(PublishTest, IndexOfATreeOfOneFolderIsThePlainList)
{
    // Every page lies in gui, so there is nothing to divide into sections: the index has no
    // contents links, and each name carries its folder, as in gui/Form.pas. Main.pas is written
    // first but listed second, as the list goes by name.
    Write("mono/gui/Main.pas", "program Main;\r\n");
    Write("mono/gui/Form.pas", "unit Form;\r\n");
    const auto result = Convert(
        {"--plain", "--quiet", "--index", "--output-dir", site_, "--title", "name", Path("mono")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(WithoutGeneratorLine(Read("site/index.htm")),
              "<HTML>\r\n<HEAD>\r\n<TITLE>site</TITLE>\r\n</HEAD>\r\n"
              "<BODY BGCOLOR=\"#FFFFFF\">\r\n"
              "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
              "<CENTER><H3>site</H3></CENTER>\r\n</FONT>\r\n<HR>\r\n<PRE>\r\n"
              "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
              "<A HREF=\"gui/Form.htm\">gui/Form.pas</A>  12 bytes\r\n"
              "<A HREF=\"gui/Main.htm\">gui/Main.pas</A>  15 bytes\r\n"
              "</FONT>\r\n</PRE>\r\n</BODY>\r\n</HTML>\r\n");
    // The trail's folder has no section to link to.
    EXPECT_NE(Read("site/gui/Main.htm")
                  .find("\r\n<A NAME=Main.pas><CENTER><H3>Main.pas</H3></CENTER></A>\r\n"
                        "<CENTER><A HREF=\"../index.htm\">index</A> / gui / Main.pas</CENTER>\r\n"),
              std::string::npos)
        << Read("site/gui/Main.htm");
}

TEST_F(PublishTest, WithoutOutputFolderEachTreeGetsAnIndexOfItsOwnPages)
{
    // Shares the page a/util.htm with util.pas. It has 15 bytes and util.pas 37, so the size in
    // the index shows which of the two is listed.
    Write("proj/a/util.dpr", "program util;\r\n");
    // With no --output-dir, proj_ gets its index in its own folder, and lone_, a single file, gets
    // one in the folder that holds it.
    const auto result =
        Convert({"--plain", "--quiet", "--index", "--charset", "utf-8", proj_, lone_});
    // Standard error is shown on failure but not required to be empty: two sources sharing a page
    // are reported there even under --quiet.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string tree = Read("proj/index.htm");
    // Without --title name the title is the folder's full path as it was given, where the earlier
    // tests have just "site".
    EXPECT_NE(tree.find("<TITLE>" + proj_ + "</TITLE>\r\n<META NAME=\"GENERATOR\""),
              std::string::npos);
    // The Content-Type line follows the generator line, as on the pages.
    EXPECT_NE(tree.find("\">\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                        "charset=utf-8\">\r\n</HEAD>"),
              std::string::npos);
    // A.pas and A.dpr share a page: it is listed once, as the later made it.
    EXPECT_NE(tree.find("<B ID=\"a\">a/</B>\r\n"
                        "  <A HREF=\"a/Main.htm\">Main.pas</A>    56 bytes\r\n"
                        "  <A HREF=\"a/util.htm\">util.pas</A>    37 bytes\r\n"
                        "<B ID=\"b\">b/</B>\r\n"
                        "  <A HREF=\"b/Shapes.htm\">Shapes.pas</A>  56 bytes\r\n"),
              std::string::npos)
        << tree;
    // Column widths are worked out for each index on its own. Here Lone.dpr is the widest entry,
    // so two spaces follow it; in the index of the whole site it had seven.
    EXPECT_NE(Read("other/index.htm").find("<A HREF=\"Lone.htm\">Lone.dpr</A>  15 bytes\r\n"),
              std::string::npos);
}

TEST_F(PublishTest, IndexDoesNotReplaceAPageOrASourceOfTheRun)
{
    // Both places for an index are taken, in different ways: proj/index.htm is the page made from
    // index.pas, and other/index.htm is itself a source, because htm is among the extensions.
    Write("proj/index.pas", "unit index;\r\n");
    Write("other/index.htm", "a source");
    const auto result =
        Convert({"--plain", "--quiet", "--index", "--ext", "pas,dpr,htm", proj_, Path("other")});
    EXPECT_EQ(result.exitCode, 1);
    // The page errors come first and the index errors after them, in the order the folders were
    // given. other/index.htm appears twice, once because its own page would land on it and once
    // because the index would.
    EXPECT_EQ(result.err, Path("other/index.htm") + ": The page would replace its own source file\n"
                              + Path("proj/index.htm") + ": " + cli::IndexReplacesPageMessage + "\n"
                              + Path("other/index.htm") + ": " + cli::IndexReplacesSourceMessage
                              + "\n");
    EXPECT_EQ(Read("other/index.htm"), "a source");
    // The file is still the page of index.pas. A link of any kind would mean that the index had
    // been written over it, or that the page carries a trail to an index that was refused.
    EXPECT_EQ(Read("proj/index.htm").find("<A HREF"), std::string::npos);
}

// Every link of `page` (a file below `site`) with a fragment, as its target
// file and the fragment.
std::vector<std::pair<fs::path, std::string>> FragmentLinks(const fs::path& site,
                                                            const std::string& page,
                                                            const std::string& text)
{
    std::vector<std::pair<fs::path, std::string>> links;
    const std::string_view open = "HREF=\"";
    // Each search starts one past the last find, so it moves forward even when a link is skipped
    // by the continue.
    for (auto at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const auto start = at + open.size();
        // The text up to the closing quote, taken as it stands: percent escapes are not decoded,
        // so this suits pages whose names need none.
        const std::string href = text.substr(start, text.find('"', start) - start);
        const auto hash = href.find('#');
        if (hash == std::string::npos)
            continue;
        const fs::path from = (site / page).parent_path();
        // A link that starts with # points into its own page. Any other is relative to the page's
        // folder: from b/deep/Geo.htm, "../../index.htm#b" gives index.htm directly below the site
        // and the fragment "b".
        const fs::path target = hash == 0 ? site / page : from / href.substr(0, hash);
        // Normalising removes the ".." steps by text alone, so a target has the same path
        // whichever page links to it.
        links.emplace_back(target.lexically_normal(), href.substr(hash + 1));
    }
    return links;
}

TEST_F(PublishTest, FolderIndexTrailsAndAnchorsLinkEachOtherInBothDirections)
{
    // Meant to yield exactly two declarations in the index. Origin appears in both the interface
    // and the implementation but is listed once, and Nested, inside a function body, is not
    // listed. The text comes to 186 bytes, the size expected below.
    Write("proj/b/deep/Geo.pas",
          "unit Geo;\r\ninterface\r\ntype\r\n  TPoint = record X, Y: Integer; end;\r\n"
          "function Origin: TPoint;\r\nimplementation\r\nfunction Origin: TPoint;\r\n"
          "  procedure Nested; begin end;\r\nbegin\r\nend;\r\nend.\r\n");
    const auto result = Convert({"--plain", "--quiet", "--output-dir", site_, "--index",
                                 "--index-title", "Proj & co", "--anchors", proj_, lone_});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string geo = Read("site/b/deep/Geo.htm");
    // Both folders of the trail are links, since b holds Shapes.pas and so has a section of its
    // own in the index, as b/deep does.
    EXPECT_NE(geo.find("<A NAME=GEO.PAS><CENTER><H3>GEO.PAS</H3></CENTER></A>\r\n"
                       "<CENTER><A HREF=\"../../index.htm\">index</A> / "
                       "<A HREF=\"../../index.htm#b\">b</A> / "
                       "<A HREF=\"../../index.htm#b/deep\">deep</A> / Geo.pas</CENTER>\r\n"
                       "</FONT>\r\n<HR>\r\n"),
              std::string::npos)
        << geo;
    // A page at the top of the site has no folder to name, so its trail goes straight from the
    // index to the file.
    EXPECT_NE(Read("site/Lone.htm")
                  .find("\r\n<CENTER><A HREF=\"index.htm\">index</A> / Lone.dpr</CENTER>\r\n"),
              std::string::npos);

    const std::string index = Read("site/index.htm");
    // The title given with --index-title takes the place of the folder's name, and its & is
    // escaped in the title and the heading alike.
    EXPECT_NE(index.find("\r\n<TITLE>Proj &amp; co</TITLE>\r\n"), std::string::npos) << index;
    EXPECT_NE(index.find("\r\n<CENTER><H3>Proj &amp; co</H3></CENTER>\r\n"), std::string::npos);
    EXPECT_NE(index.find("<A HREF=\"#a\">a/</A>\r\n<A HREF=\"#b\">b/</A>\r\n"
                         "<A HREF=\"#b/deep\">b/deep/</A>\r\n\r\n"
                         "<A HREF=\"Lone.htm\">Lone.dpr</A>"),
              std::string::npos)
        << index;
    EXPECT_NE(index.find("<B ID=\"b/deep\">b/deep/</B>\r\n"
                         "  <A HREF=\"b/deep/Geo.htm\">Geo.pas</A>     186 bytes\r\n"
                         "<DETAILS><SUMMARY>  2 declarations</SUMMARY>"
                         "    <A HREF=\"b/deep/Geo.htm#TPoint\">TPoint</A>\r\n"
                         "    <A HREF=\"b/deep/Geo.htm#Origin\">Origin</A></DETAILS>"),
              std::string::npos)
        << index;

    // Every fragment a page or the index links to is there.
    std::size_t checked = 0;
    for (const auto& [page, text] : FilesBelow(site_)) {
        for (const auto& [target, fragment] : FragmentLinks(site_, page, text)) {
            // Names the link in any failure below, including one that comes from reading a target
            // that is not there.
            SCOPED_TRACE(page + " -> " + target.string() + "#" + fragment);
            const std::string targetText = ReadFileBytes(target);
            // The two forms are the anchors of declarations in pages and the section headings of
            // the index. The heading anchor of a page has no quotes around its name, so it cannot
            // satisfy this check by chance.
            EXPECT_TRUE(targetText.find("<A NAME=\"" + fragment + "\">") != std::string::npos
                        || targetText.find("<B ID=\"" + fragment + "\">") != std::string::npos);
            // Counted so that the loop cannot pass by finding no links at all.
            ++checked;
        }
    }
    // The index's three contents links and two names, Geo's two trail
    // links, and one each from Main, util and Shapes to their sections.
    EXPECT_EQ(checked, 10u);
}

TEST_F(PublishTest, TrailsFolderWithoutPagesOfItsOwnIsPlainText)
{
    // Folder c holds nothing but the folder deep. It gets no section in the index, so the trail
    // has no place to link it to, and the contents go from b/ straight to c/deep/.
    Write("proj/c/deep/Geo.pas", "unit Geo;\r\n");
    const auto result = Convert({"--plain", "--quiet", "--index", proj_});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string geo = Read("proj/c/deep/Geo.htm");
    EXPECT_NE(geo.find("\r\n<CENTER><A HREF=\"../../index.htm\">index</A> / c / "
                       "<A HREF=\"../../index.htm#c/deep\">deep</A> / Geo.pas</CENTER>\r\n"
                       "</FONT>\r\n"),
              std::string::npos)
        << geo;
    const std::string index = Read("proj/index.htm");
    EXPECT_NE(index.find("\r\n<A HREF=\"#a\">a/</A>\r\n<A HREF=\"#b\">b/</A>\r\n"
                         "<A HREF=\"#c/deep\">c/deep/</A>\r\n\r\n<B ID=\"a\">a/</B>\r\n"),
              std::string::npos)
        << index;
    // Without --anchors no page has an anchor but its own and the index
    // folds nothing.
    EXPECT_EQ(index.find("<DETAILS>"), std::string::npos);
    // The quote is what makes this work: the page's own heading is written as <A NAME= without
    // one, so only anchors of the other kind would be found.
    EXPECT_EQ(geo.find("<A NAME=\""), std::string::npos);
}

TEST_F(PublishTest, EveryOptionTogetherPublishesTheTree)
{
    const auto result =
        Convert({"--output-dir", site_, "--index", "--links", "--line-numbers", "--css", "--title",
                 "name", "--charset", "utf-8", "--jobs", "2", proj_, lone_});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> names;
    for (const auto& [name, bytes] : FilesBelow(site_))
        names.push_back(name);
    // The exact list also shows that --css puts no style sheet file beside the pages and that the
    // two inputs share one index. The order is that of the map, capitals first.
    EXPECT_EQ(names, (std::vector<std::string>{"Lone.htm", "a/Main.htm", "a/util.htm",
                                               "b/Shapes.htm", "index.htm"}));
}

TEST_F(PublishTest, EachChoiceForThePagesReachesThePage)
{
    // Each option is paired with text that its page must show and a page made without the option
    // must not. The charset is given here in the form with an equals sign, where other tests pass
    // the value as the next argument.
    const struct {
        std::vector<std::string> options;
        const char* shows;
    } cases[] = {
        {{"--line-numbers"}, "\r\n<A NAME=\"L1\"></A>1 "},
        {{"--title", "name"}, "\r\n<TITLE>Lone.dpr</TITLE>\r\n"},
        {{"--charset=utf-8"},
         "\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\r\n"},
        {{"--css"}, "\r\n<STYLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        // A copy, since the cases are const and the source has to follow the options.
        auto args = c.options;
        args.push_back(lone_);
        ASSERT_EQ(Convert(args).exitCode, 0);
        const std::string page = Read("other/Lone.htm");
        EXPECT_NE(page.find(c.shows), std::string::npos) << page;
        // Writes the same page again with no options. This is the counterpart that keeps the check
        // honest: text found in every page would prove nothing about the option. The first page
        // must be read before this run replaces it.
        ASSERT_EQ(Convert({lone_}).exitCode, 0);
        const std::string without = Read("other/Lone.htm");
        EXPECT_EQ(without.find(c.shows), std::string::npos) << without;
    }
}

// The page's PRE block, from its opening line to its closing one.
std::string PreBlockOf(const std::string& page)
{
    const auto open = page.find("<PRE>\r\n");
    const auto close = page.rfind("</PRE>\r\n");
    // The text returned here cannot equal a fragment, which starts with the PRE line, so the
    // comparison fails and shows the whole page.
    if (open == std::string::npos || close == std::string::npos)
        return "no PRE block in " + page;
    // The 8 is the length of "</PRE>\r\n", so the closing line is included together with its line
    // end.
    return page.substr(open, close + 8 - open);
}

TEST_F(PublishTest, FragmentIsThePagesPreBlockUnderThePagesName)
{
    // The first, empty list spells out its type, and the braced lists after it take theirs from
    // it.
    for (const std::vector<std::string> choices :
         {std::vector<std::string>{}, {"--css"}, {"--line-numbers", "--plain"}}) {
        SCOPED_TRACE(testing::PrintToString(choices));
        auto args = choices;
        args.push_back(lone_);
        ASSERT_EQ(Convert(args).exitCode, 0);
        // Has to be read before the next run, which writes the fragment to the same file name.
        const std::string page = Read("other/Lone.htm");
        // The same choices with --fragment added, so any difference between the two files comes
        // from that option alone.
        args.insert(args.begin(), "--fragment");
        const auto result = Convert(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, Path("other/Lone.htm") + "\n");
        const std::string fragment = Read("other/Lone.htm");
        EXPECT_TRUE(fragment.starts_with("<PRE>\r\n<FONT FACE=")) << fragment;
        EXPECT_EQ(fragment, PreBlockOf(page));
    }
}

TEST_F(PublishTest, PrintedStyleSheetIsTheRulesOfTheCssPages)
{
    ASSERT_EQ(Convert({"--css", lone_}).exitCode, 0);
    const std::string page = Read("other/Lone.htm");
    const std::string_view open = "<STYLE TYPE=\"text/css\">\r\n";
    const auto start = page.find(open);
    const auto end = page.find("</STYLE>");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // Just the text between the tags. The page ends its lines with \r\n and the printed sheet with
    // \n.
    std::string rules = page.substr(start + open.size(), end - start - open.size());
    // Erasing the carriage return leaves at on the line feed, so the search can go on from there
    // without skipping anything.
    for (auto at = rules.find("\r\n"); at != std::string::npos; at = rules.find("\r\n", at))
        rules.erase(at, 1);

    // No source is named: printing the rules is a complete run in itself.
    const auto result = Convert({"--print-css"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, rules);
    EXPECT_TRUE(result.out.starts_with("l-c{color:#808080;font-style:italic}\n")) << result.out;
    // Six line ends, one for each rule, so a rule added or dropped shows up here even if pages and
    // printed sheet still agree.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 6);
}

TEST_F(PublishTest, PublishedLookReachesThePagesAndTheIndexOfTheRun)
{
    // The index and the pages are both written below proj_, as there is no output folder, and the
    // same opening text is looked for in both.
    const auto result = Convert({"--site", "--quiet", "--index", "--links", proj_});
    // The expected text stops inside the FONT tag, so the attributes that follow are left open by
    // this test.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The built-in style's reserved-word navy reads on white.
    const std::string body = "<BODY BGCOLOR=\"#FFFFFF\" LINK=\"#000080\" VLINK=\"#000080\" "
                             "ALINK=\"#000080\">\r\n<FONT FACE=\"Tahoma,Courier New,monospace\" ";
    for (const char* page : {"proj/index.htm", "proj/a/Main.htm"})
        EXPECT_NE(Read(page).find(body), std::string::npos) << page << "\n" << Read(page);
}

TEST_F(PublishTest, PrintedStyleSheetOfThePublishedLookIsBothSheetsOfItsPages)
{
    ASSERT_EQ(Convert({"--css", "--site", lone_}).exitCode, 0);
    std::string page = Read("other/Lone.htm");
    std::string rules;
    const std::string_view open = "<STYLE TYPE=\"text/css\">\r\n";
    // The pages of this look hold more than one STYLE block. Each turn adds one block to rules and
    // cuts the page down to its closing tag, so the next search finds the following block.
    for (auto start = page.find(open); start != std::string::npos; start = page.find(open)) {
        const auto end = page.find("</STYLE>\r\n", start);
        ASSERT_NE(end, std::string::npos);
        rules += page.substr(start + open.size(), end - start - open.size());
        page.erase(0, end);
    }
    for (auto at = rules.find("\r\n"); at != std::string::npos; at = rules.find("\r\n", at))
        rules.erase(at, 1);

    const auto result = Convert({"--print-css", "--site"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, rules);
    // The order counts: the sheet of the page's look comes first and the one for the source text
    // after it, which is why l-c is looked for after a line feed and not at the start.
    EXPECT_TRUE(result.out.starts_with("body{background:")) << result.out;
    EXPECT_NE(result.out.find("\nl-c{color:"), std::string::npos) << result.out;
}

TEST_F(PublishTest, UnitsLinkToThePagesOfTheRunRelativeToTheLinkingPage)
{
    auto entries = cli::RunEntriesOf({proj_, lone_}, DefaultSourceExtensions());
    const std::string main = Path("proj/a/Main.pas");
    const std::string shapes = Path("proj/b/Shapes.pas");
    // Unit names match whatever their case. A file given after "in" may use either slash, and it
    // decides alone: ..\a\shapes.pas gives no link, although Shapes without a file is found. A
    // page that is not a source of the run gets no links, as elsewhere.pas shows.
    const struct {
        std::string from;
        const char* unit;
        const char* inFile;
        std::optional<std::string> beside;
        std::optional<std::string> published;
    } cases[] = {
        {main, "Util", "", "util.htm", "util.htm"},
        {main, "UTIL", "", "util.htm", "util.htm"},
        {main, "Shapes", "..\\b\\shapes.pas", "../b/Shapes.htm", "../b/Shapes.htm"},
        {main, "Shapes", "../b/Shapes.pas", "../b/Shapes.htm", "../b/Shapes.htm"},
        {main, "Shapes", "..\\a\\shapes.pas", std::nullopt, std::nullopt},
        {main, "Shapes", "", "../b/Shapes.htm", "../b/Shapes.htm"},
        {shapes, "util", "../a/util.pas", "../a/util.htm", "../a/util.htm"},
        {shapes, "Lone", "", "../../other/Lone.htm", "../Lone.htm"},
        {shapes, "SysUtils", "", std::nullopt, std::nullopt},
        {lone_, "Main", "", "../proj/a/Main.htm", "a/Main.htm"},
        {Path("elsewhere.pas"), "Util", "", std::nullopt, std::nullopt},
    };
    // Made from the entries while their pages still lie beside the sources. PlaceUnder then moves
    // the pages below site_, and published is made from the changed entries, so this order must
    // stay. The answers of beside are asked for afterwards and must still give the earlier places.
    const UnitLinks beside(entries);
    PlaceUnder(entries, site_);
    const UnitLinks published(entries);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from + " " + c.unit + " " + c.inFile);
        EXPECT_EQ(beside(c.from, c.unit, c.inFile), c.beside);
        EXPECT_EQ(published(c.from, c.unit, c.inFile), c.published);
    }
}

TEST(RelativeLink, EscapesWhatAUrlCannotHold)
{
    // The first argument is the folder of the linking page and the second the target file. Slashes
    // stay as they are, while a space, %, # and ? are escaped, since # and ? would otherwise end
    // the path.
    EXPECT_EQ(RelativeLink("/s/a", "/s/b c/100%#?.htm"), "../b%20c/100%25%23%3F.htm");
    // The two UTF-8 bytes of the accented letter are escaped one by one. Quotes and & are escaped
    // too, so the link can stand in a quoted HTML attribute as it is.
    EXPECT_EQ(RelativeLink("/s/a", "/s/a/\xC3\xA9\"'&.htm"), "%C3%A9%22%27%26.htm");
}

} // namespace
} // namespace lanterna::test
