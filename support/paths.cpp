/*
 * Splits path text and answers questions about the program's places and the file system. The
 * splitting looks at characters alone and returns views into the caller's path, valid only as long
 * as that text is. File system errors come back as an empty string or false, not as exceptions.
 */
#include "support/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace lanterna {

namespace {

std::size_t AfterLastSeparator(std::string_view path, std::string_view separators)
{
    const auto pos = path.find_last_of(separators);
    // With "/" as separator, "a/b.txt" gives 2, so the parts are "a/" and "b.txt"; without a
    // separator the folder part is empty.
    return pos == std::string_view::npos ? 0 : pos + 1;
}

std::string EnvOrEmpty(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable gives a null pointer, which no string may be built from; callers see it as
    // empty.
    return value ? value : "";
}

} // namespace

std::string_view FolderPart(std::string_view path, std::string_view separators)
{
    return path.substr(0, AfterLastSeparator(path, separators));
}

std::string_view FileNamePart(std::string_view path, std::string_view separators)
{
    return path.substr(AfterLastSeparator(path, separators));
}

std::string ExecutablePath()
{
#ifdef _WIN32
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        const DWORD n =
            GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        // A path that does not fit is cut and fills the whole buffer, so only a smaller count
        // proves it complete; otherwise the buffer doubles and the call is repeated.
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
#endif
}

std::string UserDataFolder()
{
#ifdef _WIN32
    const std::string appData = EnvOrEmpty("APPDATA");
    return appData.empty() ? std::string() : appData + "\\Lanterna";
#else
    const std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    // A relative value is ignored and HOME decides, so the folder does not depend on the current
    // one.
    if (!xdg.empty() && xdg.front() == '/')
        return xdg + "/lanterna";
    const std::string home = EnvOrEmpty("HOME");
    return home.empty() ? std::string() : home + "/.local/share/lanterna";
#endif
}

bool IsExistingFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool IsWritableFolder(const std::string& folder)
{
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
           && !(attributes & FILE_ATTRIBUTE_READONLY);
#else
    return access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

bool MakeFolders(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Asked separately because create_directories also returns false when the folder already
    // existed, which is a success here.
    return std::filesystem::is_directory(folder, ec);
}

} // namespace lanterna
