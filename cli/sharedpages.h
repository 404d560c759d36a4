#pragma once
// The pages a run wrote for more than one source: each source after the
// first overwrote the page, so only the last of them is there to read.

#include "convert/pagegroups.h"

#include <string>
#include <vector>

namespace lanterna::cli {

// Follows the pages of a run's written sources, in the order they are
// reported, by the same rule the run shares them by (PageGroups).
class SharedPages {
public:
    // True when `page` is met for the first time.
    bool Written(const std::string& source, const std::string& page);

    // One line for each page written for two or more sources, in the order
    // of the pages' first sources:
    // "lanterna-convert: A and B share the page P; B is kept".
    std::vector<std::string> Messages() const;

private:
    struct Page {
        std::string path;
        // Each source once, as first named, in the order first met.
        std::vector<std::string> sources;
        // The sources' identities, once a second source comes.
        std::vector<std::string> keys;
        std::string kept;
    };

    PageGroups groups_;
    std::vector<Page> pages_;
};

// The line for the sources that share `page`, of which `kept` made it last.
std::string SharedPageMessage(const std::vector<std::string>& sources, const std::string& page,
                              const std::string& kept);

} // namespace lanterna::cli
