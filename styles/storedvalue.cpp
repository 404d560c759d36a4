/*
 * Moves single values between a Style and the registry. Reading and writing both look up the
 * value's table row, build its key and let the first member pointer set in the row choose the
 * registry type, so the two must test the kinds alike.
 */
#include "styles/storedvalue.h"

#include "support/registry.h"

namespace lanterna {

namespace {

constexpr RootKey Hive = RootKey::CurrentUser;

} // namespace

std::string StyleValueKey(const std::string& styleKey, const StyleValue& value)
{
    // A value of the whole style sits in the style's own key, an element's value in a subkey such
    // as Style_0\Comment.
    if (!IsElementValue(value))
        return styleKey;
    return styleKey + "\\" + StyleElementName(value.element);
}

namespace {

void ReadStoredValue(const std::string& styleKey, const StyleValue& value, Style& style)
{
    const StyleFieldRow& row = RowOf(value.field);
    const std::string key = StyleValueKey(styleKey, value);
    const int e = static_cast<int>(value.element);
    // With all three member pointers null the row counts as a flag and row.flag is dereferenced,
    // so a new kind of row needs its branch before the else.
    if (row.text)
        style.*row.text = RegGetString(Hive, key, row.valueName);
    else if (row.integer)
        style.*row.integer = RegGetInteger(Hive, key, row.valueName);
    else if (row.elementIntegers)
        (style.*row.elementIntegers)[e] = RegGetInteger(Hive, key, row.valueName);
    else
        style.ElementFlags[e].set(*row.flag, RegGetBool(Hive, key, row.valueName));
}

} // namespace

void ReadStyleValue(const std::string& styleKey, const StyleValue& value, Style& style)
{
    const std::optional<StyleElement> standIn = IsElementValue(value) ? StandInOf(value.element)
                                                                      : std::nullopt;
    if (!standIn) {
        ReadStoredValue(styleKey, value, style);
        return;
    }
    try {
        ReadStoredValue(styleKey, value, style);
    } catch (const ERegistryException&) {
        TakeStandInsValue(value, *standIn, style);
    }
}

void WriteStyleValue(const std::string& styleKey, const StyleValue& value, const Style& style)
{
    const StyleFieldRow& row = RowOf(value.field);
    const std::string key = StyleValueKey(styleKey, value);
    const int e = static_cast<int>(value.element);
    if (row.text)
        RegPutString(Hive, key, row.valueName, style.*row.text);
    else if (row.integer)
        RegPutInteger(Hive, key, row.valueName, style.*row.integer);
    else if (row.elementIntegers)
        RegPutInteger(Hive, key, row.valueName, (style.*row.elementIntegers)[e]);
    else
        RegPutBool(Hive, key, row.valueName, style.ElementFlags[e].has(*row.flag));
}

} // namespace lanterna
