#include "styles/draft.h"

#include "styles/store.h"
#include "support/registry.h"

#include <charconv>

namespace lanterna {

namespace {

constexpr RootKey Hive = RootKey::CurrentUser;

struct Preset {
    std::int32_t color;
    bool bold;
    bool italic;
    bool underline;
};

// The values of the built-in style "Default", Background to Assembler.
constexpr std::array<Preset, StyleElementCount> Presets{{
    {0xFFFFFF, false, false, false},
    {0x808080, false, true, false},
    {0x800000, true, false, false},
    {0x000000, false, false, false},
    {0xFF0000, false, false, false},
    {0x800080, false, false, false},
    {0x0000FF, false, false, false},
    {0x008000, false, false, false},
}};

std::vector<StyleValue> BuildValueOrder()
{
    std::vector<StyleValue> order{
        {StyleField::Name}, {StyleField::FontName}, {StyleField::FontSize}};
    for (int i = 0; i < StyleElementCount; ++i) {
        const auto element = static_cast<StyleElement>(i);
        order.push_back({StyleField::Color, element});
        if (!HasFontFlags(element))
            continue;
        order.push_back({StyleField::Bold, element});
        order.push_back({StyleField::Italic, element});
        order.push_back({StyleField::Underline, element});
    }
    return order;
}

int Index(StyleElement element)
{
    return static_cast<int>(element);
}

void ReadValue(const std::string& key, const StyleValue& value, StyleFields& fields,
               EditorState& state)
{
    const char* name = StyleFieldName(value.field);
    const int e = Index(value.element);
    switch (value.field) {
    case StyleField::Name:
        fields.name = RegGetString(Hive, key, name);
        break;
    case StyleField::FontName:
        fields.fontName = RegGetString(Hive, key, name);
        break;
    case StyleField::FontSize:
        fields.fontSize = ClampFontSize(RegGetInteger(Hive, key, name));
        break;
    case StyleField::Color:
        state.ElementColor[e] = RegGetInteger(Hive, key, name);
        break;
    case StyleField::Bold:
        state.ElementBold[e] = RegGetBool(Hive, key, name);
        break;
    case StyleField::Italic:
        state.ElementItalic[e] = RegGetBool(Hive, key, name);
        break;
    case StyleField::Underline:
        state.ElementUnderline[e] = RegGetBool(Hive, key, name);
        break;
    }
}

void WriteValue(const std::string& key, const StyleValue& value, const StyleFields& fields,
                const EditorState& state)
{
    const char* name = StyleFieldName(value.field);
    const int e = Index(value.element);
    switch (value.field) {
    case StyleField::Name:
        RegPutString(Hive, key, name, fields.name);
        break;
    case StyleField::FontName:
        RegPutString(Hive, key, name, fields.fontName);
        break;
    case StyleField::FontSize:
        RegPutInteger(Hive, key, name, fields.fontSize);
        break;
    case StyleField::Color:
        RegPutInteger(Hive, key, name, state.ElementColor[e]);
        break;
    case StyleField::Bold:
        RegPutBool(Hive, key, name, state.ElementBold[e]);
        break;
    case StyleField::Italic:
        RegPutBool(Hive, key, name, state.ElementItalic[e]);
        break;
    case StyleField::Underline:
        RegPutBool(Hive, key, name, state.ElementUnderline[e]);
        break;
    }
}

} // namespace

EditorState& StyleEditorState()
{
    static EditorState state;
    return state;
}

bool HasFontFlags(StyleElement element)
{
    return element != StyleElement::Background && element != StyleElement::Identifier;
}

void LoadBuiltInElements(EditorState& state)
{
    for (int e = 0; e < StyleElementCount; ++e) {
        state.ElementColor[e] = Presets[e].color;
        if (!HasFontFlags(static_cast<StyleElement>(e)))
            continue;
        state.ElementBold[e] = Presets[e].bold;
        state.ElementItalic[e] = Presets[e].italic;
        state.ElementUnderline[e] = Presets[e].underline;
    }
}

const std::vector<StyleValue>& StyleValueOrder()
{
    static const std::vector<StyleValue> order = BuildValueOrder();
    return order;
}

const char* StyleFieldName(StyleField field)
{
    switch (field) {
    case StyleField::Name:
        return "Name";
    case StyleField::FontName:
        return "Font Name";
    case StyleField::FontSize:
        return "Font Size";
    case StyleField::Color:
        return "Color";
    case StyleField::Bold:
        return "Bold";
    case StyleField::Italic:
        return "Italic";
    case StyleField::Underline:
        return "Underline";
    }
    return "";
}

std::string StyleValueKey(const std::string& styleKey, const StyleValue& value)
{
    switch (value.field) {
    case StyleField::Name:
    case StyleField::FontName:
    case StyleField::FontSize:
        return styleKey;
    default:
        return styleKey + "\\" + StyleElementName(value.element);
    }
}

void LoadStyle(const std::string& styleKey, StyleFields& fields, EditorState& state)
{
    for (const auto& value : StyleValueOrder())
        ReadValue(StyleValueKey(styleKey, value), value, fields, state);
}

void StoreStyle(const std::string& styleKey, const StyleFields& fields, const EditorState& state)
{
    for (const auto& value : StyleValueOrder())
        WriteValue(StyleValueKey(styleKey, value), value, fields, state);
}

std::string ClaimNewStyleKey()
{
    return StyleKey(ClaimNewStyleNumber());
}

std::int32_t ClaimNewStyleNumber()
{
    const std::int32_t n = RegGetInteger(Hive, StyleKeyRoot, "Styles");
    RegPutInteger(Hive, StyleKeyRoot, "Styles", n + 1);
    return n;
}

std::int32_t ClampFontSize(std::int64_t size)
{
    if (size < MinFontSize)
        return MinFontSize;
    if (size > MaxFontSize)
        return MaxFontSize;
    return static_cast<std::int32_t>(size);
}

std::int32_t FontSizeFromText(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // from_chars takes a minus sign itself, but no second sign after a plus.
    if (text.empty() || text.front() == '+')
        return 0;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return 0;
    return ClampFontSize(value);
}

std::string FontNameToStore(const std::string& shown, const std::string& loaded)
{
    return shown.empty() ? loaded : shown;
}

} // namespace lanterna
