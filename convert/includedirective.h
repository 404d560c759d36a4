#pragma once
// The file an include directive names: {$I name}, {$INCLUDE name} and the
// same between (* and *), in any letter case, the name bare or quoted.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lanterna {

// Where the included file's name stands in the line: the bytes a link wraps,
// quotes left outside.
struct IncludeName {
    std::size_t start;
    std::size_t end;
};

// The name of the file that the comment body line[from, to) includes, the
// text between "{" or "(*" and its closer. Only "$I" and "$INCLUDE" followed
// by a blank include; "$I+", "$IF", "$INLINE" and the like are other
// directives, and a name starting with "%" ("$I %DATE%") is a text the
// compiler makes, not a file. A bare name runs to the first blank or the
// body's end; a quoted one to its closing quote, which it needs.
std::optional<IncludeName> FindIncludeName(std::string_view line, std::size_t from, std::size_t to);

// The relative link from the page of `sourcePath` to the page of the file
// its include directive names as `name`; nothing leaves the name plain.
using IncludeLinkFunction =
    std::function<std::optional<std::string>(std::string_view sourcePath, std::string_view name)>;

} // namespace lanterna
