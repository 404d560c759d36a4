/*
 * Turns the list of pages a run wrote into index pages, in two steps. Planning groups the pages by
 * the tree they belong to, makes each an item with its page path relative to that tree, then sorts
 * each group and drops its duplicates. Building takes one finished plan and writes its page, with
 * the title and heading derived from the folder in the plan's path unless the request gives a
 * title.
 */
#include "convert/indexpage.h"

#include "convert/escape.h"
#include "convert/indexrows.h"
#include "convert/publish.h"
#include "convert/sitelook.h"
#include "convert/stamp.h"
#include "support/ascii.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace lanterna {

namespace {

namespace fs = std::filesystem;

std::uintmax_t SizeOf(const std::string& path)
{
    // A size that cannot be read counts as 0 instead of ending the run with an exception.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

IndexItem ItemOf(const PublishedPage& page, const std::string& tree)
{
    // lexically_relative compares the paths as text, without asking the disk, so the page path and
    // `tree` must be written alike, both absolute or both relative.
    return {fs::path(SourceBelowRoot(page.sourcePath, page.root)).generic_string(),
            fs::path(page.pagePath).lexically_relative(tree).generic_string(),
            SizeOf(page.sourcePath), page.declarations};
}

// Each page once, as the last source written to it made it.
void SortAndKeepLast(std::vector<IndexItem>& items)
{
    // The sort has to be stable: items with the same page keep the order of the run, so the last
    // one to overwrite kept.back() is the last written. With a.pas and then a.pp both written to
    // a.htm, a.pp stays.
    std::stable_sort(items.begin(), items.end(),
                     [](const IndexItem& a, const IndexItem& b) { return a.page < b.page; });
    std::vector<IndexItem> kept;
    for (auto& item : items) {
        if (!kept.empty() && kept.back().page == item.page)
            kept.back() = std::move(item);
        else
            kept.push_back(std::move(item));
    }
    items = std::move(kept);
}

// The heading's text, escaped.
std::string HeadingOf(const IndexRequest& request, const std::string& folderName)
{
    if (!request.title.empty())
        return EscapeHtmlInLine(request.title);
    return EscapeHtmlInLine(request.titleFromName ? folderName : AsciiUpper(folderName));
}

std::string TitleOf(const IndexRequest& request, const fs::path& folder)
{
    if (!request.title.empty())
        return EscapeHtmlInLine(request.title);
    return EscapeHtmlInLine(request.titleFromName ? folder.filename().string() : folder.string());
}

} // namespace

std::string IndexTreeOf(const PublishedPage& page, const std::optional<std::string>& outputFolder)
{
    if (outputFolder)
        return *outputFolder;
    return page.root.empty() ? fs::path(page.sourcePath).parent_path().string() : page.root;
}

std::vector<IndexPlan> PlanIndexes(const std::vector<PublishedPage>& pages,
                                   const std::optional<std::string>& outputFolder)
{
    std::vector<IndexPlan> plans;
    std::unordered_map<std::string, std::size_t> planOfTree;
    for (const auto& page : pages) {
        const std::string tree = IndexTreeOf(page, outputFolder);
        // The map holds positions in `plans`, not pointers, since push_back may move the plans.
        // For a new tree the position stored is the one the push_back below fills.
        const auto [place, added] = planOfTree.try_emplace(tree, plans.size());
        if (added)
            plans.push_back({(fs::path(tree) / IndexFileName).string(), {}});
        plans[place->second].items.push_back(ItemOf(page, tree));
    }
    for (auto& plan : plans)
        SortAndKeepLast(plan.items);
    return plans;
}

PageText BuildIndexPage(const IndexRequest& request)
{
    // With the path "out/docs/index.htm", no title given and titleFromName off, the title is
    // "out/docs" and the heading "DOCS".
    const fs::path folder = fs::path(request.plan.path).parent_path();
    const std::string folderName = folder.filename().string();
    const std::string heading = HeadingOf(request, folderName);
    const std::string fontLine = FontLine(request.settings, request.site);
    OutputBuffer out;
    PutLine(out, "<HTML>");
    PutLine(out, "<HEAD>");
    PutLine(out, "<TITLE>" + TitleOf(request, folder) + "</TITLE>");
    PutLine(out, GeneratorLine(request.stamp));
    if (!request.charset.empty())
        PutLine(out, ContentTypeLine(request.charset));
    PutLine(out, "</HEAD>");
    PutLine(out, BodyLine(request.settings, request.site ? request.linkColour : ""));
    PutLine(out, fontLine);
    PutLine(out, "<CENTER><H3>" + heading + "</H3></CENTER>");
    PutLine(out, "</FONT>");
    PutLine(out, "<HR>");
    PutLine(out, "<PRE>");
    PutLine(out, fontLine);
    PutIndexRows(out, request.plan.items, request.sections);
    PutLine(out, "</FONT>");
    PutLine(out, "</PRE>");
    PutLine(out, "</BODY>");
    PutLine(out, "</HTML>");
    return out.take();
}

} // namespace lanterna
