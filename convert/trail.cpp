/*
 * Builds the centred line of steps leading back to the index from a trail.
 */
#include "convert/trail.h"

#include "convert/escape.h"

namespace lanterna {

std::string TrailLine(const Trail& trail)
{
    std::string line = "<CENTER>";
    for (std::size_t i = 0; i < trail.size(); ++i) {
        if (i > 0)
            line += " / ";
        // Only the text is escaped here; href must arrive already escaped.
        const std::string text = EscapeHtmlInLine(trail[i].text);
        line += trail[i].href ? "<A HREF=\"" + *trail[i].href + "\">" + text + "</A>" : text;
    }
    return line + "</CENTER>";
}

} // namespace lanterna
