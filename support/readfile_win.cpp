#include "support/readfile.h"

#include "support/systemreason_win.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <io.h>
#include <windows.h>

namespace lanterna {

namespace {

std::FILE* Stream(void* file)
{
    return static_cast<std::FILE*>(file);
}

[[noreturn]] void CannotOpen(const std::string& path, const std::string& reason)
{
    throw FileError("Cannot open file " + path + ": " + reason, reason);
}

[[noreturn]] void CannotRead(const std::string& path, const std::string& reason)
{
    throw FileError("Cannot read file " + path + ": " + reason, reason);
}

// Why the file did not open. The C library says "Permission denied" for a
// file another program holds without sharing it, which sends the user
// looking at the file's rights; the system's words name the real cause.
std::string OpenFailure(DWORD error, int code)
{
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return SystemReason(error);
    return std::strerror(code);
}

} // namespace

ReadableFile::ReadableFile(const std::string& path)
    : path_(path)
{
    // Opening a pipe or a device never waits there; reading from one could.
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) {
        const DWORD error = GetLastError();
        CannotOpen(path, OpenFailure(error, errno));
    }
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    LARGE_INTEGER size{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
        std::fclose(stream);
        CannotOpen(path, NotRegularFileReason);
    }
    file_ = stream;
    size_ = static_cast<std::int64_t>(size.QuadPart);
}

ReadableFile::~ReadableFile()
{
    std::fclose(Stream(file_));
}

std::size_t ReadableFile::read(char* into, std::size_t room)
{
    const std::size_t got = std::fread(into, 1, room, Stream(file_));
    // A count of 0 means either the end or an error, and only ferror tells them apart.
    if (got == 0 && std::ferror(Stream(file_)))
        CannotRead(path_, std::strerror(errno));
    return got;
}

} // namespace lanterna
