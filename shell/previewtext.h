#pragma once
// How much of a page the preview reads. Laying out HTML costs the preview
// about a third of a second per megabyte, on the one thread that also serves
// the window, so a larger page is shown up to a line break near the limit and
// the rest is left to the desktop's browser.

#include <cstddef>
#include <string_view>

namespace lanterna {

inline constexpr std::size_t PreviewByteLimit = 1'000'000;

// The length of the part of `page` the preview shows: all of it when it fits
// in `limit`, else up to and including the last line break within `limit`
// (or exactly `limit` bytes when there is none).
std::size_t PreviewLength(std::string_view page, std::size_t limit = PreviewByteLimit);

} // namespace lanterna
