#include "convert/pagefile.h"

#include "support/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lanterna {

namespace {

[[noreturn]] void CannotCreate(const std::string& path)
{
    throw std::runtime_error("Cannot create file " + path);
}

[[noreturn]] void CannotWrite(const std::string& path, int error)
{
    throw std::runtime_error("Cannot write file " + path + ": " + std::strerror(error));
}

#ifdef _WIN32

void WritePageFileImpl(const std::string& path, std::string_view content)
{
    std::string folder(FolderPart(path, NativePathSeparators));
    if (folder.empty())
        folder = ".";
    char temp[MAX_PATH + 1] = {};
    if (GetTempFileNameA(folder.c_str(), "lnt", 0, temp) == 0)
        CannotCreate(path);
    std::FILE* file = std::fopen(temp, "wb");
    if (!file) {
        DeleteFileA(temp);
        CannotCreate(path);
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const int error = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        DeleteFileA(temp);
        CannotWrite(path, written ? EIO : error);
    }
    if (!MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temp);
        CannotCreate(path);
    }
}

#else

mode_t NewFileMode(const std::string& path)
{
    struct stat old{};
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view content)
{
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void WritePageFileImpl(const std::string& path, std::string_view content)
{
    const std::string name(FileNamePart(path, NativePathSeparators));
    std::string temp = std::string(FolderPart(path, NativePathSeparators)) + "." + name + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        CannotCreate(path);
    if (!WriteAll(fd, content) || fchmod(fd, NewFileMode(path)) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        CannotWrite(path, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        CannotWrite(path, error);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        CannotCreate(path);
    }
}

#endif

} // namespace

void WritePageFile(const std::string& path, std::string_view content)
{
    WritePageFileImpl(path, content);
}

std::string JoinPageLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace lanterna
