#pragma once
// lanterna-convert --export-style and --import-style: a stored style to a
// style file and back (styles/stylefile.h).

#include <ostream>
#include <string>

namespace lanterna::cli {

// Prints the style file of the stored style `style` (a number or a name, as
// --style takes it) on `out`. `keepBytes`, when given, runs before the first
// byte goes out, so that the file's line feeds stay as they are.
int ExportStyle(const std::string& style, std::ostream& out, void (*keepBytes)());

// Stores the style of the style file at `path`, and says on `out` under
// which number: "Imported 'Name' as style 3" or "Replaced style 3 'Name'".
// A stored style of the same name refuses it unless `replace`.
int ImportStyle(const std::string& path, bool replace, std::ostream& out);

} // namespace lanterna::cli
