#include "common/tempdir.h"
#include "convert/pagefile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lanterna {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WritePageFile, CreatesOrReplacesAndLeavesNoTemporaryFile)
{
    test::TempDir dir;
    const std::string page = dir.file("Unit1.htm");
    WritePageFile(page, PageText("first\r\n"));
    EXPECT_EQ(test::ReadFileBytes(page), "first\r\n");
    WritePageFile(page, PageText{});
    EXPECT_EQ(test::ReadFileBytes(page), "");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"Unit1.htm"});
}

TEST(WritePageFile, KeepsTheOldPagesPermissionBits)
{
    test::TempDir dir;
    const std::string page = dir.file("p.htm");
    WritePageFile(page, PageText("old"));
    EXPECT_EQ(test::ReadFileBytes(page), "old");
    fs::permissions(page, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WritePageFile(page, PageText("new"));
    EXPECT_EQ(test::ReadFileBytes(page), "new");
#ifndef _WIN32
    EXPECT_EQ(fs::status(page).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
}

TEST(WritePageFile, FolderInTheWayFailsAndLeavesNothingBehind)
{
    test::TempDir dir;
    const std::string page = dir.file("default.htm");
    fs::create_directory(page);
    try {
        WritePageFile(page, PageText("x\r\n"));
        FAIL() << "wrote over a folder";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), ("Cannot create file " + page).c_str());
    }
    EXPECT_TRUE(fs::is_directory(page));
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"default.htm"});
}

TEST(WritePageFile, MissingFolderIsReportedWithThePath)
{
    test::TempDir dir;
    const std::string page = dir.file("no-such-folder/x.htm");
    try {
        WritePageFile(page, PageText("x"));
        FAIL() << "wrote into a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), ("Cannot create file " + page).c_str());
    }
}

TEST(JoinPageLines, EndsEveryLineWithCrLf)
{
    EXPECT_EQ(JoinPageLines({}), "");
    EXPECT_EQ(JoinPageLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

} // namespace
} // namespace lanterna
