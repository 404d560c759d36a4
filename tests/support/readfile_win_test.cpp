// Reading a source on Windows: a file another program holds open without
// sharing it is refused in the system's words, which name the real cause.
#include "common/tempdir.h"
#include "support/readfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace lanterna::test {
namespace {

// The system's words for a sharing violation: Windows' own, and Wine's.
const std::vector<std::string> HeldElsewhere{
    "The process cannot access the file because it is being used by another process",
    "Sharing violation",
};

// The file as another program opens it: for reading and writing, shared with
// nobody, until the end of the test.
class HeldFile {
public:
    explicit HeldFile(const std::string& path)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldFile()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

struct OpenCase {
    const char* name;
    bool written;
    bool held;
    std::vector<std::string> reasons; // any one of them
};

TEST(WindowsReadableFile, ARefusedOpeningGivesItsCause)
{
    TempDir dir;
    const OpenCase cases[] = {
        {"held.pas", true, true, HeldElsewhere},
        {"missing.pas", false, false, {std::strerror(ENOENT)}},
    };
    for (const OpenCase& c : cases) {
        const std::string path = dir.file(c.name);
        if (c.written)
            WriteFileBytes(path, "begin end.\r\n");
        const HeldFile other(c.written ? path : dir.file("unused"));
        ASSERT_EQ(other.held(), c.held) << c.name;
        try {
            ReadableFile file(path);
            ADD_FAILURE() << c.name << " opened";
        } catch (const FileError& e) {
            EXPECT_THAT(c.reasons, testing::Contains(e.reason())) << c.name;
            EXPECT_EQ(e.what(), "Cannot open file " + path + ": " + e.reason()) << c.name;
        }
    }
}

TEST(WindowsReadableFile, AFileSharedForReadingOpens)
{
    TempDir dir;
    const std::string path = dir.file("shared.pas");
    WriteFileBytes(path, "begin end.\r\n");
    HANDLE other = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const FileHead head = ReadRegularFileHead(path, 64);
    CloseHandle(other);
    EXPECT_EQ(head.bytes, "begin end.\r\n");
    EXPECT_EQ(head.size, 12);
}

} // namespace
} // namespace lanterna::test
