// Reading refuses anything but a regular file, and never waits on one.
#include "common/tempdir.h"
#include "support/readfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lanterna {
namespace {

namespace fs = std::filesystem;

// A listening socket's file, for as long as the object lives.
class SocketFile {
public:
    explicit SocketFile(const std::string& path)
        : fd_(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure starts zeroed and the copy stops one byte short of its end, so the path
        // stays terminated even when it is cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    }
    // Closing does not remove the socket's file; it goes with the temporary folder.
    ~SocketFile() { ::close(fd_); }

private:
    int fd_;
};

// Turns both outcomes into a text, so that files that open and files that are refused fit one
// table. It also checks that the message names the path and ends with the reason.
std::string OpenFailure(const std::string& path)
{
    try {
        ReadableFile file(path);
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + path + ": " + e.reason());
        return e.reason();
    }
    return "opened";
}

TEST(ReadableFile, RefusesAnythingButARegularFileBeforeReadingIt)
{
    test::TempDir dir;
    test::WriteFileBytes(dir.file("unit.pas"), "begin end.");
    // Opening a FIFO to read normally waits until someone opens it to write. Nobody does here, so
    // a reader that waited would hang the test.
    ASSERT_EQ(mkfifo(dir.file("fifo.pas").c_str(), 0644), 0);
    fs::create_directory(dir.file("folder.pas"));
    fs::create_symlink(dir.file("fifo.pas"), dir.file("link-to-fifo.pas"));
    fs::create_symlink(dir.file("unit.pas"), dir.file("link-to-unit.pas"));
    // A socket's path must fit in sockaddr_un: bind it with a short relative name.
    const auto here = fs::current_path();
    // The current folder belongs to the whole process, so it is changed for the bind alone and put
    // back at once.
    fs::current_path(dir.path());
    const SocketFile socketFile("socket.pas");
    fs::current_path(here);

    // A link is judged by what it leads to. /dev/zero would deliver bytes without end, and
    // /dev/null would pass for an empty file if it were not refused.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir.file("unit.pas"), "opened"},
        {dir.file("link-to-unit.pas"), "opened"},
        {dir.file("fifo.pas"), NotRegularFileReason},
        {dir.file("link-to-fifo.pas"), NotRegularFileReason},
        {dir.file("socket.pas"), NotRegularFileReason},
        {dir.file("folder.pas"), NotRegularFileReason},
        {"/dev/zero", NotRegularFileReason},
        {"/dev/null", NotRegularFileReason},
        {dir.file("missing.pas"), std::strerror(ENOENT)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenFailure(c.path), c.reason) << c.path;
}

TEST(ReadRegularFileHead, ReadsNoMoreThanAskedAndTellsTheWholeSize)
{
    test::TempDir dir;
    test::WriteFileBytes(dir.file("ten"), "0123456789");
    const struct {
        // A limit of 9 cuts the last digit off, while 11 and more give just the ten bytes there
        // are.
        std::size_t limit;
        const char* bytes;
    } cases[] = {{0, ""},
                 {1, "0"},
                 {9, "012345678"},
                 {10, "0123456789"},
                 {11, "0123456789"},
                 {1 << 20, "0123456789"}};
    for (const auto& c : cases) {
        const FileHead head = ReadRegularFileHead(dir.file("ten"), c.limit);
        EXPECT_EQ(head.bytes, c.bytes) << c.limit;
        // The size is that of the file and not of the bytes read, even with a limit of 0.
        EXPECT_EQ(head.size, 10);
    }
    // A limit would make reading a device finite, but it is refused all the same.
    EXPECT_THROW(ReadRegularFileHead("/dev/zero", 16), FileError);
}

} // namespace
} // namespace lanterna
