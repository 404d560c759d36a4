/*
 * Strips a bracketed suffix from font names, then keeps the first occurrence of each result.
 */
#include "shell/fontnames.h"

#include <algorithm>

namespace lanterna {

namespace {

std::string WithoutFoundry(const std::string& name)
{
    if (name.size() < 4 || name.back() != ']')
        return name;
    // The last " [" counts, so "A [B] [C]" becomes "A [B]"; a match at 0 would leave no name.
    const std::size_t open = name.rfind(" [");
    return open == std::string::npos || open == 0 ? name : name.substr(0, open);
}

} // namespace

std::vector<std::string> PageFontNames(const std::vector<std::string>& installed)
{
    std::vector<std::string> names;
    for (const auto& font : installed) {
        std::string family = WithoutFoundry(font);
        if (std::find(names.begin(), names.end(), family) == names.end())
            names.push_back(std::move(family));
    }
    return names;
}

} // namespace lanterna
