/*
 * Drops the declarations whose names a page's line anchors already use, asking IsLineAnchorName
 * about each one.
 */
#include "convert/anchorclash.h"

#include <charconv>
#include <cstdint>

namespace lanterna {

bool IsLineAnchorName(std::string_view name, std::size_t lineCount)
{
    // The numbers are written without leading zeros: "L012" is no line's.
    if (name.size() < 2 || (name[0] != 'L' && name[0] != 'l') || name[1] < '1' || name[1] > '9')
        return false;
    const std::string_view digits = name.substr(1);
    std::uint64_t line = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), line);
    // "L12a" parses as 12 but stops at the a, so it is no line's anchor.
    if (end != digits.data() + digits.size())
        return false;
    // With 50 lines "l50" is taken and "L51" is not. A number beyond 64 bits comes back as an
    // error and matches no line.
    return error == std::errc() && line <= lineCount;
}

std::vector<Declaration> WithoutLineAnchorNames(std::vector<Declaration> declarations,
                                                std::size_t lineCount)
{
    std::erase_if(declarations, [&](const Declaration& declaration) {
        return IsLineAnchorName(declaration.name, lineCount);
    });
    return declarations;
}

} // namespace lanterna
