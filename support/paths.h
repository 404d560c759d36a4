#pragma once
// What the platform calls a path: its separators, where the program lives,
// where per-user files go.

#include <string>
#include <string_view>

namespace lanterna {

// The characters after which a file name begins: "\", ":" and "/" on
// Windows, "/" elsewhere (where "\" and ":" are ordinary name characters).
inline constexpr std::string_view WindowsPathSeparators = "\\:/";
inline constexpr std::string_view PosixPathSeparators = "/";
#ifdef _WIN32
inline constexpr std::string_view NativePathSeparators = WindowsPathSeparators;
#else
inline constexpr std::string_view NativePathSeparators = PosixPathSeparators;
#endif

// Everything up to and including the last separator (empty when there is none).
std::string_view FolderPart(std::string_view path, std::string_view separators);
// Everything after the last separator.
std::string_view FileNamePart(std::string_view path, std::string_view separators);

// Full path of the running executable.
std::string ExecutablePath();

// Folder for per-user data: $XDG_DATA_HOME/lanterna, else ~/.local/share/lanterna
// (%APPDATA%\Lanterna on Windows). Not created here.
std::string UserDataFolder();

// True when `path` names an existing regular file (a folder does not count).
bool IsExistingFile(const std::string& path);
// True when files can be created in `folder`.
bool IsWritableFolder(const std::string& folder);
// Creates `folder` and any missing folders above it; false when that fails.
bool MakeFolders(const std::string& folder);

} // namespace lanterna
