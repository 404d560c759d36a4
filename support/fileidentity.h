#pragma once
#include <optional>
#include <string>

namespace lanterna {

// What `path` names, the same text for every spelling of it (relative or
// full, through links, with "." and ".." in it) and different for anything
// else on the machine; found with one look at the path, however deep it
// lies. Nothing when the path cannot be looked at, or where the system
// gives no such identity (Windows): the caller then compares real paths.
// The text never starts with a separator, so it is never a path.
std::optional<std::string> FileIdentity(const std::string& path);

} // namespace lanterna
