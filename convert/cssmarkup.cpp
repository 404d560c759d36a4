#include "convert/cssmarkup.h"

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
    {StyleElement::Comment, "l-c"}, {StyleElement::Reserved, "l-r"},
    {StyleElement::Symbol, "l-s"},  {StyleElement::String, "l-q"},
    {StyleElement::Number, "l-n"},  {StyleElement::Assembler, "l-a"},
};

std::string RuleOf(const char* name, const ElementLook& look)
{
    std::string rule = std::string(name) + "{color:" + look.color;
    for (const FontFlagFacts& facts : FontFlagTable) {
        if (look.flags.has(facts.flag))
            rule += std::string(";") + facts.cssDeclaration;
    }
    return rule + "}";
}

} // namespace

CssMarkup MakeCssMarkup(const ElementLooks& looks)
{
    CssMarkup css;
    css.styleBlock = "<STYLE TYPE=\"text/css\">\r\n";
    for (const auto& [element, name] : CssElements) {
        const auto n = static_cast<int>(element);
        css.markup.OpenTag[n] = std::string("<") + name + ">";
        css.markup.CloseTag[n] = std::string("</") + name + ">";
        css.styleBlock += RuleOf(name, looks[n]) + "\r\n";
    }
    css.styleBlock += "</STYLE>\r\n";
    return css;
}

} // namespace lanterna
