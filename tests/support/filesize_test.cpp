/*
 * Checks the size reported for files, folders, links and names that lead nowhere. A fixture fills
 * a temporary folder, and one table of names and sizes is run twice, first with full paths and
 * then with bare names from inside that folder. Sizes past 32 bits and links have tests of their
 * own.
 */
#include "common/tempdir.h"
#include "support/filesize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;

// Makes a folder the current one for its lifetime.
class CurrentFolder {
public:
    explicit CurrentFolder(const fs::path& folder)
        : previous_(fs::current_path())
    {
        // The old folder is already saved by the initialiser above; the destructor goes back to
        // it.
        fs::current_path(folder);
    }
    ~CurrentFolder() { fs::current_path(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    fs::path previous_;
};

struct SizeCase {
    const char* name;
    std::int64_t expected;
};

// -1 stands for a name that cannot be found, also one that treats a file as a folder; 0 is an
// empty file or any folder.
const SizeCase sizes[] = {
    {"missing", -1}, {"empty", 0},        {"five", 5},
    {"folder", 0},   {"folder/inner", 3}, {"five/not-below-a-file", -1},
};

class SizeOfFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteFileBytes(dir_.file("empty"), "");
        WriteFileBytes(dir_.file("five"), "12345");
        fs::create_directory(dir_.path() / "folder");
        WriteFileBytes(dir_.path() / "folder" / "inner", "abc");
    }

    TempDir dir_;
};

TEST_F(SizeOfFileTest, FullNames)
{
    for (const auto& c : sizes)
        EXPECT_EQ(SizeOfFile((dir_.path() / c.name).string()), c.expected) << c.name;
}

TEST_F(SizeOfFileTest, RelativeNamesCountFromTheCurrentFolder)
{
    // Goes out of scope before the fixture's folder is removed, so that folder is no longer the
    // current one by then.
    const CurrentFolder inside(dir_.path());
    for (const auto& c : sizes)
        EXPECT_EQ(SizeOfFile(c.name), c.expected) << c.name;
}

TEST_F(SizeOfFileTest, SizesBeyond32Bits)
{
    // 3221225472 is above the signed 32-bit limit of 2147483647 and would come out as -1073741824
    // if cut to that type.
    constexpr std::int64_t threeGiB = 3LL * 1024 * 1024 * 1024;
    const fs::path big = dir_.path() / "big";
    WriteFileBytes(big, "");
    std::error_code error;
    fs::resize_file(big, static_cast<std::uintmax_t>(threeGiB), error);
    if (error)
        GTEST_SKIP() << "the file system refuses a 3 GiB file: " << error.message();
    EXPECT_EQ(SizeOfFile(big.string()), threeGiB);
}

#ifndef _WIN32
TEST_F(SizeOfFileTest, LinksReportWhatTheyPointTo)
{
    fs::create_symlink(dir_.path() / "five", dir_.path() / "to-file");
    fs::create_directory_symlink(dir_.path() / "folder", dir_.path() / "to-folder");
    fs::create_symlink(dir_.path() / "missing", dir_.path() / "dangling");
    EXPECT_EQ(SizeOfFile(dir_.file("to-file")), 5);
    EXPECT_EQ(SizeOfFile(dir_.file("to-folder")), 0);
    EXPECT_EQ(SizeOfFile(dir_.file("dangling")), -1);
}
#endif

} // namespace
} // namespace lanterna::test
