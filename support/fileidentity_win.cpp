#include "support/fileidentity.h"

namespace lanterna {

std::optional<std::string> FileIdentity(const std::string&)
{
    // Letter case, short names and junctions make identity there a matter
    // of the real path, which the caller compares.
    return std::nullopt;
}

} // namespace lanterna
