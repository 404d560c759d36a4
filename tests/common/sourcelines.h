#pragma once
// A source's lines as a list, for checks that look at them one by one.

#include "convert/sourcelines.h"

#include <string_view>
#include <vector>

namespace lanterna::test {

// The lines ForEachSourceLine gives, in order.
inline std::vector<std::string_view> SplitSourceLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    ForEachSourceLine(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

} // namespace lanterna::test
