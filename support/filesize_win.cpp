#include "support/filesize.h"

#include <windows.h>

namespace lanterna {

std::int64_t SizeOfFile(const std::string& name)
{
    // Relative names count from the current folder at the time of the call.
    const DWORD needed = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return -1;
    std::string full(needed, '\0');
    const DWORD length = GetFullPathNameA(name.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return -1;
    full.resize(length);

    // A search admits every kind of entry, folders included, and a wildcard
    // name gives the first entry that fits; a folder's entry has size 0.
    WIN32_FIND_DATAA entry{};
    const HANDLE search = FindFirstFileA(full.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return -1;
    FindClose(search);
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32)
                                     | entry.nFileSizeLow);
}

} // namespace lanterna
