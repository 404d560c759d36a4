#pragma once
// The entries of a run that share a page. They are converted one after the
// other, in entry order, so the page ends up as the last of them made it.

#include "convert/sourcesearch.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace lanterna {

// Numbers the pages of a run's entries as they are handed over: entries that
// share a page, by spelling or by folder identity, have one number, and the
// pages are numbered from 0 in the order of their first entry. A failed entry
// has a number of its own.
class PageGroups {
public:
    std::size_t GroupOf(const RunEntry& entry);

private:
    std::string PageKey(const RunEntry& entry);
    const std::string& FolderKey(const std::string& folder);

    // Folders are looked up once each: a tree has far fewer folders than files.
    std::unordered_map<std::string, std::string> folderKeys_;
    std::unordered_map<std::string, std::size_t> groupOfPage_;
    std::size_t groups_ = 0;
};

} // namespace lanterna
