#pragma once
// Free temporary names beside a file, for the files that are written under
// one before they take their real name (POSIX only).

#include "support/paths.h"
#include "support/replacefile.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include <unistd.h>

namespace lanterna {

// Bits that differ between calls, threads and processes.
std::uint64_t RandomBits();

// A free temporary name beside `path`, as `tryName(candidate)` finds it:
// it answers false, with errno EEXIST, when the name is taken. Marked with
// this process (MarkedTemporaryName), unless the system finds that name or
// its path too long: then it is no longer than the file's own name, so
// every file the folder takes has one. Empty when no name was found; errno
// then says why.
template <typename TryName>
std::string FirstFreeName(const std::string& path, TryName&& tryName)
{
    const std::string folder(FolderPart(path, NativePathSeparators));
    const std::string_view name = FileNamePart(path, NativePathSeparators);
    bool marked = true;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate =
            folder
            + (marked ? MarkedTemporaryName(static_cast<std::uint32_t>(getpid()), RandomBits())
                      : TemporaryNameFor(name, RandomBits()));
        if (tryName(candidate))
            return candidate;
        if (errno == ENAMETOOLONG && marked)
            marked = false;
        else if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace lanterna
