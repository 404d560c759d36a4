/*
 * Returns the path unchanged, so "A.txt" and "a.txt" stay distinct.
 */
#include "support/filenamecase.h"

namespace lanterna {

std::string FileNameCaseKey(std::string path)
{
    return path;
}

} // namespace lanterna
