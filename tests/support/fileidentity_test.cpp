// A file's identity is the same for every spelling of it and no other file's.
#include "common/tempdir.h"
#include "support/fileidentity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lanterna {
namespace {

namespace fs = std::filesystem;

class FileIdentityTest : public testing::Test {
protected:
    FileIdentityTest()
    {
        // The folder c is there so that c/../a/b can be looked up, since the system walks through
        // c before it goes back up.
        fs::create_directories(dir_.path() / "a" / "b");
        fs::create_directory(dir_.path() / "c");
        fs::create_directory_symlink(dir_.path() / "a" / "b", dir_.path() / "link");
    }

    std::optional<std::string> Of(const std::string& name) const
    {
        return FileIdentity(dir_.file(name));
    }

    test::TempDir dir_;
};

TEST_F(FileIdentityTest, IsTheSameForEverySpellingOfAFolder)
{
    const auto identity = Of("a/b");
    ASSERT_TRUE(identity);
    for (const char* spelling : {"a/b/", "a/./b", "c/../a/b", "link", "link/"})
        EXPECT_EQ(Of(spelling), identity) << spelling;
    // Names the folder from the current one, so an identity built from the absolute spelling would
    // differ here.
    EXPECT_EQ(FileIdentity((fs::relative(dir_.path()) / "a" / "b").string()), identity);
}

TEST_F(FileIdentityTest, TellsFoldersApartAndIsNeverAPath)
{
    const auto b = Of("a/b");
    const auto c = Of("c");
    ASSERT_TRUE(b && c);
    EXPECT_NE(*b, *c);
    EXPECT_NE(*b, *Of("a"));
    // A leading slash would mean that a path came back in place of an identity.
    EXPECT_NE(b->front(), '/');
}

TEST_F(FileIdentityTest, IsNothingForANameThatCannotBeLookedAt)
{
    EXPECT_EQ(Of("missing"), std::nullopt);
    // Shortening the text alone would turn this into a, which exists; the lookup must go through
    // the missing folder and fail.
    EXPECT_EQ(Of("a/missing/.."), std::nullopt);
}

} // namespace
} // namespace lanterna
