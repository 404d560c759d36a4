// Sources that would share a page: reported on standard error with the one
// kept, the page named once, and --keep-extension giving each its own page.
#include "cli/convert_command.h"
#include "cli/sharedpages.h"
#include "common/tempdir.h"
#include "convert/publish.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

// A unit whose include file has its name, and a program beside them.
class SharedPagesTest : public testing::Test {
protected:
    SharedPagesTest()
    {
        // x.inc and x.pp differ in nothing but the extension, so without --keep-extension both
        // claim a/x.htm. main.pas refers to both of them, x.pp as a unit and x.inc as an include
        // file.
        Write("proj/a/x.inc", "const Answer = 42;\r\n");
        Write("proj/a/x.pp", "unit x;\r\ninterface\r\n{$I x.inc}\r\nend.\r\n");
        Write("proj/main.pas", "program main;\r\nuses x;\r\n{$I a/x.inc}\r\n");
    }

    void Write(const std::string& name, std::string_view text) const
    {
        // Needed for proj/a, which does not exist when the first file is written; for later files
        // it changes nothing.
        fs::create_directories(fs::path(dir_.file(name)).parent_path());
        WriteFileBytes(dir_.file(name), text);
    }

    std::string Path(const std::string& name) const { return dir_.file(name); }
    std::string Read(const std::string& name) const { return ReadFileBytes(dir_.file(name)); }

    static Result Convert(const std::vector<std::string>& args)
    {
        std::ostringstream out;
        std::ostringstream err;
        const int exitCode = cli::RunConvertCommand(args, out, err);
        return {exitCode, out.str(), err.str()};
    }

    TempDir dir_;
};

TEST_F(SharedPagesTest, AreReportedWithTheOneKeptAndNamedOnce)
{
    const auto result =
        Convert({"--plain", "--ext", "pp,inc,pas", "--output-dir", Path("site"), Path("proj")});
    // Sharing a page is reported but is no failure, so the exit code stays 0.
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, Path("site/a/x.htm") + "\n" + Path("site/main.htm") + "\n");
    EXPECT_EQ(result.err, "lanterna-convert: " + Path("proj/a/x.inc") + " and "
                              + Path("proj/a/x.pp") + " share the page " + Path("site/a/x.htm")
                              + "; " + Path("proj/a/x.pp") + " is kept\n");
    // The text tells the sources apart: x.inc holds a constant and no unit heading, so this proves
    // that the page kept is the one the message names.
    EXPECT_NE(Read("site/a/x.htm").find("unit x;"), std::string::npos);
}

TEST_F(SharedPagesTest, BesideTheSourcesTooEvenQuietAndWithThreeOfThem)
{
    // A third source for a/x.htm, to show the list form: commas between the names and "and" before
    // the last.
    Write("proj/a/x.pas", "unit x;\r\n");
    // --quiet silences the page names but not the report. With two jobs the pages may be finished
    // in any order, yet the source that is kept and the message must come out the same.
    const auto result =
        Convert({"--plain", "--quiet", "--jobs", "2", "--ext", "pp,inc,pas", Path("proj/a")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "lanterna-convert: " + Path("proj/a/x.inc") + ", " + Path("proj/a/x.pas")
                              + " and " + Path("proj/a/x.pp") + " share the page "
                              + Path("proj/a/x.htm") + "; " + Path("proj/a/x.pp") + " is kept\n");
}

TEST_F(SharedPagesTest, KeepExtensionGivesEachSourceItsPageAndTheLinksFollow)
{
    const auto result = Convert({"--plain", "--ext", "pp,inc,pas", "--output-dir", Path("site"),
                                 "--index", "--links", "--keep-extension", Path("proj")});
    EXPECT_EQ(result.exitCode, 0);
    // Empty because no page is shared any more: the page name is the whole source name with .htm
    // added, which gives x.inc.htm and x.pp.htm.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, Path("site/a/x.inc.htm") + "\n" + Path("site/a/x.pp.htm") + "\n"
                              + Path("site/main.pas.htm") + "\n" + Path("site/index.htm") + "\n");
    const std::string unit = Read("site/a/x.pp.htm");
    // Its heading does not link to itself; its include links to the file's page.
    EXPECT_NE(unit.find("\r\nunit x;\r\n"), std::string::npos) << unit;
    // Links are relative to the page they stand in. The same include file is x.inc.htm from this
    // page and a/x.inc.htm from main.pas.htm.
    EXPECT_NE(unit.find("\r\n{$I <A HREF=\"x.inc.htm\">x.inc</A>}\r\n"), std::string::npos) << unit;
    const std::string main = Read("site/main.pas.htm");
    // The unit name x leads to x.pp, not to the include file of the same name.
    EXPECT_NE(main.find("\r\nuses <A HREF=\"a/x.pp.htm\">x</A>;\r\n"), std::string::npos) << main;
    EXPECT_NE(main.find("\r\n{$I <A HREF=\"a/x.inc.htm\">a/x.inc</A>}\r\n"), std::string::npos)
        << main;
    const std::string index = Read("site/index.htm");
    EXPECT_NE(index.find("<A HREF=\"a/x.inc.htm\">x.inc</A>"), std::string::npos) << index;
    EXPECT_NE(index.find("<A HREF=\"a/x.pp.htm\">x.pp</A>"), std::string::npos) << index;
}

TEST_F(SharedPagesTest, KeepExtensionBesideTheSources)
{
    const auto result = Convert({"--plain", "--ext", "pp,inc", "--keep-extension", Path("proj/a")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, Path("proj/a/x.inc.htm") + "\n" + Path("proj/a/x.pp.htm") + "\n");
    // The shared name must not appear beside the longer ones.
    EXPECT_FALSE(fs::exists(Path("proj/a/x.htm")));
}

TEST_F(SharedPagesTest, KeepExtensionNeverWritesOverASourceOfTheRun)
{
    // Exactly the name that the page of x.inc gets with --keep-extension, and a source of this run
    // because htm is among the extensions.
    Write("proj/a/x.inc.htm", "a source");
    const auto result =
        Convert({"--plain", "--ext", "inc,htm", "--keep-extension", Path("proj/a")});
    EXPECT_EQ(result.exitCode, 1);
    // The refusal concerns one page. The other source still gets its own, with a second .htm after
    // the first.
    EXPECT_EQ(result.out, Path("proj/a/x.inc.htm.htm") + "\n");
    EXPECT_EQ(result.err, Path("proj/a/x.inc") + ": " + PageReplacesRunSourceMessage + "\n");
    EXPECT_EQ(Read("proj/a/x.inc.htm"), "a source");
}

TEST(SharedPageMessage, NamesEverySourceAndTheOneKept)
{
    // The sources appear in the order given, not sorted, and the kept one may stand anywhere among
    // them, as x.pas does in the second case. The message has no line end; the runs above show one
    // after it.
    EXPECT_EQ(cli::SharedPageMessage({"a/x.inc", "a/x.pp"}, "a/x.htm", "a/x.pp"),
              "lanterna-convert: a/x.inc and a/x.pp share the page a/x.htm; a/x.pp is kept");
    EXPECT_EQ(cli::SharedPageMessage({"x.pas", "x.pp", "x.inc"}, "x.htm", "x.pas"),
              "lanterna-convert: x.pas, x.pp and x.inc share the page x.htm; x.pas is kept");
}

} // namespace
} // namespace lanterna::test
