/*
 * Finds where to cut a long page by searching backwards from the limit for a line break.
 */
#include "shell/previewtext.h"

namespace lanterna {

std::size_t PreviewLength(std::string_view page, std::size_t limit)
{
    if (page.size() <= limit)
        return page.size();
    const std::size_t lastBreak = page.substr(0, limit).find_last_of("\r\n");
    // A break at index 2 gives a length of 3, which keeps the break itself.
    return lastBreak == std::string_view::npos ? limit : lastBreak + 1;
}

} // namespace lanterna
