#pragma once
// Free temporary names beside a file, for the files that are written under
// one before they take their real name (POSIX only).

#include "support/paths.h"
#include "support/replacefile.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

namespace lanterna {

// Bits that differ between calls, threads and processes.
std::uint64_t RandomBits();

// A free temporary name beside `path`, as `tryName(candidate)` finds it:
// it answers false, with errno EEXIST, when the name is taken. Empty when
// no name was found; errno then says why.
template <typename TryName>
std::string FirstFreeName(const std::string& path, TryName&& tryName)
{
    const std::string folder(FolderPart(path, NativePathSeparators));
    const std::string_view name = FileNamePart(path, NativePathSeparators);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = folder + TemporaryNameFor(name, RandomBits());
        if (tryName(candidate))
            return candidate;
        if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace lanterna
