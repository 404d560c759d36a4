/*
 * Turns a style in memory into what a coloured page needs, in one pass that gives each element its
 * colour and adds flags and markup only where the element has font flags.
 */
#include "styles/pagelook.h"

namespace lanterna {

namespace {

std::string HtmlColorOf(const Style& style, StyleElement element)
{
    return ColorToHtmlColor(style.ElementColor[static_cast<int>(element)]);
}

} // namespace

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
        // The colour is stored before this test, so an element without font flags keeps its colour
        // but adds no markup.
        if (!HasFontFlags(element))
            continue;
        look.flags = style.ElementFlags[e];
        antes_depois(snapshot.markup, element, look.color, look.flags);
    }
    return snapshot;
}

} // namespace lanterna
