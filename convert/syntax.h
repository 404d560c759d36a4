#pragma once
// Which Pascal the scanner reads: the classic rules every page has always
// been made by, or the modern ones of today's compilers (number forms,
// escaped names, multi-line strings, today's reserved words and directives
// as an element of their own).

#include <optional>
#include <string_view>

namespace lanterna {

enum class Syntax { Classic, Modern };

// "classic" or "modern", as the command line and the settings store spell it.
constexpr std::string_view SyntaxName(Syntax syntax)
{
    return syntax == Syntax::Modern ? "modern" : "classic";
}

// The syntax `name` spells exactly; nothing for any other text.
constexpr std::optional<Syntax> SyntaxNamed(std::string_view name)
{
    if (name == SyntaxName(Syntax::Classic))
        return Syntax::Classic;
    if (name == SyntaxName(Syntax::Modern))
        return Syntax::Modern;
    return std::nullopt;
}

} // namespace lanterna
