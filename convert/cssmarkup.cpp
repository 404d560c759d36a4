/*
 * Builds the rules and the matching short tags of a page coloured through a style sheet. One table
 * pairs marked elements with tag names; MakeCssMarkup reads it for the tags and, through
 * StyleSheetRules and RuleOf, for the rules, so a rule's selector is the name its tag carries. A
 * look is found by its element's number, which also places the tags in the markup table.
 */
#include "convert/cssmarkup.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace lanterna {

namespace {

// Custom elements rather than SPAN with a class: their tags are 11 bytes a
// token against 21, which is what halves a page (most tokens are one or two
// characters). The hyphen keeps the names valid HTML.
struct CssElement {
    StyleElement element;
    const char* name;
};
constexpr CssElement CssElements[] = {
    {StyleElement::Comment, "l-c"},   {StyleElement::Reserved, "l-r"},
    {StyleElement::Symbol, "l-s"},    {StyleElement::String, "l-q"},
    {StyleElement::Number, "l-n"},    {StyleElement::Assembler, "l-a"},
    {StyleElement::Directive, "l-d"},
};

std::string RuleOf(const char* name, const ElementLook& look)
{
    // The flags' declarations bring their own leading ";", so a look without flags closes right
    // after its colour.
    return std::string(name) + "{color:" + look.color + FontFlagDeclarations(look.flags) + "}";
}

} // namespace

std::string FontFlagDeclarations(FontFlags flags, std::span<const FontFlagFacts> table)
{
    std::vector<std::pair<std::string_view, std::string>> declarations;
    for (const FontFlagFacts& facts : table) {
        if (!flags.has(facts.flag))
            continue;
        // Joining a value to the property's first entry leaves the properties in the order in
        // which the table first names them.
        const auto same = std::find_if(declarations.begin(), declarations.end(),
                                       [&](const auto& d) { return d.first == facts.cssProperty; });
        if (same == declarations.end())
            declarations.emplace_back(facts.cssProperty, facts.cssValue);
        else
            same->second += std::string(" ") + facts.cssValue;
    }
    std::string text;
    for (const auto& [property, value] : declarations)
        text += ";" + std::string(property) + ":" + value;
    return text;
}

std::string StyleSheetRules(const ElementLooks& looks, std::string_view lineEnd, Syntax syntax)
{
    std::string rules;
    for (const auto& [element, name] : CssElements)
        if (SyntaxMarks(syntax, element))
            rules += RuleOf(name, looks[static_cast<int>(element)]) + std::string(lineEnd);
    return rules;
}

CssMarkup MakeCssMarkup(const ElementLooks& looks, Syntax syntax)
{
    CssMarkup css;
    // Tags are set for the whole table whatever `syntax` is; the rules alone depend on it.
    for (const auto& [element, name] : CssElements) {
        const auto n = static_cast<int>(element);
        css.markup.OpenTag[n] = std::string("<") + name + ">";
        css.markup.CloseTag[n] = std::string("</") + name + ">";
    }
    css.styleBlock = "<STYLE TYPE=\"text/css\">\r\n" + StyleSheetRules(looks, "\r\n", syntax)
                     + "</STYLE>\r\n";
    return css;
}

} // namespace lanterna
