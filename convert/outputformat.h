#pragma once
// The formats a conversion writes. Each has a type of its own (HtmlFormat in
// convert/htmlformat.h, AnsiFormat and Ansi256Format in convert/ansiformat.h, RtfFormat in
// convert/rtfformat.h)
// that the scanner and the page take as a template parameter, so that a
// page's inner loop is compiled for its format; this header names them for
// callers that choose one at run time.

#include <cstdint>
#include <string_view>

namespace lanterna {

enum class OutputFormat : std::uint8_t {
    // The HTML page, with FONT tags or, with PageChoices::css, a style sheet.
    Html,
    // Terminal colours: 24-bit colour, bold, italic and underline.
    Ansi,
    // Terminal colours from the 256-colour palette's cube and grey ramp.
    Ansi256,
    // A rich-text document for word processors.
    Rtf,
};

// The extension, with its dot, of the files written in `format`.
std::string_view FormatExtension(OutputFormat format);

} // namespace lanterna
