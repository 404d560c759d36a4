#pragma once
// Turns a style's colours and font flags into the HTML the engine writes.

#include "convert/fontflags.h"
#include "convert/syntax.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lanterna {

// The nine elements of a style, in the order that numbers every
// per-element array and names the registry sub-keys. Directive, the
// compiler directives, only the modern syntax marks.
enum class StyleElement : std::uint8_t {
    Background,
    Comment,
    Reserved,
    Identifier,
    Symbol,
    String,
    Number,
    Assembler,
    Directive
};
inline constexpr int StyleElementCount = 9;

// Whether pages read by `syntax` ever mark `element`: a page's head
// describes only those (its style sheet rules, its colour table).
constexpr bool SyntaxMarks(Syntax syntax, StyleElement element)
{
    return element != StyleElement::Directive || syntax == Syntax::Modern;
}

// Registry sub-key name of an element ("Background", "Comment", ...).
const char* StyleElementName(StyleElement element);

// Opening and closing tag of every element. Background and Identifier are
// never marked. Background's tags are empty, or, in markup that paints the
// background behind every line, what opens and what closes each line.
struct MarkupTable {
    std::array<std::string, StyleElementCount> OpenTag;
    std::array<std::string, StyleElementCount> CloseTag;

    const std::string& open(StyleElement e) const { return OpenTag[static_cast<int>(e)]; }
    const std::string& close(StyleElement e) const { return CloseTag[static_cast<int>(e)]; }
    // Every line opened and closed by Background's tags. A comment or asm
    // block that runs on over a line end is closed with the line, and the
    // next line opens it again.
    bool paintsLines() const { return !open(StyleElement::Background).empty(); }
};

// One tag copied into a slot of fixed size, for the engine, which writes
// a tag as one copy of the whole slot and then counts only its length: a
// copy of the exact length costs a branch on that length for every token.
// A tag longer than the slot, which no style's markup has, is written at
// its length from the table.
struct PaddedTag {
    static constexpr std::size_t Slot = 32;
    std::array<char, Slot> slot{};
    // The tag itself, in the table it came from.
    std::string_view text;
    // The tag's length when it fits, else NoRoom: far more than an
    // OutputBuffer gives at once, so that the one test of the room a token
    // needs also sends such a tag the slow way.
    std::size_t room = 0;
    static constexpr std::size_t NoRoom = std::size_t(1) << 32;

    // `tag` laid out; refers to `tag`, which must outlive it.
    static PaddedTag Of(std::string_view tag);
};

// The tags of a table laid out once per page rather than once per token.
// Refers to the table, which must outlive it.
struct PaddedTags {
    explicit PaddedTags(const MarkupTable& table);

    std::array<PaddedTag, StyleElementCount> open;
    std::array<PaddedTag, StyleElementCount> close;
    // Written where a stretch has no tag on one side.
    PaddedTag none;
};

// How a style shows one element: its colour text and font flags. Kept
// beside the markup so that other markup can be built from the same values.
struct ElementLook {
    std::string color; // "#RRGGBB"
    FontFlags flags;

    bool operator==(const ElementLook&) const = default;
};
using ElementLooks = std::array<ElementLook, StyleElementCount>;

// A stored colour, 0x00BBGGRR, as "#RRGGBB". Values outside 0..0xFFFFFF keep
// the first six of their hexadecimal digits: 0x01000000 gives "#000010".
std::string ColorToHtmlColor(std::int32_t color);

// Rebuilds both tags of `element`: a font-colour tag, wrapped in the tag of
// each flag in `flags` in FontFlagTable's order, so a later row's tag is
// outside an earlier one's.
void antes_depois(MarkupTable& table, StyleElement element, const std::string& color,
                  FontFlags flags);

} // namespace lanterna
