#pragma once
// Reading a file that must be a regular one. A FIFO, a device or a socket
// could block a reader for ever or never end, so such a file is refused
// before a byte of it is read, and opening it never waits for a writer.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace lanterna {

// The reason given for anything but a regular file.
inline constexpr const char* NotRegularFileReason = "not a regular file";

// A file that cannot be opened or read: the message names the file, the
// reason alone is kept for a caller that names it itself.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& message, std::string reason)
        : std::runtime_error(message)
        , reason_(std::move(reason))
    {
    }
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

class ReadableFile {
public:
    // Opens `path` for reading. Throws FileError("Cannot open file
    // PATH: reason"), the reason NotRegularFileReason for anything but a
    // regular file (a link counts as what it points to).
    explicit ReadableFile(const std::string& path);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // The size when the file was opened; it may grow or shrink meanwhile.
    std::int64_t size() const { return size_; }

    // Reads up to `room` bytes into `into`; 0 at the end of the file.
    // Throws FileError("Cannot read file PATH: reason").
    std::size_t read(char* into, std::size_t room);

private:
    std::string path_;
    std::int64_t size_ = 0;
#ifdef _WIN32
    void* file_ = nullptr;
#else
    int fd_ = -1;
#endif
};

struct FileHead {
    // The first bytes of the file, no more than asked for.
    std::string bytes;
    // The whole file's size when it was opened.
    std::int64_t size = 0;
};

// Reads at most `limit` bytes from the start of the regular file `path`.
// Throws as ReadableFile does.
FileHead ReadRegularFileHead(const std::string& path, std::size_t limit);

} // namespace lanterna
