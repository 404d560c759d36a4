#include "styles/snapshot.h"

#include "styles/layout.h"
#include "styles/store.h"
#include "support/registry.h"

namespace lanterna {

namespace {

std::string HtmlColorOf(const Style& style, StyleElement element)
{
    return ColorToHtmlColor(style.ElementColor[static_cast<int>(element)]);
}

StyleSnapshot SnapshotOf(const Style& style)
{
    StyleSnapshot snapshot;
    snapshot.settings.FontName = style.fontName;
    snapshot.settings.FontSize = style.fontSize;
    snapshot.settings.BackgroundColor = HtmlColorOf(style, StyleElement::Background);
    snapshot.settings.TextColor = HtmlColorOf(style, StyleElement::Identifier);
    for (int e = 0; e < StyleElementCount; ++e) {
        const auto element = static_cast<StyleElement>(e);
        ElementLook& look = snapshot.looks[e];
        look.color = HtmlColorOf(style, element);
        if (!HasFontFlags(element))
            continue;
        look.flags = style.ElementFlags[e];
        antes_depois(snapshot.markup, element, look.color, look.flags);
    }
    return snapshot;
}

} // namespace

StyleSnapshot TakeStyleSnapshot(std::int32_t styleIndex)
{
    const std::string key = StyleKey(styleIndex);
    // Every value is read before any is used: a failed read leaves no
    // snapshot at all, so the order of use cannot show. One read of the
    // store: never half of a style another program is saving.
    RegistryBatch batch(RootKey::CurrentUser, BatchMode::Read);
    Style style;
    batch.CommitEvenWhenRefused([&] {
        for (const auto& value : RunValueOrder())
            ReadStyleValue(key, value, style);
    });
    return SnapshotOf(style);
}

} // namespace lanterna
