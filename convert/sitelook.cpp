#include "convert/sitelook.h"

#include "convert/linkcolour.h"
#include "support/ascii.h"

#include <algorithm>
#include <array>
#include <vector>

namespace lanterna {

namespace {

// CSS's keywords for the sizes 1 to 7 of a FONT tag, as HTML maps them.
constexpr std::array<const char*, 7> FontSizeKeywords = {"x-small", "small",    "medium",   "large",
                                                         "x-large", "xx-large", "xxx-large"};

const char* FontSizeKeyword(std::int32_t size)
{
    return FontSizeKeywords[static_cast<std::size_t>(std::clamp(size, 1, 7) - 1)];
}

// `text` inside a CSS string in double quotes, in a STYLE element: a quote
// or backslash would end or bend the string, and "<" could close the element.
std::string CssQuoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (c == '<')
            quoted += "\\3C ";
        else
            quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string FallbackFaces(std::string_view face)
{
    std::vector<std::string_view> faces;
    for (const std::string_view name :
         {face, std::string_view("Courier New"), std::string_view("monospace")}) {
        const auto same = [&](std::string_view f) { return EqualIgnoringAsciiCase(f, name); };
        if (!name.empty() && std::none_of(faces.begin(), faces.end(), same))
            faces.push_back(name);
    }
    std::string list;
    for (const std::string_view name : faces)
        list += std::string(list.empty() ? "" : ",") + std::string(name);
    return list;
}

std::string CssFontFamily(std::string_view face)
{
    if (face.empty() || EqualIgnoringAsciiCase(face, "monospace"))
        return "monospace";
    return CssQuoted(face) + ",monospace";
}

std::string PageLinkColour(const PageSettings& settings, const ElementLooks* looks)
{
    std::vector<std::string> candidates;
    if (looks)
        candidates.push_back((*looks)[static_cast<int>(StyleElement::Reserved)].color);
    candidates.push_back(settings.TextColor);
    return LinkColour(candidates, settings.BackgroundColor);
}

std::string BodyLine(const PageSettings& settings, std::string_view linkColour)
{
    std::string line = "<BODY BGCOLOR=\"" + settings.BackgroundColor + "\"";
    if (!linkColour.empty()) {
        const std::string colour(linkColour);
        line += " LINK=\"" + colour + "\" VLINK=\"" + colour + "\" ALINK=\"" + colour + "\"";
    }
    return line + ">";
}

std::string SitePageRules(const PageSettings& settings, std::string_view linkColour,
                          std::string_view lineEnd)
{
    const std::string end(lineEnd);
    std::string rules = "body{background:" + settings.BackgroundColor
                        + ";color:" + settings.TextColor + "}" + end;
    rules += "body,pre{font-family:" + CssFontFamily(settings.FontName)
             + ";font-size:" + FontSizeKeyword(settings.FontSize) + "}" + end;
    if (!linkColour.empty())
        rules += "a:link,a:visited,a:active{color:" + std::string(linkColour) + "}" + end;
    // The numbers are drawn from the attribute, so selected text holds only
    // the source; user-select keeps them from showing as selected.
    rules += ".ln{user-select:none}" + end;
    rules += ".ln::before{content:attr(data-n)}" + end;
    return rules;
}

} // namespace lanterna
