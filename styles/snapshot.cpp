#include "styles/snapshot.h"

#include "styles/store.h"
#include "support/registry.h"

namespace lanterna {

namespace {

constexpr RootKey Hive = RootKey::CurrentUser;

std::int32_t ReadColor(const std::string& elementKey)
{
    return RegGetInteger(Hive, elementKey, "Color");
}

void ReadMarkedElement(const std::string& elementKey, StyleElement element, MarkupTable& markup)
{
    const std::string color = ColorToHtmlColor(ReadColor(elementKey));
    const bool bold = RegGetBool(Hive, elementKey, "Bold");
    const bool italic = RegGetBool(Hive, elementKey, "Italic");
    const bool underline = RegGetBool(Hive, elementKey, "Underline");
    antes_depois(markup, element, color, bold, italic, underline);
}

} // namespace

StyleSnapshot TakeStyleSnapshot(std::int32_t styleIndex)
{
    const std::string key = StyleKey(styleIndex);
    StyleSnapshot snapshot;
    snapshot.settings.FontName = RegGetString(Hive, key, "Font Name");
    snapshot.settings.FontSize = RegGetInteger(Hive, key, "Font Size");
    for (int n = 0; n < StyleElementCount; ++n) {
        const auto element = static_cast<StyleElement>(n);
        const std::string elementKey = key + "\\" + StyleElementName(element);
        if (element == StyleElement::Background)
            snapshot.settings.BackgroundColor = ColorToHtmlColor(ReadColor(elementKey));
        else if (element == StyleElement::Identifier)
            snapshot.settings.TextColor = ColorToHtmlColor(ReadColor(elementKey));
        else
            ReadMarkedElement(elementKey, element, snapshot.markup);
    }
    return snapshot;
}

} // namespace lanterna
