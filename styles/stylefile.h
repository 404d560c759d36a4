#pragma once
// A style as a small text file, to be shared: a first line naming the
// format and its version, then one "Name = value" line for every stored
// value of the style, named as the registry names it below the style's key
// ("Font Size", "Comment\Color"). The lines follow the style's table
// (styles/layout.h), so a new value of a style is written and read without
// a change here. Colours are #RRGGBB, flags 0 or 1, the font size a whole
// number from 0 to 7; a line starting with ";" is a comment, and blank
// lines are skipped.

#include "styles/layout.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace lanterna {

inline constexpr std::string_view StyleFileHeader = "; Lanterna style 1";

// A style file that cannot be read as one: the message is
// "FILE:LINE: what is wrong there".
class EStyleFileDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A style that no style file can hold: a text with a line break.
class EStyleNotWritable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name a style file gives a value: "Name", "Comment\Bold".
std::string StyleFileValueName(const StyleValue& value);

// The file of `style`: the header, then every value of StyleValueOrder, one
// line each, with line feeds. Raises EStyleNotWritable.
std::string StyleFileText(const Style& style);

// The style `text` holds; `fileName` is what the messages call the file.
// Every value must be there once, and nothing else. The lines may end in
// CR LF, and a UTF-8 byte order mark before the header is passed over.
// Raises EStyleFileDamaged.
Style ParseStyleFile(std::string_view text, const std::string& fileName);

} // namespace lanterna
