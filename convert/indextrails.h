#pragma once
// The trails of a publishing run's pages back to their indexes, worked out
// from the run's whole list of pages before the first is written.

#include "convert/indexpage.h"
#include "convert/trail.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

// Immutable once built, so pages on several threads may ask at once.
class IndexTrails {
public:
    // `pages` as PlanIndexes takes them. Where the index has a section per
    // folder (ListsByFolder), a folder of the trail links to its section
    // when it holds pages of its own; elsewhere only the index is a link.
    IndexTrails(const std::vector<PublishedPage>& pages,
                const std::optional<std::string>& outputFolder);

    // "index", the folders of the page below its index, the source's file
    // name; nothing for a source not among the pages.
    std::optional<Trail> operator()(std::string_view sourcePath) const;

private:
    struct Table;
    std::shared_ptr<const Table> table_;
};

} // namespace lanterna
