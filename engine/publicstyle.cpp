/*
 * Translates between the public style, which keeps one look with three booleans per element, and
 * the table's style, which keeps colours and flag sets in parallel arrays. TableStyle checks while
 * it copies and throws at the first unfit value, so a caller gets a complete table or none.
 * DefaultStyle goes the other way, from the built-in style. Both use FlagMembers to match flags
 * with booleans, and both use one index for either numbering, which the static assertions keep
 * equal.
 */
#include "engine/publicstyle.h"

#include <algorithm>
#include <cstdio>

namespace lanterna::engine {

namespace {

// Each font flag and the member of ElementLook that carries it.
struct FlagMember {
    FontFlag flag;
    bool ElementLook::*member;
};
constexpr std::array FlagMembers{
    FlagMember{FontFlag::Bold, &ElementLook::bold},
    FlagMember{FontFlag::Italic, &ElementLook::italic},
    FlagMember{FontFlag::Underline, &ElementLook::underline},
};
static_assert(FlagMembers.size() == FontFlagCount,
              "a new font flag needs its member in ElementLook and its row here");
// The public elements are the first of the engine's: the engine reads the
// classic syntax, and the elements only the modern one marks take their
// stand-ins' looks.
static_assert(ElementCount + LaterElements.size() == StyleElementCount
                  && static_cast<int>(Element::Assembler)
                         == static_cast<int>(StyleElement::Assembler)
                  && static_cast<int>(Element::Identifier)
                         == static_cast<int>(StyleElement::Identifier),
              "the public elements are numbered as the engine's");

constexpr std::uint32_t LargestColor = 0xFFFFFF;
constexpr int LargestFontSize = 7;

std::string HexOf(std::uint32_t value)
{
    // The longest result is "0x", eight digits and the closing NUL, 11 bytes, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

void CheckElement(StyleElement element, const ElementLook& look)
{
    const std::string name = StyleElementName(element);
    if (look.color > LargestColor)
        throw Error("Colour " + HexOf(look.color) + " of " + name + " is above 0xFFFFFF");
    const bool anyFlag = std::any_of(FlagMembers.begin(), FlagMembers.end(),
                                     [&](const FlagMember& f) { return look.*f.member; });
    // Only a flag that is set is refused: Background with all three false passes, while Background
    // in bold throws.
    if (anyFlag && !HasFontFlags(element))
        throw Error(name + " takes a colour only, no bold, italic or underline");
}

FontFlags FlagsOf(const ElementLook& look)
{
    FontFlags flags;
    for (const FlagMember& f : FlagMembers)
        flags.set(f.flag, look.*f.member);
    return flags;
}

} // namespace

void CheckAttributeText(std::string_view what, std::string_view text)
{
    const auto unfit = [](char c) {
        // Where char is signed, a byte such as 0xE9 is negative and would pass for a control
        // character; the cast makes it 233, so accented letters in 8-bit text are accepted. 0x7F
        // lies above the range and needs its own test.
        return c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    };
    if (std::any_of(text.begin(), text.end(), unfit))
        throw Error(std::string(what) + " \"" + std::string(text)
                    + "\" holds a quote or a control character");
}

lanterna::Style TableStyle(const Style& style)
{
    if (style.fontSize < 0 || style.fontSize > LargestFontSize)
        throw Error("Font size " + std::to_string(style.fontSize) + " is outside 0..7");
    CheckAttributeText("Font face", style.fontFace);
    lanterna::Style table;
    table.fontName = style.fontFace;
    table.fontSize = style.fontSize;
    for (std::size_t e = 0; e < ElementCount; ++e) {
        const ElementLook& look = style.elements[e];
        CheckElement(static_cast<StyleElement>(e), look);
        // The check just above caps the colour at 0xFFFFFF, so the cast to a signed type cannot
        // change its value.
        table.ElementColor[e] = static_cast<std::int32_t>(look.color);
        table.ElementFlags[e] = FlagsOf(look);
    }
    for (const LaterElement& later : LaterElements) {
        const auto e = static_cast<std::size_t>(later.element);
        const auto standIn = static_cast<std::size_t>(later.standIn);
        table.ElementColor[e] = table.ElementColor[standIn];
        table.ElementFlags[e] = table.ElementFlags[standIn];
    }
    return table;
}

Style DefaultStyle()
{
    const lanterna::Style& builtIn = BuiltInStyle();
    Style style;
    style.fontFace = builtIn.fontName;
    style.fontSize = builtIn.fontSize;
    for (std::size_t e = 0; e < ElementCount; ++e) {
        ElementLook& look = style.elements[e];
        look.color = static_cast<std::uint32_t>(builtIn.ElementColor[e]);
        // Background's flags are stored, never read: the page has none.
        if (!HasFontFlags(static_cast<StyleElement>(e)))
            continue;
        // Elements skipped above keep the false flags ElementLook starts with, so CheckElement has
        // no flag to refuse when this style is handed back.
        for (const FlagMember& f : FlagMembers)
            look.*f.member = builtIn.ElementFlags[e].has(f.flag);
    }
    return style;
}

} // namespace lanterna::engine
