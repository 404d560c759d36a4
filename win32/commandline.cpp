/*
 * Splits a command line with the shell's quoting rules, then makes each argument after the program
 * a full path and converts it to the ANSI code page, so paths are resolved while still UTF-16.
 */
#include "win32/commandline.h"

#include <windows.h>

#include <shellapi.h>

namespace lanterna::win32 {

namespace {

std::wstring FullPath(const wchar_t* path)
{
    // Without a buffer the call counts the closing null, with one it does not, so the resize drops
    // that null.
    std::wstring full(GetFullPathNameW(path, 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(path, static_cast<DWORD>(full.size()), full.data(), nullptr));
    return full;
}

std::string InCodePage(const std::wstring& text)
{
    const int length = static_cast<int>(text.size());
    std::string bytes(
        WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, bytes.data(),
                        static_cast<int>(bytes.size()), nullptr, nullptr);
    return bytes;
}

} // namespace

std::vector<std::string> NamedPathsOf(const wchar_t* commandLine)
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    if (arguments == nullptr)
        return {};
    std::vector<std::string> paths;
    for (int i = 1; i < count; ++i)
        paths.push_back(InCodePage(FullPath(arguments[i])));
    LocalFree(arguments);
    return paths;
}

} // namespace lanterna::win32
