/*
 * Finds the leftovers of ended processes by a wildcard search, then deletes those whose name,
 * attributes and maker all pass.
 */
#include "support/lefttemporaries.h"

#include "support/replacefile.h"

#include <optional>

#include <windows.h>

namespace lanterna {

bool ProcessRuns(std::uint32_t process)
{
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    // Only an invalid parameter means that no process has this number; any other failure, such as
    // denied access, counts as running, so its files stay.
    if (!handle)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    // A process that has ended stays until its last handle is closed.
    const bool ended = WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    CloseHandle(handle);
    return !ended;
}

void RemoveLeftTemporaries(const std::string& folder)
{
    std::string pattern = folder.empty() ? std::string(".\\") : folder;
    // "pages" becomes "pages\", but "C:" stays as it is: a backslash after it would name the
    // drive's root instead of its current folder.
    if (pattern.back() != '\\' && pattern.back() != '/' && pattern.back() != ':')
        pattern += '\\';
    const std::string prefix = pattern;
    // The wildcard only narrows the search; TemporaryMaker decides for each name found.
    pattern += ".lanterna-*";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    const auto self = static_cast<std::uint32_t>(GetCurrentProcessId());
    do {
        const std::optional<std::uint32_t> maker = TemporaryMaker(found.cFileName);
        const bool plainFile =
            (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            == 0;
        // A file still open for writing refuses to go as well.
        if (maker && *maker != self && plainFile && !ProcessRuns(*maker))
            DeleteFileA((prefix + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

} // namespace lanterna
