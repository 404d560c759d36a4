#pragma once
// The index of a publishing run: one page at the top of each tree of pages
// that links to every page in it, in the colours and font of the pages.

#include "convert/page.h"
#include "convert/pagetext.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

inline constexpr const char* IndexFileName = "index.htm";

// A page written by the run.
struct PublishedPage {
    std::string sourcePath;
    // As in RunEntry: the folder the source was found under, or empty.
    std::string root;
    std::string pagePath;
    // The names its page anchors, in the page's order; none without anchors.
    std::vector<std::string> declarations = {};
};

// One line of an index.
struct IndexItem {
    // The source's path below its root, as the user knows it.
    std::string name;
    // The page's path relative to the index, "/" between names; the order.
    std::string page;
    std::uintmax_t sourceSize = 0;
    // The names the page anchors, each listed under the page's line.
    std::vector<std::string> declarations = {};

    bool operator==(const IndexItem&) const = default;
};

struct IndexPlan {
    std::string path;
    // In byte order of their pages, each page once: the last written.
    std::vector<IndexItem> items;

    bool operator==(const IndexPlan&) const = default;
};

// The folder at the top of the tree `page` belongs to, whose index lists it.
std::string IndexTreeOf(const PublishedPage& page, const std::optional<std::string>& outputFolder);

// The indexes of a run: one in `outputFolder` for all its pages, or, without
// one, one at the top of each tree (the root, or the folder of a file named
// itself) for the pages of that tree; in order of their first page.
std::vector<IndexPlan> PlanIndexes(const std::vector<PublishedPage>& pages,
                                   const std::optional<std::string>& outputFolder);

struct IndexRequest {
    const IndexPlan& plan;
    const PageSettings& settings;
    std::string_view stamp;
    // The title from the folder's name alone, not its whole path, and the
    // heading in the name's own letter case rather than in capitals.
    bool titleFromName = false;
    // Empty: no Content-Type line.
    std::string_view charset;
    // The published look (PageChoices::site): FallbackFaces' list in the
    // FONT tags and, unless it is empty, `linkColour` for the links.
    bool site = false;
    std::string_view linkColour = {};
    // The title and heading as given; empty: the folder's.
    std::string_view title = {};
    // The pages under a section per folder, each folder with a link in a
    // list of contents at the top (IndexRows).
    bool sections = false;
};

// The index page: a link per item with its name, and the source's size.
PageText BuildIndexPage(const IndexRequest& request);

} // namespace lanterna
