#include "cli/convert_command.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <iostream>

#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define LANTERNA_ISATTY _isatty
#define LANTERNA_FILENO _fileno
#else
#include <unistd.h>
#define LANTERNA_ISATTY isatty
#define LANTERNA_FILENO fileno
#endif

namespace {

// A page goes out byte for byte, its CR LF line ends included.
void KeepStandardBytes()
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

// What is left of standard input from where it stands, when it is a file:
// the source of "-" is then read in one read into a buffer of its size.
std::optional<std::size_t> StandardInputFileSize()
{
#ifdef _WIN32
    struct _stat64 info { };
    if (_fstat64(_fileno(stdin), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG)
        return std::nullopt;
    const long long at = _lseeki64(_fileno(stdin), 0, SEEK_CUR);
#else
    struct stat info { };
    if (fstat(fileno(stdin), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const long long at = lseek(fileno(stdin), 0, SEEK_CUR);
#endif
    if (at < 0 || at > info.st_size)
        return std::nullopt;
    return static_cast<std::size_t>(info.st_size - at);
}

} // namespace

int main(int argc, char** argv)
{
    // A run prints a line per page; nothing here mixes C and C++ output.
    std::ios::sync_with_stdio(false);
    const lanterna::cli::Terminals terminals{LANTERNA_ISATTY(LANTERNA_FILENO(stdout)) != 0,
                                             LANTERNA_ISATTY(LANTERNA_FILENO(stderr)) != 0};
    return lanterna::cli::RunConvertCommand({argv + 1, argv + argc}, std::cout, std::cerr,
                                            terminals,
                                            {&std::cin, KeepStandardBytes, StandardInputFileSize});
}
