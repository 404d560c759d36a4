// What the file list and Convert decide, without a window.
#include "shell/convertaction.h"
#include "shell/filelist.h"
#include "common/tempdir.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

namespace lanterna {
namespace {

using Paths = std::vector<std::string>;

// The third argument of SameFile says whether case is ignored; both settings are tried on each
// pair, so a row states two expected results.
TEST(SameFile, FoldsOnlyAToZAndOnlyWhereTheFileSystemIgnoresCase)
{
    // Apart from the letters A to Z the comparison is by exact text: a trailing space or a "/./"
    // in the path makes another file, since nothing is trimmed or normalised.
    const struct {
        const char* a;
        const char* b;
        bool ignoringCase;
        bool exact;
    } cases[] = {
        {"C:\\Src\\Unit1.pas", "C:\\Src\\Unit1.pas", true, true},
        {"C:\\Src\\Unit1.pas", "c:\\SRC\\UNIT1.PAS", true, false},
        {"/src/Unit1.pas", "/src/unit1.pas", true, false},
        // Accented letters are never folded: \xc3\xa9 is "é", \xc3\x89 is "É".
        {"/src/caf\xc3\xa9.pas", "/src/CAF\xc3\x89.PAS", false, false},
        {"/src/a.pas", "/src/a.pas ", false, false},
        {"/src/./a.pas", "/src/a.pas", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(SameFile(c.a, c.b, true), c.ignoringCase);
        EXPECT_EQ(SameFile(c.a, c.b, false), c.exact);
    }
}

// Matching against the list uses the same case rule as SameFile, given here as the last argument.
TEST(FilesToAdd, SkipsFilesAlreadyListedAndKeepsTheChosenOrder)
{
    const Paths listed{"/src/B.pas", "/src/A.pas"};
    // With case respected only "/src/A.pas" is already listed, so four of the five remain.
    // Ignoring case also drops "/src/a.pas", leaving three. "/src/D.pas" stays twice in both
    // results.
    const Paths chosen{"/src/D.pas", "/src/A.pas", "/src/a.pas", "/src/C.pas", "/src/D.pas"};
    // Chosen files are compared with what was listed before, not with each other.
    EXPECT_EQ(FilesToAdd(listed, chosen, false),
              (Paths{"/src/D.pas", "/src/a.pas", "/src/C.pas", "/src/D.pas"}));
    EXPECT_EQ(FilesToAdd(listed, chosen, true), (Paths{"/src/D.pas", "/src/C.pas", "/src/D.pas"}));
    EXPECT_EQ(FilesToAdd(listed, {}, false), Paths{});
}

// Unlike FilesToAdd, this drops repeats within the given names, so a file named twice is listed
// once.
TEST(PartNamedPaths, KeepsEachFileOnceInTheOrderNamedAndRefusesTheRest)
{
    // Plays the disk, with two files that differ only in case. "/src" is absent from the set, so
    // it is refused as something that is not a file.
    const std::set<std::string> files{"/src/A.pas", "/src/a.pas", "/src/B.dpr"};
    const auto isFile = [&](const std::string& path) { return files.count(path) > 0; };
    // When case is ignored, "/src/a.pas" is the file already kept as "/src/A.pas". It is dropped
    // without being refused, because it does exist; the refused names are therefore the same in
    // both cases.
    const Paths named{"/src/B.dpr", "/src/gone.pas", "/src/A.pas",   "/src/B.dpr",
                      "/src",       "/src/a.pas",    "/src/gone.pas"};
    const struct {
        bool ignoreCase;
        Paths files;
    } cases[] = {
        {false, {"/src/B.dpr", "/src/A.pas", "/src/a.pas"}},
        {true, {"/src/B.dpr", "/src/A.pas"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ignoreCase);
        const NamedPaths parted = PartNamedPaths(named, c.ignoreCase, isFile);
        EXPECT_EQ(parted.files, c.files);
        // Each refused name is refused where it stands, also when named twice.
        EXPECT_EQ(parted.refused, (Paths{"/src/gone.pas", "/src", "/src/gone.pas"}));
    }
    const NamedPaths none = PartNamedPaths({}, false, isFile);
    EXPECT_EQ(none.files, Paths{});
    EXPECT_EQ(none.refused, Paths{});
}

// The page's name is the source's with its extension replaced, or with one appended where it has
// none. The existence check is passed in, so no disk is touched.
TEST(ChoosePage, TakesTheHtmPageThenTheHtmlPageThenTheStartPage)
{
    const std::string start = "/opt/lanterna/default.htm";
    // `files` is what exists for that row. The dot in "/src/my.dir/README" belongs to the folder,
    // so the page is README.html inside it and not "/src/my.html". A listed page is its own page,
    // and an upper-case extension is replaced as well.
    const struct {
        const char* source;
        std::set<std::string> files;
        const char* page;
    } cases[] = {
        {"/src/unit.pas", {"/src/unit.htm", "/src/unit.html"}, "/src/unit.htm"},
        {"/src/unit.pas", {"/src/unit.html"}, "/src/unit.html"},
        {"/src/unit.pas", {}, "/opt/lanterna/default.htm"},
        {"/src/README", {"/src/README.htm"}, "/src/README.htm"},
        {"/src/my.dir/README", {"/src/my.dir/README.html"}, "/src/my.dir/README.html"},
        {"/src/page.htm", {"/src/page.htm"}, "/src/page.htm"},
        {"/src/UNIT.PAS", {"/src/UNIT.htm"}, "/src/UNIT.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const auto isFile = [&](const std::string& path) { return c.files.count(path) > 0; };
        EXPECT_EQ(ChoosePage(c.source, start, PosixPathSeparators, isFile), c.page);
    }
    // The backslash must count as a separator here: otherwise the dot in "My.Dir" would look like
    // the start of an extension, and the page sought would be "C:\My.htm".
    const auto none = [](const std::string&) { return false; };
    const auto only = [](const std::string& path) { return path == "C:\\My.Dir\\Readme.htm"; };
    EXPECT_EQ(ChoosePage("C:\\My.Dir\\Readme", start, WindowsPathSeparators, only),
              "C:\\My.Dir\\Readme.htm");
    EXPECT_EQ(ChoosePage("C:\\My.Dir\\Readme", start, WindowsPathSeparators, none), start);
}

// The separator is a string, not a character, because a locale's separator can take several bytes.
TEST(SizeText, GroupsDigitsByThreesWithTheLocaleSeparator)
{
    // Zero gives an empty text and -1 stays as it is. 1234567 is split from the right into 567,
    // 234 and 1, giving "1,234,567". The row of 5000000000 needs more than 32 bits. The last
    // expected text is written in pieces because a hex escape directly followed by digits would
    // take them in as part of itself.
    const struct {
        std::int64_t size;
        const char* separator;
        const char* text;
    } cases[] = {
        {0, ",", ""},
        {-1, ",", "-1"},
        {7, ",", "7"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {1234567, ",", "1,234,567"},
        {1234567891, ",", "1,234,567,891"},
        {5000000000, ",", "5,000,000,000"},
        {1234567, ".", "1.234.567"},
        // A no-break space, as some locales group with.
        {1234567, "\xc2\xa0",
         "1\xc2\xa0"
         "234\xc2\xa0"
         "567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeText(c.size, c.separator), c.text) << c.size;
}

// A missing path is kept, so it is not lost silently at this step.
TEST(DroppedSources, FilesAndMissingPathsStayAsTheyAreWhateverTheirExtension)
{
    const test::TempDir folder;
    const std::string notes = folder.file("notes.txt");
    // Only this file is created; "gone" is a path in the same folder with nothing at it.
    test::WriteFileBytes(notes, "x");
    EXPECT_EQ(DroppedSources({notes, folder.file("gone")}),
              (std::vector<std::string>{notes, folder.file("gone")}));
}

// An entry with a non-empty second field carries an error in place of a source. It is left out,
// and the order of the others is kept.
TEST(SourcesToAdd, FoldersThatCouldNotBeSearchedAddNothing)
{
    const std::vector<RunEntry> found{
        {"/p/a.pas", ""},
        {"/p/locked", "Cannot open folder /p/locked: Permission denied"},
        {"/p/z.dpr", ""}};
    EXPECT_EQ(SourcesToAdd(found), (std::vector<std::string>{"/p/a.pas", "/p/z.dpr"}));
}

// The argument says whether file names ignore case.
TEST(OpenDialogFilters, MatchEveryLetterCaseWhereNamesAreCaseSensitive)
{
    EXPECT_EQ(OpenDialogFilters(true),
              (Paths{"Pascal Files (*.pas)", "Delphi Project Files (*.dpr)",
                     "Other Pascal Sources (*.pp *.lpr *.dpk *.inc)", "All Files (*.*)"}));
    // Where case matters, each spelling becomes its own pattern: three letters give 2 * 2 * 2 = 8
    // patterns and "pp" gives four. They are ordered with the last letter changing fastest. The
    // last filter becomes "*", which also takes names without a dot.
    const Paths sensitive = OpenDialogFilters(false);
    ASSERT_EQ(sensitive.size(), 4u);
    EXPECT_EQ(sensitive[0], "Pascal Files (*.pas *.paS *.pAs *.pAS *.Pas *.PaS *.PAs *.PAS)");
    EXPECT_EQ(sensitive[1],
              "Delphi Project Files (*.dpr *.dpR *.dPr *.dPR *.Dpr *.DpR *.DPr *.DPR)");
    EXPECT_EQ(sensitive[2], "Other Pascal Sources (*.pp *.pP *.Pp *.PP "
                            "*.lpr *.lpR *.lPr *.lPR *.Lpr *.LpR *.LPr *.LPR "
                            "*.dpk *.dpK *.dPk *.dPK *.Dpk *.DpK *.DPk *.DPK "
                            "*.inc *.inC *.iNc *.iNC *.Inc *.InC *.INc *.INC)");
    EXPECT_EQ(sensitive[3], "All Files (*)");
}

// The flag chooses all entries, and the current position then plays no part. Without it, a
// position outside the list, such as -1 or 3 of three entries, gives an empty range.
TEST(ConversionRange, ConvertTakesTheCurrentEntryAndConvertAllTakesEvery)
{
    const Paths entries{"/a.pas", "/b.pas", "/c.pas"};
    EXPECT_EQ(ConversionRange(entries, 1, true), entries);
    EXPECT_EQ(ConversionRange(entries, -1, true), entries);
    EXPECT_EQ(ConversionRange(entries, 1, false), Paths{"/b.pas"});
    EXPECT_EQ(ConversionRange(entries, -1, false), Paths{});
    EXPECT_EQ(ConversionRange(entries, 3, false), Paths{});
}

// The outcomes of one run and the two texts expected from them. An outcome holds source, page and
// error; an empty error means the file was converted.
struct FailureReportCase {
    std::vector<FileOutcome> outcomes;
    std::string summary;
    std::string details;
};

// Adds nothing to the base but a name for the suite below to be instantiated with.
class FailureReportTest : public testing::TestWithParam<FailureReportCase> { };

TEST_P(FailureReportTest, SummarisesInOneLineAndListsEveryFailedFileWithItsReasonApart)
{
    const FailureReportText report = FailureReport(GetParam().outcomes);
    EXPECT_EQ(report.summary, GetParam().summary);
    EXPECT_EQ(report.details, GetParam().details);
}

// Without a failure both texts are empty, so there is nothing to report. A single failure gives
// its reason alone as details; from two on, each reason is preceded by its path, since the reasons
// need not name the file.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FailureReportTest,
    testing::Values(FailureReportCase{{{"/a.pas", "/a.htm", ""}}, "", ""},
                    FailureReportCase{
                        {{"/a.pas", "/a.htm", ""},
                         {"/b.pas", "", "Cannot open file /b.pas: No such file or directory"}},
                        "1 file could not be converted.",
                        "Cannot open file /b.pas: No such file or directory"},
                    FailureReportCase{{{"/b.pas", "", "gone"}, {"/c.pas", "", "locked"}},
                                      "2 files could not be converted.",
                                      "/b.pas: gone\n/c.pas: locked"}));

// The summary grows by a number only, while the details take a line for each file.
TEST(FailureReport, ManyFailuresKeepTheSummaryToOneLine)
{
    std::vector<FileOutcome> outcomes;
    for (int i = 0; i < 194; ++i)
        outcomes.push_back({"/f" + std::to_string(i) + ".pas", "", "gone"});
    const FailureReportText report = FailureReport(outcomes);
    EXPECT_EQ(report.summary, "194 files could not be converted.");
    // 194 lines are joined by 193 line ends, so none follows the last line.
    EXPECT_EQ(std::count(report.details.begin(), report.details.end(), '\n'), 193);
}

} // namespace
} // namespace lanterna
