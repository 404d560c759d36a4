#pragma once
// A list of sources converted one after another on the calling thread, for
// checks of the pages and outcomes of one run.

#include "convert/run.h"

#include <string>
#include <vector>

namespace lanterna::test {

// ConvertFile for every source, in order, each to the page at PagePath; the
// outcomes in the same order.
inline std::vector<FileOutcome> ConvertFiles(const std::vector<std::string>& sourcePaths,
                                             const RunSettings& settings)
{
    std::vector<FileOutcome> outcomes;
    outcomes.reserve(sourcePaths.size());
    for (const auto& sourcePath : sourcePaths)
        outcomes.push_back(ConvertFile(sourcePath, settings));
    return outcomes;
}

} // namespace lanterna::test
