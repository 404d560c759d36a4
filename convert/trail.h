#pragma once
// The way back from a published page to its index: "index / rtl / unix /
// baseunix.pp" under the page's heading, the index and each folder that
// has a section there a link.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

struct TrailStep {
    // As the user knows it: "index", a folder's name, the source's file name.
    std::string text;
    // Relative to the page and escaped for a URL; nothing leaves the step
    // plain.
    std::optional<std::string> href;

    bool operator==(const TrailStep&) const = default;
};

using Trail = std::vector<TrailStep>;

// The trail of the page of `sourcePath`; nothing for a page without one.
// A run of several jobs calls it from all of them at once.
using TrailFunction = std::function<std::optional<Trail>(std::string_view sourcePath)>;

// The page's line that shows `trail`, centred, its steps between " / ".
std::string TrailLine(const Trail& trail);

} // namespace lanterna
