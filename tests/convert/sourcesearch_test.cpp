// Folders searched for sources.
#include "convert/sourcesearch.h"
#include "common/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace lanterna {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;
using Extensions = std::vector<std::string>;

const Extensions Pascal{"pas", "dpr", "pp", "lpr", "dpk"};

} // namespace

void PrintTo(const RunEntry& entry, std::ostream* out)
{
    *out << '"' << entry.path << '"' << (entry.failure.empty() ? "" : " failed: " + entry.failure);
}

namespace {

TEST(HasSourceExtension, ComparesTheLastExtensionIgnoringLetterCase)
{
    const struct {
        const char* name;
        bool source;
    } cases[] = {
        {"a.pas", true},      {"A.PAS", true},   {"b.Dpr", true},  {"c.pp", true},
        {"d.LPR", true},      {"e.dpk", true},   {".pas", true},   {"x.y.pas", true},
        {"a.pas.bak", false}, {"a.pas~", false}, {"apas", false},  {"a.", false},
        {"a.p", false},       {"a.inc", false},  {"a.htm", false}, {"a.pass", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasSourceExtension(c.name, Pascal), c.source) << c.name;
    EXPECT_TRUE(HasSourceExtension("a.INC", {"inc"}));
    EXPECT_FALSE(HasSourceExtension("a.pas", {"inc"}));
}

class FindSourcesTest : public testing::Test {
protected:
    // Paths as the search spells them: "\\" between names on Windows.
    std::string Put(const std::string& relative, std::string_view text = "begin end.")
    {
        const fs::path path = (dir_.path() / relative).make_preferred();
        fs::create_directories(path.parent_path());
        WriteFileBytes(path, text);
        return path.string();
    }

    std::string Folder(const std::string& relative) const
    {
        return (dir_.path() / relative).make_preferred().string();
    }

    static std::vector<RunEntry> Sources(const std::vector<std::string>& paths)
    {
        std::vector<RunEntry> entries;
        for (const auto& path : paths)
            entries.push_back({path, {}});
        return entries;
    }

    TempDir dir_;
};

TEST_F(FindSourcesTest, FolderGivesItsSourcesAtAnyDepthInByteOrderOfTheirFullPaths)
{
    // '.' sorts before '/' and capitals before small letters, so a.x/z.pas
    // comes between a.pas and the files of folder a/.
    const std::string deep = Put("src/a/b/c/deep.pp");
    const std::string dotted = Put("src/a.x/z.pas");
    const std::string upper = Put("src/B.PAS");
    const std::string lower = Put("src/a.pas");
    const std::string project = Put("src/main.Dpr");
    const std::string lazarus = Put("src/tool.lpr");
    const std::string package = Put("src/pkg.dpk");
    Put("src/inc.inc");
    Put("src/a.pas.bak");
    Put("src/notes.txt");
    Put("src/a.htm");
    // A folder with a source's name is searched, not converted.
    const std::string inFolder = Put("src/unit.pas/inner.pas");

    EXPECT_EQ(FindSources({Folder("src")}, Pascal),
              Sources({upper, lower, dotted, deep, project, package, lazarus, inFolder}));
}

TEST_F(FindSourcesTest, FilesStayWhereTheyAreGivenAndFoldersAreSortedInPlace)
{
    const std::string b = Put("src/b.pas");
    const std::string a = Put("src/a.pas");
    const std::string inc = Put("one.inc");
    const std::string missing = Folder("missing.pas");
    EXPECT_EQ(FindSources({inc, Folder("src"), missing, a}, Pascal),
              Sources({inc, a, b, missing, a}));
}

TEST_F(FindSourcesTest, ExtensionsChangeWhatAFolderIsSearchedFor)
{
    const std::string pas = Put("src/a.pas");
    const std::string inc = Put("src/b.INC");
    const std::string txt = Put("src/c.txt");
    EXPECT_EQ(FindSources({Folder("src")}, {"inc"}), Sources({inc}));
    EXPECT_EQ(FindSources({Folder("src")}, {"txt", "pas"}), Sources({pas, txt}));
}

TEST_F(FindSourcesTest, FolderWithoutSourcesGivesNothing)
{
    fs::create_directories(dir_.path() / "empty" / "sub");
    Put("text/readme.txt");
    EXPECT_EQ(FindSources({Folder("empty"), Folder("text")}, Pascal), std::vector<RunEntry>{});
}

// The walk takes siblings by name, a folder's files under its name and the
// separator; names that sort between "a" and "a/" ('!', ' ', '-', '.' sort
// before '/'), letter case, bytes above 127 and folders named like sources
// must still give the byte order of the full paths.
TEST_F(FindSourcesTest, WalkGivesTheByteOrderOfFullPathsOnTrickyTrees)
{
    const std::vector<std::vector<std::string>> trees{
        {"a.pas", "a/x.pas", "a.b/y.pas", "a-b/z.pas", "a-b.pas", "a b.pas", "a!/q.pas", "a0.pas"},
        {"a/a/a.pas", "a/a.pas", "a.pas", "a/a-/x.pas", "a/a0/x.pas", "a/a.pp"},
        {"x.pas/inner.pas", "x.pas.pas", "x.pa/s.pas", "x.pasa.pas", "x/deep/er/still.dpr"},
        {"one.pas"},
#ifndef _WIN32
        // A folder name ending in a dot, which Windows drops from the name.
        {"a/a/a.pas", "a/a.pas", "a/a./x.pas", "a/a0/x.pas"},
        // Names that only letter case or bytes above 127 tell apart.
        {"B.pas", "b.pas", "B/c.pas", "b/c.pas", "_x.pas", "Z/z.pas", "z.PAS"},
        {"\xc3\xa9.pas", "e.pas", "\xc3\xa9/x.pas", "\x7f.pas", "~/x.pas", "~.pas"},
#endif
    };
    for (const auto& tree : trees) {
        const TempDir dir;
        std::vector<std::string> files;
        for (const auto& relative : tree) {
            const fs::path path = (dir.path() / "src" / relative).make_preferred();
            fs::create_directories(path.parent_path());
            WriteFileBytes(path, "begin end.");
            files.push_back(path.string());
        }
        std::sort(files.begin(), files.end());
        const std::string root = (dir.path() / "src").string();
        std::vector<RunEntry> streamed;
        SearchSources({root}, Pascal,
                      [&](RunEntry entry) { streamed.push_back(std::move(entry)); });
        EXPECT_EQ(streamed, Sources(files)) << tree.front();
        EXPECT_EQ(FindSources({root}, Pascal), streamed) << tree.front();
    }
}

#ifndef _WIN32
TEST_F(FindSourcesTest, LinksToFilesAreTakenAndLinksToFoldersNot)
{
    const std::string real = Put("outside/real.pas");
    Put("src/sub/x.pas");
    fs::create_directory_symlink(dir_.path() / "src", dir_.path() / "src" / "sub" / "loop");
    fs::create_directory_symlink(dir_.path() / "outside", dir_.path() / "src" / "elsewhere");
    fs::create_symlink(real, dir_.path() / "src" / "link.pas");
    fs::create_symlink(dir_.path() / "gone.pas", dir_.path() / "src" / "broken.pas");
    fs::create_symlink(dir_.path() / "outside", dir_.path() / "src" / "folder.pas");

    EXPECT_EQ(FindSources({Folder("src")}, Pascal),
              Sources({Folder("src/broken.pas"), Folder("src/link.pas"), Folder("src/sub/x.pas")}));
    // A link named on the command line is the user's choice, and followed.
    EXPECT_EQ(FindSources({Folder("src/elsewhere")}, Pascal),
              Sources({Folder("src/elsewhere/real.pas")}));
}
#endif

} // namespace
} // namespace lanterna
