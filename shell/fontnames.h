#pragma once
// The font names the style editor offers: names a page can use.

#include <string>
#include <vector>

namespace lanterna {

// The family names of `installed` in their order, each once: a trailing
// " [foundry]" is dropped, since browsers know a family by its name alone.
std::vector<std::string> PageFontNames(const std::vector<std::string>& installed);

} // namespace lanterna
