/*
 * Checks the stamp, the path and the text of the start page, and which folder it goes in. The
 * stamp, path and folder tests pass plain values and touch no disk. The EnsureStartPage tests each
 * work in a temporary folder of their own and look at default.htm there afterwards: written when
 * missing, kept when present, refused with an error when a folder has taken its name.
 */
#include "common/tempdir.h"
#include "convert/startpage.h"
#include "convert/stamp.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>

namespace lanterna {
namespace {

namespace fs = std::filesystem;

TEST(GeneratorStamp, UsesTheGivenSeparatorsAndTwoDigitFields)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    // Months count from 0 in std::tm, so 11 comes out as 12, while days count from 1 and 5 only
    // gains its leading zero.
    t.tm_mon = 11;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(GeneratorStamp(t, {}), "05/12/2026 - 07:08:09");
    EXPECT_EQ(GeneratorStamp(t, {".", "."}), "05.12.2026 - 07.08.09");
    t.tm_hour = 23;
    // Stored as -901, since tm_year counts from 1900; the stamp must still pad the year to four
    // digits, 0999.
    t.tm_year = 999 - 1900;
    EXPECT_EQ(GeneratorStamp(t, {"-", ":"}), "05-12-0999 - 23:08:09");
    EXPECT_EQ(GeneratorLine("S"), R"(<META NAME="GENERATOR" CONTENT="Lanterna by Vestrand - S">)");
}

TEST(StartPagePathIn, AddsASeparatorOnlyWhenMissing)
{
    EXPECT_EQ(StartPagePathIn("C:\\Programs\\Lanterna\\", WindowsPathSeparators),
              "C:\\Programs\\Lanterna\\default.htm");
    EXPECT_EQ(StartPagePathIn("C:\\", WindowsPathSeparators), "C:\\default.htm");
    // A bare drive needs the backslash too: "C:default.htm" would name a file in the drive's
    // current folder, not in its root.
    EXPECT_EQ(StartPagePathIn("C:", WindowsPathSeparators), "C:\\default.htm");
    EXPECT_EQ(StartPagePathIn("/opt/lanterna/", PosixPathSeparators), "/opt/lanterna/default.htm");
    EXPECT_EQ(StartPagePathIn("/opt/lanterna", PosixPathSeparators), "/opt/lanterna/default.htm");
    EXPECT_EQ(StartPagePathIn("/", PosixPathSeparators), "/default.htm");
}

TEST(EnsureStartPage, WritesSeventeenStampedLinesWhenMissing)
{
    test::TempDir dir;
    const std::string path = EnsureStartPage(dir.path().string());
    EXPECT_EQ(path, dir.file("default.htm"));
    const std::string page = test::ReadFileBytes(path);
    // The moment of writing isn't known here, so the pattern fixes only the digit counts and lets
    // a run of non-digits stand between them, whatever the separators are.
    const std::string stampPattern = R"(\d\d\D+\d\d\D+\d{4} - \d\d\D+\d\d\D+\d\d)";
    const std::regex expected(
        "<HTML>\r\n<HEAD>\r\n<TITLE>DEFAULT.HTM</TITLE>\r\n"
        "<META NAME=\"GENERATOR\" CONTENT=\"Lanterna by Vestrand - "
        + stampPattern
        + "\">\r\n"
          "</HEAD>\r\n<BODY BGCOLOR=\"#000000\">\r\n"
          "<FONT FACE=\"Tahoma\" SIZE=\"3 \" COLOR=\"#FFFFFF\">\r\n"
          "<A NAME=DEFAULT><CENTER><H3>LANTERNA by VESTRAND</H3></CENTER></A>\r\n"
          "</FONT>\r\n<HR>\r\n<PRE>\r\n"
          "<FONT FACE=\"Tahoma\" SIZE=\"3 \" COLOR=\"#FFFFFF\">\r\n"
          "<CENTER>[^\r\n]*2026[^\r\n]*Vestrand[^\r\n]*<BR><BR><BR>\r\n"
          "</FONT>\r\n</PRE>\r\n</BODY>\r\n</HTML>\r\n");
    // regex_match must cover the whole page, so an extra byte at the end or a line ending in a
    // bare \n fails as well.
    EXPECT_TRUE(std::regex_match(page, expected)) << page;
}

TEST(EnsureStartPage, LeavesAnExistingFileAlone)
{
    test::TempDir dir;
    test::WriteFileBytes(dir.file("default.htm"), "");
    EnsureStartPage(dir.path().string());
    EXPECT_EQ(test::ReadFileBytes(dir.file("default.htm")), "");
}

TEST(EnsureStartPage, FolderOfThatNameCountsAsMissingAndFailsToWrite)
{
    test::TempDir dir;
    fs::create_directory(dir.file("default.htm"));
    try {
        EnsureStartPage(dir.path().string());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // rfind from position 0 returns 0 only if the message starts with this text; the reason
        // after it comes from the system and is compared just below, outside Windows.
        EXPECT_EQ(
            std::string(e.what()).rfind("Cannot create file " + dir.file("default.htm") + ": ", 0),
            0u)
            << e.what();
#ifndef _WIN32
        EXPECT_EQ(e.what(),
                  "Cannot create file " + dir.file("default.htm") + ": " + std::strerror(EISDIR));
#endif
    }
}

TEST(ChooseStartPageFolder, FallsBackToUserDataOnlyForAReadOnlyInstall)
{
    // The install folder is chosen if the page is already a file there or the folder is writable;
    // only the last two rows, with neither, look at the data folder.
    const struct {
        bool pageIsFile, writable;
        const char* data;
        const char* chosen;
    } cases[] = {
        {false, true, "/home/u/.local/share/lanterna", "/usr/bin/"},
        {true, false, "/home/u/.local/share/lanterna", "/usr/bin/"},
        {true, true, "/home/u/.local/share/lanterna", "/usr/bin/"},
        {false, false, "/home/u/.local/share/lanterna", "/home/u/.local/share/lanterna"},
        {false, false, "", "/usr/bin/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseStartPageFolder("/usr/bin/", c.data, c.pageIsFile, c.writable), c.chosen);
}

} // namespace
} // namespace lanterna
