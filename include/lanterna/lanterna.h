#pragma once
// Lanterna's conversion engine for other C++ programs: a Pascal source, as
// its 8-bit text, becomes an HTML page with syntax colouring, written to a
// sink of the caller's own. Standard headers only; link Lanterna::engine.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lanterna::engine {

// The eight elements of a page, in the order that numbers Style::elements.
enum class Element : std::uint8_t {
    Background,
    Comment,
    Reserved,
    Identifier,
    Symbol,
    String,
    Number,
    Assembler
};
inline constexpr std::size_t ElementCount = 8;

// How one element shows. Background and Identifier take a colour only:
// Background's is the page's, Identifier's the text's. Their font flags
// must stay false.
struct ElementLook {
    std::uint32_t color = 0; // 0x00BBGGRR: 0x0000FF is red
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ElementLook&) const = default;
};

// A style given by value; DefaultStyle() holds the built-in one's values.
struct Style {
    std::string fontFace;
    int fontSize = 0; // an HTML font size, 0..7
    std::array<ElementLook, ElementCount> elements{};

    ElementLook& operator[](Element element) { return elements[static_cast<std::size_t>(element)]; }
    const ElementLook& operator[](Element element) const
    {
        return elements[static_cast<std::size_t>(element)];
    }

    bool operator==(const Style&) const = default;
};

// The built-in style "Default", as the program's first run stores it.
Style DefaultStyle();

// What the page is made of.
enum class OutputFormat {
    // The classic page: every marked token in FONT tags and its flags' tags.
    FontTags,
    // One STYLE block in the head and a short element per marked token.
    StyleSheet,
    // Tahoma, size 3, black on white, the source escaped only; the style
    // is not used.
    Plain,
    // The FontTags page's PRE block alone, byte for byte: no head, heading
    // or rule around it, for a page of the caller's own.
    FontTagsFragment,
    // The StyleSheet page's PRE block alone; its classes need the rules of
    // StyleSheetRules in the caller's page.
    StyleSheetFragment,
    // Terminal colours: 24-bit colour, bold, italic and underline; no frame,
    // every line ending with LF.
    Terminal,
    // As Terminal, each colour the nearest of the 256-colour palette's cube
    // and grey ramp.
    Terminal256,
    // A rich-text document for word processors, in the style's font, size
    // and colours: a paragraph per source line, every line ending with LF.
    Rtf,
};

// Where the page goes, in pieces and in order.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void write(std::string_view bytes) = 0;
};

struct PageOptions {
    // The source's path or name: the page's title, and its file-name part
    // in capitals the heading.
    std::string sourceName;
    OutputFormat format = OutputFormat::FontTags;
    // The generator line's stamp, "dd/mm/yyyy - hh:mm:ss" as the program
    // writes it. None: this moment, local time, with the locale's separators.
    std::optional<std::string> stamp;
};

// Raised for a request the engine refuses; what() says why.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the whole page of `source` into `sink`, every line ending with
// CR LF (LF in the terminal formats and the rich-text document). Throws Error, before writing
// anything, for a font size outside 0..7, a colour above 0xFFFFFF, a font flag on Background or
// Identifier, or a font face or stamp with a quote or a control character in it. What the sink
// throws passes through as it is, the page left unfinished.
void ConvertText(std::string_view source, const Style& style, const PageOptions& options,
                 Sink& sink);

// The style sheet the StyleSheet formats colour with, each rule ending with
// LF: the file a page holding StyleSheetFragment's blocks links to. Throws
// Error for a style ConvertText refuses.
std::string StyleSheetRules(const Style& style);

} // namespace lanterna::engine
