#include "convert/nearestsource.h"

#include "support/paths.h"

#include <algorithm>

namespace lanterna {

namespace {

bool IsSeparator(char c)
{
    return NativePathSeparators.find(c) != std::string_view::npos;
}

} // namespace

std::optional<std::size_t> FoldersUp(std::string_view folder, std::string_view fromFolder)
{
    if (!fromFolder.starts_with(folder))
        return std::nullopt;
    const std::string_view below = fromFolder.substr(folder.size());
    if (below.empty())
        return 0;
    // "/src" is above "/src/a" but not above "/srcb"; a root ends in its
    // separator.
    const bool folderEndsInSeparator = !folder.empty() && IsSeparator(folder.back());
    if (!folderEndsInSeparator && !IsSeparator(below.front()))
        return std::nullopt;
    const auto names = std::count_if(below.begin(), below.end(), IsSeparator);
    return static_cast<std::size_t>(names) + (folderEndsInSeparator ? 1 : 0);
}

} // namespace lanterna
