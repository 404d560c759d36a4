#pragma once
// What a page makes of a style held in memory: its font and colours, the
// markup of its elements and their looks.

#include "convert/run.h"
#include "styles/layout.h"

namespace lanterna {

// The page settings, the markup and the looks that `style` gives a coloured
// page: Background's colour behind the page, Identifier's as the text
// colour, and the font flags of the six marked elements only.
StyleSnapshot SnapshotOf(const Style& style);

} // namespace lanterna
