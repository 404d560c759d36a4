/*
 * Answers questions about a style's values by walking or indexing StyleTable, so the code names no
 * single value. The value orders and the built-in style are each built on first use and then
 * returned by reference for the rest of the run. Copies go through whichever member pointer or
 * flag the row has set.
 */
#include "styles/layout.h"

namespace lanterna {

namespace {

int Index(StyleElement element)
{
    return static_cast<int>(element);
}

// Walks the table in stored order; `elementsOf(row)` says which elements
// carry a row in this walk.
template <typename ElementsOf>
std::vector<StyleValue> ValueOrder(ElementsOf elementsOf, bool runOnly)
{
    std::vector<StyleValue> order;
    // Own-key rows go first and keep the default element. The second walk is by element, then by
    // row, so Comment's colour and flags stay together before Reserved's begin.
    for (const StyleFieldRow& row : StyleTable) {
        if (row.carriedBy.empty() && (!runOnly || row.readByRun))
            order.push_back({row.field});
    }
    for (int e = 0; e < StyleElementCount; ++e) {
        const auto element = static_cast<StyleElement>(e);
        for (const StyleFieldRow& row : StyleTable) {
            if (elementsOf(row).has(element) && (!runOnly || row.readByRun))
                order.push_back({row.field, element});
        }
    }
    return order;
}

ElementSet Carried(const StyleFieldRow& row)
{
    return row.carriedBy;
}

// For a flag row this adds Background to the marked elements, which leaves out only Identifier.
ElementSet WrittenByBuiltIn(const StyleFieldRow& row)
{
    return row.carriedBy | row.writtenOnlyByBuiltIn;
}

Style BuildBuiltInStyle()
{
    Style style;
    for (const StyleFieldRow& row : StyleTable) {
        if (row.text)
            style.*row.text = std::string(row.builtInText);
        // A value of the style's own key has just one number, at index 0, such as 3 for "Font
        // Size".
        if (row.integer)
            style.*row.integer = row.builtInNumbers[0];
        for (int e = 0; e < StyleElementCount; ++e) {
            if (row.elementIntegers)
                (style.*row.elementIntegers)[e] = row.builtInNumbers[e];
            // The Italic row, for example, holds 1 for Comment and Directive and 0 elsewhere.
            if (row.flag)
                style.ElementFlags[e].set(*row.flag, row.builtInNumbers[e] != 0);
        }
    }
    return style;
}

} // namespace

// Indexing needs no search because TableIsWellFormed makes the compiler check that each row's
// position equals its field's number.
const StyleFieldRow& RowOf(StyleField field)
{
    return StyleTable[static_cast<std::size_t>(field)];
}

std::optional<StyleElement> StandInOf(StyleElement element)
{
    for (const LaterElement& later : LaterElements)
        if (later.element == element)
            return later.standIn;
    return std::nullopt;
}

// The value must be one of the elements': a row such as "Name" has no flag for the last branch to
// read.
void TakeStandInsValue(const StyleValue& value, StyleElement standIn, Style& style)
{
    const StyleFieldRow& row = RowOf(value.field);
    const int from = static_cast<int>(standIn);
    const int to = static_cast<int>(value.element);
    if (row.elementIntegers)
        (style.*row.elementIntegers)[to] = (style.*row.elementIntegers)[from];
    else
        style.ElementFlags[to].set(*row.flag, style.ElementFlags[from].has(*row.flag));
}

bool HasFontFlags(StyleElement element)
{
    return MarkedElements.has(element);
}

const std::vector<StyleValue>& StyleValueOrder()
{
    static const std::vector<StyleValue> order = ValueOrder(Carried, false);
    return order;
}

const std::vector<StyleValue>& BuiltInValueOrder()
{
    static const std::vector<StyleValue> order = ValueOrder(WrittenByBuiltIn, false);
    return order;
}

const std::vector<StyleValue>& RunValueOrder()
{
    static const std::vector<StyleValue> order = ValueOrder(Carried, true);
    return order;
}

const Style& BuiltInStyle()
{
    static const Style style = BuildBuiltInStyle();
    return style;
}

const char* StyleFieldName(StyleField field)
{
    return RowOf(field).valueName;
}

bool IsElementValue(const StyleValue& value)
{
    return !RowOf(value.field).carriedBy.empty();
}

// Each row has exactly one place, so when the three pointers are null the flag is set. Only that
// flag's bit changes; the element's other flags in the target stay.
void CopyStyleValue(const StyleValue& value, const Style& from, Style& to)
{
    const StyleFieldRow& row = RowOf(value.field);
    const int e = Index(value.element);
    if (row.text)
        to.*row.text = from.*row.text;
    else if (row.integer)
        to.*row.integer = from.*row.integer;
    else if (row.elementIntegers)
        (to.*row.elementIntegers)[e] = (from.*row.elementIntegers)[e];
    else
        to.ElementFlags[e].set(*row.flag, from.ElementFlags[e].has(*row.flag));
}

} // namespace lanterna
