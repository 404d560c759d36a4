#include "convert/includedirective.h"

#include "support/ascii.h"

namespace lanterna {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDirectiveCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsIncludeWord(std::string_view word)
{
    const std::string lower = AsciiLower(std::string(word));
    return lower == "i" || lower == "include";
}

} // namespace

std::optional<IncludeName> FindIncludeName(std::string_view line, std::size_t from, std::size_t to)
{
    if (from >= to || line[from] != '$')
        return std::nullopt;
    std::size_t at = from + 1;
    while (at < to && IsDirectiveCharacter(line[at]))
        ++at;
    // The word is taken whole before it is compared, so "$IFDEF" is not read as "$I".
    if (!IsIncludeWord(line.substr(from + 1, at - from - 1)) || at == to || !IsBlank(line[at]))
        return std::nullopt;
    while (at < to && IsBlank(line[at]))
        ++at;
    if (at == to || line[at] == '%')
        return std::nullopt;
    if (line[at] == '\'') {
        // The search runs to the end of the line, so a quote found at or past `to` lies outside
        // the comment and does not count; an empty name is turned down too.
        const std::size_t close = line.find('\'', at + 1);
        if (close == std::string_view::npos || close >= to || close == at + 1)
            return std::nullopt;
        return IncludeName{at + 1, close};
    }
    std::size_t end = at;
    while (end < to && !IsBlank(line[end]))
        ++end;
    return IncludeName{at, end};
}

} // namespace lanterna
