#pragma once
// What a style is, in one place: the `Style` value and the table of its
// values (registry name, kind, built-in value, which elements carry it, who
// reads it). The first run of the store, the editor's load and save and the
// run's snapshot all walk this table, so a new value of a style is a member
// and a row here, and every reader and writer follows. The font flags' rows
// come from FontFlagTable (convert/fontflags.h), one per flag.

#include "convert/fontflags.h"
#include "convert/markup.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

// The values of a style that sit in its own key. In the editor they are the
// dialog's own fields; default-constructed they are the fields' initial
// state: no name, no font, size 0.
struct StyleFields {
    std::string name;
    std::string fontName;
    std::int32_t fontSize = 0;
    bool operator==(const StyleFields&) const = default;
};

// The values of the elements, each array indexed by the element number. An
// element that does not carry a value keeps whatever its entry holds.
struct ElementValues {
    std::array<std::int32_t, StyleElementCount> ElementColor{};
    std::array<FontFlags, StyleElementCount> ElementFlags{};
    bool operator==(const ElementValues&) const = default;
};

// One whole style, as the hive holds it.
struct Style : StyleFields, ElementValues {
    bool operator==(const Style&) const = default;
};

// A set of elements, one bit per element number.
class ElementSet {
public:
    constexpr ElementSet() = default;
    constexpr ElementSet(std::initializer_list<StyleElement> elements)
    {
        for (const StyleElement element : elements)
            bits_ |= Bit(element);
    }
    static constexpr ElementSet All()
    {
        ElementSet all;
        all.bits_ = (1u << StyleElementCount) - 1;
        return all;
    }
    constexpr bool has(StyleElement element) const { return (bits_ & Bit(element)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool overlaps(ElementSet other) const { return (bits_ & other.bits_) != 0; }
    constexpr ElementSet operator|(ElementSet other) const
    {
        ElementSet both;
        both.bits_ = bits_ | other.bits_;
        return both;
    }

private:
    static constexpr unsigned Bit(StyleElement element)
    {
        return 1u << static_cast<unsigned>(element);
    }
    unsigned bits_ = 0;
};

// Each value of a style, numbered like the rows of StyleTable: the values
// named here, then one font flag per row, in FontFlag order.
enum class StyleField { Name, FontName, FontSize, Color, FirstFlag };

constexpr StyleField FlagField(FontFlag flag)
{
    return static_cast<StyleField>(static_cast<std::size_t>(StyleField::FirstFlag)
                                   + FontFlagIndex(flag));
}

// How a value is stored: REG_SZ, REG_DWORD, or REG_DWORD 1 or 0 (read as
// true when not 0).
enum class ValueKind { Text, Integer, Flag };

using ElementIntegers = std::array<std::int32_t, StyleElementCount>;
using ElementFontFlags = std::array<FontFlags, StyleElementCount>;

struct StyleFieldRow {
    StyleField field;
    const char* valueName;
    ValueKind kind;
    // Where the value sits in a Style: exactly one of these, the one that
    // fits the kind and the place.
    std::string StyleFields::*text = nullptr;
    std::int32_t StyleFields::*integer = nullptr;
    ElementIntegers ElementValues::*elementIntegers = nullptr;
    // A flag of the elements: its bit in ElementValues::ElementFlags.
    std::optional<FontFlag> flag;
    // Elements whose sub-key holds the value; none: the style's own key.
    ElementSet carriedBy;
    // Elements where only the built-in style writes the value; nothing reads
    // it there.
    ElementSet writtenOnlyByBuiltIn;
    // Whether a coloured run reads it for the page.
    bool readByRun = true;
    // The built-in style's value: the text, or the number (per element,
    // Background to Assembler, for a value of the elements; flags as 0 or 1).
    std::string_view builtInText;
    ElementIntegers builtInNumbers{};
};

inline constexpr bool ReadByRun = true;
inline constexpr bool NotReadByRun = false;

constexpr StyleFieldRow TextValue(StyleField field, const char* name,
                                  std::string StyleFields::*member, bool readByRun,
                                  std::string_view builtIn)
{
    return {field, name, ValueKind::Text, member,  nullptr, nullptr, std::nullopt,
            {},    {},   readByRun,       builtIn, {}};
}

constexpr StyleFieldRow IntegerValue(StyleField field, const char* name,
                                     std::int32_t StyleFields::*member, bool readByRun,
                                     std::int32_t builtIn)
{
    return {field, name, ValueKind::Integer, nullptr, member,   nullptr, std::nullopt,
            {},    {},   readByRun,          {},      {builtIn}};
}

constexpr StyleFieldRow ElementInteger(StyleField field, const char* name,
                                       ElementIntegers ElementValues::*member, ElementSet carriedBy,
                                       ElementSet writtenOnlyByBuiltIn, ElementIntegers builtIn)
{
    return {field,        name,      ValueKind::Integer,   nullptr,   nullptr, member,
            std::nullopt, carriedBy, writtenOnlyByBuiltIn, ReadByRun, {},      builtIn};
}

// A font flag's row, stored under the flag's own value name; `builtIn` holds
// the built-in style's flags, Background to Assembler.
constexpr StyleFieldRow ElementFlag(FontFlag flag, ElementSet carriedBy,
                                    ElementSet writtenOnlyByBuiltIn,
                                    const ElementFontFlags& builtIn)
{
    ElementIntegers builtInNumbers{};
    for (std::size_t e = 0; e < builtIn.size(); ++e)
        builtInNumbers[e] = builtIn[e].has(flag) ? 1 : 0;
    return {FlagField(flag),
            FactsOf(flag).valueName,
            ValueKind::Flag,
            nullptr,
            nullptr,
            nullptr,
            flag,
            carriedBy,
            writtenOnlyByBuiltIn,
            ReadByRun,
            {},
            builtInNumbers};
}

// Comment, Reserved, Symbol, String, Number, Assembler and Directive carry
// the font flags; Background and Identifier carry a colour only.
inline constexpr ElementSet MarkedElements{
    StyleElement::Comment, StyleElement::Reserved,  StyleElement::Symbol,   StyleElement::String,
    StyleElement::Number,  StyleElement::Assembler, StyleElement::Directive};
// The built-in style also writes Background's flags, always 0.
inline constexpr ElementSet BackgroundOnly{StyleElement::Background};

// The built-in style's font flags, Background to Directive: comments and
// directives are italic, reserved words bold.
inline constexpr ElementFontFlags BuiltInFontFlags{
    FontFlags{},
    FontFlags{FontFlag::Italic},
    FontFlags{FontFlag::Bold},
    FontFlags{},
    FontFlags{},
    FontFlags{},
    FontFlags{},
    FontFlags{},
    FontFlags{FontFlag::Italic},
};

// The rows before the font flags', in StyleField order.
inline constexpr std::array StyleRowsBeforeFlags{
    TextValue(StyleField::Name, "Name", &StyleFields::name, NotReadByRun, "Default"),
    TextValue(StyleField::FontName, "Font Name", &StyleFields::fontName, ReadByRun, "Tahoma"),
    IntegerValue(StyleField::FontSize, "Font Size", &StyleFields::fontSize, ReadByRun, 3),
    // Built-in values, Background to Directive. Colours are 0x00BBGGRR:
    // white, grey, navy, black, blue, purple, red, green, grey.
    ElementInteger(
        StyleField::Color, "Color", &ElementValues::ElementColor, ElementSet::All(), {},
        {0xFFFFFF, 0x808080, 0x800000, 0x000000, 0xFF0000, 0x800080, 0x0000FF, 0x008000, 0x808080}),
};

constexpr auto WithFontFlagRows()
{
    std::array<StyleFieldRow, StyleRowsBeforeFlags.size() + FontFlagCount> rows{};
    std::size_t n = 0;
    for (const StyleFieldRow& row : StyleRowsBeforeFlags)
        rows[n++] = row;
    for (const FontFlagFacts& facts : FontFlagTable)
        rows[n++] = ElementFlag(facts.flag, MarkedElements, BackgroundOnly, BuiltInFontFlags);
    return rows;
}

// Rows in the order a style is written and read: first the values of the
// style's own key, then element by element its values in row order: the
// colour, then the font flags in FontFlagTable's order.
inline constexpr std::array StyleTable = WithFontFlagRows();

// The table's own rules, checked by the compiler.
constexpr bool IsWellFormed(const StyleFieldRow& row)
{
    const bool ofElements = !row.carriedBy.empty();
    const int places = (row.text != nullptr) + (row.integer != nullptr)
                       + (row.elementIntegers != nullptr) + row.flag.has_value();
    const bool placeFits =
        row.kind == ValueKind::Text ? row.text != nullptr && !ofElements
        : row.kind == ValueKind::Integer
            ? (ofElements ? row.elementIntegers != nullptr : row.integer != nullptr)
            : row.flag.has_value() && ofElements;
    return places == 1 && placeFits && !row.carriedBy.overlaps(row.writtenOnlyByBuiltIn)
           && (ofElements || row.writtenOnlyByBuiltIn.empty());
}

constexpr bool TableIsWellFormed()
{
    bool elementsSeen = false;
    for (std::size_t i = 0; i < StyleTable.size(); ++i) {
        const StyleFieldRow& row = StyleTable[i];
        if (row.field != static_cast<StyleField>(i) || !IsWellFormed(row))
            return false;
        // The style's own values are all written before any element's.
        const bool ofElements = !row.carriedBy.empty();
        if (elementsSeen && !ofElements)
            return false;
        elementsSeen = ofElements;
    }
    return true;
}
static_assert(TableIsWellFormed(),
              "every row in StyleField order, one place that fits its kind, own-key rows first");

const StyleFieldRow& RowOf(StyleField field);

// An element that styles stored before it came lack, and the element whose
// look it takes in such a style: the built-in values are that element's
// too, so a style shows as it did until its user changes the newcomer.
struct LaterElement {
    StyleElement element;
    StyleElement standIn;
};
inline constexpr std::array LaterElements{
    LaterElement{StyleElement::Directive, StyleElement::Comment},
};

// The stand-in of a LaterElement; nothing for the others.
std::optional<StyleElement> StandInOf(StyleElement element);

bool HasFontFlags(StyleElement element);

// One stored value of a style: a row of the table, and for a value of the
// elements, the element.
struct StyleValue {
    StyleField field;
    StyleElement element = StyleElement::Background; // for values of the elements only
    bool operator==(const StyleValue&) const = default;
};

// `value` of `standIn` in `style` given to value.element as well: how a
// style that lacks a LaterElement's values takes them.
void TakeStandInsValue(const StyleValue& value, StyleElement standIn, Style& style);

// Every value of a style in the order the editor reads and writes them:
// "Name", "Font Name", "Font Size", then element by element "Color" and,
// where the element has them, its font flags in FontFlagTable's order.
const std::vector<StyleValue>& StyleValueOrder();

// What the first run writes for the built-in style: the editor's order, with
// Background's flags after its colour.
const std::vector<StyleValue>& BuiltInValueOrder();

// What a coloured run reads, in order: the editor's order without "Name".
const std::vector<StyleValue>& RunValueOrder();

// The built-in style "Default", Background's unread flags included.
const Style& BuiltInStyle();

// Registry value name of a field ("Name", "Font Name", "Color", ...).
const char* StyleFieldName(StyleField field);

// True for a value that lies in an element's sub-key.
bool IsElementValue(const StyleValue& value);

// Copies `value` from one style to another.
void CopyStyleValue(const StyleValue& value, const Style& from, Style& to);

} // namespace lanterna
