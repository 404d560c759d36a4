#pragma once
// Declaration anchors beside line-number anchors. HTML holds anchor names
// that differ only in letter case for one name, so a declaration named
// "l12" on a page with line numbers would take the place of line 12's
// anchor "L12". The line keeps its anchor, which every line of such a page
// has and links lead to by number; the declaration goes without one.

#include "convert/declarations.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace lanterna {

// Whether `name` is, in any letter case, the anchor L<n> that line numbers
// give line n of a page of `lineCount` lines.
bool IsLineAnchorName(std::string_view name, std::size_t lineCount);

// `declarations` without those IsLineAnchorName takes, in their order.
std::vector<Declaration> WithoutLineAnchorNames(std::vector<Declaration> declarations,
                                                std::size_t lineCount);

} // namespace lanterna
