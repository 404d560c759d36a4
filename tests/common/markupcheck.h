#pragma once
// Undoes what the highlighter adds: tags out, the three escapes undone.
// What is left must be the source line, byte for byte.

#include "convert/markup.h"

#include <string>
#include <string_view>

namespace lanterna::test {

inline std::string StripMarkup(std::string_view html)
{
    std::string text;
    text.reserve(html.size());
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const auto close = html.find('>', i);
            i = close == std::string_view::npos ? html.size() : close + 1;
        } else if (html.compare(i, 5, "&amp;") == 0) {
            text += '&';
            i += 5;
        } else if (html.compare(i, 4, "&lt;") == 0) {
            text += '<';
            i += 4;
        } else if (html.compare(i, 4, "&gt;") == 0) {
            text += '>';
            i += 4;
        } else {
            text += html[i++];
        }
    }
    return text;
}

// `text` without the terminal's control sequences (ESC [, parameter and
// intermediate bytes, then one final byte from "@" to "~": ESC[1;3m, ESC[K),
// all else as it was.
inline std::string StripTerminalMarkup(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    const auto isFinal = [](char c) { return c >= '@' && c <= '~'; };
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "\x1b[") == 0) {
            i += 2;
            while (i < text.size() && !isFinal(text[i]))
                ++i;
            ++i;
        } else {
            plain += text[i++];
        }
    }
    return plain;
}

// `html` without the unit links: their opening and closing tags out, all
// else as it was.
inline std::string StripLinks(std::string html)
{
    for (auto at = html.find("<A HREF="); at != std::string::npos; at = html.find("<A HREF="))
        html.erase(at, html.find('>', at) + 1 - at);
    for (auto at = html.find("</A>"); at != std::string::npos; at = html.find("</A>"))
        html.erase(at, 4);
    return html;
}

// The looks of the built-in style's marked elements, with bold and italic
// in play; the two elements never marked keep none.
inline ElementLooks DefaultStyleLooks()
{
    ElementLooks looks{};
    looks[static_cast<int>(StyleElement::Comment)] = {"#808080", {FontFlag::Italic}};
    looks[static_cast<int>(StyleElement::Reserved)] = {"#000080", {FontFlag::Bold}};
    looks[static_cast<int>(StyleElement::Symbol)] = {"#0000FF", {}};
    looks[static_cast<int>(StyleElement::String)] = {"#800080", {}};
    looks[static_cast<int>(StyleElement::Number)] = {"#FF0000", {}};
    looks[static_cast<int>(StyleElement::Assembler)] = {"#008000", {}};
    looks[static_cast<int>(StyleElement::Directive)] = {"#808080", {FontFlag::Italic}};
    return looks;
}

// The markup of the built-in style: real tags, with bold and italic in play.
inline MarkupTable DefaultStyleMarkup()
{
    MarkupTable table;
    const ElementLooks looks = DefaultStyleLooks();
    for (int n = 0; n < StyleElementCount; ++n)
        if (!looks[n].color.empty())
            antes_depois(table, static_cast<StyleElement>(n), looks[n].color, looks[n].flags);
    return table;
}

// Tags that read like the tables they are checked against: [O2]begin[C2].
inline MarkupTable BracketMarkup()
{
    MarkupTable table;
    for (int n : {1, 2, 4, 5, 6, 7, 8}) {
        table.OpenTag[n] = "[O" + std::to_string(n) + "]";
        table.CloseTag[n] = "[C" + std::to_string(n) + "]";
    }
    return table;
}

} // namespace lanterna::test
