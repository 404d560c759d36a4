#include "cli/convert_command.h"

#include <cstdio>
#include <iostream>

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

} // namespace

int main(int argc, char** argv)
{
    // A run prints a line per page; nothing here mixes C and C++ output.
    std::ios::sync_with_stdio(false);
    const lanterna::cli::Terminals terminals{LANTERNA_ISATTY(LANTERNA_FILENO(stdout)) != 0,
                                             LANTERNA_ISATTY(LANTERNA_FILENO(stderr)) != 0};
    return lanterna::cli::RunConvertCommand({argv + 1, argv + argc}, std::cout, std::cerr,
                                            terminals, {&std::cin, KeepStandardBytes});
}
