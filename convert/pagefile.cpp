#include "convert/pagefile.h"

#include "support/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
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

#ifndef _WIN32

// Setting the umask is the portable way to read it, but the setting is
// process-wide: two threads doing it at once can leave it 0 for good, and a
// thread creating files meanwhile gets the wrong bits. Linux shows it in
// /proc instead; either way it is read once per process.
mode_t ReadUmask()
{
#ifdef __linux__
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
#endif
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

mode_t ProcessUmask()
{
    static const mode_t mask = ReadUmask();
    return mask;
}

mode_t NewFileMode(std::optional<std::uint32_t> oldMode)
{
    return oldMode ? static_cast<mode_t>(*oldMode) : 0666 & ~ProcessUmask();
}

// One write per piece: writev over the same pieces was measured a third
// slower on Linux, which copies a single buffer into the page cache faster
// than a list of them.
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

#endif

} // namespace

void WritePageFile(const std::string& path, const PageText& page)
{
    WritePageFile(path, page, RegularFileMode(path));
}

#ifdef _WIN32

std::optional<std::uint32_t> RegularFileMode(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return 0;
}

void WritePageFile(const std::string& path, const PageText& page, std::optional<std::uint32_t>)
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
    bool written = true;
    for (const auto piece : page.pieces())
        written = written && std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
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

std::optional<std::uint32_t> RegularFileMode(const std::string& path)
{
    struct stat info{};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return info.st_mode & 07777;
}

void WritePageFile(const std::string& path, const PageText& page, std::optional<std::uint32_t> oldMode)
{
    const std::string name(FileNamePart(path, NativePathSeparators));
    std::string temp = std::string(FolderPart(path, NativePathSeparators)) + "." + name + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        CannotCreate(path);
    bool written = true;
    for (const auto piece : page.pieces())
        written = written && WriteAll(fd, piece);
    if (!written || fchmod(fd, NewFileMode(oldMode)) != 0) {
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
