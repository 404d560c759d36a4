/*
 * Works out, from its arguments alone, whether an old file may be written, which bits its
 * replacement gets and what that is called meanwhile. Both name makers draw their letters through
 * AppendLetters. MarkedTemporaryName and TemporaryMaker share the mark, the alphabet and the
 * letter count, so a change of format must reach both.
 */
#include "support/replacefile.h"

#include <algorithm>
#include <charconv>

namespace lanterna {

namespace {

constexpr std::uint32_t PermissionBits = 0777;
// Long enough that a clash with another file is next to impossible.
constexpr std::size_t LongestTemporaryName = 16;
constexpr std::string_view TemporaryMark = ".lanterna-";
// Only the writing process's own files can clash with a marked name.
constexpr std::size_t MarkedLetters = 6;
constexpr std::string_view Letters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

void AppendLetters(std::string& name, std::size_t count, std::uint64_t random)
{
    for (std::size_t n = 0; n < count; ++n) {
        name += Letters[random % Letters.size()];
        // Division alone would reach 0 within 11 letters and pad with 'a', yet up to 15 are
        // needed; the product, wrapping at 64 bits, keeps later ones varied.
        random = random / Letters.size() + random * 0x9E3779B97F4A7C15ull;
    }
}

} // namespace

bool MayWriteAsOrdinaryUser(const FileOwnership& file, const ProcessIdentity& process)
{
    // The first class that matches decides: with mode 0464 the owner is refused even as a member
    // of the group.
    if (file.owner == process.user)
        return (file.mode & 0200) != 0;
    if (std::find(process.groups.begin(), process.groups.end(), file.group) != process.groups.end())
        return (file.mode & 0020) != 0;
    return (file.mode & 0002) != 0;
}

std::uint32_t ReplacementMode(std::optional<std::uint32_t> oldMode, std::uint32_t umask)
{
    // An old 04755 gives 0755; no old file and umask 022 give 0644.
    return oldMode ? *oldMode & PermissionBits : 0666 & ~umask & PermissionBits;
}

std::string TemporaryNameFor(std::string_view name, std::uint64_t random)
{
    // Two characters at least: a dot alone names the folder itself.
    const std::size_t length = std::clamp(name.size(), std::size_t(2), LongestTemporaryName);
    std::string temporary(1, '.');
    // The dot counts towards the length: a name of 5 characters gets four letters, one of 40 gets
    // 15.
    AppendLetters(temporary, length - 1, random);
    return temporary;
}

std::string MarkedTemporaryName(std::uint32_t process, std::uint64_t random)
{
    std::string temporary(TemporaryMark);
    temporary += std::to_string(process);
    temporary += '-';
    AppendLetters(temporary, MarkedLetters, random);
    return temporary;
}

std::optional<std::uint32_t> TemporaryMaker(std::string_view name)
{
    if (!name.starts_with(TemporaryMark))
        return std::nullopt;
    name.remove_prefix(TemporaryMark.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || name.size() - dash - 1 != MarkedLetters)
        return std::nullopt;
    const std::string_view number = name.substr(0, dash);
    const std::string_view letters = name.substr(dash + 1);
    // Decimal as std::to_string writes it: digits only, no leading zero.
    std::uint32_t process = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), process);
    // An empty number is already an error here, so front() has a character to read. Overflow and
    // trailing characters are refused too, as is process 0.
    if (error != std::errc() || end != number.data() + number.size() || number.front() == '0')
        return std::nullopt;
    const bool lettersOnly = std::all_of(letters.begin(), letters.end(), [](char c) {
        return Letters.find(c) != std::string_view::npos;
    });
    return lettersOnly ? std::optional(process) : std::nullopt;
}

} // namespace lanterna
