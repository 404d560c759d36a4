// lanterna-convert over folders, with names for styles, several jobs, and
// input that is bad in every way a tree of sources can be.
#include "cli/convert_program_fixture.h"

#include <cerrno>
#include <cstring>
#include <map>

namespace lanterna::test {
namespace {

// Adds helpers for whole trees of sources: a test lays out files by relative path, runs the
// program on a folder and compares both output streams with the text it expects.
class BatchProgramTest : public ConvertProgramTest {
protected:
    // Creates the missing parent folders first, so a test can name src/a.x/y.Lpr straight away.
    // The returned full path is the form in which the program names a source in its messages.
    std::string Put(const std::string& relative, std::string_view text = "begin end.") const
    {
        const fs::path path = dir_.path() / relative;
        fs::create_directories(path.parent_path());
        WriteFileBytes(path, text);
        return path.string();
    }

    std::string PathOf(const std::string& relative) const
    {
        return (dir_.path() / relative).string();
    }

    // Ends the last line with a newline too, as the program's output does; an empty list gives an
    // empty string.
    static std::string Lines(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        return text;
    }

    // The page without its generator line, the one part that changes from run to run.
    static std::vector<std::string> Unstamped(const std::string& page)
    {
        // A page too short to have the line is returned whole, so the caller's comparison fails
        // instead of erase being handed a position past the end. Later lines move up by one: the
        // first source line, at index 12 in a full page, is at 11 here.
        auto lines = PageLines(page);
        if (lines.size() > GeneratorLine)
            lines.erase(lines.begin() + GeneratorLine);
        return lines;
    }

    // Lets "nobody" create files in a folder of the test.
    static void OpenToEveryone(const fs::path& folder) { fs::permissions(folder, fs::perms::all); }
};

// Capitals sort before small letters in byte order, so B.DPR comes ahead of a.pp, and a.pp ahead
// of a.x because p is below x. Extensions match whatever their case. A search of src passes over
// skip.inc, while other.inc is converted because it is named outright.
TEST_F(BatchProgramTest, FolderGivesItsSourcesInByteOrderOfTheirFullPaths)
{
    Put("src/b/x.pas");
    Put("src/B.DPR");
    Put("src/a.pp");
    Put("src/a.x/y.Lpr");
    Put("src/pkg.dpk");
    Put("src/skip.inc");
    Put("other.inc");
    const auto result = Run({"--plain", "--jobs", "2", "src", "other.inc"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Relative arguments come back as full paths under the program's current folder, which the
    // system gives with links resolved, so the expected paths must be canonical too.
    const std::string folder = fs::canonical(dir_.path()).string();
    EXPECT_EQ(result.out,
              Lines({folder + "/src/B.htm", folder + "/src/a.htm", folder + "/src/a.x/y.htm",
                     folder + "/src/b/x.htm", folder + "/src/pkg.htm", folder + "/other.htm"}));
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(fs::exists(PathOf("src/skip.htm")));
}

// The list replaces the default extensions rather than adding to them, so a.pas stays unconverted.
// The leading dot is optional and case is ignored on both sides: inc finds b.INC and .TXT finds
// c.Txt.
TEST_F(BatchProgramTest, ExtOptionChangesWhatFoldersAreSearchedFor)
{
    Put("src/a.pas");
    Put("src/b.INC");
    Put("src/c.Txt");
    const auto result = Run({"--plain", "--ext", "inc,.TXT", PathOf("src")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, Lines({PathOf("src/b.htm"), PathOf("src/c.htm")}));
    EXPECT_FALSE(fs::exists(PathOf("src/a.htm")));
}

// The font faces tell the styles apart: Tahoma for style 0, Courier for style 1, Arial for style
// 2. The face in the page therefore shows which style the option chose.
TEST_F(BatchProgramTest, StyleIsChosenByNumberOrByTheFirstOfItsName)
{
    StoreTwoStyles();
    // A third style with the name of the second: the second is taken.
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 3);
    RegCopyKey(HKCU, StyleKey(1), StyleKey(2));
    RegPutString(HKCU, StyleKey(2), "Font Name", "Arial");
    RegPutString(HKCU, StyleKey(2), "Name", "2");
    const std::string source = Source("a.pas", "a");
    // Mine and 1 lead to the same style, once by name and once by number. 01 is read as the number
    // 1, so a leading zero makes no difference.
    const struct {
        const char* style;
        const char* face;
    } cases[] = {
        {"Mine", "Courier"}, {"Default", "Tahoma"}, {"1", "Courier"},
        {"01", "Courier"},   {"2", "Arial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const auto result = Run({"--style", c.style, source});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(FaceOf(ReadFileBytes(dir_.file("a.htm"))),
                  std::string(R"(<FONT FACE=")") + c.face + R"(" SIZE="3" COLOR="#000000">)");
    }
}

// With nothing stored yet, the list still holds the built-in style as number 0. The numbers
// printed are the ones --style and --export-style take.
TEST_F(BatchProgramTest, ListStylesPrintsNumberTabNameOfEveryStyle)
{
    auto result = Run({"--list-styles"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "0\tDefault\n");
    EXPECT_EQ(result.err, "");

    StoreTwoStyles();
    result = Run({"--list-styles"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "0\tDefault\n1\tMine\n");
}

// Takes a style once round: export, rename, import, a refused second import, a forced replacement
// and a second export. That last export must equal the imported file byte for byte, which shows
// that no value is lost or altered on the way.
TEST_F(BatchProgramTest, AStyleExportedImportsBackUnderTheNextNumber)
{
    auto result = Run({"--export-style", "Default"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("; Lanterna style 1\nName = Default\nFont Name = Tahoma\n"))
        << result.out;
    const std::string file = dir_.file("mine.style");
    // Swaps the name and keeps the other exported values. The search includes the newline before
    // Font Name, so the text joined on starts by ending the new Name line.
    WriteFileBytes(file, "; Lanterna style 1\nName = Mine"
                             + result.out.substr(result.out.find("\nFont Name")));

    result = Run({"--import-style", file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Imported 'Mine' as style 1\n");
    // A style number already in use is a failure of the run, not a wrong command line, so the
    // status is 1 and not 2.
    result = Run({"--import-style", file});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "lanterna-convert: " + file
                              + ": style 1 is called 'Mine' already; --replace overwrites it\n");
    result = Run({"--import-style", file, "--replace"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Replaced style 1 'Mine'\n");
    // Replacing reuses number 1, so no style 2 may appear in the list.
    EXPECT_EQ(Run({"--list-styles"}).out, "0\tDefault\n1\tMine\n");
    EXPECT_EQ(Run({"--export-style", "1"}).out, ReadFileBytes(file));
}

// Font Size stands on the third line, hence the 3 in the message. The escape byte in its value is
// printed as the visible text \x1b, so a terminal does not act on it. The valid Name line before
// it must not leave a half-made style, which the list of styles then confirms.
TEST_F(BatchProgramTest, ADamagedStyleFileIsRefusedByLineStoringNothing)
{
    const std::string file = dir_.file("bad.style");
    WriteFileBytes(file, "; Lanterna style 1\nName = Mine\nFont Size = \x1b[2J\n");
    const auto result = Run({"--import-style", file});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "lanterna-convert: " + file
                              + ":3: 'Font Size' takes a whole number from 0 to 7, not "
                                "'\\x1b[2J'\n");
    EXPECT_EQ(Run({"--list-styles"}).out, "0\tDefault\n");
}

TEST_F(BatchProgramTest, NewOptionsThatCannotRunGiveTheUsage)
{
    // In the second --jobs case the option takes a.pas as its value, so the message is about that
    // value and not about a missing FILE. A lone comma separates nothing, so it counts as no
    // extension at all.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--list-styles", "a.pas"}, "--list-styles takes no FILE"},
        {{"--jobs", "0", "a.pas"}, "--jobs takes a number from 1 to 1024, not '0'"},
        {{"--jobs", "a.pas"}, "--jobs takes a number from 1 to 1024, not 'a.pas'"},
        {{"--ext", ",", "a.pas"}, "--ext needs extensions such as pas,dpr, not ','"},
        {{"a.pas", "--style"}, "--style needs a style number or name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto result = Run(c.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, Usage(c.message));
    }
    // The arguments are refused before a store is set up, even for --list-styles, which otherwise
    // needs one.
    EXPECT_FALSE(fs::exists(hive_));
}

// The -q option drops the line that names a finished page, not the page itself: a.htm is still
// written. The failure keeps its message and still sets status 1.
TEST_F(BatchProgramTest, QuietRunPrintsOnlyFailures)
{
    const std::string source = Source("a.pas", "a");
    const std::string missing = dir_.file("missing.pas");
    const auto result = Run({"--plain", "-q", source, missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, missing + ": No such file or directory\n");
    EXPECT_TRUE(fs::exists(dir_.file("a.htm")));
}

TEST_F(BatchProgramTest, SeveralJobsWriteTheSamePagesAsOneAndListThemInTheSameOrder)
{
    const std::string unit1 = ReadFileBytes(DataFile("unit1.pas"));
    // Uneven work lets jobs finish out of order: a file holds 1 to 11 copies of the unit, 11 for n
    // = 2 because (2 * 5) % 11 is 10, and 2 for n = 9. Ten of the units also get a .dpr that
    // shares their page, so 40 sources make 30 pages.
    for (int n = 0; n < 30; ++n) {
        std::string text;
        for (int copies = 0; copies <= (n * 5) % 11; ++copies)
            text += unit1;
        Put("src/d" + std::to_string(n % 4) + "/u" + std::to_string(n) + ".pas", text);
        if (n % 3 == 0)
            Put("src/d" + std::to_string(n % 4) + "/u" + std::to_string(n) + ".dpr", "program X;");
    }
    // Each run writes over the pages of the run before. Keying them by path makes the comparison
    // independent of the order in which the folder is walked. Status 0 is expected although some
    // sources share a page: sharing is not a failure.
    const auto pagesAfter = [&](const char* jobs) {
        const auto result = Run({"--jobs", jobs, "src"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::map<std::string, std::vector<std::string>> pages;
        for (const auto& entry : fs::recursive_directory_iterator(dir_.path() / "src"))
            if (entry.path().extension() == ".htm")
                pages[entry.path().string()] = Unstamped(ReadFileBytes(entry.path()));
        return std::make_pair(result.out, pages);
    };
    const auto one = pagesAfter("1");
    ASSERT_EQ(one.second.size(), 30u);
    // Each d?/u?.dpr comes before its .pas, so the .pas page stays: its
    // first source line, after the eleven head lines left, is "unit Unit1;".
    EXPECT_NE(one.second.begin()->second[11].find("Unit1"), std::string::npos);
    for (const char* jobs : {"2", "3", "16"}) {
        SCOPED_TRACE(jobs);
        const auto many = pagesAfter(jobs);
        EXPECT_EQ(many.first, one.first);
        // EXPECT_TRUE keeps a difference from being printed as two sets of 30 whole pages.
        EXPECT_TRUE(many.second == one.second);
    }
}

TEST_F(BatchProgramTest, SeveralJobsFailTheSameArgumentsAsOneAndEndWithTheSameStatus)
{
    const std::string unit1 = ReadFileBytes(DataFile("unit1.pas"));
    // The files with n = 1, 6, 11, 16 and 21 hold 300 copies and the others 1 to 4. With several
    // jobs, short files can be done before a long one ahead of them, yet their results must still
    // come out in their turn.
    for (int n = 0; n < 24; ++n) {
        std::string text;
        for (int copies = n % 5 == 1 ? 300 : 1 + n % 4; copies > 0; --copies)
            text += unit1;
        Put("src/u" + std::to_string(n) + ".pas", text);
        if (n % 6 == 0)
            Put("more/v" + std::to_string(n) + ".dpr", text);
    }
    fs::create_directories(PathOf("empty"));
    const auto runWith = [&](const char* jobs) {
        // Mixes success with failure: a missing file, a folder without sources, and a folder named
        // twice, whose four sources therefore come up twice.
        return Run({"--plain", "--jobs", jobs, "src", "missing.pas", "more", "empty", "more"});
    };
    const auto one = runWith("1");
    EXPECT_EQ(one.exitCode, 1);
    // Checks that both kinds of failure occur in the run with one job; the runs with more jobs
    // must then match its whole error text, order included.
    EXPECT_NE(one.err.find("missing.pas: No such file or directory\n"), std::string::npos);
    EXPECT_NE(one.err.find("empty: no sources found"), std::string::npos);
    for (const char* jobs : {"2", "5"}) {
        SCOPED_TRACE(jobs);
        const auto many = runWith(jobs);
        EXPECT_EQ(many.exitCode, one.exitCode);
        EXPECT_EQ(many.out, one.out);
        EXPECT_EQ(many.err, one.err);
    }
}

// The binary text is built with an explicit length of 24, because a plain C string would end at
// the NUL: 11 bytes stand before it and 12 after it. The text file holds just those first 11
// bytes, so both must give the same source lines.
TEST_F(BatchProgramTest, BinaryFileIsConvertedUpToItsFirstNul)
{
    // Same name in two folders, so the pages differ in their title only.
    const std::string binary =
        Put("bin/x.pas", std::string("begin\r\nend.\0\x01\xff\xfe garbage\r\n", 24));
    const std::string text = Put("txt/x.pas", "begin\r\nend.");
    const auto result = Run({"--plain", binary, text});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    auto binaryPage = PageLines(ReadFileBytes(PathOf("bin/x.htm")));
    auto textPage = PageLines(ReadFileBytes(PathOf("txt/x.htm")));
    // These are 12 lines of head, two of source and four of closing. The check also keeps the
    // indexing below within the page.
    ASSERT_EQ(binaryPage.size(), 18u);
    // Blanked rather than erased, so the remaining lines keep their positions.
    for (auto* page : {&binaryPage, &textPage})
        (*page)[TitleLine] = (*page)[GeneratorLine] = "";
    EXPECT_EQ(binaryPage, textPage);
}

TEST_F(BatchProgramTest, LineOfManyMegabytesBecomesOneLineOfThePage)
{
    std::string line;
    // The piece is 8 bytes long, so the loop ends at exactly 16,000,000 bytes, after 2,000,000
    // pieces. Its one < becomes &lt;, which makes 11 bytes of each piece and 22,000,000 of the
    // expected line.
    while (line.size() < 16'000'000)
        line += "x:=y<1; ";
    const std::string source = Source("long.pas", line + "\nend.");
    const auto result = Run({"--plain", source});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const auto lines = PageLines(ReadFileBytes(dir_.file("long.htm")));
    ASSERT_EQ(lines.size(), 12u + 2u + 4u);
    std::string escaped;
    for (std::size_t n = 0; n < line.size(); n += 8)
        escaped += "x:=y&lt;1; ";
    // EXPECT_TRUE keeps a mismatch from printing both strings of many megabytes.
    EXPECT_TRUE(lines[12] == escaped);
    EXPECT_EQ(lines[13], "end.");
}

// A source ending in .htm maps to a page of the same name, so converting old.htm would overwrite
// it. It is met twice, by the search of src and by its own name, and is refused both times, while
// a.pas beside it is converted.
TEST_F(BatchProgramTest, PageThatWouldBeItsOwnSourceIsRefusedAndTheSourceKept)
{
    const std::string page = Put("src/old.htm", "<p>keep me</p>");
    Put("src/a.pas");
    const auto result = Run({"--plain", "--ext", "htm,pas", "src", page});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, PathOf("src/a.htm") + "\n");
    const std::string refused = page + ": The page would replace its own source file\n";
    EXPECT_EQ(result.err, refused + refused);
    EXPECT_EQ(ReadFileBytes(page), "<p>keep me</p>");
}

// A folder sits where the page a.htm should go, so the page cannot take its name. The failure is
// put down to the source, the folder stays, and b.pas, which comes later, is still converted.
TEST_F(BatchProgramTest, PageThatCannotBePutInPlaceFailsAndTheRunGoesOn)
{
    const std::string blocked = Put("src/a.pas");
    fs::create_directory(PathOf("src/a.htm"));
    Put("src/b.pas");
    const auto result = Run({"--plain", "src"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, PathOf("src/b.htm") + "\n");
    EXPECT_EQ(result.err, blocked + ": Cannot create file " + PathOf("src/a.htm") + ": "
                              + std::strerror(EISDIR) + "\n");
    EXPECT_TRUE(fs::is_directory(PathOf("src/a.htm")));
}

TEST_F(BatchProgramTest, UnreadableFileFailsAndTheOthersAreConverted)
{
    const std::string locked = Put("src/a.pas");
    Put("src/b.pas");
    // Taking all rights away stops an ordinary user but not a privileged one, hence the
    // unprivileged run below. That user also has to create b.htm, which is why the folder is then
    // opened.
    fs::permissions(locked, fs::perms::none);
    OpenToEveryone(dir_.path() / "src");
    const auto result = RunUnprivileged({"--plain", "src"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, PathOf("src/b.htm") + "\n");
    EXPECT_EQ(result.err, "Cannot open file " + locked + ": " + std::strerror(EACCES) + "\n");
    EXPECT_FALSE(fs::exists(PathOf("src/a.htm")));
}

// The locked folder sorts between a.pas and z.pas, so z.htm shows that the search goes on after
// it. The failure names the folder; its contents cannot be listed, so hidden.pas is not mentioned.
TEST_F(BatchProgramTest, FolderWithoutPermissionFailsAndTheOthersAreConverted)
{
    Put("src/a.pas");
    Put("src/locked/hidden.pas");
    Put("src/z.pas");
    const std::string locked = PathOf("src/locked");
    fs::permissions(locked, fs::perms::none);
    OpenToEveryone(dir_.path() / "src");
    const auto result = RunUnprivileged({"--plain", "src"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, PathOf("src/a.htm") + "\n" + PathOf("src/z.htm") + "\n");
    EXPECT_EQ(result.err, "Cannot open folder " + locked + ": " + std::strerror(EACCES) + "\n");
}

// Folders that cannot be read sort among the files by their own names, so
// between "a-b.pas" and "a.pas" come "a.b" (its failure) but not what "a/"
// holds. Files that fail show the order on the error stream too. Pages are
// shared by a.pas and a.pp, and by a.pas named again at the end, which wins:
// the page is named once, and the sharing reported after the failures.
TEST_F(BatchProgramTest, EveryNumberOfJobsGivesTheSameOutcomesInByteOrderAmongFailures)
{
    // This source and a.pp both map to src/a.htm. Their different unit names show which of the two
    // a page came from.
    const std::string first = Put("src/a.pas", "unit First;");
    Put("src/a.pp", "unit Again;");
    Put("src/a/hidden.pas");
    Put("src/a.b/hidden.pas");
    Put("src/B/c.pas");
    Put("src/b.pas");
    fs::create_directories(dir_.path() / "empty");
    // Links to nowhere: the search picks them up by their extension, and opening them fails with
    // ENOENT. This puts failures of files between those of folders.
    fs::create_symlink(PathOf("nowhere"), PathOf("src/a-b.pas"));
    fs::create_symlink(PathOf("nowhere"), PathOf("src/a.c.pas"));
    fs::permissions(PathOf("src/a"), fs::perms::none);
    fs::permissions(PathOf("src/a.b"), fs::perms::none);
    OpenToEveryone(dir_.path() / "src");
    // Opening src does not open its subfolders, and the unprivileged user has to create c.htm in
    // this one.
    OpenToEveryone(dir_.path() / "src" / "B");
    // The capital B sorts first. The page a.htm is listed at its place in the search of src,
    // although the argument that wins it stands at the end.
    const std::string expectedOut =
        Lines({PathOf("src/B/c.htm"), PathOf("src/a.htm"), PathOf("src/b.htm")});
    const std::string missing = ": " + std::string(std::strerror(ENOENT));
    const std::string locked = ": " + std::string(std::strerror(EACCES));
    // The folder a precedes a-b.pas because it is a prefix of it, and a-b.pas precedes a.b because
    // - (0x2D) is below . (0x2E). After the failures within src come those of gone.pas and empty,
    // in the order of the arguments.
    const std::string expectedErr = Lines({
        "Cannot open folder " + PathOf("src/a") + locked,
        "Cannot open file " + PathOf("src/a-b.pas") + missing,
        "Cannot open folder " + PathOf("src/a.b") + locked,
        "Cannot open file " + PathOf("src/a.c.pas") + missing,
        PathOf("gone.pas") + missing,
        PathOf("empty") + ": no sources found (searched for .pas, .dpr, .pp, .lpr, .dpk)",
        "lanterna-convert: " + PathOf("src/a.pas") + " and " + PathOf("src/a.pp")
            + " share the page " + PathOf("src/a.htm") + "; " + PathOf("src/a.pas") + " is kept",
    });
    for (const char* jobs : {"1", "2", "3"}) {
        SCOPED_TRACE(jobs);
        // Otherwise a page left by the round before could pass the check for First even if this
        // run wrote none. In the first round there is nothing to remove, which fs::remove accepts.
        fs::remove(PathOf("src/a.htm"));
        const auto result =
            RunUnprivileged({"--plain", "--jobs", jobs, "src", "gone.pas", "empty", first});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, expectedOut);
        EXPECT_EQ(result.err, expectedErr);
        // Within src, a.pp comes after a.pas and would win; naming a.pas again as the last
        // argument turns that round.
        EXPECT_NE(ReadFileBytes(PathOf("src/a.htm")).find("First"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(PathOf("src/a/hidden.htm")));
}

TEST_F(BatchProgramTest, ReadOnlyOutputFolderFailsAndKeepsTheOldPage)
{
    const std::string source = Put("src/a.pas");
    const std::string page = Put("src/a.htm", "old page");
    // These rights let a user list and enter src but not add a name to it. A new page therefore
    // cannot be created beside the old one, and the old one must survive the attempt.
    fs::permissions(dir_.path() / "src", fs::perms::owner_read | fs::perms::owner_exec
                                             | fs::perms::group_read | fs::perms::group_exec
                                             | fs::perms::others_read | fs::perms::others_exec);
    const auto result = RunUnprivileged({"--plain", source});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              source + ": Cannot create file " + page + ": " + std::strerror(EACCES) + "\n");
    EXPECT_EQ(ReadFileBytes(page), "old page");
}

} // namespace
} // namespace lanterna::test
