#include "convert/pagegroups.h"

#include "convert/publish.h"
#include "support/fileidentity.h"
#include "support/filenamecase.h"
#include "support/paths.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace lanterna {

namespace {

// A folder's identity takes one look at it, where its real path takes a look
// at every folder above it: some 5,700 calls more for the Free Pascal tree.
// A folder not there yet, as an output folder's may be, is keyed by its real
// path, as are all its spellings while it is missing.
std::string LookUpFolder(const std::string& folder)
{
    if (auto identity = FileIdentity(folder))
        return std::move(*identity);
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(folder, error);
    return error ? folder : real.string();
}

} // namespace

std::size_t PageGroups::GroupOf(const RunEntry& entry)
{
    if (!entry.failure.empty())
        return groups_++;
    const auto [place, added] = groupOfPage_.try_emplace(PageKey(entry), groups_);
    if (added)
        ++groups_;
    return place->second;
}

// Where a page lands, the same text for every spelling of its folder.
std::string PageGroups::PageKey(const RunEntry& entry)
{
    const std::string page = PageOfEntry(entry);
    const std::string folder(FolderPart(page, NativePathSeparators));
    return FileNameCaseKey(FolderKey(folder) + '\n'
                           + std::string(FileNamePart(page, NativePathSeparators)));
}

const std::string& PageGroups::FolderKey(const std::string& folder)
{
    auto [place, added] = folderKeys_.try_emplace(folder);
    if (added)
        place->second = LookUpFolder(folder.empty() ? std::string(".") : folder);
    return place->second;
}

} // namespace lanterna
