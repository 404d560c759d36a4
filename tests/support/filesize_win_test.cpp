// What SizeOfFile does on Windows only: the name is searched for as a
// directory search would, so wildcards match, backslashes separate, and
// entries the shell hides are found like any other.
#include "common/tempdir.h"
#include "support/filesize.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;

class WindowsSizeOfFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteFileBytes(dir_.file("five.txt"), "12345");
        fs::create_directory(dir_.path() / "folder");
        WriteFileBytes(dir_.path() / "folder" / "inner.dat", "abc");
    }

    // Joins with a plain backslash so that wildcards, dots and separators reach SizeOfFile just as
    // the test wrote them.
    std::string In(const std::string& name) const { return dir_.path().string() + "\\" + name; }

    TempDir dir_;
};

struct PatternCase {
    const char* pattern;
    std::int64_t expected;
};

TEST_F(WindowsSizeOfFileTest, WildcardsMatchTheOneFittingEntry)
{
    // Each pattern fits a single entry of the fixture or none. A wildcard stands in the last part
    // alone, and a pattern below a folder that does not exist gives -1 like one that fits nothing.
    const PatternCase cases[] = {
        {"fi*", 5},         {"*.txt", 5},         {"f?ve.txt", 5},        {"FIVE.TXT", 5},
        {"fold*", 0},       {"folder\\*.dat", 3}, {"folder\\i?ner.*", 3}, {"*.none", -1},
        {"nothing\\*", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeOfFile(In(c.pattern)), c.expected) << c.pattern;
}

TEST_F(WindowsSizeOfFileTest, WildcardFittingSeveralEntriesGivesOneOfThem)
{
    WriteFileBytes(dir_.file("fifteen.txt"), "123456789012345");
    // Both five.txt and fifteen.txt fit, and the order in which a search meets them is the file
    // system's, so either size is right.
    EXPECT_THAT(SizeOfFile(In("fi*.txt")), testing::AnyOf(5, 15));
    // The bare star also fits the folder, which counts as 0.
    EXPECT_THAT(SizeOfFile(In("*")), testing::AnyOf(0, 5, 15));
}

TEST_F(WindowsSizeOfFileTest, FolderMatchesAsAnEntryOfNoSize)
{
    EXPECT_EQ(SizeOfFile(In("folder")), 0);
    // The whole path without a trailing separator names the folder itself as an entry of its
    // parent.
    EXPECT_EQ(SizeOfFile(dir_.path().string()), 0);
}

TEST_F(WindowsSizeOfFileTest, MixedSeparatorsAndDotsAreExpanded)
{
    EXPECT_EQ(SizeOfFile(dir_.path().string() + "/folder\\inner.dat"), 3);
    // The dots must be resolved before the search, which would otherwise look for the last part
    // alone.
    EXPECT_EQ(SizeOfFile(In("folder\\..\\five.txt")), 5);
    EXPECT_EQ(SizeOfFile(In(".\\folder\\.\\inner.dat")), 3);
}

TEST_F(WindowsSizeOfFileTest, HiddenAndReadOnlyEntriesAreFound)
{
    const std::string file = dir_.file("five.txt");
    // Without these attributes in place the checks below would prove nothing, so a failure here
    // ends the test.
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(SizeOfFile(file), 5);
    EXPECT_EQ(SizeOfFile(In("*.txt")), 5);
    // The temporary folder is removed afterwards; a read-only file would stay.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsSizeOfFileTest, SizesBeyondTheLow32BitsKeepTheirHighPart)
{
    // With the high part dropped, 5368709127 would come out as 1073741831, which is still positive
    // and looks like a real size.
    constexpr std::int64_t size = (5LL << 30) + 7; // high part 1, low part 0x40000007
    const fs::path big = dir_.path() / "big";
    WriteFileBytes(big, "");
    std::error_code error;
    fs::resize_file(big, static_cast<std::uintmax_t>(size), error);
    // Some file systems hold no file this large, FAT32 for one, and that says nothing about
    // SizeOfFile.
    if (error)
        GTEST_SKIP() << "the file system refuses a 5 GiB file: " << error.message();
    EXPECT_EQ(SizeOfFile(big.string()), size);
}

} // namespace
} // namespace lanterna::test
