#pragma once
// The published look that PageChoices::site asks for: a fallback after the
// style's face, so a reader without it still gets a fixed-pitch font, and
// link colours from the style that read against its background.

#include "convert/markup.h"
#include "convert/page.h"

#include <string>
#include <string_view>

namespace lanterna {

// The style's face, then Courier New, then the generic monospace, each once
// (letter case ignored), comma-separated as a FONT tag's FACE takes them.
// Courier New is the fixed-pitch face Windows and macOS readers have, and
// the one an old browser that knows no generic family still finds; any
// other browser falls back to its own monospace.
std::string FallbackFaces(std::string_view face);

// The face as a style sheet's font-family value: the face quoted, then the
// generic monospace.
std::string CssFontFamily(std::string_view face);

// The colour of a page's links: the style's Reserved colour, else its text
// colour, else the Reserved colour moved in lightness (LinkColour in
// convert/linkcolour.h), against the page's background. Without a style the
// text colour is the only candidate.
std::string PageLinkColour(const PageSettings& settings, const ElementLooks* looks);

// The BODY tag: the background, and, when `linkColour` is not empty, that
// colour for unvisited, visited and active links alike.
std::string BodyLine(const PageSettings& settings, std::string_view linkColour);

// The rules a published --css page gives its body, links and copy-safe line
// numbers, each followed by `lineEnd`: the background, text colour, face and
// size the FONT tags carry elsewhere; the link colour unless it is empty.
std::string SitePageRules(const PageSettings& settings, std::string_view linkColour,
                          std::string_view lineEnd);

} // namespace lanterna
