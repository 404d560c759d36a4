#include "support/readfile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanterna {

namespace {

[[noreturn]] void CannotOpen(const std::string& path, const char* reason)
{
    throw FileError("Cannot open file " + path + ": " + reason, reason);
}

[[noreturn]] void CannotRead(const std::string& path, const char* reason)
{
    throw FileError("Cannot read file " + path + ": " + reason, reason);
}

} // namespace

ReadableFile::ReadableFile(const std::string& path)
    : path_(path)
{
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for
    // one. It means nothing for a regular file, the only kind read on.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        // A socket cannot be opened at all, a device may be closed to this
        // user: what it is says more than why it failed.
        struct stat info { };
        const bool regularOrNothing = ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
        CannotOpen(path, regularOrNothing ? std::strerror(error) : NotRegularFileReason);
    }
    struct stat info { };
    const int statError = ::fstat(fd_, &info) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        CannotOpen(path, statError != 0 ? std::strerror(statError) : NotRegularFileReason);
    }
    size_ = static_cast<std::int64_t>(info.st_size);
}

ReadableFile::~ReadableFile()
{
    ::close(fd_);
}

std::size_t ReadableFile::read(char* into, std::size_t room)
{
    for (;;) {
        const ssize_t got = ::read(fd_, into, room);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            CannotRead(path_, std::strerror(errno));
    }
}

} // namespace lanterna
