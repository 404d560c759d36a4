#pragma once
// Between the style a program gives by value and the style of the table
// (styles/layout.h) that the engine's pages are made from.

#include "lanterna/lanterna.h"
#include "styles/layout.h"

namespace lanterna::engine {

// `style` as the table's Style. Throws Error for a font size outside 0..7, a
// colour above 0xFFFFFF, a font flag on Background or Identifier, or a font
// face with a quote or a control character in it.
lanterna::Style TableStyle(const Style& style);

// Throws Error, naming the text as `what`, when `text` holds a quote or a
// control character: neither can stand inside a quoted attribute of the page.
void CheckAttributeText(std::string_view what, std::string_view text);

} // namespace lanterna::engine
