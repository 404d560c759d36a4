#pragma once
// The font flags a style gives an element, as one value, and every fact of
// each flag in one table: what the store calls it, which check box of the
// editor shows it, the tag that marks it on a page, the rule that gives
// it in a style sheet and the codes of the other formats. A new flag is a bit and a row here; the
// store, the page, the style sheet, the editor and its sample follow the table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace lanterna {

// Numbers the bits of FontFlags and the rows of FontFlagTable.
enum class FontFlag : std::uint8_t { Bold, Italic, Underline };

struct FontFlagFacts {
    FontFlag flag;
    // The value in an element's sub-key that holds it: REG_DWORD 1 or 0.
    const char* valueName;
    // The editor's check box (a row of the editor's layout table).
    const char* checkBoxName;
    // The page's tag around an element's font tag: <B>...</B>.
    const char* tagName;
    // What a style sheet's rule for the element says instead: the property
    // and the value this flag gives it.
    const char* cssProperty;
    const char* cssValue;
    // The parameter of a terminal's select-graphic-rendition sequence
    // (ESC[...m) that turns it on.
    const char* sgrParameter;
    // The control word of a rich-text document that turns it on (its "0"
    // form turns it off, which a group's end does as well).
    const char* rtfControlWord;
};

// In the order the store holds an element's flags and the editor shows
// them, which is also the order their tags wrap the font tag: each one
// outside those above it, so underline is outermost.
inline constexpr std::array FontFlagTable{
    FontFlagFacts{FontFlag::Bold, "Bold", "cBold", "B", "font-weight", "bold", "1", "\\b"},
    FontFlagFacts{FontFlag::Italic, "Italic", "cItalic", "I", "font-style", "italic", "3", "\\i"},
    FontFlagFacts{FontFlag::Underline, "Underline", "cUnder", "U", "text-decoration", "underline",
                  "4", "\\ul"},
};
inline constexpr std::size_t FontFlagCount = FontFlagTable.size();

constexpr std::size_t FontFlagIndex(FontFlag flag)
{
    return static_cast<std::size_t>(flag);
}

constexpr bool FontFlagTableIsInFlagOrder()
{
    for (std::size_t i = 0; i < FontFlagCount; ++i) {
        if (FontFlagIndex(FontFlagTable[i].flag) != i)
            return false;
    }
    return true;
}
static_assert(FontFlagTableIsInFlagOrder(), "one row per flag, in FontFlag order");

constexpr const FontFlagFacts& FactsOf(FontFlag flag)
{
    return FontFlagTable[FontFlagIndex(flag)];
}

// A set of font flags, one bit per flag.
class FontFlags {
public:
    constexpr FontFlags() = default;
    constexpr FontFlags(std::initializer_list<FontFlag> flags)
    {
        for (const FontFlag flag : flags)
            set(flag, true);
    }
    constexpr bool has(FontFlag flag) const { return (bits_ & Bit(flag)) != 0; }
    constexpr void set(FontFlag flag, bool on)
    {
        bits_ = on ? bits_ | Bit(flag) : bits_ & ~Bit(flag);
    }
    constexpr bool operator==(const FontFlags&) const = default;

private:
    static constexpr unsigned Bit(FontFlag flag) { return 1u << FontFlagIndex(flag); }
    unsigned bits_ = 0;
};

} // namespace lanterna
