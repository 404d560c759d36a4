#pragma once
// Which of the run's sources that answer to one name a source means: the one
// in its own folder, else the one in the nearest folder above it.

#include <cstddef>
#include <optional>
#include <string_view>

namespace lanterna {

// How many folders up from `fromFolder` `folder` is: 0 for the folder
// itself, 1 for its parent; nothing when `folder` is neither it nor above
// it. Both absolute and plain (no "." or ".." parts), spelt alike.
std::optional<std::size_t> FoldersUp(std::string_view folder, std::string_view fromFolder);

// The candidate (each with a `folder`) nearest to `fromFolder` by FoldersUp;
// the first in the list when none is in or above it, or of two as near.
// `candidates` is not empty.
template <class List>
const auto& NearestSource(const List& candidates, std::string_view fromFolder)
{
    auto nearest = candidates.begin();
    std::optional<std::size_t> best;
    for (auto at = candidates.begin(); at != candidates.end(); ++at) {
        const auto up = FoldersUp(at->folder, fromFolder);
        if (up && (!best || *up < *best)) {
            best = up;
            nearest = at;
        }
    }
    return *nearest;
}

} // namespace lanterna
