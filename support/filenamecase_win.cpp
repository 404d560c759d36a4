/*
 * Lowers A to Z alone, so accented capitals keep separate keys.
 */
#include "support/filenamecase.h"

#include "support/ascii.h"

#include <utility>

namespace lanterna {

std::string FileNameCaseKey(std::string path)
{
    return AsciiLower(std::move(path));
}

} // namespace lanterna
