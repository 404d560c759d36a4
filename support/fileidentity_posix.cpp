#include "support/fileidentity.h"

#include <sys/stat.h>

namespace lanterna {

std::optional<std::string> FileIdentity(const std::string& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    // A file is its device and its inode; the NUL keeps the text apart from
    // every path.
    return std::string(1, '\0') + std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino);
}

} // namespace lanterna
