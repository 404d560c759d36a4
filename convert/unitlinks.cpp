#include "convert/unitlinks.h"

#include "convert/highlighter.h"
#include "support/ascii.h"

namespace lanterna {

namespace {

constexpr auto npos = std::string_view::npos;

bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameCharacter(char c)
{
    return IsNameStart(c) || CharIsDigit(c);
}

bool EqualsLower(std::string_view word, std::string_view lower)
{
    if (word.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (AsciiLower(word[i]) != lower[i])
            return false;
    return true;
}

// The end of the dotted name at `start`, or npos when what is there is no
// name. Every token the highlighter makes of a name ends inside it when it
// is followed as a name must be, so a link around it nests with the markup;
// a part that is a reserved word (an "asm" would run on) makes no name.
std::size_t NameEnd(std::string_view line, std::size_t start)
{
    std::size_t at = start;
    for (;;) {
        const std::size_t part = at;
        while (at < line.size() && IsNameCharacter(line[at]))
            ++at;
        if (IsReserved(line.substr(part, at - part)))
            return npos;
        if (at + 1 < line.size() && line[at] == '.' && IsNameStart(line[at + 1]))
            ++at;
        else
            break;
    }
    if (at == line.size() || line[at] == ' ')
        return at;
    return IsSymbol(line.substr(at, 1)) && line[at] != '$' ? at : npos;
}

// The reserved words that open a heading or a uses clause.
bool OpensClause(std::string_view word)
{
    return EqualsLower(word, "uses") || EqualsLower(word, "unit") || EqualsLower(word, "program")
           || EqualsLower(word, "library");
}

std::size_t SkipBlanks(std::string_view line, std::size_t at)
{
    while (at < line.size() && line[at] == ' ')
        ++at;
    return at;
}

// The text of `in 'file'` after a name ending at `at`; empty when none follows.
std::string_view InFile(std::string_view line, std::size_t at)
{
    at = SkipBlanks(line, at);
    if (!EqualsLower(line.substr(at, 2), "in"))
        return {};
    at += 2;
    if (at < line.size() && line[at] != ' ' && line[at] != '\'')
        return {};
    at = SkipBlanks(line, at);
    if (at == line.size() || line[at] != '\'')
        return {};
    const auto close = line.find('\'', at + 1);
    return close == npos ? std::string_view() : line.substr(at + 1, close - at - 1);
}

} // namespace

UnitLinker::UnitLinker(const UnitLinkFunction& link, std::string_view sourcePath)
    : link_(link)
    , sourcePath_(sourcePath)
{
}

UnitLinker::UnitLinker(const UnitLinkFunction& link, const IncludeLinkFunction& include,
                       std::string_view sourcePath)
    : link_(link)
    , include_(&include)
    , sourcePath_(sourcePath)
{
}

std::optional<UnitLinker::Link> UnitLinker::comment(std::string_view line, std::size_t from,
                                                    std::size_t to) const
{
    if (!include_ || !*include_)
        return std::nullopt;
    const auto name = FindIncludeName(line, from, to);
    if (!name)
        return std::nullopt;
    auto href = (*include_)(sourcePath_, line.substr(name->start, name->end - name->start));
    if (!href)
        return std::nullopt;
    return Link{name->start, name->end, std::move(*href)};
}

std::optional<UnitLinker::Link> UnitLinker::word(std::string_view line, std::size_t start,
                                                 std::size_t end)
{
    // A tab is a word character to the highlighter, but indents a clause
    // like a blank.
    std::size_t first = start;
    while (first < end && line[first] == '\t')
        ++first;
    std::size_t last = end;
    while (last > first && line[last - 1] == '\t')
        --last;
    const std::string_view word = line.substr(first, last - first);
    // Outside a clause every word but those opening one leaves the linker as
    // it was: most words of a source need no reserved-word test.
    if (expect_ == Expect::Nothing && !OpensClause(word))
        return std::nullopt;
    // Digits and "$" split a word into runs: the first run stands for the
    // word, and is a reserved word only when nothing follows it.
    const auto splits = [&](std::size_t at) {
        return IsNameCharacter(line[at]) || line[at] == '$';
    };
    if (word.empty() || (start > 0 && splits(start - 1)))
        return std::nullopt;
    if (IsReserved(word) && !(end < line.size() && splits(end))) {
        keyword(word);
        return std::nullopt;
    }
    if (expect_ != Expect::HeadingName && expect_ != Expect::UsedName)
        return std::nullopt;
    expect_ = expect_ == Expect::UsedName ? Expect::Separator : Expect::Nothing;
    return name(line, first);
}

std::optional<UnitLinker::Link> UnitLinker::name(std::string_view line, std::size_t start)
{
    if (!IsNameStart(line[start]))
        return std::nullopt;
    const std::size_t end = NameEnd(line, start);
    if (end == npos || !link_)
        return std::nullopt;
    auto href = link_(sourcePath_, line.substr(start, end - start), InFile(line, end));
    if (!href)
        return std::nullopt;
    return Link{start, end, std::move(*href)};
}

void UnitLinker::keyword(std::string_view word)
{
    if (EqualsLower(word, "uses"))
        expect_ = Expect::UsedName;
    else if (OpensClause(word))
        expect_ = Expect::HeadingName;
    else if (!(expect_ == Expect::Separator && EqualsLower(word, "in")))
        expect_ = Expect::Nothing;
}

void UnitLinker::symbols(std::string_view run)
{
    for (const char c : run) {
        if (c == ';') {
            expect_ = Expect::Nothing;
            return;
        }
        if (c == ',' && expect_ == Expect::Separator)
            expect_ = Expect::UsedName;
    }
}

} // namespace lanterna
