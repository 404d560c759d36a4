// Which entries of a run share a page.
#include "convert/pagegroups.h"
#include "common/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lanterna {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using Groups = std::vector<std::vector<std::size_t>>;

std::vector<RunEntry> Entries(const std::vector<std::string>& paths)
{
    std::vector<RunEntry> entries;
    for (const auto& path : paths)
        entries.push_back({path, {}});
    return entries;
}

// The indexes of the entries of each page, in entry order; the pages in the
// order of their numbers.
Groups GroupByPage(const std::vector<RunEntry>& entries)
{
    PageGroups pages;
    Groups groups;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const std::size_t group = pages.GroupOf(entries[n]);
        if (group >= groups.size())
            groups.resize(group + 1);
        groups[group].push_back(n);
    }
    return groups;
}

TEST(PageGroups, PutsSourcesOfOnePageTogetherInRunOrder)
{
    TempDir dir;
    fs::create_directory(dir.path() / "sub");
    const std::string d = dir.path().string() + "/";
    auto entries = Entries({d + "A.pas", d + "B.pas", d + "A.dpr", d + "sub/A.pas",
                            d + "sub/../A.pp", d + "./B", d + "C.pas", d + "a.pas"});
    entries.insert(entries.begin() + 2, RunEntry{d + "locked", "Cannot open folder"});
    const Groups expected{
#ifdef _WIN32
        // Letter case does not tell pages apart there.
        {0, 3, 5, 8}, {1, 6}, {2}, {4}, {7},
#else
        {0, 3, 5}, {1, 6}, {2}, {4}, {7}, {8},
#endif
    };
    EXPECT_EQ(GroupByPage(entries), expected);
}

#ifndef _WIN32
// A folder is known by what it is, not by how it is spelled: through a link,
// relative or full, its pages are one another's.
TEST(PageGroups, KnowsAFolderThroughLinksAndRelativeSpellings)
{
    TempDir dir;
    fs::create_directories(dir.path() / "real" / "sub");
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "link");
    const std::string d = dir.path().string() + "/";
    const std::string relative = fs::relative(dir.path()).string() + "/";
    const auto entries = Entries({d + "real/A.pas", d + "link/A.pp", relative + "real/A.dpr",
                                  d + "link/sub/../B.pas", d + "real/B.pp", d + "link/sub/A.pas",
                                  d + "missing/A.pas", d + "real/../missing/A.pp"});
    EXPECT_EQ(GroupByPage(entries), (Groups{{0, 1, 2}, {3, 4}, {5}, {6, 7}}));
}
#endif

TEST(PageGroups, GroupsByThePageAnEntryIsGivenWhenItHasOne)
{
    TempDir dir;
    const std::string d = dir.path().string() + "/";
    auto entries = Entries({d + "a/X.pas", d + "b/X.pas", d + "b/X.dpr", d + "a/Y.pas"});
    // As an output folder places them: sources of two folders on one page,
    // and a page beside another source's.
    entries[0].page = entries[1].page = d + "site/X.htm";
    entries[3].page = d + "b/X.htm";
    EXPECT_EQ(GroupByPage(entries), (Groups{{0, 1}, {2, 3}}));
}

} // namespace
} // namespace lanterna
