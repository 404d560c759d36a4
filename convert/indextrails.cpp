/*
 * Works out, for each published page, the trail from its index down to its source's file name. The
 * constructor first places the pages in their trees and collects the folders of each tree; only
 * then is it known which trees have sections, and the trails can be built. Lookups afterwards only
 * read the finished table, which copies of the object share.
 */
#include "convert/indextrails.h"

#include "convert/indexrows.h"
#include "convert/publish.h"

#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace lanterna {

namespace fs = std::filesystem;

struct IndexTrails::Table {
    std::unordered_map<std::string, Trail> bySource;
};

namespace {

// Points into the constructor's `pages`, so it must not be kept beyond that call.
struct Placed {
    const PublishedPage* page;
    std::string tree;
    // The page's folder relative to the tree, "/" between names.
    std::string folder;
};

Trail TrailOf(const Placed& placed, const std::set<std::pair<std::string, std::string>>& sections)
{
    const fs::path pageFolder = fs::path(placed.page->pagePath).parent_path();
    const std::string index =
        RelativeLink(pageFolder.string(), (fs::path(placed.tree) / IndexFileName).string());
    Trail trail{{"index", index}};
    std::string folder;
    // For rtl/unix, `folder` is first rtl, then rtl/unix, the form the sections are keyed by. An
    // empty folder has no parts, which leaves just the index and the file name.
    for (const auto& part : fs::path(placed.folder)) {
        if (!folder.empty())
            folder += '/';
        folder += part.string();
        std::optional<std::string> href;
        if (sections.contains({placed.tree, folder}))
            href = index + "#" + SectionId(folder);
        trail.push_back({part.string(), std::move(href)});
    }
    trail.push_back({fs::path(placed.page->sourcePath).filename().string(), std::nullopt});
    return trail;
}

} // namespace

IndexTrails::IndexTrails(const std::vector<PublishedPage>& pages,
                         const std::optional<std::string>& outputFolder)
{
    std::vector<Placed> placed;
    std::map<std::string, std::set<std::string>> foldersOfTree;
    for (const auto& page : pages) {
        std::string tree = IndexTreeOf(page, outputFolder);
        // generic_string puts / between names on every platform, the one separator FolderOfPage
        // looks for.
        const std::string below = fs::path(page.pagePath).lexically_relative(tree).generic_string();
        std::string folder = FolderOfPage(below);
        // Copies both strings before the next line moves them away.
        foldersOfTree[tree].insert(folder);
        placed.push_back({&page, std::move(tree), std::move(folder)});
    }
    std::set<std::pair<std::string, std::string>> withSection;
    for (const auto& [tree, folders] : foldersOfTree) {
        if (!ListsByFolder(folders))
            continue;
        // PutSections writes no heading for the empty folder, so there is nothing to link to.
        for (const auto& folder : folders)
            if (!folder.empty())
                withSection.emplace(tree, folder);
    }
    auto table = std::make_shared<Table>();
    // Of two pages with the same source path, the later one's trail stays.
    for (const auto& one : placed)
        table->bySource[one.page->sourcePath] = TrailOf(one, withSection);
    table_ = std::move(table);
}

std::optional<Trail> IndexTrails::operator()(std::string_view sourcePath) const
{
    const auto found = table_->bySource.find(std::string(sourcePath));
    if (found == table_->bySource.end())
        return std::nullopt;
    return found->second;
}

} // namespace lanterna
