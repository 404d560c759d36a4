#include "support/replacefile.h"

#include <algorithm>

namespace lanterna {

namespace {
constexpr std::uint32_t PermissionBits = 0777;
// Long enough that a clash with another file is next to impossible.
constexpr std::size_t LongestTemporaryName = 16;
} // namespace

bool MayWriteAsOrdinaryUser(const FileOwnership& file, const ProcessIdentity& process)
{
    if (file.owner == process.user)
        return (file.mode & 0200) != 0;
    if (std::find(process.groups.begin(), process.groups.end(), file.group) != process.groups.end())
        return (file.mode & 0020) != 0;
    return (file.mode & 0002) != 0;
}

std::uint32_t ReplacementMode(std::optional<std::uint32_t> oldMode, std::uint32_t umask)
{
    return oldMode ? *oldMode & PermissionBits : 0666 & ~umask & PermissionBits;
}

std::string TemporaryNameFor(std::string_view name, std::uint64_t random)
{
    static constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Two characters at least: a dot alone names the folder itself.
    const std::size_t length = std::clamp(name.size(), std::size_t(2), LongestTemporaryName);
    std::string temporary(1, '.');
    while (temporary.size() < length) {
        temporary += Letters[random % Letters.size()];
        random = random / Letters.size() + random * 0x9E3779B97F4A7C15ull;
    }
    return temporary;
}

} // namespace lanterna
